/*
 * Drives stage piskel's boss inside the shared BossShell. PhaseFrame picks, for each phase, which
 * rows of kAttacks run and how the boss moves. AfterHit waits for the player's core in phase 2 and
 * then turns every later frame over to SpecialFrame. The dash and the special phase both time
 * themselves from cycleStart_, and Decorate resets that state and builds the hidden sprites the
 * special phase shows.
 */
#include "stages/piskel/piskel_boss.h"

#include <cmath>

#include "engine/factory.h"
#include "game/codes.h"
#include "game/collision.h"
#include "game/globals.h"
#include "stages/kit/boss/boss_effects.h"
#include "stages/kit/bullets/aiming.h"
#include "stages/piskel/piskel_kinds.h"

uint8_t g_piskelBossDead = 0;

namespace {

const BossKind kPiskelBossKind{
    .startLog = "boss piskel initialized and started",
    .endLog = "boss piskel terminated",
    .image = "enemy_boss_piskel",
    .panel = "boss_piskel_ui",
    .panelX = 668,
    .hitPoints = 450000,
    .damage = 40,
    .partnerItem = 0,  // no partner item, and no draw for one
    .deadFlag = &g_piskelBossDead,
};

constexpr int kAttackDelayMs = 2000;
constexpr int kWanderCycleMs = 5000;
constexpr int kWanderAt = 4000;
// Added to spiralAngle_ on each spiral volley; at one volley every 50 ms the angle turns 5.6 rad a
// second.
constexpr float kSpiralStep = 0.28f;
constexpr float kHomeX = 400, kHomeY = 100;
constexpr int kHomeFromMs = 2000;
constexpr int kDashCycleMs = 5000;
constexpr int kDashFromMs = 2000;
constexpr int kDashToMs = 4000;
constexpr float kDashSpeed = 350;
constexpr float kDropSpeed = 200;
constexpr int kSpecialSlashMs = 2000;
constexpr float kSlashGrowth = 500;
constexpr float kRedFilterRate = 70;
constexpr int kSlashDamage = 10000;
constexpr int kCoreFrame = 2;

}  // namespace

using Boss = PiskelBoss;

// Nigiri volleys come at once when the attacks begin, as the first launcher
// and bomb volleys do after the phase pause.
const BossAttack<PiskelBoss> PiskelBoss::kAttacks[4] = {
    {0, 2000, 800,
     [](Boss& self, Sprite* boss) {
       // Five nigiri, one for each look from 0 to 4; only look 4 throws needles. The angle falls
       // from kQuarterTurn across a half turn: r = 0 gives kQuarterTurn, r = 0.5 gives 0.
       for (int look = 0; look < 5; ++look) {
         const float r = self.random_->NextFloat();
         self.nigiri_->Spawn(boss->GetX(), boss->GetY(), kQuarterTurn - kHalfTurn * r, look);
       }
     }},
    {0, 50, 50,
     [](Boss& self, Sprite* boss) {
       self.spiralAngle_ += kSpiralStep;
       self.spiral_->Spawn(boss->GetX(), boss->GetY(), self.spiralAngle_);
       // The second shot mirrors the first, so the two arms turn opposite ways.
       self.spiral_->Spawn(boss->GetX(), boss->GetY(), -self.spiralAngle_);
     }},
    {1, 3300, 1500,
     [](Boss& self, Sprite* boss) {
       for (int look = 0; look < 3; ++look) {
         const float r = self.random_->NextFloat();
         self.launchers_->Spawn(boss->GetX(), boss->GetY(), kQuarterTurn - kHalfTurn * r, look);
       }
     }},
    {2, 2000, 1000,
     [](Boss& self, Sprite*) {
       // r1 is drawn first but sets y: r1 = 0.5 and r2 = 0.5 put the bomb at (400, 300).
       const float r1 = self.random_->NextFloat();
       const float r2 = self.random_->NextFloat();
       self.bombs_->Spawn(50 + 700 * r2, 25 + 550 * r1, 0);
     }},
};

PiskelBoss::PiskelBoss() : BossShell(kPiskelBossKind) {
  nigiri_ = CreatePiskelNigiriShot();
  bombs_ = CreateTimeBomb(kPiskelTimeBomb);
  launchers_ = CreatePiskelLauncherShot();
  spiral_ = CreateKitShot(kPiskelSpiralAmmoShot);
  Build();
}

void PiskelBoss::Decorate(Sprite*) {
  auto hidden = [](const char* key, int layer, int x, int y) { return HiddenSprite(key, key, layer, x, y); };
  namePlate_ = hidden("piskel_spname", 8, 700, 70);
  GoesWithBoss({namePlate_.Get()});
  blood_ = hidden("blood", 36, 100, 100);
  // Unseen through its transparency until the special phase brings it down.
  redFilter_ = g_engine->CreateNamedSprite("krendo_red_filter", "krendo_red_filter", 2, 0, 0);
  redFilter_->SetScale(1800);
  redFilter_->SetTransparency(100);
  catchPhrase_ = hidden("krendo", 38, 0, 0);
  slash_ = hidden("krendo_slash", 37, 100, 100);
  slash_->SetScale(1);
  slash_->SetAngle(0.785f);

  wanderStart_ = Now();
  // With cycleStart_ at -5000, Now() - cycleStart_ exceeds kDashCycleMs on the first Dash call
  // once Now() is past zero, so the first cycle starts there.
  cycleStart_ = -5000;
  spiralAngle_ = 0;
  dashAngle_ = 0;
  dashAimed_ = recentred_ = special_ = false;
  specialStep_ = 0;
}

