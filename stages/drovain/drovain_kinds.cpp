#include "stages/drovain/drovain_kinds.h"

#include "game/globals.h"
#include "stages/drovain/drovain_boss.h"
#include "stages/kit/flow/item_drop.h"

namespace {

ShotKind FirstEnemyShot(BulletHitForm form = BulletHitForm::kBurst) {
  return {"zeltana stage01 enemy01 shot01 initialized and started", "zeltana stage01 enemy01 shot01 terminated",
          form};
}

}  // namespace

// ---- enemies ------------------------------------------------------------------------

const EnemyKind kDrovainClown{
    .startLog = "zeltana stage01 enemy01 initialized and started", .endLog = "Zeltana stage01 enemy01 terminated",
    .itemLayer = 75,
    .chanceItem = kDropChapterItem1, .chancePercent = 0,  // chapter item 1, never
    .image = "enemy_qz_clown", .hitPoints = 2500, .damage = 40, .worth = 115,
};

const EnemyKind kDrovainFizzal{
    .startLog = "zeltana stage01 enemy02 initialized and started", .endLog = "Zeltana stage01 enemy02 terminated",
    .itemLayer = 75,
    .chanceItem = kDropChapterItem1 + 1, .chancePercent = 0,  // chapter item 2, never
    .image = "fizzal", .hitPoints = 2500, .damage = 40, .worth = 20,
};

const EnemyKind kDrovainCat{
    .startLog = "zeltana stage01 enemy03 initialized and started", .endLog = "zeltana stage01 enemy03 terminated",
    .itemLayer = 74,
    .chanceItem = kDropChapterItem1 + 1, .chancePercent = 20,  // chapter item 2, one in five
    .image = "enemy_qz_neko", .hitPoints = 2500, .damage = 35, .worth = 76,
};

// The apples' and bzts' end logs have two blanks before the last word.
const EnemyKind kDrovainApple{
    .startLog = "zeltana stage01 enemy04 initialized and started", .endLog = "zeltana stage01 enemy04  terminated",
    .itemLayer = 75,
    .chanceItem = kDropChapterItem1 + 3, .chancePercent = 0,  // chapter item 4, never
    .hitPoints = 1500, .damage = 25, .worth = 30,
};

const EnemyKind kDrovainBzt{
    .startLog = "zeltana stage01 enemy05 initialized and started", .endLog = "zeltana stage01 enemy05  terminated",
    .itemLayer = 75,
    .chanceItem = kDropChapterItem1, .chancePercent = 0,
    .hitPoints = 1500, .damage = 25, .worth = 35,
    .loopFps = 3, .loopFirst = 0, .loopLast = -1,
};

// It collides with nothing, so its hit handling and drops are never reached.
const EnemyKind kDrovainNoxie{
    .startLog = "zeltana stage01 enemy06 initialized and started", .endLog = "Zeltana stage01 enemy06 terminated",
    .itemLayer = 75,
    .chanceItem = kDropChapterItem1, .chancePercent = 50,
    .image = "enemy_noxie",
    .ownBoundOnly = true,
};

const FadingShooterRow kDrovainFizzalFades{};

// Columns of five apples that start swinging (frames 2 and 3) at the turn.
const FormationRow kDrovainAppleRoute = QuarterTurnFile(
    false, 5, {"enemy_qz_apple", "enemy_qz_apple", "enemy_qz_apple", "enemy_qz_apple", "enemy_qz_apple"});

// ---- their bullets ----------------------------------------------------------------

const ShotRow kDrovainClownShot{
    .logs = FirstEnemyShot(), .image = "ammo3", .damage = 20, .scale = 50,
};

namespace {

// The yellow beam that the fizzals and the boss's orbs fire, half open.
constexpr TwoPartBeamKind kYellowBeam{
    .startLog = "zeltana stage01 enemy04 shot01 initialized and started",
    .endLog = "zeltana stage01 enemy04 shot01 terminated",
    .bodyImage = "beam01_yellow",
    .bodyLayer = 61,
    .tailImage = "beam02_yellow",
    .tailLayer = 60,
    .damage = 40,
    .effectLayer = 15,
    .debrisLayer = 15,
    .openWidth = 50,
};

constexpr TwoPartBeamKind StoppingFire(TwoPartBeamKind kind) {
  kind.status = kStatusNoShot;
  return kind;
}

}  // namespace

