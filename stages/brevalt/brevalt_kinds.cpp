#include "stages/brevalt/brevalt_kinds.h"

#include "game/codes.h"
#include "game/collision.h"
#include "stages/kit/bullets/coin_rings.h"
#include "stages/kit/enemies/ring_diver.h"

// ---- enemies ------------------------------------------------------------------------

// Runs in for 1500 ms; a ring every 2000 ms on both difficulties.
const SingerKind kBrevaltSinger{
    .enemy = {.startLog = "zeltana stage01 enemy02 initialized and started",
              .endLog = "zeltana stage01 enemy02 terminated",
              .itemLayer = 75,
              .chanceItem = kDropChapterItem1, .chancePercent = 0,  // chapter item 1, never
              .image = "enemy_neko_singer", .hitPoints = 2000, .damage = 40, .worth = 85,
              .loopFps = 10,
              .ownBoundOnly = true},
    .notes = {.logs = {"zeltana stage01 enemy02 shot01 initialized and started",
                       "zeltana stage01 enemy02 shot01 terminated", BulletHitForm::kBurst},
              .image = "note_ammo", .damage = 20, .step = ShotStep::kTurned, .speed = 100},
    .runInMs = 1500,
    .ringInterval = 2000,
    .ringEasyExtra = 0,
};

// Fans of three, 0.3 rad apart, of bullets showing frame 2.
const FanBallKind kBrevaltSailor{
    .enemy = {.startLog = "zeltana stage01 enemy03 initialized and started",
              .endLog = "zeltana stage01 enemy03 terminated",
              .itemLayer = 75,
              .chanceItem = kDropChapterItem1 + 1, .chancePercent = 0,  // chapter item 2, never
              .image = "enemy_neko_sailor", .hitPoints = 2000, .damage = 40, .worth = 45,
              .loopFps = 5, .loopFirst = 2, .loopLast = 3},
    .bullets = {.logs = {"zeltana stage01 enemy03 shot01 initialized and started",
                         "zeltana stage01 enemy03 shot01 terminated", BulletHitForm::kBurst},
                .image = "ammo", .frame = 2, .scaleX = 40, .scaleY = 70, .damage = 15, .flash = "enemy03_flash",
                .step = ShotStep::kTurned, .creepMs = 90, .creepPixels = 0.7f},
    .fan = {-0.3f, 0.0f, 0.3f, 0, 0},
    .fanSize = 3,
};

const EnemyKind kBrevaltMaid{
    .startLog = "zeltana stage01 enemy04 initialized and started", .endLog = "zeltana stage01 enemy04  terminated",
    .itemLayer = 75,
    .chanceItem = kDropChapterItem1, .chancePercent = 0,  // chapter item 1, never
    .layer = 39, .hitPoints = 1000, .damage = 25, .worth = 32,
};

// Columns of three maids, 64 px apart, at 280 px/s; a mirrored column starts
// 400 px to the left.
const FormationRow kBrevaltMaidFile =
    QuarterTurnFile(false, 3, {"enemy_neko_maid", "enemy_neko_maid", "enemy_neko_maid"});

const EnemyKind kBrevaltSuitDiver{
    .startLog = "zeltana stage01 enemy05 initialized and started", .endLog = "Zeltana stage01 enemy05 terminated",
    .itemLayer = 74,
    .chanceItem = kDropChapterItem1 + 1, .chancePercent = 15,  // chapter item 2
    .image = "enemy_neko_suit", .hitPoints = 2000, .damage = 40, .worth = 187,
};

// The boss's companion: no chapter item and no draw for one; jewels only.
const EnemyKind kBrevaltMossalt{
    .startLog = "zeltana stage01 enemy01 initialized and started", .endLog = "Zeltana stage01 enemy01 terminated",
    .itemLayer = 75,
    .chanceItem = 0, .chancePercent = 0,
    .image = "enemy_mossalt", .hitPoints = 1500, .damage = 40, .worth = 9,
    .dropsItems = false,
};

// ---- their bullets ----------------------------------------------------------------

// Out at 600 px/s for 100 ms, still until 1 s, then once at the player at 100 px/s.
const ShotRow kBrevaltMaidArrowShot =
    BurstHangAimBullets({"zeltana stage01 enemy01 shot01 initialized and started",
                         "zeltana stage01 enemy01 shot01 terminated", BulletHitForm::kBurst},
                        "green_arrow_ammo", 0, 70, 20, {600, 100, 1000, 100});

// A rigid line hung from its top edge, flying on through every contact.
const ShotRow kBrevaltBlueLineShot{
    .logs = {"zeltana stage01 enemy05 shot01 initialized and started", "zeltana stage01 enemy05 shot01 terminated",
             BulletHitForm::kLasting},
    .image = "blue_line_beam", .scaleY = 80, .damage = 30, .collision = kCollideEnemyBeam,
    .speed = 280, .anchor = 1,
};

// ---- the boss's bullets -------------------------------------------------------------

const ShotRow kBrevaltMoneyShot{
    .logs = BossSpreadAmmo(BulletHitForm::kLasting), .image = "money", .scaleX = 80, .scaleY = 80, .damage = 30,
    .collision = kCollideEnemyBeam, .flash = "boss01shot01_flash", .fadeIn = true, .speed = 80,
};

// Made with the boss and never fired.
const ShotRow kBrevaltBareMoneyShot{
    .logs = BossSpreadAmmo(BulletHitForm::kLasting), .image = "money", .scaleX = 80, .scaleY = 80, .damage = 30,
    .collision = kCollideEnemyBeam, .fadeIn = true, .speed = 80,
};

// Turns 0.1 rad/s the one way all its life and goes at 5 s wherever it is;
// it reverses the player's controls.
const ShotRow kBrevaltArrowShot{
    .logs = BossSpreadAmmo(), .image = "arrow_ammo", .scaleX = 60, .scaleY = 60, .damage = 20,
    .status = kStatusReverse, .flash = "boss01shot02_flash", .fadeIn = true, .speed = 150,
    .curlRate = 0.1f, .curlMs = 5000, .end = ShotEnd::kAge, .lifeMs = 5000,
};

const ShotRow kBrevaltCoinShot{
    .logs = BossSpreadAmmo(), .image = "coin", .damage = 20, .flash = "boss01shot03_flash", .fadeIn = true,
    .speed = 65,
};

const ShotRow kBrevaltCoinRingShot = CreepingRingBullets(
    {"zeltana stage01 enemy01 shot01 initialized and started", "zeltana stage01 enemy01 shot01 terminated",
     BulletHitForm::kBurst},
    "coin", 39, 20);

// Aimed at the player (level with her it keeps its given angle), 130 % wide,
// sweeping a third of a radian a second either way from 2.5 s.
const TwoPartBeamKind kBrevaltBeam{
    .startLog = "zeltana stage01 enemy04 shot01 initialized and started",
    .endLog = "zeltana stage01 enemy04 shot01 terminated",
    .bodyImage = "beam01",
    .bodyLayer = 61,
    .tailImage = "beam02",
    .tailLayer = 60,
    .damage = 40,
    .effectLayer = 15,
    .debrisLayer = 15,
    .openWidth = 130,
    .aimAtPlayer = true,
    .sweepFromMs = 2500,
    .sweepRate = 1.0f / 3,
    .sweepEitherWay = true,
    .levelKeepsAngle = true,
};