void PiskelBoss::PhaseChanged(int32_t step) {
  if (step != 2) return;
  // The boss's phase-2 look and its spell's name.
  if (namePlate_) namePlate_->SetVisible(VARIANT_TRUE);
}

void PiskelBoss::PhaseFrame(int32_t phase, Sprite* boss, float dt) {
  if (special_) {
    SpecialFrame(boss, dt);
    return;
  }
  if (phase == 0) {
    if (SinceAppear() <= kAttackDelayMs) return;
    RunAttacks<PiskelBoss>(*this, kAttacks, 0, boss);
    Wander(boss, dt);
    return;
  }
  if (phase == 1) {
    if (PauseOver()) RunAttacks<PiskelBoss>(*this, kAttacks, 1, boss);
    return;
  }
  boss->SetFrame(1);
  const int32_t since = SincePhaseChange();
  StepHomeInPause(boss, dt, since, kHomeFromMs, kHomeX, kHomeY, HomeStep::kRaiseThenLower);
  if (since > kPhasePauseMs) {
    RunAttacks<PiskelBoss>(*this, kAttacks, 2, boss);
    Dash(boss, dt);
  }
}

void PiskelBoss::Wander(Sprite* boss, float dt) {
  PulseAndWander(boss, dt, CycleTime(wanderStart_, kWanderCycleMs), kWanderAt);
}

// Every five seconds: two still, two dashing at where the player was, then
// back in from above the top edge. The dash is not kept on the screen.
void PiskelBoss::Dash(Sprite* boss, float dt) {
  // A cycle runs 5000 ms from cycleStart_. Clearing both flags lets the next dash aim afresh and
  // the next return teleport once.
  if (Now() - cycleStart_ > kDashCycleMs) {
    dashAimed_ = recentred_ = false;
    cycleStart_ = Now();
  }
  const int32_t u = Now() - cycleStart_;
  // At exactly 2000 or 4000 ms neither branch runs, and the boss stands still for that frame.
  if (kDashFromMs < u && u < kDashToMs) {
    if (!dashAimed_) {
      // Aimed once per cycle, at where the player is when the dash begins; the boss keeps that
      // heading to the end of the dash.
      AimAt(boss->GetX(), boss->GetY(), g_playerX, g_playerY, dashAngle_);
      dashAimed_ = true;
    }
    StepAlong(boss, dashAngle_, kDashSpeed * dt);
  } else if (u > kDashToMs) {
    if (!recentred_) {
      boss->SetX(kHomeX);
      // From y = -100 at 200 px/s it takes one second to reach y = 100, which is the 4000 to 5000
      // ms left in the cycle.
      boss->SetY(-100);
      recentred_ = true;
    } else if (boss->GetY() <= kHomeY) {
      boss->SetY(boss->GetY() + kDropSpeed * dt);
      if (boss->GetY() > kHomeY) boss->SetY(kHomeY);
    }
  }
}

void PiskelBoss::AfterHit(Sprite* boss, Sprite* other) {
  // Only a touch by the player's core in phase 2 starts the special phase, and only once.
  if (special_ || Phase() != 2 || other->GetCollisionKind() != kCollidePlayerCore) return;
  catchPhrase_->SetX(boss->GetX() + 50);
  catchPhrase_->SetY(boss->GetY() - 20);
  catchPhrase_->SetVisible(VARIANT_TRUE);
  // The player loses its controls and its guard.
  other->SetUserValue(kPropCoreActive, 0);
  cycleStart_ = Now();
  special_ = true;
  HoldPhase(2);
}

void PiskelBoss::SpecialFrame(Sprite* boss, float dt) {
  boss->SetFrame(kCoreFrame);
  // Cleared on every frame, so the boss has no collision kind while the special phase runs.
  boss->SetCollisionKind(kCollideNone);
  slash_->SetVisible(VARIANT_TRUE);
  slash_->SetX(g_playerX - 50);
  slash_->SetY(g_playerY - 50);
  // Step 0 waits 2000 ms. The steps are checked in order, so one frame can pass from 0 to 1 and
  // from 1 to 2.
  if (Now() - cycleStart_ > kSpecialSlashMs && specialStep_ == 0) specialStep_ = 1;
  if (specialStep_ == 1) {
    // Growing 500 a second from scale 1, the slash reaches 100 in about 0.2 s.
    slash_->SetScaleX(slash_->GetScaleX() + kSlashGrowth * dt);
    slash_->SetScaleY(slash_->GetScaleY() + kSlashGrowth * dt);
    if (slash_->GetScaleX() >= 100) specialStep_ = 2;
  }
  if (specialStep_ == 2) {
    blood_->SetX(g_playerX);
    blood_->SetY(g_playerY);
    blood_->SetAngle(0.3f);
    blood_->SetVisible(VARIANT_TRUE);
    // Only at step 2 does the slash carry damage and a collision kind.
    slash_->SetUserValue(kPropDamage, kSlashDamage);
    slash_->SetCollisionKind(kCollideEnemyBeam);
    const float red = redFilter_->GetTransparency();
    // Transparency falls 70 a second from 100, so the red filter shows fully after about 1.4 s; at
    // 3 or less it is set straight to 0.
    redFilter_->SetTransparency(red > 3 ? red - kRedFilterRate * dt : 0);
  }
}

EnginePtr<PiskelBoss> CreatePiskelBoss() { return CreateObject<PiskelBoss>(); }
