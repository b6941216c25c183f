#include "stages/korrin/korrin_kinds.h"

#include <string>

#include "game/globals.h"
#include "stages/kit/boss/line_beam.h"
#include "stages/kit/flow/item_drop.h"

namespace {

ShotKind Shots(const char* word, const char* enemy, BulletHitForm form) {
  const std::string name = std::string(word) + " stage01 " + enemy + " shot01 ";
  return {name + "initialized and started", name + "terminated", form};
}

// The spiral of a surfing cat: ten turns from 62.8 rad, 0.22 rad less per
// bullet, then nothing. The cat keeps what it has spent, in thousandths.
constexpr int kPropSpiralSpent = kPropLocal76;
constexpr int kSpiralBudget = 62800;
constexpr int kSpiralStep = 220;

}  // namespace

// ---- enemies ------------------------------------------------------------------------

// None but the surfing cat and the oval can drop a chapter item: the other
// kinds' draws are made but never win.
const EnemyKind kKorrinAirplane{
    .startLog = "zeltana stage01 enemy01 initialized and started", .endLog = "zeltana stage01 enemy01 terminated",
    .itemLayer = 75, .chanceItem = kDropChapterItem1, .chancePercent = 0,
    .image = "enemy_airplane", .hitPoints = 4000, .damage = 40, .worth = 63,
};

const EnemyKind kKorrinSurfingCat{
    .startLog = "zeltana stage01 enemy02 initialized and started", .endLog = "zeltana stage01 enemy02 terminated",
    .itemLayer = 74, .chanceItem = kDropChapterItem1, .chancePercent = 30,
    .image = "enemy_neko_surfing", .hitPoints = 4000, .damage = 40, .worth = 125, .loopFps = 10,
    .ownBoundOnly = true,
};

const EnemyKind kKorrinMetalBall{
    .startLog = "korrin stage01 enemy03 initialized and started", .endLog = "korrin stage01 enemy03 terminated",
    .itemLayer = 75, .chanceItem = kDropChapterItem1 + 2, .chancePercent = 0,
    .image = "metal_ball", .hitPoints = 4000, .damage = 30, .worth = 10,
};

// The end log has two blanks before its last word.
const EnemyKind kKorrinCatSquad{
    .startLog = "zeltana stage01 enemy04 initialized and started", .endLog = "zeltana stage01 enemy04  terminated",
    .itemLayer = 75, .chanceItem = kDropChapterItem1 + 3, .chancePercent = 0,
    .hitPoints = 2000, .damage = 25, .worth = 50,
};

const EnemyKind kKorrinOval{
    .startLog = "zeltana stage01 enemy05 initialized and started", .endLog = "Zeltana stage01 enemy05 terminated",
    .itemLayer = 74, .chanceItem = kDropChapterItem1 + 1, .chancePercent = 30,
    .image = "enemy_oval", .hitPoints = 4000, .damage = 40, .worth = 175,
};

// A large arrow drawn with the bullet picture, on the bullets' side of the
// layers; it makes no chance draw and its drop holds jewels only.
const EnemyKind kKorrinArrow{
    .startLog = "zeltana stage01 enemy06 initialized and started", .endLog = "Zeltana stage01 enemy06 terminated",
    .itemLayer = 75, .chanceItem = 0, .chancePercent = 0,
    .image = "arrow_ammo", .layer = 39, .hitPoints = 1500, .damage = 40, .worth = 9, .dropsItems = false,
};

// Three fans of three about its way, at 80, 95 and 110 px/s.
const FanVolleyRow kKorrinAirplaneFans{.fans = 3, .firstSpeed = 80, .speedStep = 15, .spread = {0, 0.5f, -0.5f}};

// Crosses at 180 px/s, one bullet of its spiral every 50 ms (100 on easy).
const CrossingFlyerRow kKorrinSurfingCatRow{
    .kind = &kKorrinSurfingCat,
    .shot = &kKorrinSurfingShot,
    .speed = 180,
    .volleyMs = 50,
    .easyExtraRight = 50,
    .easyExtraLeft = 50,
    .pairHeading = 0,
    .volley =
        [](KitShot& shots, Sprite* cat, IUnknown*) {
          const int spent = cat->GetUserValue(kPropSpiralSpent);
          if (kSpiralBudget - spent <= 0) return;
          shots.Spawn(cat->GetX(), cat->GetY(), static_cast<float>(kSpiralBudget - spent) * 0.001f);
          cat->SetUserValue(kPropSpiralSpent, spent + kSpiralStep);
        },
    .mirroredHeadingRight = true,
    .exit = FlyerExit::kPastFifty,
};

const FormationRow kKorrinSquadRoute = QuarterTurnFile(
    false, 5, {"enemy_neko_smoker", "enemy_neko_suit", "enemy_neko_rooter", "enemy_neko_sailor", "enemy_neko_maid"});

// ---- their bullets ----------------------------------------------------------------

// Leaps clear at 800 px/s, then drifts at the speed of its fan; no grazing
// while it hurts.
const ShotRow kKorrinAirplaneShot{
    .logs = Shots("zeltana", "enemy01", BulletHitForm::kBurst), .image = "ammo", .frame = 2, .scaleX = 50,
    .scaleY = 70, .damage = 30, .status = kStatusNoGraze, .step = ShotStep::kTurned,
    .burstMs = 30, .burstSpeed = 800, .muzzleFlash = &kTurnedShotFlash,
};

const ShotRow kKorrinSurfingShot{
    .logs = Shots("zeltana", "enemy02", BulletHitForm::kBurst), .image = "arrow_ammo", .frame = 2, .damage = 25,
    .step = ShotStep::kTurned, .speed = 100, .scale = 60,
};

const ShotRow kKorrinMetalBallShot{
    .logs = Shots("korrin", "enemy03", BulletHitForm::kBurst), .image = "metal_ball",
};

// The squad's ring: out for 300 ms, still until 1.5 s, then once at the
// player; the speeds go by the look (the squad's controller flies them).
const ShotRow kKorrinSquadShot{
    .logs = Shots("zeltana", "enemy01", BulletHitForm::kBurst), .image = "rect_ammo", .damage = 40,
    .burstMs = 300, .holdUntilMs = 1500, .aim = ShotAim::kPlayer, .scale = 60,
};

// Hung from its root; it flies on through whatever it touches.
const ShotRow kKorrinRedLineBeam = LineBeam({.logs = Shots("zeltana", "enemy05", BulletHitForm::kLasting),
                                             .image = "red_line_beam", .speed = 280, .damage = 50, .scaleY = 80,
                                             .hung = true, .step = ShotStep::kAlong});

// Hangs where it was dropped for 3 s, then flies on the way it was left
// pointing; it weakens the player.
const ShotRow kKorrinTrailArrow{
    .logs = Shots("zeltana", "enemy06", BulletHitForm::kBurst), .image = "arrow_ammo", .frame = 2, .damage = 15,
    .status = kStatusWeak, .speed = 100, .holdUntilMs = 3000, .anchor = 1, .scale = 60,
};
