#include "stages/ormo/ormo_kinds.h"

#include "game/codes.h"
#include "stages/kit/flow/item_drop.h"

namespace {

// The bullet logs that most of the stage's bullets share.
ShotKind FirstEnemyShot(BulletHitForm form = BulletHitForm::kBurst) {
  return {"zeltana stage01 enemy01 shot01 initialized and started", "zeltana stage01 enemy01 shot01 terminated", form};
}

constexpr int kAnchorTopLeft = 1;

}  // namespace

// ---- enemies of the waves -------------------------------------------------------------

const EnemyKind kOrmoSpider{
    .startLog = "zeltana stage01 enemy01 initialized and started", .endLog = "Zeltana stage01 enemy01 terminated",
    .itemLayer = 74,
    .chanceItem = kDropChapterItem1 + 1, .chancePercent = 15,  // chapter item 2
    .image = "enemy_spider", .layer = 39, .hitPoints = 2000, .damage = 40, .worth = 186,
    .loopFps = 3, .loopFirst = 0, .loopLast = 1,
};

// The end log has two blanks before the last word.
const EnemyKind kOrmoDoll{
    .startLog = "zeltana stage01 enemy05 initialized and started", .endLog = "zeltana stage01 enemy05  terminated",
    .itemLayer = 75,
    .chanceItem = kDropChapterItem1 + 1, .chancePercent = 0,  // chapter item 2, never
    .layer = 65, .hitPoints = 1000, .damage = 25, .worth = 43,
};

const EnemyKind kOrmoEye{
    .startLog = "zeltana stage01 enemy02 initialized and started", .endLog = "Zeltana stage01 enemy02 terminated",
    .itemLayer = 75,
    .chanceItem = kDropChapterItem1 + 1, .chancePercent = 0,  // chapter item 2, never
    .image = "enemy_eye", .layer = 65, .hitPoints = 2000, .damage = 40, .worth = 74,
    .loopFps = 3, .loopFirst = 0, .loopLast = -1,
};

const EnemyKind kOrmoWheel{
    .startLog = "zeltana stage01 enemy03 initialized and started", .endLog = "zeltana stage01 enemy03 terminated",
    .itemLayer = 74,
    .chanceItem = kDropChapterItem1, .chancePercent = 25,  // chapter item 1
    .image = "enemy_wheel", .layer = 39, .hitPoints = 2000, .damage = 35, .worth = 155,
};

const EnemyKind kOrmoWheel2{
    .startLog = "zeltana stage01 enemy04 initialized and started", .endLog = "zeltana stage01 enemy04 terminated",
    .itemLayer = 75,
    .chanceItem = kDropChapterItem1 + 3, .chancePercent = 0,  // chapter item 4, never
    .image = "enemy_wheel", .layer = 39, .hitPoints = 2000, .damage = 35, .worth = 76,
};

// Five dolls 64 px apart, each its own frame of one picture; no animation.
const FormationRow kOrmoDollRoute = WithFrames(
    QuarterTurnFile(true, 5, {"enemy_doll2", "enemy_doll2", "enemy_doll2", "enemy_doll2", "enemy_doll2"}), 0, 0, 0,
    0, 0);

const FadingShooterRow kOrmoEyeFades{};

const RollerRow kOrmoWheelRoll{.looks = 3, .volleyMs = 60, .volleyEasyExtra = 40};
// The second wheel's clock spaces its six bursts once it has halted.
const RollerRow kOrmoWheel2Roll{.volleyMs = 80};

const TwoPartBeamKind kOrmoEyeBeam{
    .startLog = "zeltana stage01 enemy04 shot01 initialized and started",
    .endLog = "zeltana stage01 enemy04 shot01 terminated",
    .bodyImage = "beam01", .bodyLayer = 61, .tailImage = "beam02", .tailLayer = 60,
    .damage = 30, .effectLayer = 15, .debrisLayer = 15,
    .openWidth = 60, .aimAtPlayer = true,
};

// ---- their bullets --------------------------------------------------------------------

