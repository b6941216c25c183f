#include "stages/lirune/lirune_boss.h"

#include <cmath>

#include "engine/factory.h"
#include "game/codes.h"
#include "game/globals.h"
#include "stages/aiming.h"
#include "stages/boss_effects.h"
#include "stages/lirune/lirune_kinds.h"

uint8_t g_liruneBossDead = 0;

namespace {

const BossKind kLiruneBossKind{
    .startLog = "boss lirune initialized and started",
    .endLog = "boss lirune terminated",
    .image = "enemy_boss_lirune",
    .panel = "boss_lirune_ui",
    .panelX = 663,
    .hitPoints = 900000,
    .damage = 40,
    .dropValue = 999,
    .entryMs = 1150,
    .flashLayer = 3,
    .jewelLayer = 75,
    .itemLayer = 74,
    .partnerItem = kDropPartnerItem1 + kPartnerLirune - 1,
    .partnerItemPercent = 30,
    .deadFlag = &g_liruneBossDead,
};

constexpr int kAttackDelayMs = 2000;
constexpr int kOrbitFromMs = 2000;
constexpr float kCircleX = 400, kCircleY = 300;
constexpr float kOrbitRadiusX = 400, kOrbitRadiusY = 300;
constexpr int kTessaluneRow = 3;
constexpr int kValmyreRow = 6;
// The rows of the valmyre spell's middle, read as a phase of their own.
constexpr int kValmyreMiddle = 3;
constexpr float kHomeX = 400;
constexpr float kPlateStopX = 700;

EnginePtr<Sprite> HiddenSprite(const char* name, const char* image, int layer, int x, int y) {
  EnginePtr<Sprite> sprite = g_engine->CreateNamedSprite(name, image, layer, x, y);
  sprite->SetVisible(VARIANT_FALSE);
  return sprite;
}

void Grow(Sprite* sprite, float x, float y) {
  sprite->SetScaleX(sprite->GetScaleX() + x);
  sprite->SetScaleY(sprite->GetScaleY() + y);
}

}  // namespace

using Boss = LiruneBoss;

const BossAttack<LiruneBoss> LiruneBoss::kAttacks[8] = {
    {0, 150, 150,
     [](Boss& self, Sprite* boss) {
       self.m_corvesh->Spawn(boss->GetX(), boss->GetY(), self.m_randomB->NextFloat() * kFullTurn);
     }},
    {0, 100, 100, [](Boss& self, Sprite*) { self.m_lineBeams->Spawn(self.m_randomB->NextFloat() * 800, 0, 0); }},
    // Four ways at once, four bullets each way from 100 to 160 px/s.
    {1, 2000, 1000,
     [](Boss& self, Sprite* boss) {
       const float cross = self.m_random->NextFloat() * kFullTurn;
       for (int i = 0; i < 4; ++i) {
         for (int way = 0; way < 4; ++way) {
           self.m_flashes2->Spawn(boss->GetX(), boss->GetY(), cross + kQuarterTurn * static_cast<float>(way),
                                  100 + 20 * static_cast<float>(i));
         }
       }
     }},
    {1, 7000, 0, [](Boss& self, Sprite* boss) { self.m_tessalune->Spawn(boss->GetX(), boss->GetY(), 0); }},
    // A pair of arrows on five ticks of eight.
    {1, 85, 85,
     [](Boss& self, Sprite*) {
       self.arrowTick_ += 1;
       if (self.arrowTick_ < 6) {
         self.m_arrows->Spawn(self.m_subCircle1->GetX(), self.m_subCircle1->GetY());
         self.m_arrows->Spawn(self.m_subCircle2->GetX(), self.m_subCircle2->GetY());
       }
       if (self.arrowTick_ > 7) self.arrowTick_ = 0;
     }},
    {2, 3500, 1500,
     [](Boss& self, Sprite*) {
       if (self.m_random->NextFloat() * 10 > 5) {
         self.m_spheres->Spawn(100, -100, self.m_random->NextFloat() * kQuarterTurn / 2);
       } else {
         self.m_spheres->Spawn(700, -100, -self.m_random->NextFloat() * kQuarterTurn / 2);
       }
     }},
    {2, 20000, 0, [](Boss& self, Sprite* boss) { self.m_valmyre->Spawn(boss->GetX(), boss->GetY() - 50, 0); }},
    // Rings of flashes at three speeds, the middle one curling the other way.
    {kValmyreMiddle, 3500, 1500,
     [](Boss& self, Sprite* boss) {
       const int n = 40 - 20 * g_difficulty;
       for (int i = 0; i < n; ++i) {
         const float heading = static_cast<float>(i) * kFullTurn / static_cast<float>(n);
         self.m_flashes->SpawnCurlingAtSpeed(boss->GetX(), boss->GetY(), heading, 80, 1);
         self.m_flashes->SpawnCurlingAtSpeed(boss->GetX(), boss->GetY(), heading, 110, -1);
         self.m_flashes->SpawnCurlingAtSpeed(boss->GetX(), boss->GetY(), heading, 140, 1);
       }
     }},
};

