#include "stages/tolvani/tolvani_boss.h"

#include <cmath>

#include "engine/factory.h"
#include "game/globals.h"
#include "stages/aiming.h"
#include "stages/boss_effects.h"
#include "stages/tolvani/tolvani_kinds.h"
#include "stages/tolvani/tolvani_stage_flow.h"

namespace {

const BossKind kTolvaniBossKind{
    .startLog = "boss tolvani initialized and started",
    .endLog = "boss tolvani terminated",
    .image = "enemy_boss_tolvani",
    .panel = "boss_tolvani_ui",
    .panelX = 663,
    .hitPoints = 700000,
    .damage = 40,
    .dropValue = 999,
    .entryMs = 1000,
    .flashLayer = 3,
    .jewelLayer = 75,
    .itemLayer = 75,
    .partnerItem = 0,
    .partnerItemPercent = 0,
    .deadFlag = &g_tolvaniBossDead,
};

constexpr int kCircleLayer = 64;
constexpr int kPlateLayer = 8;
constexpr float kPlateSpeed = 700;
constexpr float kBeamPlateStop = 690;
constexpr float kPlateGrowRate = 250;

// ---- phase 0
constexpr int32_t kPhaseZeroFromMs = 2000;
constexpr float kCircleFadeRate = 100;
constexpr float kCircleShown = 5;
constexpr float kOrbitRate = 1.3f;
constexpr float kOrbitRadius = 175;
constexpr float kOrbitX[2] = {250, 550};
constexpr float kOrbitY = 170;
constexpr float kVolleySpeed = 250;
constexpr float kLongGraySpeed = 600;
constexpr int32_t kWanderCycleMs = 10000;
constexpr int32_t kWanderAtMs = 9000;

// ---- phase 1
constexpr float kRingHomeX = 400, kRingHomeY = 300;
constexpr int32_t kHomeFromMs = 2000;
constexpr int32_t kBurstStart = -5000;  // so the first burst comes with the first attacks

// ---- phase 2
constexpr float kBeamHomeX = 400, kBeamHomeY = 100;
constexpr float kCircleBeside = 150;
constexpr float kBeamAngle = 0.4f;
constexpr int32_t kPlateSlideMs = 1500;
constexpr int32_t kPlateOutMs = 7000;
constexpr int32_t kSprayFromMs = 3500;
constexpr int32_t kSprayToMs = 16700;
constexpr int32_t kSprayMs = 30;
constexpr int32_t kSprayEasyExtra = 30;
constexpr int32_t kBeamWanderAtMs = 14000;

// One arm of the star drawn around the player: (distance, angle off the arm).
struct ArmPoint {
  float distance;
  float off;
};
constexpr ArmPoint kArm[9] = {{100, 0},    {85, 0.1f},  {85, -0.1f}, {70, 0.2f}, {70, -0.2f},
                              {55, 0.3f},  {55, -0.3f}, {40, 0.4f},  {40, -0.4f}};
constexpr float kArmStep = 1.256f;

}  // namespace

TolvaniBoss::TolvaniBoss() : BossShell(kTolvaniBossKind) {
  m_magicShots = CreateTolvaniMagicShot();
  m_starShots = CreateTolvaniStarShot(kTolvaniStarShot);
  m_beams = CreateTolvaniBeam();
  m_magicShots2 = CreateKitShot(kTolvaniMagicShot2);
  m_starShots2 = CreateTolvaniStarShot(kTolvaniStarShot2);
  m_starShots3 = CreateTolvaniStarShot(kTolvaniStarShot3);
  m_longGrayShots = CreateKitShot(kTolvaniLongGrayShot);
  Build();
}

