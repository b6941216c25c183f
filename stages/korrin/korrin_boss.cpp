/*
 * Runs the Korrin boss: its kind table and an eight-row attack table, in which each row's first
 * field is the group that RunAttacks fires it in. The constructor makes the bullet controllers
 * before Build. Decorate makes the hidden magic circle, the spell plate, and three orbit circles
 * with detectors, then resets the fight state. Each frame PhaseFrame publishes the boss position
 * to globals and dispatches through RunPhaseScript to GloomtideFrame, ThornwispFrame or
 * DuskfallFrame. The duskfall phase also orbits the three circles, which fire the rings, spirals
 * and beams.
 */
#include "stages/korrin/korrin_boss.h"

#include <cmath>
#include <string>

#include "engine/factory.h"
#include "game/codes.h"
#include "game/globals.h"
#include "stages/kit/boss/boss_effects.h"
#include "stages/kit/bullets/aiming.h"

// This is handed to the boss kind as its dead flag.
uint8_t g_korrinBossDead = 0;

namespace {

const BossKind kKorrinBossKind{
    .startLog = "boss korrin initialized and started",
    .endLog = "boss korrin terminated",
    .image = "enemy_boss_korrin",
    .panel = "boss_korrin_ui",
    .panelX = 663,
    .hitPoints = 900000,
    .damage = 40,
    .partnerItem = kDropPartnerItem1 + kPartnerKorrin - 1,
    .partnerItemPercent = 40,
    .deadFlag = &g_korrinBossDead,
};

constexpr int kAttackDelayMs = 2000;
// These are indices into kAttacks: the gloomtide row is the third entry and the beam row is the
// last.
constexpr int kGloomtideRow = 2;
constexpr int kBeamRow = 7;
// The beams run on their own cycle, read as a phase of their own.
constexpr int kBeamCycle = 3;
constexpr int kDuskfallPhase = 2;
constexpr float kThird = 2.0933334f;  // a third of a turn
constexpr float kOrbitOffsets[3] = {0, kThird, -kThird};
constexpr float kCentreX = 400, kCentreY = 300;
constexpr float kOrbitRadius = 350;
constexpr float kPlateStopX = 700;

// Hidden in the middle at 1 %: they grow once shown.
EnginePtr<Sprite> SmallHiddenSprite(const std::string& name, const char* image, int layer) {
  // The sprite is placed at the screen middle and set to 1 %, so the grow steps in DuskfallFrame
  // start from almost nothing.
  EnginePtr<Sprite> sprite = HiddenSprite(name.c_str(), image, layer, 400, 300);
  sprite->SetScale(1);
  return sprite;
}

}  // namespace

using Boss = KorrinBoss;

const BossAttack<KorrinBoss> KorrinBoss::kAttacks[8] = {
    // A ring of daggers around the player, each pointing at her.
    {0, 6000, 0,
     [](Boss& self, Sprite*) {
       // Each unit of g_difficulty removes four daggers; with g_difficulty 0 there are ten
       // daggers, 0.628 rad apart.
       const int n = 10 - 4 * g_difficulty;
       float a = 0;
       for (int i = 0; i < n; ++i) {
         // The dagger sits 80 px from the player at angle a and points half a turn back from a,
         // toward the player.
         self.crimsonpins_->Spawn(g_playerX + 80 * std::sin(a), g_playerY + 80 * std::cos(a), a + kHalfTurn);
         a += kFullTurn / static_cast<float>(n);
       }
     }},
    {0, 100, 75,
     [](Boss& self, Sprite* boss) {
       self.shots_->Spawn(boss->GetX(), boss->GetY(), self.random_->NextFloat() * kFullTurn);
     }},
    {0, 16000, 0, [](Boss& self, Sprite* boss) { self.gloomtide_->Spawn(boss->GetX(), boss->GetY(), 0); }},
    {1, 8000, 3000, [](Boss& self, Sprite* boss) { self.thornwisp_->Spawn(boss->GetX(), boss->GetY(), 0); }},
    {1, 150, 70, [](Boss& self, Sprite* boss) { self.FireFan(boss); }},
    // Rings from the three orbiting circles.
    {2, 2000, 800,
     [](Boss& self, Sprite*) {
       // Every angle fires from all three circles, so a ring is 3n bullets; with g_difficulty 0
       // that is 126.
       const int n = 42 - 15 * g_difficulty;
       float a = 0;
       for (int i = 0; i < n; ++i) {
         for (const EnginePtr<Sprite>& circle : self.orbitCircles_) self.shots_->Spawn(circle->GetX(), circle->GetY(), a);
         a += kFullTurn / static_cast<float>(n);
       }
     }},
    // A three-way spiral from each circle.
    {2, 150, 70,
     [](Boss& self, Sprite*) {
       // The spiral moves 0.1 rad per volley. Each circle fires at s, s plus a third of a turn and
       // s plus two thirds (4.186667).
       self.spiralAngle_ += 0.1f;
       const float s = self.spiralAngle_;
       for (const EnginePtr<Sprite>& circle : self.orbitCircles_) self.shots_->Spawn(circle->GetX(), circle->GetY(), s);
       for (const EnginePtr<Sprite>& circle : self.orbitCircles_) {
         self.shots_->Spawn(circle->GetX(), circle->GetY(), s + kThird);
         self.shots_->Spawn(circle->GetX(), circle->GetY(), s + 4.186667f);
       }
     }},
    // A duskfall beam from each circle toward the screen's middle, give or take a radian.
    {kBeamCycle, 10000, 0,
     [](Boss& self, Sprite*) {
       for (int k = 0; k < 3; ++k) {
         const float theta = self.magicCircle_->GetAngle();
         Sprite* circle = self.orbitCircles_[k].Get();
         self.duskfall_->Spawn(circle->GetX(), circle->GetY(),
                               theta + kOrbitOffsets[k] + 1.0f - 2 * self.random_->NextFloat());
       }
     }},
};

