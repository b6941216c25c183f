/*
 * Drives stage dorvia's boss inside the shared boss shell. Decorate builds the magic circle and
 * three name plates and zeroes the run state. PhaseFrame hands each frame to PhaseZero, PhaseOne
 * or PhaseTwo, and PhaseChanged hides a finished phase's decorations. Attacks are rows of
 * kAttacks, fired by group through RunAttacks. Phase 1 is a step machine on the global
 * g_dorviaStepCount: steps 0 to 2 each lay five track pieces on a run from a random edge, step 3
 * lays five rising from under the player, step 4 fires the charged beam, and at step 5 the boss
 * climbs off the top and the count returns to 0.
 */
#include "stages/dorvia/dorvia_boss.h"

#include <algorithm>
#include <cmath>

#include "engine/factory.h"
#include "game/codes.h"
#include "game/emitter_setup.h"
#include "game/globals.h"
#include "stages/dorvia/dorvia_kinds.h"
#include "stages/dorvia/dorvia_stage_flow.h"
#include "stages/kit/boss/boss_effects.h"
#include "stages/kit/bullets/aiming.h"
#include "stages/kit/flow/item_drop.h"

// Starts at 0 and gains 0.2 with each arrow volley; Decorate does not reset it.
float g_dorviaArrowAngle = 0;

namespace {

// The partner item sits kPartnerDorvia − 1 places past the first partner item.
const BossKind kDorviaBossKind{
    .startLog = "boss dorvia initialized and started",
    .endLog = "boss dorvia terminated",
    .image = "enemy_boss_dorvia",
    .panel = "boss_dorvia_ui",
    .panelX = 663,
    .hitPoints = 450000,
    .damage = 40,
    .partnerItem = kDropPartnerItem1 + kPartnerDorvia - 1,
    .partnerItemPercent = 75,
    .deadFlag = &g_dorviaBossDefeated,
    .hpNumber = true,
};

// The attack table's groups: each runs where the script places it.
enum AttackGroup : int32_t { kDrumbolt, kSpray, kBeam, kArrows, kBigBlue, kDive };

constexpr int kPhaseZeroFromMs = 2000;
// wanderStart_ restarts every 4000 ms, so PulseAndWander always gets an elapsed time from 0 to
// about 4000, with 3000 as its mark.
constexpr int kWanderCycleMs = 4000;
constexpr int kWanderAtMs = 3000;
// From scale 1, the circle grows 100·dt per frame until it reaches 60.
constexpr float kCircleScale = 60;
constexpr float kCircleGrowth = 100;
constexpr float kPlateSpeed = 700;
constexpr float kPlateStopX = 700;
constexpr int kLeaveFromMs = 2000;
constexpr float kOffTop = -100;

// ---- the runs ----
enum RunStep : int32_t { kLastEdgeRun = 2, kRisingRun = 3, kBeamStep = 4, kLeaving = 5 };
constexpr float kRunSpeed = 350;
constexpr float kRiseTo = 150;
constexpr float kClimbSpeed = 200;
constexpr int kPiecesPerRun = 5;
constexpr int kPieceMs = 400;
constexpr int kRunChangeMs = 1500;
constexpr float kRisingY = 750;

// Where a run comes in: (x0 + xr·r, y0 + yr·r), heading h0 + hd·d, d = 1.57·r′ / 2.
struct RunEntry {
  float x0, xr, y0, yr, h0, hd;
};
// Entries 0 and 1 start above the top edge, 2 and 3 below the bottom, 4 and 5 left of the left
// edge, and 6 and 7 right of the right edge. With entry 0 and r 0.5, a run starts at (200, −150)
// with a heading between 0 and 0.785.
constexpr RunEntry kRunEntries[8] = {
    {0, 400, -150, 0, 0, 1},          {400, 400, -150, 0, 0, -1},
    {0, 400, 750, 0, 3.14f, -1},      {400, 400, 750, 0, 3.14f, 1},
    {-150, 0, 0, 300, 1.57f, -1},     {-150, 0, 300, 300, 1.57f, 1},
    {950, 0, 0, 300, 4.71f, 1},       {950, 0, 300, 300, 4.71f, -1},
};

// ---- phase 2's cycle ----
constexpr int kCycleMs = 13000;
constexpr float kHomeX = 400;
constexpr float kHomeY = 100;
constexpr float kDiveSpeed = 300;
constexpr int kArrowsPerSide = 10;
constexpr float kArrowStep = 0.628f;
constexpr float kArrowTurn = 0.2f;
constexpr float kArrowSideX = 35;
constexpr float kArrowDropY = 10;
// These are thirds of 6.28, the three offsets of each big blue ring.
constexpr float kBigThirds[3] = {0, 2.0933335f, 4.186667f};
constexpr float kBigSpeeds[3] = {70, 90, 110};

// Side 0 and side 1 get different flash colours.
void StartArrowFlash(float x, float y, int side, IUnknown* listener) {
  StartEmitter({.effect = "shot04_flash", .image = "blur_flash", .layer = 62, .count = 3, .growth = 120,
                .lifetime = 500, .colour = side == 0 ? 0xFFF947 : 0xFF7777},
               x, y, listener);
}

void StartBigBlueFlash(float x, float y, IUnknown* listener) {
  StartEmitter({.effect = "shot07_flash", .image = "blur_flash", .layer = 62, .count = 3, .growth = 200, .fade = 75,
                .lifetime = 2000, .colour = 0x8AD2FF},
               x, y, listener);
}

}  // namespace

