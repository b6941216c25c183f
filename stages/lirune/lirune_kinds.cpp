#include "stages/lirune/lirune_kinds.h"

#include "game/globals.h"
#include "stages/kit/boss/line_beam.h"
#include "stages/kit/enemies/kit_patterns.h"
#include "stages/kit/flow/item_drop.h"

namespace {

ShotKind EnemyShot(const char* enemy, BulletHitForm form) {
  const std::string name = std::string("zeltana stage01 ") + enemy + " shot01 ";
  return {name + "initialized and started", name + "terminated", form};
}

}  // namespace

// ---- enemies ------------------------------------------------------------------------

// None of the stage's enemies but the big ball and the oval may drop a
// chapter item: their draws are made but never win.
const EnemyKind kLiruneAirplane{
    .startLog = "zeltana stage01 enemy01 initialized and started", .endLog = "Zeltana stage01 enemy01 terminated",
    .itemLayer = 75, .chanceItem = kDropChapterItem1, .chancePercent = 0,
    .image = "enemy_airplane", .hitPoints = 3500, .damage = 40, .worth = 62,
    .loopFps = 3, .loopFirst = 0, .loopLast = 1,
};

const EnemyKind kLiruneSideCat{
    .startLog = "zeltana stage01 enemy02 initialized and started", .endLog = "zeltana stage01 enemy02 terminated",
    .itemLayer = 75, .chanceItem = kDropChapterItem1 + 1, .chancePercent = 0,
    .image = "enemy_neko_side", .hitPoints = 3500, .damage = 40, .worth = 28, .loopFps = 4,
    .ownBoundOnly = true,
};

const EnemyKind kLiruneBigBall{
    .startLog = "zeltana stage01 enemy03 initialized and started", .endLog = "Zeltana stage01 enemy03 terminated",
    .itemLayer = 74, .chanceItem = kDropChapterItem1 + 2, .chancePercent = 30,
    .image = "enemy_big_ball", .hitPoints = 3500, .damage = 40, .worth = 111, .loopFps = 3,
};

// The end log has two blanks before its last word.
const EnemyKind kLiruneRooterCat{
    .startLog = "zeltana stage01 enemy04 initialized and started", .endLog = "zeltana stage01 enemy04  terminated",
    .itemLayer = 75, .chanceItem = kDropChapterItem1 + 3, .chancePercent = 0,
    .hitPoints = 2000, .damage = 25, .worth = 30,
};

const EnemyKind kLiruneOval{
    .startLog = "zeltana stage01 enemy05 initialized and started", .endLog = "zeltana stage01 enemy05 terminated",
    .itemLayer = 74, .chanceItem = kDropChapterItem1 + 3, .chancePercent = 25,
    .image = "enemy_oval", .hitPoints = 3500, .damage = 40, .worth = 75, .loopFps = 3,
    .ownBoundOnly = true,
};

const FormationRow kLiruneRooterRoute =
    QuarterTurnFile(false, 5, {"enemy_neko_rooter", "enemy_neko_rooter", "enemy_neko_rooter", "enemy_neko_rooter",
                               "enemy_neko_rooter"});

const FadingShooterRow kLiruneBigBallFades{};

// Three fans of three, 0.5 rad apart, at 80, 95 and 110 px/s.
const FanVolleyRow kLiruneSideCatFans{.fans = 3, .firstSpeed = 80, .speedStep = 15, .spread = {0, -0.5f, 0.5f}};

// Walks across at 200 px/s and fires its one volley two seconds in.
const CrossingFlyerRow kLiruneSideCatRow{
    .kind = &kLiruneSideCat,
    .shot = &kLiruneSideCatShot,
    .speed = 200,
    .volleyMs = 2000,
    .easyExtraRight = 0,
    .easyExtraLeft = 0,
    .pairHeading = 0,
    .volley =
        [](KitShot& shots, Sprite* cat, IUnknown*) {
          FireFanVolley(shots, cat->GetX(), cat->GetY(), CrossingHeading(cat), kLiruneSideCatFans);
        },
    .mirroredHeadingRight = false,
    .exit = FlyerExit::kPastFifty,
    .volleys = 1,
};

