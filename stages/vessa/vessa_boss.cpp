/*
 * Runs stage vessa's boss on top of BossShell. The constructor makes one controller per attack.
 * Decorate builds four hidden magic-circle sprites and a name plate. PhaseFrame animates these
 * each frame and runs the kAttacks rows of the current phase. Phase 0 waits 2000 after the boss
 * appears, then slides the plate in and opens the main circle. Phase 1 sweeps the side circles up
 * and down, while phase 2 fires rings from them. PhaseChanged hides the phase-0 decorations at
 * step 1, and DisposeDecorations frees all five. The plasma and arrow angles come from two globals
 * that carry over between fights.
 */
#include "stages/vessa/vessa_boss.h"

#include <cmath>

#include "engine/factory.h"
#include "game/codes.h"
#include "game/globals.h"
#include "stages/kit/boss/boss_effects.h"
#include "stages/kit/boss/magic_circle.h"
#include "stages/kit/flow/item_drop.h"
#include "stages/vessa/vessa_kinds.h"
#include "stages/vessa/vessa_stage_flow.h"

// Both start at zero and are only advanced, by the plasma and arrow rows of kAttacks.
float g_vessaPlasmaSpin = 0;
float g_vessaArrowSpin = 0;

namespace {

// The partner item is the vessa entry counted from kDropPartnerItem1, and it drops at 65 percent.
const BossKind kVessaBossKind{
    .startLog = "boss vessa initialized and started",
    .endLog = "boss vessa terminated",
    .image = "enemy_boss_vessa",
    .panel = "boss_vessa_ui",
    .panelX = 677,
    .hitPoints = 500000,
    .damage = 40,
    .flashLayer = 1,
    .partnerItem = kDropPartnerItem1 + kPartnerVessa - 1,
    .partnerItemPercent = 65,
    .deadFlag = &g_vessaBossDead,
    .afterDeath = kAfterDeathUsual | kAfterDeathOwnSprites,
};

// The main circle sits on layer 69, just under its blur on 70. Side circles grow to 50, and the
// name plate stops at x 700.
constexpr int kCircleLayer = 69;
constexpr int kCircleBlurLayer = 70;
constexpr float kSideCircleSize = 50;
constexpr MagicCircleSize kMainCircle{.width = 160, .height = 40};
constexpr float kPlateStopX = 700;

}  // namespace

// Every attack controller exists before Build() runs.
VessaBoss::VessaBoss() : BossShell(kVessaBossKind) {
  beamShots_ = CreateVessaBeamShot();
  stormedgeShots_ = CreateKitShot(kVessaStormedgeShot);
  plasmaShots_ = CreateKitShot(kVessaPlasmaShot);
  scytheShots_ = CreateVessaScytheShot();
  arrowShots_ = CreateKitShot(kVessaArrowShot);
  harrowmawShots_ = CreateVessaHarrowmawShot();
  yellowFlashShots_ = CreateKitShot(kVessaYellowFlashShot);
  Build();
}

// The main circle and its blur are placed at fixed points. The side circles are first placed 280
// either side of the boss, until OpenSideCircles moves them to (150, 100) and (650, 100).
void VessaBoss::Decorate(Sprite* boss) {
  mainCircle_ = HiddenSprite("main_magic", "magic", kCircleLayer, 400, 150);
  mainCircle_->LoopFrames(10, 0, -1, 0, 0);
  mainCircleBlur_ = HiddenSprite("main_magic_blur", "magic_blur", kCircleBlurLayer, 400, 125);
  auto side = [&](const char* name, float dx) {
    EnginePtr<Sprite> circle = HiddenSprite(name, "magic", kCircleLayer, static_cast<int>(boss->GetX() + dx),
                                            static_cast<int>(boss->GetY()));
    circle->LoopFrames(10, 0, -1, 0, 0);
    return circle;
  };
  leftCircle_ = side("sub_magic01", -280);
  rightCircle_ = side("sub_magic02", 280);
  // Each circle starts at scale 1, so GrowScaleTo and OpenMagicCircle grow it from almost nothing.
  for (Sprite* circle : {mainCircle_.Get(), mainCircleBlur_.Get(), leftCircle_.Get(), rightCircle_.Get()}) {
    circle->SetScale(1);
  }
  namePlate_ = HiddenSprite("stormedge_spname", "stormedge_spname", 8, 900, 70);

  // Resets the per-fight state. A down flag of 1 makes the first sweep move the circle to larger
  // y.
  attackStarted_ = 0;
  ringAngle_ = 0;
  leftCircleDown_ = rightCircleDown_ = 1;
}