const BossAttack<DorviaBoss> DorviaBoss::kAttacks[6] = {
    {kDrumbolt, 1000, 500, [](DorviaBoss& self, Sprite* boss) { self.drumbolts_->Spawn(boss->GetX(), boss->GetY()); }},
    {kSpray, 70, 50,
     [](DorviaBoss& self, Sprite* boss) {
       // The speed is drawn between 70 and 120.
       const float speed = 70 + 50 * self.random_->NextFloat();
       self.smallShots_->Spawn(boss->GetX(), boss->GetY(), kFullTurn * self.random_->NextFloat(), speed);
     }},
    {kBeam, 6000, 0, [](DorviaBoss& self, Sprite* boss) { self.chargedBeam_->Spawn(boss->GetX(), boss->GetY(), 0); }},
    // Two rings of ten, one from each side, curling opposite ways.
    {kArrows, 600, 400,
     [](DorviaBoss& self, Sprite* boss) {
       // Moved before the ring is built, so each volley is turned 0.2 rad past the last one.
       g_dorviaArrowAngle += kArrowTurn;
       const float y = boss->GetY() + kArrowDropY;
       for (int i = 0; i < kArrowsPerSide; ++i) {
         // Ten directions spaced 0.628 rad apart cover about a full turn.
         const float a = static_cast<float>(i) * kArrowStep + g_dorviaArrowAngle;
         for (int side = 0; side < 2; ++side) {
           const float x = boss->GetX() + (side == 0 ? -kArrowSideX : kArrowSideX);
           // The left ring curls with +1 and the right ring with −1.
           self.arrows_->SpawnCurling(x, y, a, side == 0 ? 1 : -1, side);
           StartArrowFlash(x, y, side, self.Identity());
         }
       }
     }},
    {kBigBlue, 2000, 0,
     [](DorviaBoss& self, Sprite* boss) {
       // Ten directions times three offsets make 30 shots per volley, each offset with its own
       // speed, and each shot gets its own flash.
       for (int i = 0; i < 10; ++i) {
         for (int k = 0; k < 3; ++k) {
           self.bigBlueShots_->Spawn(boss->GetX(), boss->GetY(), static_cast<float>(i) * kArrowStep + kBigThirds[k],
                                     kBigSpeeds[k]);
           StartBigBlueFlash(boss->GetX(), boss->GetY(), self.Identity());
         }
       }
     }},
    {kDive, 300, 100,
     [](DorviaBoss& self, Sprite* boss) {
       // At difficulty 0 this gives 25 evenly spaced shots and at difficulty 1 gives 15; an n of 0
       // or less spawns nothing.
       const int n = 25 - 10 * g_difficulty;
       for (int i = 0; i < n; ++i) {
         self.smallShots_->Spawn(boss->GetX(), boss->GetY(), static_cast<float>(i) * (kFullTurn / static_cast<float>(n)),
                                 70);
       }
     }},
};

DorviaBoss::DorviaBoss() : BossShell(kDorviaBossKind) {
  drumbolts_ = CreateDorviaDrumbolt();
  trackPieces_ = CreateKitShot(kDorviaTrackPiece);
  chargedBeam_ = CreateDorviaChargedBeam();
  arrows_ = CreateKitShot(kDorviaArrow);
  smallShots_ = CreateKitShot(kDorviaSmallShot);
  bigBlueShots_ = CreateKitShot(kDorviaBigBlueShot);
  Build();
}