void TolvaniBoss::Decorate(Sprite* /*boss*/) {
  m_circles[0] = g_engine->CreateNamedSprite("tolvani_magic01", "tolvani_magic", kCircleLayer, 250, 170);
  m_circles[0]->SetAngle(0);
  m_circles[0]->SetTransparency(100);
  m_circles[1] = g_engine->CreateNamedSprite("tolvani_magic02", "tolvani_magic", kCircleLayer, 550, 170);
  m_circles[1]->SetAngle(kHalfTurn);
  m_circles[1]->SetTransparency(100);
  m_beamPlate = g_engine->CreateNamedSprite("tolvani_spark_spname", "tolvani_spark_spname", kPlateLayer, 900, 70);
  m_beamPlate->SetVisible(VARIANT_FALSE);
  m_ringPlate = g_engine->CreateNamedSprite("varnequil_spname", "varnequil_spname", kPlateLayer, 680, 70);
  m_ringPlate->SetVisible(VARIANT_FALSE);
  m_wanderMark = Now();
  m_lastSpray = 0;
  RestartAttack(kBurstRow, kBurstStart);
}

const BossAttack<TolvaniBoss> TolvaniBoss::kAttacks[5] = {
    // Phase 0: a star from each orbiting circle, the first outward, the second inward.
    {0, 120, 80,
     [](TolvaniBoss& self, Sprite*) {
       for (int i = 0; i < 2; ++i) {
         Sprite* circle = self.m_circles[i].Get();
         const float direction = i == 0 ? circle->GetAngle() + kHalfTurn : circle->GetAngle();
         const int frame = static_cast<int>(5 * self.m_random->NextFloat());
         self.m_starShots->Spawn(circle->GetX(), circle->GetY(), direction, frame);
       }
     }},
    // Three circles, then three long gray lines, along three directions drawn in the upper half turn.
    {0, 2500, 1000,
     [](TolvaniBoss& self, Sprite* boss) {
       float directions[3];
       for (float& direction : directions) direction = kHalfTurn * self.m_random->NextFloat() + 4.71f;
       for (int i = 0; i < 3; ++i) {
         self.m_magicShots2->SpawnLook(boss->GetX(), boss->GetY(), directions[i], i, kVolleySpeed);
       }
       for (float direction : directions) self.m_longGrayShots->Spawn(boss->GetX(), boss->GetY(), direction,
                                                                     kLongGraySpeed);
     }},
    // Phase 1: 45 stars drawing a five-pointed star around the player.
    {1, 8000, 4000,
     [](TolvaniBoss& self, Sprite*) {
       for (int k = 0; k < 5; ++k) {
         const float arm = kHalfTurn + kArmStep * static_cast<float>(k);
         for (const ArmPoint& point : kArm) {
           const float p = arm + point.off;
           self.m_starShots2->Spawn(g_playerX + point.distance * std::sin(p), g_playerY + point.distance * std::cos(p),
                                    p, 0);
         }
       }
     }},
    // Twenty circles from the centre: up and down they beam sideways, sideways they beam up and down.
    {1, 10000, 0,
     [](TolvaniBoss& self, Sprite*) {
       for (int i = 0; i < 5; ++i) {
         const float slow = 20 + 37 * static_cast<float>(i);
         const float fast = 20 + 40 * static_cast<float>(i);
         auto draw = [&self] { return static_cast<int>(2 * self.m_random->NextFloat()); };
         self.m_magicShots->Spawn(kRingHomeX, kRingHomeY, 0, slow, draw());
         self.m_magicShots->Spawn(kRingHomeX, kRingHomeY, kHalfTurn, slow, draw());
         self.m_magicShots->Spawn(kRingHomeX, kRingHomeY, kQuarterTurn, fast, 2 + draw());
         self.m_magicShots->Spawn(kRingHomeX, kRingHomeY, 4.71f, fast, 2 + draw());
       }
     }},
    // Phase 2: two crossed beams from the circles, sweeping apart; the plate comes again.
    {2, 18000, 0,
     [](TolvaniBoss& self, Sprite*) {
       self.m_beams->Spawn(self.m_circles[0]->GetX(), self.m_circles[0]->GetY(), kBeamAngle, 0);
       self.m_beams->Spawn(self.m_circles[1]->GetX(), self.m_circles[1]->GetY(), -kBeamAngle, 1);
       self.m_beamPlate->SetX(900);
       self.m_beamPlate->SetScale(100);
       self.m_beamPlate->SetTransparency(0);
     }},
};

