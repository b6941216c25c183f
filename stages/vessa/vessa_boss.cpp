#include "stages/vessa/vessa_boss.h"

#include <cmath>

#include "engine/factory.h"
#include "game/codes.h"
#include "game/globals.h"
#include "stages/item_drop.h"
#include "stages/vessa/vessa_kinds.h"
#include "stages/vessa/vessa_stage_flow.h"

float g_vessaPlasmaSpin = 0;
float g_vessaArrowSpin = 0;

namespace {

const BossKind kVessaBossKind{
    .startLog = "boss vessa initialized and started",
    .endLog = "boss vessa terminated",
    .image = "enemy_boss_vessa",
    .panel = "boss_vessa_ui",
    .panelX = 677,
    .hitPoints = 500000,
    .damage = 40,
    .dropValue = 999,
    .entryMs = 1000,
    .flashLayer = 1,
    .jewelLayer = 75,
    .itemLayer = 74,
    .partnerItem = kDropPartnerItem1 + kPartnerVessa - 1,
    .partnerItemPercent = 65,
    .deadFlag = &g_vessaBossDead,
};

constexpr int kCircleLayer = 69;
constexpr int kCircleBlurLayer = 70;
constexpr float kSideCircleSize = 50;
constexpr float kMainCircleWidth = 160;
constexpr float kMainCircleHeight = 40;
constexpr float kPlateStopX = 700;

}  // namespace

VessaBoss::VessaBoss() : BossShell(kVessaBossKind) {
  m_beamShots = CreateVessaBeamShot();
  m_stormedgeShots = CreateKitShot(kVessaStormedgeShot);
  m_plasmaShots = CreateKitShot(kVessaPlasmaShot);
  m_scytheShots = CreateVessaScytheShot();
  m_arrowShots = CreateKitShot(kVessaArrowShot);
  m_harrowmawShots = CreateVessaHarrowmawShot();
  m_yellowFlashShots = CreateKitShot(kVessaYellowFlashShot);
  Build();
}

void VessaBoss::Decorate(Sprite* boss) {
  m_mainCircle = g_engine->CreateNamedSprite("main_magic", "magic", kCircleLayer, 400, 150);
  m_mainCircle->LoopFrames(10, 0, -1, 0, 0);
  m_mainCircleBlur = g_engine->CreateNamedSprite("main_magic_blur", "magic_blur", kCircleBlurLayer, 400, 125);
  auto side = [&](const char* name, float dx) {
    EnginePtr<Sprite> circle = g_engine->CreateNamedSprite(name, "magic", kCircleLayer,
                                                           static_cast<int>(boss->GetX() + dx),
                                                           static_cast<int>(boss->GetY()));
    circle->LoopFrames(10, 0, -1, 0, 0);
    return circle;
  };
  m_leftCircle = side("sub_magic01", -280);
  m_rightCircle = side("sub_magic02", 280);
  for (Sprite* circle : {m_mainCircle.Get(), m_mainCircleBlur.Get(), m_leftCircle.Get(), m_rightCircle.Get()}) {
    circle->SetScale(1);
    circle->SetVisible(VARIANT_FALSE);
  }
  m_namePlate = g_engine->CreateNamedSprite("stormedge_spname", "stormedge_spname", 8, 900, 70);
  m_namePlate->SetVisible(VARIANT_FALSE);

  m_attackStarted = 0;
  m_ringAngle = 0;
  m_leftCircleDown = m_rightCircleDown = 1;
}

