#include "stages/tolvani/tolvani_kinds.h"

#include <limits>

#include "game/codes.h"
#include "stages/kit/flow/item_drop.h"

namespace {

ShotKind FirstEnemyShot(BulletHitForm form = BulletHitForm::kBurst) {
  return {"zeltana stage01 enemy01 shot01 initialized and started", "zeltana stage01 enemy01 shot01 terminated", form};
}

constexpr int kAnchorTopLeft = 1;
constexpr int32_t kEver = std::numeric_limits<int32_t>::max();
constexpr int32_t kFromBirth = std::numeric_limits<int32_t>::min();

}  // namespace

// ---- enemies of the waves -------------------------------------------------------------

// The boss's figure on an early visit: it cannot be shot down in its few seconds.
const EnemyKind kTolvaniFlyBy{
    .startLog = "zeltana stage01 enemy05 initialized and started", .endLog = "Zeltana stage01 enemy05 terminated",
    .itemLayer = 75, .chanceItem = 0, .chancePercent = 0,
    .image = "enemy_boss_tolvani", .layer = 65, .hitPoints = 9999999, .damage = 40, .worth = 48,
    .dropsItems = false,
};

// Its chance item falls on layer 74.
const EnemyKind kTolvaniTwist{
    .startLog = "zeltana stage01 enemy01 initialized and started", .endLog = "Zeltana stage01 enemy01 terminated",
    .itemLayer = 74,
    .chanceItem = kDropChapterItem1 + 3, .chancePercent = 25,  // chapter item 4
    .image = "enemy_twist", .layer = 65, .hitPoints = 3000, .damage = 40, .worth = 145,
};

const EnemyKind kTolvaniSide{
    .startLog = "zeltana stage01 enemy02 initialized and started", .endLog = "Zeltana stage01 enemy02 terminated",
    .itemLayer = 75,
    .chanceItem = kDropChapterItem1 + 1, .chancePercent = 0,  // chapter item 2, never
    .image = "enemy_bzt_side", .layer = 65, .hitPoints = 3000, .damage = 40, .worth = 172,
};

const EnemyKind kTolvaniStar{
    .startLog = "zeltana stage01 enemy03 initialized and started", .endLog = "zeltana stage01 enemy03 terminated",
    .itemLayer = 75,
    .chanceItem = kDropChapterItem1 + 2, .chancePercent = 0,  // chapter item 3, never
    .image = "star_ammo2", .layer = 39, .hitPoints = 60000, .damage = 35, .worth = 118,
};

// The end log has two blanks before the last word.
const EnemyKind kTolvaniMerik{
    .startLog = "zeltana stage01 enemy04 initialized and started", .endLog = "zeltana stage01 enemy04  terminated",
    .itemLayer = 75,
    .chanceItem = kDropChapterItem1 + 3, .chancePercent = 0,  // chapter item 4, never
    .layer = 65, .hitPoints = 1500, .damage = 25, .worth = 81,
};

const VerticalSinkerRow kTolvaniTwistFall{.speed = 200, .spin = 2};

const EdgeSlideRow kTolvaniSideSlide{
    .slideSpeed = 200, .slideMs = 1000, .inset = 50, .fireFromMs = 2000, .restAtMs = 4500, .leaveAtMs = 5000,
    .leaveSpeed = 200, .goneBelow = 650,
};

const RollerRow kTolvaniStarRoll{.looks = 3, .volleyMs = 40, .volleyEasyExtra = 40};

const FormationRow kTolvaniMerikRoute = MerikColumn();

const TwoPartBeamKind kTolvaniSideBeam{
    .startLog = "zeltana stage01 enemy04 shot01 initialized and started",
    .endLog = "zeltana stage01 enemy04 shot01 terminated",
    .bodyImage = "beam01", .bodyLayer = 61, .tailImage = "beam02", .tailLayer = 60,
    .damage = 50, .effectLayer = 15, .debrisLayer = 15, .openWidth = 60,
};

// ---- their bullets --------------------------------------------------------------------

// A volley's rows fly together at 80 px/s for 2 s, then part at their own speeds.
const ShotRow kTolvaniTwistShot{
    .logs = FirstEnemyShot(), .image = "ammo3", .layer = 40, .damage = 35, .burstMs = 2000, .burstSpeed = 80,
    .scale = 50,
};

const ShotRow kTolvaniStarEnemyShot{
    .logs = {"zeltana stage01 enemy03 shot01 initialized and started", "zeltana stage01 enemy03 shot01 terminated",
             BulletHitForm::kBurst},
    .image = "star_ammo", .layer = 40, .randomLooks = 5, .damage = 30, .step = ShotStep::kTurned, .speed = 80,
    .spin = 1, .scale = 80,
};

const ShotRow kTolvaniMerikShot{
    .logs = FirstEnemyShot(), .image = "ammo", .layer = 40, .scaleX = 50, .scaleY = 70, .damage = 30, .speed = 80,
};

// ---- the boss's bullets, beams and circles ------------------------------------------------

// Still for 4 s, then off at 80 px/s; after 6 s, once above y 300, it turns on the player.
const StarFlight kTolvaniStarShot{
    .logs = BossSpreadAmmo(), .layer = 39, .damage = 25,
    .legs = {{{4000, kEver, 80}}}, .reAimAfterMs = 6000, .reAimAboveY = 300,
};

// Out 80 px, a pause in another look, then back the way it came.
const StarFlight kTolvaniStarShot2{
    .logs = BossSpreadAmmo(), .layer = 40, .damage = 30, .lastingOnStandard = true,
    .legs = {{{1500, 2500, 80}, {2500, 4000, 0, 4}, {4000, kEver, -80, 2}}},
};

// A dart of 80 px, a long stop, then a crawl.
const StarFlight kTolvaniStarShot3{
    .logs = BossSpreadAmmo(), .layer = 38, .damage = 25,
    .legs = {{{kFromBirth, 250, 320}, {2500, kEver, 80}}},
};

const ShotRow kTolvaniMagicShot2{
    .logs = FirstEnemyShot(BulletHitForm::kLasting), .image = "tolvani_magic", .layer = 40, .damage = 50,
    .collision = kCollideEnemyBeam, .status = kStatusNoGraze, .spin = 1, .scale = 80,
};

const ShotRow kTolvaniBigStarShot{
    .logs = FirstEnemyShot(BulletHitForm::kLasting), .image = "star_ammo2", .layer = 39, .damage = 40,
    .collision = kCollideEnemyBeam, .spin = 1, .scale = 80,
};

// Grows from its root for 2.5 s, already hurting, then flies along its angle.
const ShotRow kTolvaniLongGrayShot{
    .logs = FirstEnemyShot(BulletHitForm::kLasting), .image = "long_gray_ammo", .layer = 40, .scaleY = 1,
    .damage = 50, .collision = kCollideEnemyBeam, .status = kStatusNoGraze, .holdUntilMs = 2499,
    .anchor = kAnchorTopLeft, .growYRate = 100, .growUntilMs = 2500,
};

const TwoPartBeamKind kTolvaniYellowBeam{
    .startLog = "zeltana stage01 enemy04 shot01 initialized and started",
    .endLog = "zeltana stage01 enemy04 shot01 terminated",
    .bodyImage = "beam01_yellow", .bodyLayer = 61, .tailImage = "beam02_yellow", .tailLayer = 60,
    .damage = 60, .effectLayer = 15, .debrisLayer = 15, .openWidth = 50,
};
