#include "stages/sarvel/sarvel_kinds.h"

#include "game/codes.h"
#include "stages/kit/enemies/ring_diver.h"
#include "stages/kit/flow/item_drop.h"

namespace {

ShotKind FirstEnemyShot(BulletHitForm form = BulletHitForm::kBurst) {
  return {"zeltana stage01 enemy01 shot01 initialized and started", "zeltana stage01 enemy01 shot01 terminated", form};
}

ShotKind EnemyShot(const char* enemy) {
  return {std::string("zeltana stage01 ") + enemy + " shot01 initialized and started",
          std::string("zeltana stage01 ") + enemy + " shot01 terminated", BulletHitForm::kBurst};
}

constexpr int kAnchorTopLeft = 1;

// The companion's cards: out at 220 px/s for 0.3 s, still until 1.2 s, then
// one turn on the player and off at 110 px/s.
constexpr BurstHangAim kTaigiCardTiming{220, 300, 1200, 110};

}  // namespace

// ---- enemies ----------------------------------------------------------------------------

const EnemyKind kSarvelSideCat{
    .startLog = "zeltana stage01 enemy02 initialized and started", .endLog = "zeltana stage01 enemy02 terminated",
    .itemLayer = 75, .chanceItem = kDropChapterItem1, .chancePercent = 0,
    .image = "enemy_neko_side", .layer = 65, .hitPoints = 3500, .damage = 40, .worth = 76,
    .loopFps = 4, .loopFirst = 0, .loopLast = -1,
    .ownBoundOnly = true,  // it fires on from just outside until 50 px beyond
};

// With the composer, a dying twist leaves the second chapter item four times in ten.
const EnemyKind kSarvelTwist{
    .startLog = "zeltana stage01 enemy03 initialized and started", .endLog = "zeltana stage01 enemy03 terminated",
    .itemLayer = 74, .chanceItem = kDropChapterItem1 + 1, .chancePercent = 40,
    .image = "enemy_twist", .layer = 65, .hitPoints = 3500, .damage = 35, .worth = 111,
    .ownBoundOnly = true,
};

// The end log has two blanks before the last word.
const EnemyKind kSarvelMerik{
    .startLog = "zeltana stage01 enemy04 initialized and started", .endLog = "zeltana stage01 enemy04  terminated",
    .itemLayer = 75, .chanceItem = kDropChapterItem1 + 2, .chancePercent = 0,
    .layer = 65, .hitPoints = 2000, .damage = 25, .worth = 42,
};

const EnemyKind kSarvelSuitCat{
    .startLog = "zeltana stage01 enemy05 initialized and started", .endLog = "Zeltana stage01 enemy05 terminated",
    .itemLayer = 74, .chanceItem = kDropChapterItem1, .chancePercent = 40,
    .image = "enemy_neko_suit", .layer = 65, .hitPoints = 3500, .damage = 40, .worth = 135,
};

const EnemyKind kSarvelSecondTaigi{
    .startLog = "zeltana stage01 enemy06 initialized and started", .endLog = "zeltana stage01 enemy06 terminated",
    .itemLayer = 75, .chanceItem = kDropChapterItem1, .chancePercent = 0,
    .image = "enemy_taigi", .layer = 65, .hitPoints = 3500, .damage = 35, .worth = 280,
};

// The boss's orbs carry the values of an enemy but no collision kind: nothing
// ever reaches them.
const EnemyKind kSarvelTaigi{
    .startLog = "zeltana stage01 enemy01 initialized and started", .endLog = "Zeltana stage01 enemy01 terminated",
    .itemLayer = 75, .chanceItem = 0, .chancePercent = 0,
    .image = "enemy_taigi", .layer = 39, .hitPoints = 2000, .damage = 40, .worth = 61, .dropsItems = false,
};

// It goes past x 850 walking right, past −50 walking left.
const SideWalkerRow kSarvelSideCatWalk{.speed = 200, .exit = FlyerExit::kPastFifty};

const HeadingFlyerRow kSarvelTwistFlight{.speed = 280, .spin = 2};