void DorviaBoss::Decorate(Sprite* /*boss*/) {
  // The circle is created hidden at the screen's middle; PhaseZero shows it and keeps it on the
  // boss.
  circle_ = g_engine->CreateNamedSprite("ostwyn_magic_blue", "ostwyn_magic_blue", 66, 400, 300);
  circle_->SetScale(1);
  circle_->SetVisible(VARIANT_FALSE);
  const char* plates[3] = {"drumbolt_spname", "skyrail_spname", "grimspire_spname"};
  for (int i = 0; i < 3; ++i) {
    // Each plate waits hidden at x 900 until its phase slides it in to x 700.
    plates_[i] = HiddenSprite(plates[i], plates[i], 8, 900, 70);
  }
  runTimer_ = 0;
  cycleStart_ = 0;
  wanderStart_ = Now();
  heading_ = runX_ = runY_ = 0;
  piecesLaid_ = 0;
  // Draws 0 to 7; StartRun masks the value with 7, so an 8 would wrap to entry 0.
  entrySide_ = static_cast<int32_t>(8 * random_->NextFloat());
  runStarted_ = 0;
  // The step machine restarts at its first edge run each time the boss is decorated.
  g_dorviaStepCount = 0;
}

void DorviaBoss::PhaseChanged(int32_t step) {
  // Step 1 hides phase 0's plate and the circle; any other step hides phase 1's plate.
  if (step == 1) {
    plates_[0]->SetVisible(VARIANT_FALSE);
    circle_->SetVisible(VARIANT_FALSE);
  } else {
    plates_[1]->SetVisible(VARIANT_FALSE);
  }
}

void DorviaBoss::PhaseFrame(int32_t phase, Sprite* boss, float dt) {
  RunPhaseScript<DorviaBoss>(*this, phase, kPhaseZeroFromMs, boss, dt, &DorviaBoss::PhaseZero, &DorviaBoss::PhaseOne,
                             &DorviaBoss::PhaseTwo);
}

void DorviaBoss::PhaseZero(Sprite* boss, float dt) {
  ShowAndSlidePlateIn(plates_[0].Get(), kPlateSpeed * dt, kPlateStopX);
  circle_->SetVisible(VARIANT_TRUE);
  // The circle spins by dt rad each frame and follows the boss.
  circle_->SetAngle(circle_->GetAngle() + dt);
  circle_->SetX(boss->GetX());
  circle_->SetY(boss->GetY());
  if (circle_->GetScaleX() < kCircleScale) {
    circle_->SetScaleX(std::min(kCircleScale, circle_->GetScaleX() + kCircleGrowth * dt));
    circle_->SetScaleY(std::min(kCircleScale, circle_->GetScaleY() + kCircleGrowth * dt));
  }
  RunAttacks<DorviaBoss>(*this, kAttacks, kDrumbolt, boss);
  if (Now() - wanderStart_ > kWanderCycleMs) wanderStart_ = Now();
  PulseAndWander(boss, dt, Now() - wanderStart_, kWanderAtMs);
}

void DorviaBoss::PhaseOne(Sprite* boss, float dt) {
  const int32_t since = SincePhaseChange();
  // Between 2000 ms and the pause, the boss climbs toward y −100; the runs begin only after the
  // pause.
  if (kLeaveFromMs < since && since < kPhasePauseMs) {
    boss->SetY(StepToward(boss->GetY(), kOffTop, 200 * dt, HomeStep::kRaiseThenLower));
  }
  if (since > kPhasePauseMs) Runs(boss, dt);
}