void VessaBoss::PhaseFrame(int32_t phase, Sprite* boss, float dt) {
  if (SinceAppear() > 1000 && m_leftCircle->GetScaleX() <= kSideCircleSize && m_attackStarted == 0) {
    OpenSideCircles(dt);
  }
  if (phase == 0) {
    if (SinceAppear() <= 2000) return;
    m_attackStarted = 1;
    ShowPhaseZero(dt);
    RunAttacks<VessaBoss>(*this, kAttacks, phase, boss);
  } else if (PauseOver()) {
    if (phase == 1) {
      SweepCircles(dt);
      RunAttacks<VessaBoss>(*this, kAttacks, phase, boss);
      PulseAndWander(boss, dt, Now() - LastAttack(kBeamRow), 3000);
    } else {
      RunAttacks<VessaBoss>(*this, kAttacks, phase, boss);
      PulseAndWander(boss, dt, Now() - LastAttack(kHarrowmawRow), 9000);
    }
  }
}

void VessaBoss::OpenSideCircles(float dt) {
  m_leftCircle->SetVisible(VARIANT_TRUE);
  m_rightCircle->SetVisible(VARIANT_TRUE);
  m_leftCircle->SetX(150);
  m_leftCircle->SetY(100);
  m_rightCircle->SetX(650);
  m_rightCircle->SetY(100);
  for (Sprite* circle : {m_leftCircle.Get(), m_rightCircle.Get()}) {
    circle->SetScaleX(circle->GetScaleX() + 100 * dt);
    circle->SetScaleY(circle->GetScaleY() + 100 * dt);
    if (circle->GetScaleX() > kSideCircleSize) circle->SetScaleX(kSideCircleSize);
    if (circle->GetScaleY() > kSideCircleSize) circle->SetScaleY(kSideCircleSize);
  }
}

void VessaBoss::ShowPhaseZero(float dt) {
  if (m_namePlate->GetX() >= kPlateStopX) {
    m_namePlate->SetVisible(VARIANT_TRUE);
    m_namePlate->SetX(m_namePlate->GetX() - 700 * dt);
    if (m_namePlate->GetX() < kPlateStopX) m_namePlate->SetX(kPlateStopX);
  }
  if (m_mainCircle->GetScaleX() < kMainCircleWidth) {
    m_mainCircle->SetVisible(VARIANT_TRUE);
    m_mainCircle->SetScaleX(m_mainCircle->GetScaleX() + 400 * dt);
    m_mainCircle->SetScaleY(m_mainCircle->GetScaleY() + 100 * dt);
    m_mainCircleBlur->SetVisible(VARIANT_TRUE);
    m_mainCircleBlur->SetScaleX(m_mainCircleBlur->GetScaleX() + 400 * dt);
    m_mainCircleBlur->SetScaleY(m_mainCircleBlur->GetScaleY() + 400 * dt);
    if (m_mainCircle->GetScaleX() > kMainCircleWidth) m_mainCircle->SetScaleX(kMainCircleWidth);
    if (m_mainCircle->GetScaleY() > kMainCircleHeight) m_mainCircle->SetScaleY(kMainCircleHeight);
    if (m_mainCircleBlur->GetScaleX() > kMainCircleWidth) m_mainCircleBlur->SetScaleX(kMainCircleWidth);
    if (m_mainCircleBlur->GetScaleY() > kMainCircleWidth) m_mainCircleBlur->SetScaleY(kMainCircleWidth);
  }
}

void VessaBoss::SweepCircles(float dt) {
  auto sweep = [dt](Sprite* circle, uint8_t& down, float speed) {
    if (down == 1) {
      if (circle->GetY() > 500) {
        down = 0;
      } else {
        circle->SetY(circle->GetY() + speed * dt);
      }
    } else {
      if (circle->GetY() < 100) {
        down = 1;
      } else {
        circle->SetY(circle->GetY() - speed * dt);
      }
    }
  };
  sweep(m_leftCircle.Get(), m_leftCircleDown, 100);
  sweep(m_rightCircle.Get(), m_rightCircleDown, 50);
}