void TolvaniBoss::PhaseFrame(int32_t phase, Sprite* boss, float dt) {
  if (phase == 0) {
    if (SinceAppear() <= kPhaseZeroFromMs) return;
    OrbitCircles(dt);
    RunAttacks<TolvaniBoss>(*this, kAttacks, phase, boss);
    if (Now() - m_wanderMark > kWanderCycleMs) m_wanderMark = Now();
    PulseAndWander(boss, dt, Now() - m_wanderMark, kWanderAtMs);
    return;
  }
  const int32_t since = SincePhaseChange();
  if (kHomeFromMs < since && since < kPhasePauseMs) {
    StepHome(boss, dt, phase == 1 ? kRingHomeX : kBeamHomeX, phase == 1 ? kRingHomeY : kBeamHomeY,
             HomeStep::kRaiseThenLower);
  }
  if (!PauseOver()) return;
  if (phase == 1) {
    RunAttacks<TolvaniBoss>(*this, kAttacks, phase, boss);
    return;
  }
  m_circles[0]->SetX(boss->GetX() - kCircleBeside);
  m_circles[0]->SetY(boss->GetY());
  m_circles[1]->SetX(boss->GetX() + kCircleBeside);
  m_circles[1]->SetY(boss->GetY());
  BeamCycle(boss, dt);
}

// The circles fade in and orbit their points, one each way.
void TolvaniBoss::OrbitCircles(float dt) {
  for (int i = 0; i < 2; ++i) {
    Sprite* circle = m_circles[i].Get();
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
  const int32_t c = Now() - LastAttack(kBeamRow);
  RunAttacks<TolvaniBoss>(*this, kAttacks, 2, boss);
  if (c < kPlateSlideMs) ShowAndSlidePlateIn(m_beamPlate.Get(), kPlateSpeed * dt, kBeamPlateStop);
  if (c > kPlateOutMs && GrowPlateOut(m_beamPlate.Get(), kPlateGrowRate * dt)) m_beamPlate->SetVisible(VARIANT_FALSE);
  if (kSprayFromMs < c && c < kSprayToMs && Due(m_lastSpray, kSprayMs + kSprayEasyExtra * g_difficulty)) {
    const int frame = static_cast<int>(5 * m_random->NextFloat());
    m_starShots3->Spawn(boss->GetX(), boss->GetY(), kFullTurn * m_random->NextFloat(), frame);
  }
  PulseAndWander(boss, dt, c, kBeamWanderAtMs);
}

void TolvaniBoss::PhaseChanged(int32_t step) {
  if (step == 1) {
    m_ringPlate->SetVisible(VARIANT_TRUE);
    for (EnginePtr<Sprite>& circle : m_circles) circle->SetVisible(VARIANT_FALSE);
    return;
  }
  m_ringPlate->SetVisible(VARIANT_FALSE);
  m_circles[0]->SetX(250);
  m_circles[1]->SetX(550);
  for (EnginePtr<Sprite>& circle : m_circles) {
    circle->SetY(100);
    circle->SetTransparency(0);
    circle->SetVisible(VARIANT_TRUE);
  }
}

// The circles and the plates go with the boss.
void TolvaniBoss::DisposeDecorations() {
  for (Sprite* sprite : {m_circles[0].Get(), m_circles[1].Get(), m_ringPlate.Get(), m_beamPlate.Get()}) {
    if (sprite != nullptr) sprite->Dispose();
  }
}

EnginePtr<TolvaniBoss> CreateTolvaniBoss() { return CreateObject<TolvaniBoss>(); }
