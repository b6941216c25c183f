#include "stages/quilla/quilla_kinds.h"

#include "stages/kit/flow/item_drop.h"

namespace {

ShotKind EnemyShotLogs(const char* enemy) {
  return {std::string("zeltana stage01 ") + enemy + " shot01 initialized and started",
          std::string("zeltana stage01 ") + enemy + " shot01 terminated", BulletHitForm::kBurst};
}

// The trio's route: rows of three 80 px apart, walking on all their frames
// and turning on the first two at a slower beat.
constexpr FormationRow TrioRoute() {
  FormationRow row = WithFrames(QuarterTurnFile(true, 3, {"enemy_slime", "enemy_slime2", "enemy_slime3"}, true), 5, 0,
                                -1, 0, 1);
  row.spacing = 80;
  row.turnFps = 3;
  return row;
}

}  // namespace

// ---- enemies ------------------------------------------------------------------------

// Summoned by the boss: no chance item, and its drop makes jewels only.
const EnemyKind kQuillaSlime{
    .startLog = "zeltana stage01 enemy01 initialized and started", .endLog = "Zeltana stage01 enemy01 terminated",
    .itemLayer = 75,
    .chanceItem = 0, .chancePercent = 0,
    .image = "enemy_slime", .layer = 39, .hitPoints = 10000, .damage = 40, .worth = 48,
    .loopFps = 5, .dropsItems = false,
};

const EnemyKind kQuillaWalker{
    .startLog = "zeltana stage01 enemy02 initialized and started", .endLog = "zeltana stage01 enemy02 terminated",
    .itemLayer = 74,
    .chanceItem = kDropChapterItem1 + 3, .chancePercent = 30,  // chapter item 4
    .image = "enemy_slime2", .hitPoints = 2000, .damage = 40, .worth = 200, .loopFps = 5,
};

const EnemyKind kQuillaCraft{
    .startLog = "zeltana stage01 enemy03 initialized and started", .endLog = "zeltana stage01 enemy03 terminated",
    .itemLayer = 74,
    .chanceItem = kDropChapterItem1, .chancePercent = 0,  // the draw is made, never won
    .image = "enemy_craft", .hitPoints = 2000, .damage = 35, .worth = 88,
    .ownBoundOnly = true,
};

const EnemyKind kQuillaCornerFlyer{
    .startLog = "zeltana stage01 enemy04 initialized and started", .endLog = "zeltana stage01 enemy04 terminated",
    .itemLayer = 74,
    .chanceItem = kDropChapterItem1, .chancePercent = 0,
    .image = "enemy_bzt", .hitPoints = 2000, .damage = 40, .worth = 60,
    .ownBoundOnly = true,
};

// The trio's and the cooler's end logs have two blanks before the last word.
const EnemyKind kQuillaSlimeTrio{
    .startLog = "zeltana stage01 enemy05 initialized and started", .endLog = "zeltana stage01 enemy05  terminated",
    .itemLayer = 74,
    .chanceItem = kDropChapterItem1, .chancePercent = 0,
    .layer = 39, .hitPoints = 1000, .damage = 25, .worth = 40,
};

const EnemyKind kQuillaCooler{
    .startLog = "zeltana stage01 enemy06 initialized and started", .endLog = "zeltana stage01 enemy06  terminated",
    .itemLayer = 74,
    .chanceItem = kDropChapterItem1 + 1, .chancePercent = 15,  // chapter item 2
    .image = "enemy_cooler", .hitPoints = 2000, .damage = 35, .worth = 86,
};

const FormationRow kQuillaTrioRoute = TrioRoute();

// ---- their bullets ----------------------------------------------------------------

// A slime's rings: they stop the player's grazing.
const ShotRow kQuillaSlimeRingShot{
    .logs = EnemyShotLogs("enemy01"), .image = "ammo", .frame = 1, .scaleX = 60, .scaleY = 60, .damage = 20,
    .status = kStatusNoGraze, .speed = 85,
};

// Two arms of four speeds that curl the same way for three seconds.
const ShotRow kQuillaWalkerArrow{
    .logs = EnemyShotLogs("enemy02"), .image = "arrow_ammo", .damage = 25, .curlRate = 1, .curlMs = 3000,
    .scale = 70,
};

// Aimed at the player as they leave; four speeds draw them into a line.
const ShotRow kQuillaCraftShot{
    .logs = EnemyShotLogs("enemy03"), .image = "ammo", .scaleX = 40, .scaleY = 70, .damage = 20,
    .step = ShotStep::kTurned,
};

// The corner flyer's wedge logs as the walker's arrows do.
const ShotRow kQuillaWedgeShot{
    .logs = EnemyShotLogs("enemy02"), .image = "ammo3", .damage = 20, .scale = 45,
};

// Dropped still along a trio's way; they weaken the player, stand 3.5 s and
// fade. Made off screen by a trio still coming in, they stand there all the same.
const ShotRow kQuillaTrailShot{
    .logs = EnemyShotLogs("enemy01"), .image = "ammo", .damage = 10, .status = kStatusWeak,
    .end = ShotEnd::kAge, .lifeMs = 10000, .scale = 65, .fadeOutFromMs = 3500, .fadeOutRate = 200,
};

const ShotRow kQuillaCoolerShot{
    .logs = EnemyShotLogs("enemy01"), .image = "mosaic_ammo", .damage = 30, .scale = 65,
};

// ---- the boss's bullets ---------------------------------------------------------------

// Nothing it touches stops it.
const ShotRow kQuillaMosaicShot{
    .logs = BossSpreadAmmo(BulletHitForm::kLasting), .image = "mosaic_ammo", .damage = 50,
    .collision = kCollideEnemyBeam, .fadeIn = true, .speed = 220, .fadeRate = 200,
};

// Swings 0.9 s one way and 0.9 s back; it reverses the player's controls.
const ShotRow kQuillaWeavingArrow{
    .logs = BossSpreadAmmo(), .image = "green_arrow_ammo", .damage = 20, .status = kStatusReverse, .fadeIn = true,
    .speed = 80, .fadeRate = 200, .scale = 60, .weaveRate = 1.5f, .weaveHalfMs = 900,
};

// The double ring: out at twice its speed for 0.5 s, still until 1.5 s, then
// back through the boss's place (the outer ring) or at the player (the inner).
// One kind, two looks: look 0 is spawned unaimed and falls back, look 1
// turns on the player.
const ShotRow kQuillaRingShot{
    .logs = EnemyShotLogs("enemy01"), .image = "ammo", .layer = 39, .frame = 0, .scaleX = 40, .scaleY = 65,
    .damage = 30, .burstMs = 500, .holdUntilMs = 1500, .aim = ShotAim::kPlayer, .burstFactor = 2,
    .cruiseFactor = -1, .otherLookCruiseFactor = 2.2f,
};

// The walls' bullets: they stop the player's grazing.
const ShotRow kQuillaWallShot{
    .logs = EnemyShotLogs("enemy01"), .image = "ammo", .layer = 39, .frame = 0, .scaleX = 40, .scaleY = 65,
    .damage = 30, .status = kStatusNoGraze,
};

// Starts slow and short, then speeds up and stretches; nothing stops it.
const ShotRow kQuillaLongShot{
    .logs = BossSpreadAmmo(BulletHitForm::kLasting), .image = "long_green_ammo", .scaleX = 30, .scaleY = 10,
    .damage = 40, .collision = kCollideEnemyBeam, .fadeIn = true, .speed = 100, .burstMs = 500,
    .burstSpeed = 100.0f / 3, .fadeRate = 100, .growYRate = 60, .growYBelow = 100,
};