const FormationRow kSarvelMerikRoute = MerikColumn();

// ---- their bullets ----------------------------------------------------------------------

// Out at 800 px/s for 30 ms from a pale blue flash, then at its own speed.
const ShotRow kSarvelSideCatShot{
    .logs = EnemyShot("enemy02"), .image = "ammo", .layer = 40, .frame = 1, .scaleX = 50, .scaleY = 70,
    .damage = 30, .status = kStatusNoShot, .step = ShotStep::kTurned, .burstMs = 30, .burstSpeed = 800,
    .muzzleFlash = &kTurnedShotFlash,
};

const ShotRow kSarvelTwistShot{
    .logs = EnemyShot("enemy03"), .image = "d_ammo", .layer = 40, .damage = 30, .step = ShotStep::kTurned,
    .speed = 130, .scale = 40,
};

// Three times its speed while 350 ms old or younger.
const ShotRow kSarvelMerikShot{
    .logs = FirstEnemyShot(), .image = "ammo3", .layer = 40, .frame = 2, .damage = 40, .burstMs = 351,
    .burstFactor = 3, .scale = 50,
};

const ShotRow kSarvelSuitCatShot{
    .logs = EnemyShot("enemy05"), .image = "ammo3", .layer = 40, .damage = 40, .speed = 180,
    .anchor = kAnchorTopLeft, .scale = 50,
};

// A curve for 1 s, a hang to 2 s (still turning), a curve to 3 s, then straight.
const ShotRow kSarvelSecondTaigiShot{
    .logs = EnemyShot("enemy06"), .image = "taigi_ammo2", .layer = 40, .scaleX = 70, .damage = 30,
    .status = kStatusReverse, .step = ShotStep::kTurned, .speed = 130, .burstMs = 1000, .burstSpeed = 130,
    .holdUntilMs = 2000, .curlRate = 1, .curlMs = 3000,
};

const ShotRow kSarvelTaigiCard = [] {
  ShotRow row = BurstHangAimBullets(FirstEnemyShot(), "sarvel_runeplate", 1, 0, 30, kTaigiCardTiming);
  row.layer = 40;
  return row;
}();

// ---- the boss's bullets -----------------------------------------------------------------

// A dash at three times its speed, a stand from 0.4 s to 1 s, then on.
const ShotRow kSarvelCard{
    .logs = FirstEnemyShot(), .image = "sarvel_runeplate", .layer = 39, .damage = 30, .burstMs = 400,
    .holdUntilMs = 1000, .burstFactor = 3,
};

// It passes through what it touches.
const ShotRow kSarvelFadingCard{
    .logs = BossSpreadAmmo(BulletHitForm::kLasting), .image = "sarvel_runeplate2", .layer = 40, .damage = 70,
    .collision = kCollideEnemyBeam, .fadeIn = true, .speed = 130, .spin = 1.2f, .fadeRate = 200,
};

// Laid where the boss stands, it comes into view and waits 2 s.
const ShotRow kSarvelRedMine{
    .logs = BossSpreadAmmo(BulletHitForm::kLasting), .image = "sarvel_red_ammo", .layer = 38, .damage = 30,
    .collision = kCollideEnemyBeam, .status = kStatusNoShot, .fadeIn = true, .speed = 150, .holdUntilMs = 2000,
    .fadeRate = 100,
};

const ShotRow kSarvelRedFlash{
    .logs = FirstEnemyShot(BulletHitForm::kLasting), .image = "red_flash_ammo", .layer = 39, .damage = 50,
    .collision = kCollideEnemyBeam, .spin = 1, .scale = 40,
};

// Its course bends between 3 s and 5.4 s; from 7.5 s it flies twice as fast.
const ShotRow kSarvelTaigiShot{
    .logs = FirstEnemyShot(), .image = "taigi_ammo2", .layer = 40, .scaleX = 70, .damage = 30, .burstMs = 7500,
    .curlRate = 1.2f, .curlMs = 5400, .burstFactor = 1, .curlFromMs = 3000, .cruiseFactor = 2,
};