void VessaBoss::PhaseFrame(int32_t phase, Sprite* boss, float dt) {
  // The side circles open only between 1000 after the boss appears and the moment phase 0 sets
  // attackStarted_, which happens after 2000.
  if (SinceAppear() > 1000 && leftCircle_->GetScaleX() <= kSideCircleSize && attackStarted_ == 0) {
    OpenSideCircles(dt);
  }
  if (phase == 0) {
    // Returning here before attackStarted_ is set means no attack fires in the first 2000.
    if (SinceAppear() <= 2000) return;
    attackStarted_ = 1;
    ShowPhaseZero(dt);
    RunAttacks<VessaBoss>(*this, kAttacks, phase, boss);
  } else if (PauseOver()) {
    if (phase == 1) {
      SweepCircles(dt);
      RunAttacks<VessaBoss>(*this, kAttacks, phase, boss);
      // The wander is timed from the beam row's last firing with 3000, and in phase 2 from the
      // harrowmaw row's with 9000.
      PulseAndWander(boss, dt, Now() - LastAttack(kBeamRow), 3000);
    } else {
      RunAttacks<VessaBoss>(*this, kAttacks, phase, boss);
      PulseAndWander(boss, dt, Now() - LastAttack(kHarrowmawRow), 9000);
    }
  }
}

// The circles are moved to fixed spots on every call, and each grows by 100*dt up to the cap of
// 50.
void VessaBoss::OpenSideCircles(float dt) {
  leftCircle_->SetVisible(VARIANT_TRUE);
  rightCircle_->SetVisible(VARIANT_TRUE);
  leftCircle_->SetX(150);
  leftCircle_->SetY(100);
  rightCircle_->SetX(650);
  rightCircle_->SetY(100);
  for (Sprite* circle : {leftCircle_.Get(), rightCircle_.Get()}) GrowScaleTo(circle, 100 * dt, kSideCircleSize);
}

void VessaBoss::ShowPhaseZero(float dt) {
  ShowAndSlidePlateIn(namePlate_.Get(), 700 * dt, kPlateStopX);
  OpenMagicCircle(mainCircle_.Get(), mainCircleBlur_.Get(), dt, kMainCircle);
}

void VessaBoss::SweepCircles(float dt) {
  // Each circle moves speed*dt per frame and turns when past 500 or below 100. Because the test
  // comes before the step, it can overshoot a bound by one step. With dt 0.016, the left circle
  // moves 1.6 per frame and the right 0.8.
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
  sweep(leftCircle_.Get(), leftCircleDown_, 100);
  sweep(rightCircle_.Get(), rightCircleDown_, 50);
}

