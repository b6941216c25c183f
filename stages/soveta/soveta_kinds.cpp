#include "stages/soveta/soveta_kinds.h"

// ---- enemies ------------------------------------------------------------------------

const RingDiverKind kSovetaSwimCat{
    .enemy = {.startLog = "zeltana stage01 enemy01 initialized and started",
              .endLog = "Zeltana stage01 enemy01 terminated",
              .itemLayer = 75,
              .chanceItem = kDropChapterItem1, .chancePercent = 0,  // chapter item 1, never
              .image = "enemy_neko_swim", .hitPoints = 2000, .damage = 40, .worth = 75},
    .bullets = RingDiverBullets({"zeltana stage01 enemy01 shot01 initialized and started",
                                 "zeltana stage01 enemy01 shot01 terminated", BulletHitForm::kBurst},
                                "heart_ammo", 0, 0, 20),
};

// Runs in for 500 ms; rings every 2000 ms, 2800 on easy.
const SingerKind kSovetaSinger{
    .enemy = {.startLog = "zeltana stage01 enemy05 initialized and started",
              .endLog = "zeltana stage01 enemy05 terminated",
              .itemLayer = 75,
              .chanceItem = kDropChapterItem1 + 2, .chancePercent = 0,  // chapter item 3, never
              .image = "enemy_neko_singer", .hitPoints = 2000, .damage = 40, .worth = 115,
              .loopFps = 10,
              .ownBoundOnly = true},
    .notes = {.logs = {"zeltana stage01 enemy05 shot01 initialized and started",
                       "zeltana stage01 enemy05 shot01 terminated", BulletHitForm::kBurst},
              .image = "note_ammo", .damage = 30, .step = ShotStep::kTurned, .speed = 100},
    .runInMs = 500,
    .ringInterval = 2000,
    .ringEasyExtra = 800,
};

const EnemyKind kSovetaMaidCat{
    .startLog = "soveta stage01 enemy02 initialized and started", .endLog = "soveta stage01 enemy02 terminated",
    .itemLayer = 74,
    .chanceItem = kDropChapterItem1, .chancePercent = 10,  // chapter item 1, one in ten
    .image = "enemy_neko_maid", .hitPoints = 2000, .damage = 40, .worth = 60,
    .loopFps = 8, .loopFirst = 2, .loopLast = 3,
};

const EnemyKind kSovetaCrowdCat{
    .startLog = "zeltana stage01 enemy04 initialized and started", .endLog = "zeltana stage01 enemy04  terminated",
    .itemLayer = 75,
    .chanceItem = kDropChapterItem1 + 2, .chancePercent = 0,  // chapter item 3, never
    .layer = 39, .hitPoints = 1000, .damage = 25, .worth = 40,
};

// Columns of five, 55 px apart, at 300 px/s; a mirrored file starts at 800 − x.
const FormationRow kSovetaCrowdFile{
    .rows = false,
    .members = 5,
    .looks = {"enemy_neko_smoker", "enemy_neko_suit", "enemy_neko_rooter", "enemy_neko_sailor", "enemy_neko_maid"},
    .spacing = 55,
    .speed = 300,
    .turnBand = 250,
    .turnAhead = 400,
    .turnBack = 200,
    .farEdge = 600,
    .mirrorBase = 800,
    .mirrorSign = -1,
    .walkFps = 3,
    .walkFirst = 0,
    .walkLast = 1,
    .turnFirst = 2,
    .turnLast = 3,
};

const EnemyKind kSovetaSpaceCat{
    .startLog = "zeltana stage01 enemy06 initialized and started", .endLog = "Zeltana stage01 enemy06 terminated",
    .itemLayer = 75,
    .chanceItem = kDropChapterItem1 + 3, .chancePercent = 0,  // chapter item 4, never
    .image = "enemy_neko_space", .hitPoints = 2000, .damage = 40, .worth = 70,
};

// ---- their bullets ----------------------------------------------------------------

// Frames 0 to 2 at random.
const ShotRow kSovetaMaidShot{
    .logs = {"soveta stage01 enemy02 shot01 initialized and started", "soveta stage01 enemy02 shot01 terminated",
             BulletHitForm::kBurst},
    .image = "ammo", .randomLooks = 3, .scaleX = 55, .scaleY = 55, .damage = 10,
    .step = ShotStep::kTurned, .speed = 120,
};

// Turns toward the screen's centre on its first update; the frame tells a
// cat's first, second and third arrow apart.
const ShotRow kSovetaCrowdArrowShot{
    .logs = {"zeltana stage01 enemy01 shot01 initialized and started", "zeltana stage01 enemy01 shot01 terminated",
             BulletHitForm::kBurst},
    .image = "arrow_ammo", .scaleX = 75, .scaleY = 75, .damage = 20,
    .speed = 150, .aim = ShotAim::kPoint, .aimX = 400, .aimY = 300,
};

// ---- the boss's bullets -------------------------------------------------------------

// The phase-0 spiral: they turn as they fly and drop trails (SovetaSpiralArrowShot).
const ShotRow kSovetaSpiralArrowShot{
    .logs = BossSpreadAmmo(), .image = "arrow_ammo", .layer = 39, .damage = 25, .lastingOnStandard = true,
    .flash = "boss01shot02_flash", .fadeIn = true, .scale = 100,
};

// Dropped by the spiral arrows: it hangs for 2 s, then flies off along the
// spiral's heading then.
const ShotRow kSovetaTrailArrowShot{
    .logs = BossSpreadAmmo(), .image = "arrow_ammo", .frame = 2, .scaleX = 50, .scaleY = 50, .damage = 15,
    .lastingOnStandard = true, .speed = 100, .holdUntilMs = 2000, .releaseFrame = 1,
};

// The phase-1 fans; how fast they fly is the spell's (SovetaFanArrowShot).
const ShotRow kSovetaFanArrowShot{
    .logs = BossSpreadAmmo(), .image = "arrow_ammo", .frame = 3, .damage = 20, .status = kStatusNoGraze,
    .flash = "boss01shot03_flash", .fadeIn = true, .scale = 50,
};

// Spinning pink bullets that survive every contact; the heading is kept in
// thousandths plus 6280, so that it stays above 0.
const ShotRow kSovetaPinkCrossShot{
    .logs = {"zeltana stage01 enemy01 shot01 initialized and started", "zeltana stage01 enemy01 shot01 terminated",
             BulletHitForm::kLasting},
    .image = "pink_flash_ammo", .frame = 0, .damage = 20, .collision = kCollideEnemyBeam, .fadeIn = true,
    .spin = 2, .headingBias = 6280,
};