LiruneBoss::LiruneBoss() : BossShell(kLiruneBossKind) {
  m_lineBeams = CreateKitShot(kLirunePinkLineBeam);
  m_corvesh = CreateLiruneCorveshShot();
  m_tessalune = CreateLiruneTessaluneAttack();
  m_spheres = CreateLirunePinkSphere();
  m_valmyre = CreateLiruneValmyreAttack();
  m_arrows = CreateLiruneArrowShot();
  m_flashes = CreateKitShot(kLirunePinkFlashShot);
  m_flashes2 = CreateKitShot(kLirunePinkFlashShot2);
  Build();
  m_randomB = g_engine->CreateRandom();
}

void LiruneBoss::Decorate(Sprite*) {
  m_mainCircle = HiddenSprite("main_magic", "enemy_lirune_magic", 69, 400, 180);
  m_mainCircle->LoopFrames(10, 0, -1, 0, 0);
  m_circleBlur = HiddenSprite("main_magic_blur", "enemy_lirune_magic_blur", 70, 400, 155);
  m_circleBlur->SetScale(1);
  m_mainCircle->SetScale(1);
  m_corveshPlate = HiddenSprite("corvesh_spname", "corvesh_spname", 8, 900, 70);
  m_arrowPlate = HiddenSprite("arrow_condition_spname", "arrow_condition_spname", 8, 700, 70);
  m_subCircle1 = HiddenSprite("sub_magic01", "enemy_lirune_magic", 69, 400, 300);
  m_subCircle2 = HiddenSprite("sub_magic02", "enemy_lirune_magic", 69, 400, 300);
  for (Sprite* sub : {m_subCircle1.Get(), m_subCircle2.Get()}) {
    sub->LoopFrames(10, 0, -1, 0, 0);
    sub->SetScale(1);
  }
  orbitAngle_ = 0;
  arrowModeTime_ = 0;
  g_liruneArrowMode = 0;
  arrowTick_ = 0;
  wanderTime_ = Now();
  corveshBegun_ = false;
}

void LiruneBoss::PhaseChanged(int32_t step) {
  if (step == 1) {
    arrowModeTime_ = Now() + 4000;
    m_corveshPlate->SetVisible(VARIANT_FALSE);
    m_mainCircle->SetVisible(VARIANT_FALSE);
    m_circleBlur->SetVisible(VARIANT_FALSE);
    return;
  }
  m_arrowPlate->SetVisible(VARIANT_FALSE);
  m_subCircle1->SetVisible(VARIANT_FALSE);
  m_subCircle2->SetVisible(VARIANT_FALSE);
}

void LiruneBoss::PhaseFrame(int32_t phase, Sprite* boss, float dt) {
  if (phase == 0) {
    if (SinceAppear() > kAttackDelayMs) CorveshFrame(boss, dt);
  } else if (phase == 1) {
    ArrowFrame(boss, dt);
  } else {
    ValmyreFrame(boss, dt);
  }
}

// The plate slides in and the circles open under where the boss came in.
void LiruneBoss::CorveshFrame(Sprite* boss, float dt) {
  corveshBegun_ = true;
  if (m_corveshPlate->GetX() >= kPlateStopX) m_corveshPlate->SetVisible(VARIANT_TRUE);
  SlidePlateIn(m_corveshPlate.Get(), 700 * dt);
  if (m_mainCircle->GetScaleX() < 160) {
    m_mainCircle->SetVisible(VARIANT_TRUE);
    Grow(m_mainCircle.Get(), 400 * dt, 100 * dt);
    m_circleBlur->SetVisible(VARIANT_TRUE);
    Grow(m_circleBlur.Get(), 400 * dt, 400 * dt);
  }
  if (m_mainCircle->GetScaleX() > 160) m_mainCircle->SetScaleX(160);
  if (m_mainCircle->GetScaleY() > 40) m_mainCircle->SetScaleY(40);
  if (m_circleBlur->GetScaleX() > 160) m_circleBlur->SetScaleX(160);
  if (m_circleBlur->GetScaleY() > 160) m_circleBlur->SetScaleY(160);
  RunAttacks<LiruneBoss>(*this, kAttacks, 0, boss);
}