// Each fan of plasma and ring of arrows turns on from where the last one
// (of this fight or the one before) stopped.
const BossAttack<VessaBoss> VessaBoss::kAttacks[8] = {
    {0, 150, 80,
     [](VessaBoss& self, Sprite*) { self.stormedgeShots_->Spawn(self.random_->NextFloat() * 800, -150, 0); }},
    {0, 70, 40,
     [](VessaBoss& self, Sprite*) {
       // Three shots from the left circle at s and s ± 0.5, and three from the right at s + 2, s +
       // 2.5 and s − 2.5; the whole volley then turns by 1 radian.
       const float s = g_vessaPlasmaSpin;
       const float lx = self.leftCircle_->GetX(), ly = self.leftCircle_->GetY();
       for (float a : {s, s + 0.5f, s - 0.5f}) self.plasmaShots_->Spawn(lx, ly, a);
       const float rx = self.rightCircle_->GetX(), ry = self.rightCircle_->GetY();
       for (float a : {s + 2, s + 2.5f, s - 2.5f}) self.plasmaShots_->Spawn(rx, ry, a);
       g_vessaPlasmaSpin += 1.0f;
     }},
    {1, 5000, 0,
     [](VessaBoss& self, Sprite* boss) {
       // Row 2, the index kBeamRow names; the beam angle is drawn from −1.57 up to 1.57.
       self.beamShots_->Spawn(boss->GetX(), boss->GetY(), self.random_->NextFloat() * 3.14f - 1.57f);
     }},
    {1, 500, 300,
     [](VessaBoss& self, Sprite* boss) {
       self.scytheShots_->Spawn(boss->GetX(), boss->GetY(), self.random_->NextFloat() * 6.28f);
     }},
    {1, 330, 150,
     [](VessaBoss& self, Sprite*) {
       const float lx = self.leftCircle_->GetX(), ly = self.leftCircle_->GetY();
       // The left circle fires a three-shot fan centred on 1.57, spread by 0.5, plus the same fan
       // turned by 3.14. The right circle fires the mirror image with the signs negated.
       for (float a : {1.57f, 1.07f, 2.07f, 1.57f - 3.14f, 1.07f - 3.14f, 2.07f - 3.14f}) {
         self.plasmaShots_->Spawn(lx, ly, a);
       }
       const float rx = self.rightCircle_->GetX(), ry = self.rightCircle_->GetY();
       for (float a : {-1.57f, -1.07f, -2.07f, -1.57f + 3.14f, -1.07f + 3.14f, -2.07f + 3.14f}) {
         self.plasmaShots_->Spawn(rx, ry, a);
       }
     }},
    {2, 2000, 1000,
     [](VessaBoss& self, Sprite*) {
       // A random offset, then 18 shots from each side circle spaced 6.28/18, about 0.349 apart,
       // so each ring closes on itself.
       self.ringAngle_ = self.random_->NextFloat() * 6.28f;
       for (int k = 0; k < 18; ++k) {
         const float a = static_cast<float>(k) * 6.28f / 18 + self.ringAngle_;
         self.yellowFlashShots_->Spawn(self.leftCircle_->GetX(), self.leftCircle_->GetY(), a);
         self.yellowFlashShots_->Spawn(self.rightCircle_->GetX(), self.rightCircle_->GetY(), a);
       }
     }},
    {2, 600, 300,
     [](VessaBoss& self, Sprite*) {
       float a = 0;
       const float g = g_vessaArrowSpin;
       // Ten shots 0.628 apart make nearly a full turn. The right circle's ring is offset by
       // 0.785, and the shared spin advances 0.05 per volley.
       for (int k = 0; k < 10; ++k) {
         self.arrowShots_->Spawn(self.leftCircle_->GetX(), self.leftCircle_->GetY(), a + g);
         self.arrowShots_->Spawn(self.rightCircle_->GetX(), self.rightCircle_->GetY(), a + g + 0.785f);
         a += 0.628f;
       }
       // The row after this one, index 7, is the harrowmaw that kHarrowmawRow names; reordering
       // rows must keep both indices right.
       g_vessaArrowSpin += 0.05f;
     }},
    {2, 12000, 0, [](VessaBoss& self, Sprite* boss) { self.harrowmawShots_->Spawn(boss->GetX(), boss->GetY(), 0); }},
};

// Only step 1 acts: it hides the plate and main circles that phase 0 showed.
void VessaBoss::PhaseChanged(int32_t step) {
  if (step != 1) return;
  namePlate_->SetVisible(VARIANT_FALSE);
  mainCircle_->SetVisible(VARIANT_FALSE);
  mainCircleBlur_->SetVisible(VARIANT_FALSE);
}

// Frees all five decoration sprites together.
void VessaBoss::DisposeDecorations() {
  DisposeEach({leftCircle_.Get(), rightCircle_.Get(), mainCircle_.Get(), mainCircleBlur_.Get(), namePlate_.Get()});
}

EnginePtr<VessaBoss> CreateVessaBoss() { return CreateObject<VessaBoss>(); }
