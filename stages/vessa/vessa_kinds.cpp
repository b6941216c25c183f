/*
 * Holds stage vessa's enemy kinds and bullets as constant rows for the kit's controllers. Each row
 * gives log lines, images, layers, hit points, damage, score worth and a drop chance; the
 * controllers are built from these rows rather than holding their own numbers. A drop chance is a
 * chapter item plus a percentage, so a row at 0 percent names an item it never gives. The boss
 * rows take their log lines from the shared BossSpreadAmmo and BossNormalAmmo helpers.
 */
#include "stages/vessa/vessa_kinds.h"

// ---- enemies ------------------------------------------------------------------------

const RingDiverKind kVessaAirplane{
    .enemy = {.startLog = "zeltana stage01 enemy01 initialized and started",
              .endLog = "Zeltana stage01 enemy01 terminated",
              .itemLayer = 75,
              .chanceItem = kDropChapterItem1 + 1, .chancePercent = 0,  // chapter item 2, never
              .image = "enemy_airplane", .hitPoints = 2500, .damage = 40, .worth = 90},
    .bullets = RingDiverBullets({"zeltana stage01 enemy01 shot01 initialized and started",
                                 "zeltana stage01 enemy01 shot01 terminated", BulletHitForm::kBurst},
                                "ammo3", 2, 50, 30),
};

// The surfer row in the surfer file points at this kind, and also names kVessaSurferShot as its
// bullet.
const EnemyKind kVessaSurfer{
    .startLog = "zeltana stage01 enemy02 initialized and started", .endLog = "zeltana stage01 enemy02 terminated",
    .itemLayer = 75,
    .chanceItem = kDropChapterItem1, .chancePercent = 0,  // chapter item 1, never
    .image = "enemy_neko_surfing", .hitPoints = 2500, .damage = 66, .worth = 32,
    .loopFps = 10,
    .ownBoundOnly = true,
};

// Beamers set a jewel layer, 6, which no other kind here sets.
const EnemyKind kVessaBeamer{
    .startLog = "zeltana stage01 enemy04 initialized and started", .endLog = "zeltana stage01 enemy04 terminated",
    .jewelLayer = 6, .itemLayer = 75,
    .chanceItem = kDropChapterItem1 + 2, .chancePercent = 50,  // chapter item 3, one in two
    .image = "p_bzt_f", .layer = 10, .hitPoints = 1500, .damage = 40, .worth = 35,
};

// There is no image, because the cat troupe gives each cat its own look from a list of five.
const EnemyKind kVessaCatTroupe{
    .startLog = "zeltana stage01 enemy05 initialized and started", .endLog = "zeltana stage01 enemy05 terminated",
    .itemLayer = 75,
    .chanceItem = kDropChapterItem1 + 3, .chancePercent = 0,  // chapter item 4, never
    .layer = 39, .hitPoints = 1500, .damage = 25, .worth = 35,
};

// ---- their bullets ----------------------------------------------------------------

const ShotRow kVessaSurferShot{
    .logs = {"zeltana stage01 enemy02 shot01 initialized and started", "zeltana stage01 enemy02 shot01 terminated",
             BulletHitForm::kBurst},
    .image = "ammo", .frame = 2, .scaleX = 60, .scaleY = 60, .damage = 20,
    .step = ShotStep::kTurned, .speed = 100,
};

// Each fan is given its speed; every bullet creeps for 90 ms first.
const ShotRow kVessaBallShot{
    .logs = {"zeltana stage01 enemy03 shot01 initialized and started", "zeltana stage01 enemy03 shot01 terminated",
             BulletHitForm::kBurst},
    .image = "ammo", .frame = 0, .scaleX = 40, .scaleY = 70, .damage = 15, .flash = "enemy03_flash",
    .step = ShotStep::kTurned, .creepMs = 90, .creepPixels = 0.7f,
};

// The balls, after their bullets (a row holds its bullets' row): fans of five.
const FanBallKind kVessaBall{
    .enemy = {
          .startLog = "zeltana stage01 enemy03 initialized and started", .endLog = "zeltana stage01 enemy03 terminated",
          .itemLayer = 74,
          .chanceItem = kDropChapterItem1 + 3, .chancePercent = 25,  // chapter item 4, one in four
          .image = "enemy_ball", .hitPoints = 2500, .damage = 40, .worth = 125,
          .loopFps = 5, .loopFirst = 2, .loopLast = 3,
    },
    .bullets = kVessaBallShot,
    .fan = {-0.2f, -0.4f, 0.0f, 0.2f, 0.4f},
    .fanSize = 5,
};

// Hangs for two seconds, then drifts along its angle.
const ShotRow kVessaArcShot{
    .logs = {"zeltana stage01 enemy05 shot01 initialized and started", "zeltana stage01 enemy05 shot01 terminated",
             BulletHitForm::kBurst},
    .image = "arc_ammo", .scaleX = 70, .scaleY = 70, .damage = 30,
    .speed = 50, .holdUntilMs = 2000, .releaseFrame = 1,
};

// The body is drawn on layer 6 over the tail on layer 5, and the debris shares the tail's layer.
const TwoPartBeamKind kVessaBeamerBeam{
    .startLog = "zeltana stage01 enemy04 shot01 initialized and started",
    .endLog = "zeltana stage01 enemy04 shot01 terminated",
    .bodyImage = "beam01",
    .bodyLayer = 6,
    .tailImage = "beam02",
    .tailLayer = 5,
    .damage = 75,
    .effectLayer = 0,
    .debrisLayer = 5,
};

// ---- the boss's bullets -------------------------------------------------------------

// Blades raining from above; only the bottom edge ends one.
const ShotRow kVessaStormedgeShot{
    .logs = BossSpreadAmmo(), .image = "stormedge", .damage = 30, .flash = "boss01shot02_flash", .fadeIn = true,
    .step = ShotStep::kTurned, .speed = 150, .end = ShotEnd::kPastBottom,
};

// The plasma and arrow rows differ only in image, scale and flash. Both fade in, fly at 100 and
// deal 20.
const ShotRow kVessaPlasmaShot{
    .logs = BossNormalAmmo(), .image = "plasma_ammo", .scaleX = 40, .scaleY = 40, .damage = 20,
    .flash = "boss01shot03_flash", .fadeIn = true, .speed = 100,
};

const ShotRow kVessaArrowShot{
    .logs = BossNormalAmmo(), .image = "arrow_ammo", .scaleX = 70, .scaleY = 70, .damage = 20,
    .flash = "boss01shot05_flash", .fadeIn = true, .speed = 100,
};

// Spinning stars that weaken the player, harmful through every contact.
const ShotRow kVessaYellowFlashShot{
    .logs = BossNormalAmmo(BulletHitForm::kLasting), .image = "yellow_flash_ammo", .scaleX = 70, .scaleY = 70,
    .damage = 10,
    .collision = kCollideEnemyBeam, .status = kStatusWeak, .fadeIn = true, .speed = 100, .spin = 1,
};