// The controllers are made here, ahead of Build().
KorrinBoss::KorrinBoss() : BossShell(kKorrinBossKind) {
  shots_ = CreateKitShot(kKorrinBossShot);
  crimsonpins_ = CreateKorrinCrimsonpinShot();
  gloomtide_ = CreateKorrinGloomtideAttack();
  shield_ = CreateShotShield(kKorrinShield);
  duskfall_ = CreateKorrinDuskfallAttack();
  whiteShots_ = CreateKitShot(kKorrinWhiteShot);
  thornwisp_ = CreateKorrinThornwispShot();
  Build();
}

void KorrinBoss::Decorate(Sprite* boss) {
  magicCircle_ = SmallHiddenSprite("enemy_duskfall_magic", "enemy_duskfall_magic", 69);
  spellPlate_ = HiddenSprite("duskfall_spname", "duskfall_spname", 8, 900, 70);
  for (int k = 0; k < 3; ++k) {
    orbitCircles_[k] = SmallHiddenSprite("enemy_duskfall_init0" + std::to_string(k + 1), "enemy_duskfall_init", 68);
  }
  for (int k = 0; k < 3; ++k) {
    detectors_[k] =
        SmallHiddenSprite("enemy_duskfall_detector0" + std::to_string(k + 1), "enemy_duskfall_detector", 1);
    detectors_[k]->SetUserValue(kPropDamage, 120);
  }
  GoesWithBoss({spellPlate_.Get(), magicCircle_.Get(), orbitCircles_[0].Get(), detectors_[0].Get(),
                orbitCircles_[1].Get(), detectors_[1].Get(), orbitCircles_[2].Get(), detectors_[2].Get()});
  // These resets run on each Decorate call, so the fan count, spiral, shield timer and cycle start
  // begin fresh for the fight.
  aimAngle_ = 0;
  spiralAngle_ = 0;
  fanCount_ = 0;
  shieldTime_ = 0;
  circlesTurning_ = true;
  cycleStart_ = Now();
  // The first gloomtide waits a whole cycle.
  RestartAttack(kGloomtideRow);
  g_korrinBossX = boss->GetX();
  g_korrinBossY = boss->GetY();
}

void KorrinBoss::PhaseChanged(int32_t step) {
  // Restarting the beam row on entering duskfall starts sinceBeams at zero, so the circles first
  // turn six to nine seconds in.
  if (step == kDuskfallPhase) RestartAttack(kBeamRow);
}

void KorrinBoss::PhaseFrame(int32_t phase, Sprite* boss, float dt) {
  g_korrinBossX = boss->GetX();
  g_korrinBossY = boss->GetY();
  RunPhaseScript<KorrinBoss>(*this, phase, kAttackDelayMs, boss, dt, &KorrinBoss::GloomtideFrame,
                             &KorrinBoss::ThornwispFrame, &KorrinBoss::DuskfallFrame);
}

JitterBox KorrinBoss::KorrinWanderBox() const {
  JitterBox box = WanderBox();
  // The wander box's bottom is cut to half the screen, so on a 600 px screen the boss stays above
  // y 300.
  box.bottom = static_cast<float>(g_engine->GetScreenHeight() / 2);
  return box;
}

// A 16-second cycle from the last gloomtide: seven seconds of hovering, then
// wandering in 2-second cycles, then home for the next gloomtide.
void KorrinBoss::GloomtideFrame(Sprite* boss, float dt) {
  RunAttacks<KorrinBoss>(*this, kAttacks, 0, boss);
  const int32_t since = Now() - LastAttack(kGloomtideRow);
  if (7000 < since && since < 14000) {
    // Within the 7–14 s window cycleStart_ restarts every 2 s, which gives PulseAndJitter its
    // 2-second wander cycles.
    if (Now() - cycleStart_ > 2000) cycleStart_ = Now();
    PulseAndJitter(boss, dt, Now() - cycleStart_, 1000, 1100, 2000, KorrinWanderBox());
  }
  if (14000 < since && since < 16000) StepHome(boss, dt, 400, 250, HomeStep::kRaiseThenLower, 300);
}