void LiruneBoss::ArrowFrame(Sprite* boss, float dt) {
  if (SincePhaseChange() > kOrbitFromMs) Orbit(dt);
  if (!PauseOver()) return;
  if (m_subCircle1->GetScaleX() < 50 && corveshBegun_) {
    for (Sprite* sub : {m_subCircle1.Get(), m_subCircle2.Get()}) {
      sub->SetVisible(VARIANT_TRUE);
      Grow(sub, 100 * dt, 100 * dt);
    }
  }
  for (Sprite* sub : {m_subCircle1.Get(), m_subCircle2.Get()}) {
    if (sub->GetScaleX() > 50) sub->SetScaleX(50);
    if (sub->GetScaleY() > 50) sub->SetScaleY(50);
  }
  StepArrowMode();
  RunAttacks<LiruneBoss>(*this, kAttacks, 1, boss);
  PulseAndWander(boss, dt, Now() - LastAttack(kTessaluneRow), 5000, 5500, 6000);
}

// The two sub circles keep to opposite ends of one ellipse about the screen's middle.
void LiruneBoss::Orbit(float dt) {
  orbitAngle_ += dt / 1.5f;
  const float c = std::cos(orbitAngle_), s = std::sin(orbitAngle_);
  m_subCircle1->SetX(kCircleX - kOrbitRadiusX * c);
  m_subCircle1->SetY(kCircleY - kOrbitRadiusY * s);
  m_subCircle2->SetX(kCircleX + kOrbitRadiusX * c);
  m_subCircle2->SetY(kCircleY + kOrbitRadiusY * s);
}

// Four seconds of a drawn mode (1 or 2), four of none; the plate shows the mode.
void LiruneBoss::StepArrowMode() {
  if (Now() - arrowModeTime_ > 4000) g_liruneArrowMode = 1 + static_cast<int32_t>(2 * m_arrowPlate->Random());
  if (Now() - arrowModeTime_ > 8000) {
    m_arrowPlate->Pulse();
    g_liruneArrowMode = 0;
    arrowModeTime_ = Now();
  }
  if (g_liruneArrowMode >= 1) {
    m_arrowPlate->SetVisible(VARIANT_TRUE);
    m_arrowPlate->SetFrame(g_liruneArrowMode - 1);
  } else {
    m_arrowPlate->SetVisible(VARIANT_FALSE);
  }
}

void LiruneBoss::ValmyreFrame(Sprite* boss, float dt) {
  const int32_t since = SincePhaseChange();
  if (kOrbitFromMs < since && since < kPhasePauseMs) StepHome(boss, dt, kHomeX, 80, HomeStep::kRaiseThenLower);
  if (!PauseOver()) return;
  RunAttacks<LiruneBoss>(*this, kAttacks, 2, boss);
  const int32_t sinceValmyre = Now() - LastAttack(kValmyreRow);
  if (10000 < sinceValmyre && sinceValmyre < 17000) {
    RunAttacks<LiruneBoss>(*this, kAttacks, kValmyreMiddle, boss);
    if (Now() - wanderTime_ > 2000) wanderTime_ = Now();
    PulseAndWander(boss, dt, Now() - wanderTime_, 1000, 1100, 2000);
  }
  if (18000 < sinceValmyre && sinceValmyre < 20000) {
    StepHome(boss, dt, kHomeX, 50, HomeStep::kRaiseThenLower, 300);
  }
}

// The arrow plate stays, as the boss leaves it.
void LiruneBoss::DisposeDecorations() {
  for (EnginePtr<Sprite>* sprite : {&m_corveshPlate, &m_mainCircle, &m_circleBlur, &m_subCircle1, &m_subCircle2}) {
    if (*sprite) (*sprite)->Dispose();
  }
}

EnginePtr<LiruneBoss> CreateLiruneBoss() { return CreateObject<LiruneBoss>(); }
