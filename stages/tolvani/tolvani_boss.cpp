/*
 * Tolvani's boss, built on the shared boss shell. The constructor makes every shot controller
 * before Build(). Decorate adds the two circles and two hidden plates. PhaseFrame then runs each
 * frame: phase 0 orbits the circles, phases 1 and 2 first walk the boss home, and phase 2 hands
 * over to BeamCycle. Attacks are rows of kAttacks, each tagged with its phase number and fired
 * through RunAttacks. PhaseChanged swaps which plate and circles show between phases. circles_,
 * wanderMark_ and lastSpray_ are shared by these steps across frames.
 */
#include "stages/tolvani/tolvani_boss.h"

#include <cmath>

#include "engine/factory.h"
#include "game/globals.h"
#include "stages/kit/boss/boss_effects.h"
#include "stages/kit/bullets/aiming.h"
#include "stages/tolvani/tolvani_kinds.h"
#include "stages/tolvani/tolvani_stage_flow.h"

namespace {

// deadFlag points at g_tolvaniBossDead, the same flag the stage config reads as bossDead.
const BossKind kTolvaniBossKind{
    .startLog = "boss tolvani initialized and started",
    .endLog = "boss tolvani terminated",
    .image = "enemy_boss_tolvani",
    .panel = "boss_tolvani_ui",
    .panelX = 663,
    .hitPoints = 700000,
    .damage = 40,
    .itemLayer = 75,
    .deadFlag = &g_tolvaniBossDead,
};

// Plates slide in at 700 px/s and stop at x 690, then grow away at 250 per second.
constexpr int kCircleLayer = 64;
constexpr int kPlateLayer = 8;
constexpr float kPlateSpeed = 700;
constexpr float kBeamPlateStop = 690;
constexpr float kPlateGrowRate = 250;

// ---- phase 0
constexpr int32_t kPhaseZeroFromMs = 2000;
// Circles start at transparency 100 and lose 100 per second; once at 5 or below they snap to 0,
// about 0.95 s after the fade begins.
constexpr float kCircleFadeRate = 100;
constexpr float kCircleShown = 5;
// Circle i sits 175 px from (kOrbitX[i], 170), opposite its angle: at angle 0 it is 175 px left of
// its point.
constexpr float kOrbitRate = 1.3f;
constexpr float kOrbitRadius = 175;
constexpr float kOrbitX[2] = {250, 550};
constexpr float kOrbitY = 170;
constexpr float kVolleySpeed = 250;
constexpr float kLongGraySpeed = 600;
// wanderMark_ restarts every 10 s, so PulseAndWander sees 0 to 10000 ms and reaches its wander
// mark at 9000.
constexpr int32_t kWanderCycleMs = 10000;
constexpr int32_t kWanderAtMs = 9000;

// ---- phase 1
constexpr float kRingHomeX = 400, kRingHomeY = 300;
constexpr int32_t kHomeFromMs = 2000;
// Passed to RestartAttack for the burst row in Decorate.
constexpr int32_t kBurstStart = -5000;  // so the first burst comes with the first attacks

// ---- phase 2
constexpr float kBeamHomeX = 400, kBeamHomeY = 100;
// Phase 2 timing, in ms since the last beam attack: plate in for 1500, out after 7000, stars
// sprayed from 3500 to 16700, wander at 14000.
constexpr float kCircleBeside = 150;
constexpr float kBeamAngle = 0.4f;
constexpr int32_t kPlateSlideMs = 1500;
constexpr int32_t kPlateOutMs = 7000;
constexpr int32_t kSprayFromMs = 3500;
constexpr int32_t kSprayToMs = 16700;
// Spray gap is 30 + 30·g_difficulty ms: 30 at difficulty 0, 60 at difficulty 1.
constexpr int32_t kSprayMs = 30;
constexpr int32_t kSprayEasyExtra = 30;
constexpr int32_t kBeamWanderAtMs = 14000;

// One arm of the star drawn around the player: (distance, angle off the arm).
struct ArmPoint {
  float distance;
  float off;
};
// Nine points per arm: the tip at 100 px, then pairs closing to 40 px at ±0.1 rad steps; five arms
// make the 45 stars.
constexpr ArmPoint kArm[9] = {{100, 0},    {85, 0.1f},  {85, -0.1f}, {70, 0.2f}, {70, -0.2f},
                              {55, 0.3f},  {55, -0.3f}, {40, 0.4f},  {40, -0.4f}};
constexpr float kArmStep = 1.256f;

}  // namespace

TolvaniBoss::TolvaniBoss() : BossShell(kTolvaniBossKind) {
  magicShots_ = CreateTolvaniMagicShot();
  starShots_ = CreateTolvaniStarShot(kTolvaniStarShot);
  beams_ = CreateTolvaniBeam();
  magicShots2_ = CreateKitShot(kTolvaniMagicShot2);
  starShots2_ = CreateTolvaniStarShot(kTolvaniStarShot2);
  starShots3_ = CreateTolvaniStarShot(kTolvaniStarShot3);
  longGrayShots_ = CreateKitShot(kTolvaniLongGrayShot);
  Build();
}