void KorrinBoss::ThornwispFrame(Sprite* boss, float dt) {
  if (boss->GetFrame() != 1) boss->SetFrame(1);
  StepHomeInPause(boss, dt, SincePhaseChange(), 2000, 400, 150, HomeStep::kRaiseThenLower);
  // The boss steps home during the phase pause, and group 1 fires only once the pause is over.
  if (PauseOver()) RunAttacks<KorrinBoss>(*this, kAttacks, 1, boss);
}

// Fans that open out from the aim at the player over 25 volleys, then ten
// silent ones.
void KorrinBoss::FireFan(Sprite* boss) {
  AimAt(boss->GetX(), boss->GetY(), g_playerX, g_playerY, aimAngle_);
  fanCount_ += 1;
  // fanCount_ runs 1 to 35 and then wraps to 0. Counts up to 25 fire count + 1 pairs, and counts
  // 26 to 35 are silent. After the wrap, count 0 fires one pair along the aim, both bullets on the
  // same line.
  if (fanCount_ > 35) fanCount_ = 0;
  if (fanCount_ >= 26) return;
  for (int i = 0; i <= fanCount_; ++i) {
    const float speed = 150 + 6 * static_cast<float>(i);
    // With fanCount_ 3, four pairs fly at spreads of 0 to 3/44 of a turn either side of the aim,
    // at speeds from 150 to 168 px/s.
    const float spread = static_cast<float>(i) * kFullTurn / 44;
    whiteShots_->Spawn(boss->GetX(), boss->GetY(), aimAngle_ + spread, speed);
    whiteShots_->Spawn(boss->GetX(), boss->GetY(), aimAngle_ - spread, speed);
  }
}

void KorrinBoss::DuskfallFrame(Sprite* boss, float dt) {
  if (boss->GetFrame() != 1) boss->SetFrame(1);
  const int32_t since = SincePhaseChange();
  // From 2 s until the pause ends, the plate slides in at 700 px/s to x 700. The magic circle
  // grows at 400 % per second up to 190 %.
  if (2000 < since && since < kPhasePauseMs) {
    ShowAndSlidePlateIn(spellPlate_.Get(), 700 * dt, kPlateStopX);
    if (magicCircle_->GetScaleX() < 190) {
      magicCircle_->SetVisible(VARIANT_TRUE);
      GrowScaleTo(magicCircle_.Get(), 400 * dt, 190);
    }
  }
  if (!PauseOver()) return;
  // Once the pause is over, the detectors, which carry damage 120, strike as beams every frame.
  for (const EnginePtr<Sprite>& detector : detectors_) detector->SetCollisionKind(kCollideEnemyBeam);
  // Orbit reads circlesTurning_ before this frame sets it below, so the turning window takes
  // effect one frame late.
  Orbit(dt);
  for (int k = 0; k < 3; ++k) {
    // Each circle and its detector grow together to 140 %, so the detector matches the circle's
    // size.
    if (orbitCircles_[k]->GetScaleX() < 140) {
      orbitCircles_[k]->SetVisible(VARIANT_TRUE);
      GrowScaleTo(orbitCircles_[k].Get(), 300 * dt, 140);
      GrowScaleTo(detectors_[k].Get(), 300 * dt, 140);
    }
  }
  RunAttacks<KorrinBoss>(*this, kAttacks, 2, boss);
  // The circles stand, then turn from six to nine seconds into each beam cycle.
  const int32_t sinceBeams = Now() - LastAttack(kBeamRow);
  circlesTurning_ = 6000 < sinceBeams && sinceBeams < 9000;
  RunAttacks<KorrinBoss>(*this, kAttacks, kBeamCycle, boss);
  const int32_t sinceCycle = Now() - cycleStart_;
  // The shield comes only 1–2 s into a 10-second cycle, and Due on shieldTime_ with 5000 also has
  // to let it through.
  if (1000 < sinceCycle && sinceCycle < 2000 && Due(shieldTime_, 5000)) {
    shield_->Spawn(boss->GetX(), boss->GetY(), 0);
  }
  if (Now() - cycleStart_ > 10000) cycleStart_ = Now();
  PulseAndJitter(boss, dt, Now() - cycleStart_, 9000, 9000, 9500, KorrinWanderBox());
}

// The great circle's angle is the orbit's; each small circle and its unseen
// core stand a third of a turn from the next, 350 px from the middle.
void KorrinBoss::Orbit(float dt) {
  // The circle turns at a third of a radian per second, so one 3-second turning window turns it
  // about 1 rad.
  if (circlesTurning_) magicCircle_->SetAngle(magicCircle_->GetAngle() + dt / 3);
  const float theta = magicCircle_->GetAngle();
  for (int k = 0; k < 3; ++k) {
    // At theta 0 circle 0 stands at (400, −50), 350 px straight above the middle; the others are a
    // third of a turn either way.
    const float x = kCentreX - kOrbitRadius * std::sin(theta + kOrbitOffsets[k]);
    const float y = kCentreY - kOrbitRadius * std::cos(theta + kOrbitOffsets[k]);
    orbitCircles_[k]->SetX(x);
    orbitCircles_[k]->SetY(y);
    detectors_[k]->SetX(x);
    detectors_[k]->SetY(y);
  }
}

EnginePtr<KorrinBoss> CreateKorrinBoss() { return CreateObject<KorrinBoss>(); }