// Each fan of plasma and ring of arrows turns on from where the last one
// (of this fight or the one before) stopped.
const BossAttack<VessaBoss> VessaBoss::kAttacks[8] = {
    {0, 150, 80,
     [](VessaBoss& self, Sprite*) { self.m_stormedgeShots->Spawn(self.m_random->NextFloat() * 800, -150, 0); }},
    {0, 70, 40,
     [](VessaBoss& self, Sprite*) {
       const float s = g_vessaPlasmaSpin;
       const float lx = self.m_leftCircle->GetX(), ly = self.m_leftCircle->GetY();
       for (float a : {s, s + 0.5f, s - 0.5f}) self.m_plasmaShots->Spawn(lx, ly, a);
       const float rx = self.m_rightCircle->GetX(), ry = self.m_rightCircle->GetY();
       for (float a : {s + 2, s + 2.5f, s - 2.5f}) self.m_plasmaShots->Spawn(rx, ry, a);
       g_vessaPlasmaSpin += 1.0f;
     }},
    {1, 5000, 0,
     [](VessaBoss& self, Sprite* boss) {
       self.m_beamShots->Spawn(boss->GetX(), boss->GetY(), self.m_random->NextFloat() * 3.14f - 1.57f);
     }},
    {1, 500, 300,
     [](VessaBoss& self, Sprite* boss) {
       self.m_scytheShots->Spawn(boss->GetX(), boss->GetY(), self.m_random->NextFloat() * 6.28f);
     }},
    {1, 330, 150,
     [](VessaBoss& self, Sprite*) {
       const float lx = self.m_leftCircle->GetX(), ly = self.m_leftCircle->GetY();
       for (float a : {1.57f, 1.07f, 2.07f, 1.57f - 3.14f, 1.07f - 3.14f, 2.07f - 3.14f}) {
         self.m_plasmaShots->Spawn(lx, ly, a);
       }
       const float rx = self.m_rightCircle->GetX(), ry = self.m_rightCircle->GetY();
       for (float a : {-1.57f, -1.07f, -2.07f, -1.57f + 3.14f, -1.07f + 3.14f, -2.07f + 3.14f}) {
         self.m_plasmaShots->Spawn(rx, ry, a);
       }
     }},
    {2, 2000, 1000,
     [](VessaBoss& self, Sprite*) {
       self.m_ringAngle = self.m_random->NextFloat() * 6.28f;
       for (int k = 0; k < 18; ++k) {
         const float a = static_cast<float>(k) * 6.28f / 18 + self.m_ringAngle;
         self.m_yellowFlashShots->Spawn(self.m_leftCircle->GetX(), self.m_leftCircle->GetY(), a);
         self.m_yellowFlashShots->Spawn(self.m_rightCircle->GetX(), self.m_rightCircle->GetY(), a);
       }
     }},
    {2, 600, 300,
     [](VessaBoss& self, Sprite*) {
       float a = 0;
       const float g = g_vessaArrowSpin;
       for (int k = 0; k < 10; ++k) {
         self.m_arrowShots->Spawn(self.m_leftCircle->GetX(), self.m_leftCircle->GetY(), a + g);
         self.m_arrowShots->Spawn(self.m_rightCircle->GetX(), self.m_rightCircle->GetY(), a + g + 0.785f);
         a += 0.628f;
       }
       g_vessaArrowSpin += 0.05f;
     }},
    {2, 12000, 0, [](VessaBoss& self, Sprite* boss) { self.m_harrowmawShots->Spawn(boss->GetX(), boss->GetY(), 0); }},
};

void VessaBoss::PhaseChanged(int32_t step) {
  if (step != 1) return;
  m_namePlate->SetVisible(VARIANT_FALSE);
  m_mainCircle->SetVisible(VARIANT_FALSE);
  m_mainCircleBlur->SetVisible(VARIANT_FALSE);
}

void VessaBoss::DisposeDecorations() {
  for (Sprite* sprite : {m_leftCircle.Get(), m_rightCircle.Get(), m_mainCircle.Get(), m_mainCircleBlur.Get(),
                         m_namePlate.Get()}) {
    if (sprite != nullptr) sprite->Dispose();
  }
}

EnginePtr<VessaBoss> CreateVessaBoss() { return CreateObject<VessaBoss>(); }