void TolvaniBoss::Decorate(Sprite* /*boss*/) {
  circles_[0] = g_engine->CreateNamedSprite("tolvani_magic01", "tolvani_magic", kCircleLayer, 250, 170);
  circles_[0]->SetAngle(0);
  circles_[0]->SetTransparency(100);
  circles_[1] = g_engine->CreateNamedSprite("tolvani_magic02", "tolvani_magic", kCircleLayer, 550, 170);
  circles_[1]->SetAngle(kHalfTurn);
  circles_[1]->SetTransparency(100);
  // Both plates start hidden; the beam plate waits off screen at x 900.
  beamPlate_ = HiddenSprite("tolvani_spark_spname", "tolvani_spark_spname", kPlateLayer, 900, 70);
  ringPlate_ = HiddenSprite("varnequil_spname", "varnequil_spname", kPlateLayer, 680, 70);
  GoesWithBoss({circles_[0].Get(), circles_[1].Get()});
  // Starts the wander cycle at decoration time; also the reference for PhaseFrame's reset.
  wanderMark_ = Now();
  lastSpray_ = 0;
  RestartAttack(kBurstRow, kBurstStart);
}

const BossAttack<TolvaniBoss> TolvaniBoss::kAttacks[5] = {
    // Phase 0: a star from each orbiting circle, the first outward, the second inward.
    {0, 120, 80,
     [](TolvaniBoss& self, Sprite*) {
       // Each circle sits opposite its angle from its orbit point, so angle + half turn points
       // away from that point (outward) and the plain angle points back toward it.
       for (int i = 0; i < 2; ++i) {
         Sprite* circle = self.circles_[i].Get();
         const float direction = i == 0 ? circle->GetAngle() + kHalfTurn : circle->GetAngle();
         // Picks a look from 0 to 4 by scaling one random draw by 5 and truncating.
         const int frame = static_cast<int>(5 * self.random_->NextFloat());
         self.starShots_->Spawn(circle->GetX(), circle->GetY(), direction, frame);
       }
     }},
    // Three circles, then three long gray lines, along three directions drawn in the upper half turn.
    {0, 2500, 1000,
     [](TolvaniBoss& self, Sprite* boss) {
       float directions[3];
       // The same three directions serve the circles and the lines, so each gray line follows one
       // circle; i doubles as the circle's look.
       for (float& direction : directions) direction = kHalfTurn * self.random_->NextFloat() + 4.71f;
       for (int i = 0; i < 3; ++i) {
         self.magicShots2_->SpawnLook(boss->GetX(), boss->GetY(), directions[i], i, kVolleySpeed);
       }
       for (float direction : directions) self.longGrayShots_->Spawn(boss->GetX(), boss->GetY(), direction,
                                                                     kLongGraySpeed);
     }},
    // Phase 1: 45 stars drawing a five-pointed star around the player.
    {1, 8000, 4000,
     [](TolvaniBoss& self, Sprite*) {
       for (int k = 0; k < 5; ++k) {
         // Positions use sin for x and cos for y, so arm k = 0 at half turn puts its tip 100 px
         // straight above the player; each star then flies along its own p.
         const float arm = kHalfTurn + kArmStep * static_cast<float>(k);
         for (const ArmPoint& point : kArm) {
           const float p = arm + point.off;
           self.starShots2_->Spawn(g_playerX + point.distance * std::sin(p), g_playerY + point.distance * std::cos(p),
                                    p, 0);
         }
       }
     }},
    // Twenty circles from the centre: up and down they beam sideways, sideways they beam up and down.
    {1, 10000, 0,
     [](TolvaniBoss& self, Sprite*) {
       for (int i = 0; i < 5; ++i) {
         // Speeds per ring i: slow 20, 57, 94, 131, 168; fast 20, 60, 100, 140, 180 px/s.
         const float slow = 20 + 37 * static_cast<float>(i);
         const float fast = 20 + 40 * static_cast<float>(i);
         // Returns 0 or 1. Circles drifting along 0 and half turn get variant 0 or 1; those along
         // the quarter turns get 2 or 3.
         auto draw = [&self] { return static_cast<int>(2 * self.random_->NextFloat()); };
         self.magicShots_->Spawn(kRingHomeX, kRingHomeY, 0, slow, draw());
         self.magicShots_->Spawn(kRingHomeX, kRingHomeY, kHalfTurn, slow, draw());
         self.magicShots_->Spawn(kRingHomeX, kRingHomeY, kQuarterTurn, fast, 2 + draw());
         self.magicShots_->Spawn(kRingHomeX, kRingHomeY, 4.71f, fast, 2 + draw());
       }
     }},
    // Phase 2: two crossed beams from the circles, sweeping apart; the plate comes again.
    {2, 18000, 0,
     [](TolvaniBoss& self, Sprite*) {
       self.beams_->Spawn(self.circles_[0]->GetX(), self.circles_[0]->GetY(), kBeamAngle, 0);
       self.beams_->Spawn(self.circles_[1]->GetX(), self.circles_[1]->GetY(), -kBeamAngle, 1);
       // Resets the plate to x 900, full scale and opaque, so BeamCycle can slide it in again this
       // cycle.
       self.beamPlate_->SetX(900);
       self.beamPlate_->SetScale(100);
       self.beamPlate_->SetTransparency(0);
     }},
};