// A fizzal's beam along its own facing; its body stops the player's firing.
const TwoPartBeamKind kDrovainFizzalBeam = StoppingFire(kYellowBeam);

const ShotRow kDrovainRectShot{
    .logs = {"zeltana stage01 enemy03 shot01 initialized and started", "zeltana stage01 enemy03 shot01 terminated",
             BulletHitForm::kBurst},
    .image = "rect_ammo", .damage = 30, .step = ShotStep::kTurned, .scale = 60,
};

// Hangs where it was fired for 2 s, then drifts with one axis slowed.
const ShotRow kDrovainAppleShot{
    .logs = FirstEnemyShot(), .image = "ammo3", .frame = 2, .damage = 20, .holdUntilMs = 2000, .scale = 50,
    .squash = 2.5f,
};

// Makes the player weak.
const ShotRow kDrovainNoxieShot{
    .logs = {"zeltana stage01 enemy06 shot01 initialized and started", "zeltana stage01 enemy06 shot01 terminated",
             BulletHitForm::kBurst},
    .image = "drovain_ammo3", .damage = 15, .status = kStatusWeak,
};

// ---- the boss's bullets -------------------------------------------------------------

namespace {

constexpr EmitterSettings kSwordTurnFlash{.effect = "boss01shot07_flash", .image = "blur_flash", .layer = 15,
                                          .perEmit = 3, .count = 3, .lifetime = 100, .sizeMin = 150,
                                          .sizeMax = 200};

}  // namespace

// Out at 50 px/s for a second, still for another, then on at its own speed;
// the aimed ones turn to the player first. A lasting attack.
const ShotRow kDrovainSword{
    .logs = FirstEnemyShot(BulletHitForm::kLasting), .image = "drovain_sword", .layer = 39, .damage = 30,
    .collision = kCollideEnemyBeam, .burstMs = 1000, .burstSpeed = 50, .holdUntilMs = 2000,
    .aim = ShotAim::kPlayer, .aimFlash = &kSwordTurnFlash,
};

// Curls for 2 s, the right-hand one mirrored and the other way; it goes only
// 50 px below the screen.
const ShotRow kDrovainCurveFeather{
    .logs = FirstEnemyShot(), .image = "feather_ammo", .layer = 39, .damage = 30, .speed = 133,
    .curlRate = 1 / 1.7f, .curlMs = 2000, .end = ShotEnd::kPastBottom, .scale = 30, .bottomMargin = 50,
    .mirrorCurlingBack = true,
};

// Hangs where the beam dropped it for 2.5 s, then drifts off.
const ShotRow kDrovainBeamSpark{
    .logs = FirstEnemyShot(), .image = "enemy_bztsun_ammo", .frame = 2, .damage = 20, .speed = 70,
    .holdUntilMs = 2500, .scale = 52,
};

namespace {

// Aimed at the player, it sweeps from 3.5 s on and drops a row of nine
// sparks every 350 ms (550 on easy).
constexpr TwoPartBeamKind SweepingBeam(float sweepRate, float* sharedAngle) {
  TwoPartBeamKind kind = kYellowBeam;
  kind.aimAtPlayer = true;
  kind.sweepFromMs = 3500;
  kind.sweepRate = sweepRate;
  kind.levelKeepsAngle = true;
  kind.sweepsWhileNarrowing = true;
  kind.sharedAngle = sharedAngle;
  kind.sparks = &kDrovainBeamSpark;
  kind.sparkEveryMs = 350;
  kind.sparkEasyExtraMs = 200;
  kind.sparkCount = 9;
  kind.sparkSpacing = 80;
  return kind;
}

}  // namespace

// The left orb's beam sweeps one way, the right orb's the other.
const TwoPartBeamKind kDrovainYellowBeam = SweepingBeam(0.25f, &g_drovainBeamAngle);
const TwoPartBeamKind kDrovainReverseYellowBeam = SweepingBeam(-0.25f, &g_drovainReverseBeamAngle);