// Drifts down and across for 2.5 s, then flies level at 250 px/s; a ring of
// curling arrows every 2 s (3 s on easy), half as many on easy.
const CrossingFlyerRow kLiruneOvalRow{
    .kind = &kLiruneOval,
    .shot = &kLiruneOvalArrow,
    .speed = 250,
    .volleyMs = 2000,
    .easyExtraRight = 1000,
    .easyExtraLeft = 1000,
    .pairHeading = 0,
    .volley =
        [](KitShot& shots, Sprite* oval, IUnknown*) {
          FireRing(20 - 10 * g_difficulty, [&](float heading) { shots.Spawn(oval->GetX(), oval->GetY(), heading); });
        },
    .mirroredHeadingRight = true,
    .exit = FlyerExit::kPastFifty,
    .driftMs = 2500,
};

// ---- their bullets ----------------------------------------------------------------

// A thin green line along its way; it flies on through every contact.
const ShotRow kLiruneGreenLineBeam = LineBeam({
    .logs = EnemyShot("enemy01", BulletHitForm::kLasting), .image = "green_line_beam", .speed = 100,
    .damage = 40, .scaleY = 80, .hung = true, .step = ShotStep::kAlong,
});

// Leaps clear of the cat at 800 px/s, then drifts at the speed of its fan.
const ShotRow kLiruneSideCatShot{
    .logs = EnemyShot("enemy02", BulletHitForm::kBurst), .image = "ammo", .frame = 1, .scaleX = 50, .scaleY = 70,
    .damage = 30, .burstMs = 30, .burstSpeed = 800, .muzzleFlash = &kTurnedShotFlash,
};

// Every 1.5 s a shot above size 70 sends two shots 15 smaller half a radian
// to either side, and flies on.
const ShotRow kLiruneRooterShot{
    .logs = EnemyShot("enemy03", BulletHitForm::kBurst), .image = "ammo", .frame = 1, .damage = 35,
    .speed = 80, .branchMs = 1500, .branchTurn = 0.5f, .branchShrink = 15, .branchAbove = 70,
    .muzzleFlash = &kPinkTurnedShotFlash,
};

// Turns at 2 rad/s for its first three seconds: the ring spreads as a pinwheel.
const ShotRow kLiruneOvalArrow{
    .logs = EnemyShot("enemy05", BulletHitForm::kBurst), .image = "arrow_ammo", .frame = 1, .damage = 30,
    .step = ShotStep::kTurned, .speed = 100, .curlRate = 2, .curlMs = 3000, .scale = 60,
};

const TwoPartBeamKind kLiruneBigBallBeam = EnemyTwoPartBeam(50);

// ---- the boss's bullets -------------------------------------------------------------

// Falls straight down, whatever its angle, until wholly past the bottom.
const ShotRow kLirunePinkLineBeam = LineBeam({
    .logs = BossSpreadAmmo(), .image = "pink_line_beam", .speed = 120, .damage = 30, .status = kStatusNoGraze,
    .step = ShotStep::kAlong, .end = ShotEnd::kWhollyPastBottom, .scale = 40,
});

const ShotRow kLirunePinkShot{
    .logs = BossSpreadAmmo(), .image = "pink_ammo", .damage = 15, .status = kStatusWeak, .speed = 50, .scale = 80,
};

// Flies out, stands still from 0.8 s to 2 s, and turns half a radian a
// second (the way its spawn gives) from 0.5 s to 4 s; it flies on through
// every contact.
const ShotRow kLirunePinkFlashShot{
    .logs = BossSpreadAmmo(BulletHitForm::kLasting), .image = "pink_flash_ammo", .damage = 35,
    .collision = kCollideEnemyBeam, .burstMs = 800, .holdUntilMs = 2000, .curlRate = 0.5f, .curlMs = 4000,
    .burstFactor = 1, .curlFromMs = 500, .scale = 60,
};

// Keeps its heading while its picture spins at a radian a second.
const ShotRow kLirunePinkFlashShot2{
    .logs = BossSpreadAmmo(BulletHitForm::kLasting), .image = "pink_flash_ammo", .damage = 40,
    .collision = kCollideEnemyBeam, .spin = 1,
};