void TolvaniBoss::PhaseFrame(int32_t phase, Sprite* boss, float dt) {
  if (phase == 0) {
    // Phase 0 does nothing until 2 s after the boss appears.
    if (SinceAppear() <= kPhaseZeroFromMs) return;
    OrbitCircles(dt);
    RunAttacks<TolvaniBoss>(*this, kAttacks, phase, boss);
    if (Now() - wanderMark_ > kWanderCycleMs) wanderMark_ = Now();
    PulseAndWander(boss, dt, Now() - wanderMark_, kWanderAtMs);
    return;
  }
  const int32_t since = SincePhaseChange();
  // Between 2 s after a phase change and the end of the pause, the boss steps toward (400, 300) in
  // phase 1 or (400, 100) in phase 2.
  if (kHomeFromMs < since && since < kPhasePauseMs) {
    StepHome(boss, dt, phase == 1 ? kRingHomeX : kBeamHomeX, phase == 1 ? kRingHomeY : kBeamHomeY,
             HomeStep::kRaiseThenLower);
  }
  if (!PauseOver()) return;
  if (phase == 1) {
    RunAttacks<TolvaniBoss>(*this, kAttacks, phase, boss);
    return;
  }
  // Circles are pinned 150 px either side of the boss before BeamCycle, so a beam fired this frame
  // roots at their current places.
  circles_[0]->SetX(boss->GetX() - kCircleBeside);
  circles_[0]->SetY(boss->GetY());
  circles_[1]->SetX(boss->GetX() + kCircleBeside);
  circles_[1]->SetY(boss->GetY());
  BeamCycle(boss, dt);
}

// The circles fade in and orbit their points, one each way.
void TolvaniBoss::OrbitCircles(float dt) {
  for (int i = 0; i < 2; ++i) {
    Sprite* circle = circles_[i].Get();
    if (circle->GetTransparency() > kCircleShown) {
      circle->SetTransparency(circle->GetTransparency() - kCircleFadeRate * dt);
    } else {
      circle->SetTransparency(0);
    }
    const float a = circle->GetAngle() + (i == 0 ? kOrbitRate : -kOrbitRate) * dt;
    circle->SetAngle(a);
    circle->SetX(kOrbitX[i] - kOrbitRadius * std::cos(a));
    circle->SetY(kOrbitY - kOrbitRadius * std::sin(a));
  }
}

// Every step of the cycle reads the time since the cycle began as it stood
// at the start of the frame.
void TolvaniBoss::BeamCycle(Sprite* boss, float dt) {
  // Read before RunAttacks, so on the frame the beam row fires, every step below still sees the
  // previous cycle's age.
  const int32_t c = Now() - LastAttack(kBeamRow);
  RunAttacks<TolvaniBoss>(*this, kAttacks, 2, boss);
  if (c < kPlateSlideMs) ShowAndSlidePlateIn(beamPlate_.Get(), kPlateSpeed * dt, kBeamPlateStop);
  // GrowPlateOut reports true once the plate has grown away; only then is the plate hidden.
  if (c > kPlateOutMs && GrowPlateOut(beamPlate_.Get(), kPlateGrowRate * dt)) beamPlate_->SetVisible(VARIANT_FALSE);
  if (kSprayFromMs < c && c < kSprayToMs && Due(lastSpray_, kSprayMs + kSprayEasyExtra * g_difficulty)) {
    const int frame = static_cast<int>(5 * random_->NextFloat());
    // Each sprayed star leaves the boss in a random direction over the full turn, with a random
    // look from 0 to 4.
    starShots3_->Spawn(boss->GetX(), boss->GetY(), kFullTurn * random_->NextFloat(), frame);
  }
  PulseAndWander(boss, dt, c, kBeamWanderAtMs);
}

// Step 1 brings up the ring plate and hides the circles; any other step hides the plate and puts
// both circles back at y 100, opaque and visible.
void TolvaniBoss::PhaseChanged(int32_t step) {
  if (step == 1) {
    ringPlate_->SetVisible(VARIANT_TRUE);
    for (EnginePtr<Sprite>& circle : circles_) circle->SetVisible(VARIANT_FALSE);
    return;
  }
  ringPlate_->SetVisible(VARIANT_FALSE);
  circles_[0]->SetX(250);
  circles_[1]->SetX(550);
  for (EnginePtr<Sprite>& circle : circles_) {
    circle->SetY(100);
    circle->SetTransparency(0);
    circle->SetVisible(VARIANT_TRUE);
  }
}

EnginePtr<TolvaniBoss> CreateTolvaniBoss() { return CreateObject<TolvaniBoss>(); }