// The counter is read anew at each step: a step may hand the frame on to the next.
void DorviaBoss::Runs(Sprite* boss, float dt) {
  ShowAndSlidePlateIn(plates_[1].Get(), kPlateSpeed * dt, kPlateStopX);
  RunAttacks<DorviaBoss>(*this, kAttacks, kSpray, boss);
  // On edge runs the boss moves along the run's heading at 350·dt.
  if (g_dorviaStepCount <= kLastEdgeRun) StepAlong(boss, heading_, kRunSpeed * dt);
  if (g_dorviaStepCount == kRisingRun) {
    boss->SetY(StepToward(boss->GetY(), kRiseTo, kClimbSpeed * dt, HomeStep::kRaiseThenLower));
  }
  if (g_dorviaStepCount == kLeaving) {
    // Once it is at or above y −100, the count returns to 0, so the next frame starts a new edge
    // run.
    if (boss->GetY() <= kOffTop) {
      g_dorviaStepCount = 0;
    } else {
      boss->SetY(boss->GetY() - kClimbSpeed * dt);
    }
  }
  if (g_dorviaStepCount == kBeamStep) RunAttacks<DorviaBoss>(*this, kAttacks, kBeam, boss);
  const int32_t sincePiece = Now() - runTimer_;
  // The rising run's first piece starts at the player's current x, at y 750, with a heading of a
  // half turn.
  if (g_dorviaStepCount == kRisingRun && piecesLaid_ < kPiecesPerRun && sincePiece > kPieceMs) {
    if (runStarted_ == 0) {
      runX_ = g_playerX;
      runY_ = kRisingY;
      heading_ = kHalfTurn;
      runStarted_ = 1;
      boss->SetX(runX_);
      boss->SetY(runY_);
    }
    // Each piece starts at the run's entry point, not at the boss's current position.
    LayPiece(boss);
  }
  if (g_dorviaStepCount <= kLastEdgeRun && piecesLaid_ < kPiecesPerRun && Now() - runTimer_ > kPieceMs) {
    if (runStarted_ == 0) StartRun(boss);
    LayPiece(boss);
  }
  // After the fifth piece and a further 1500 ms, a new entry is drawn and the count advances. This
  // covers steps 0 to 3, so the rising run hands on to the beam step.
  if (g_dorviaStepCount < kBeamStep && piecesLaid_ >= kPiecesPerRun && Now() - runTimer_ > kRunChangeMs) {
    entrySide_ = static_cast<int32_t>(8 * random_->NextFloat());
    runStarted_ = 0;
    piecesLaid_ = 0;
    runTimer_ = Now();
    g_dorviaStepCount += 1;
  }
}

void DorviaBoss::StartRun(Sprite* boss) {
  // Masking keeps the index inside the table's eight entries.
  const RunEntry& entry = kRunEntries[entrySide_ & 7];
  const float r = random_->NextFloat();
  // d lies between 0 and 0.785, so a run's heading strays at most about an eighth of a turn from
  // its edge's base heading.
  const float d = 1.57f * random_->NextFloat() / 2;
  runX_ = entry.x0 + entry.xr * r;
  runY_ = entry.y0 + entry.yr * r;
  heading_ = entry.h0 + entry.hd * d;
  runStarted_ = 1;
  boss->SetX(runX_);
  boss->SetY(runY_);
}

void DorviaBoss::LayPiece(Sprite* /*boss*/) {
  // Resetting the timer here spaces the pieces at least 400 ms apart.
  runTimer_ = Now();
  trackPieces_->Spawn(runX_, runY_, heading_);
  piecesLaid_ += 1;
}

void DorviaBoss::PhaseTwo(Sprite* boss, float dt) {
  const int32_t since = SincePhaseChange();
  if (kLeaveFromMs < since && since < kPhasePauseMs) {
    // Between 2000 ms and the pause, the boss steps home toward (400, 100).
    StepHome(boss, dt, kHomeX, kHomeY, HomeStep::kRaiseThenLower);
  }
  if (since <= kPhasePauseMs) return;
  ShowAndSlidePlateIn(plates_[2].Get(), kPlateSpeed * dt, kPlateStopX);
  // The 13 s cycle restarts here; with cycleStart_ at 0 it restarts on the first frame once the
  // clock passes 13000.
  if (Now() - cycleStart_ > kCycleMs) cycleStart_ = Now();
  auto within = [this](int32_t from, int32_t to) {
    const int32_t c = Now() - cycleStart_;
    return from < c && c < to;
  };
  // The cycle runs in order: frame 1 until 1 s, arrow rings from 1 s to 5 s, frame 2 and big blue
  // rings until 6 s, a dive from 7 s to 9 s, and a jump to (400, −100) between 9.0 s and 9.1 s.
  if (Now() - cycleStart_ < 1000) boss->SetFrame(1);
  if (within(1000, 5000)) RunAttacks<DorviaBoss>(*this, kAttacks, kArrows, boss);
  if (within(5000, 6000)) {
    boss->SetFrame(2);
    RunAttacks<DorviaBoss>(*this, kAttacks, kBigBlue, boss);
  }
  if (within(7000, 9000)) {
    boss->SetY(boss->GetY() + kDiveSpeed * dt);
    RunAttacks<DorviaBoss>(*this, kAttacks, kDive, boss);
  }
  if (within(9000, 9100)) {
    boss->SetFrame(0);
    boss->SetX(kHomeX);
    boss->SetY(kOffTop);
  }
  // From 10 s to 12 s the boss drops back to y 100; it stays idle until the cycle restarts at 13
  // s.
  if (within(10000, 12000)) boss->SetY(StepToward(boss->GetY(), kHomeY, 200 * dt, HomeStep::kRaiseThenLower));
}

EnginePtr<DorviaBoss> CreateDorviaBoss() { return CreateObject<DorviaBoss>(); }