// Bars that hang from their root, stand half a second, then fly.
const ShotRow kOrmoSpiderBar{
    .logs = FirstEnemyShot(), .image = "line_beam", .layer = 40, .scaleY = 80, .damage = 25,
    .speed = 120, .holdUntilMs = 500, .anchor = kAnchorTopLeft,
};

const ShotRow kOrmoSpiderShot{
    .logs = FirstEnemyShot(), .image = "ormo_ammo", .layer = 38, .scaleX = 30, .scaleY = 50, .damage = 15,
    .status = kStatusWeak, .speed = 90,
};

// Its step runs crosswise: angle 0 flies left.
const ShotRow kOrmoDollShot{
    .logs = FirstEnemyShot(), .image = "ormo_ammo", .layer = 40, .scaleX = 45, .scaleY = 45, .damage = 20,
    .status = kStatusNoShot, .step = ShotStep::kCrosswise, .speed = 100,
};

const ShotRow kOrmoWheelShot{
    .logs = {"zeltana stage01 enemy03 shot01 initialized and started", "zeltana stage01 enemy03 shot01 terminated",
             BulletHitForm::kBurst},
    .image = "ammo", .layer = 40, .frame = 1, .scaleX = 60, .scaleY = 60, .damage = 20,
    .step = ShotStep::kTurned, .speed = 80,
};

// Dash at three times its speed, hang until 3 s, drift off curling for 1.5 s.
const ShotRow kOrmoWheel2Shot{
    .logs = {"zeltana stage01 enemy04 shot01 initialized and started", "zeltana stage01 enemy04 shot01 terminated",
             BulletHitForm::kBurst},
    .image = "ammo", .layer = 40, .frame = 1, .scaleX = 60, .scaleY = 60, .damage = 20,
    .step = ShotStep::kTurned, .burstMs = 200, .holdUntilMs = 3000, .curlRate = 1.5f, .curlMs = 4500,
    .burstFactor = 3, .curlFromMs = 3000,
};

// ---- the boss's companions and bullets ----------------------------------------------------

const EnemyKind kOrmoRedLineDoll{
    .startLog = "boss computer shot02:spread_ammo initialized and started",
    .endLog = "boss computer shot02:spread_ammo terminated",
    .itemLayer = 75, .chanceItem = 0, .chancePercent = 0,
    .image = "enemy_doll", .layer = 40, .hitPoints = 20000, .damage = 20, .worth = 0, .dropsItems = false,
    .hasItemDrop = false,
};

const EnemyKind kOrmoCandle{
    .startLog = "boss computer shot02:spread_ammo initialized and started",
    .endLog = "boss computer shot02:spread_ammo terminated",
    .itemLayer = 75, .chanceItem = 0, .chancePercent = 0,
    .image = "candle", .layer = 40, .hitPoints = 20000, .damage = 10, .worth = 0, .dropsItems = false,
    .hasItemDrop = false,
};

// A bolt at the hell mark, through whatever it strikes.
const ShotRow kOrmoAmmo2Shot{
    .logs = BossSpreadAmmo(BulletHitForm::kLasting), .image = "ormo_ammo2", .layer = 39, .scaleX = 70,
    .damage = 40, .collision = kCollideEnemyBeam, .speed = 2250,
};

const ShotRow kOrmoAmmoShot{
    .logs = FirstEnemyShot(), .image = "ormo_ammo", .layer = 39, .scaleX = 30, .scaleY = 55, .damage = 20,
    .status = kStatusNoGraze,
};

// Out for half a second, still until 2 s, then off again.
const ShotRow kOrmoFlowerShot{
    .logs = FirstEnemyShot(), .image = "ormo_flower_ammo", .layer = 39, .scaleX = 40, .scaleY = 40, .damage = 30,
    .burstMs = 500, .holdUntilMs = 2000, .burstFactor = 1,
};

// Its picture spins from a random turn; its course is kept above 6.28.
const ShotRow kOrmoRedFlashShot{
    .logs = FirstEnemyShot(BulletHitForm::kLasting), .image = "red_flash_ammo", .layer = 39, .scaleX = 50,
    .scaleY = 50, .damage = 25, .collision = kCollideEnemyBeam, .spin = 0.4f, .headingBias = 6280,
    .randomStartAngle = true,
};
