#include "stages/sarvel/sarvel_boss.h"

#include <cmath>

#include "engine/factory.h"
#include "game/codes.h"
#include "game/collision.h"
#include "game/game_time.h"
#include "game/globals.h"
#include "stages/kit/boss/boss_effects.h"
#include "stages/kit/bullets/aiming.h"
#include "stages/sarvel/sarvel_kinds.h"

uint8_t g_sarvelBossDead = 0;

namespace {

const BossKind kSarvelBossKind{
    .startLog = "boss sarvel initialized and started",
    .endLog = "boss sarvel terminated",
    .image = "enemy_boss_sarvel",
    .panel = "boss_sarvel_ui",
    .panelX = 665,
    .hitPoints = 800000,
    .damage = 40,
    .itemLayer = 75,
    .deadFlag = &g_sarvelBossDead,
    .hpNumber = true,
};

constexpr int32_t kAttackDelayMs = 2000;
constexpr int kWhiteSalvoRow = 4;
constexpr int kBlackSalvoRow = 5;
constexpr int32_t kBlackSalvoSpreadMs = 5000;

// ---- card spiral
constexpr int32_t kSpiralFiringSteps = 35;
constexpr int32_t kSpiralCycleLast = 200;
constexpr float kSpiralTurn = 0.12f;
constexpr float kSpiralArm = 0.785f;

// ---- red bursts: a pulse at 3 s of every 4 s, mines and jitter to 3.9 s
constexpr int32_t kRedCycleMs = 4000;
constexpr int32_t kRedFromMs = 3000, kRedToMs = 3900;
constexpr int32_t kRedMineMs = 50, kRedMineEasyExtraMs = 30;
constexpr int32_t kRedMineTimerStart = -5000;

// ---- the last phase: a pulse at 4 s of every 5 s, a jitter to 4.5 s
constexpr int32_t kEightCycleMs = 5000;
constexpr int32_t kEightJitterFromMs = 4000, kEightJitterToMs = 4500;
constexpr float kCentreX = 400, kCentreY = 300;
constexpr float kOrbRadius = 100;
constexpr float kBlackOrbPhase = 1, kWhiteOrbPhase = 4.14f;
constexpr float kEightTurnDivisor = 5;
constexpr int32_t kEightDamage = 150;
constexpr float kViewRate = 150;

constexpr float kHomeX = 400;
constexpr float kRingHomeY = 200, kEightHomeY = 100;
constexpr int32_t kHomeFromMs = 2000;

EnginePtr<Sprite> UnseenSprite(const char* name, const char* image, int layer, float x, float y) {
  EnginePtr<Sprite> sprite = g_engine->CreateNamedSprite(name, image, layer, x, y);
  sprite->SetTransparency(100);
  return sprite;
}

// Into view within about 0.7 s: above 5 it falls by 150 a second, then it is 0.
void BringIntoView(Sprite* sprite, float dt) {
  if (sprite->GetTransparency() > 5) {
    sprite->SetTransparency(sprite->GetTransparency() - kViewRate * dt);
  } else {
    sprite->SetTransparency(0);
  }
}

}  // namespace

using Boss = SarvelBoss;

const BossAttack<SarvelBoss> SarvelBoss::kAttacks[6] = {
    // A pair of fading cards, each its own way.
    {0, 2000, 1000,
     [](Boss& self, Sprite* boss) {
       for (int i = 0; i < 2; ++i) self.fadingCards_->Spawn(boss->GetX(), boss->GetY(), self.random_->NextFloat() * kFullTurn);
     }},
    // Two mirrored fans of three speeds on the first 35 steps of every 201.
    {0, 18, 10,
     [](Boss& self, Sprite* boss) {
       if (self.spiralStep_ < kSpiralFiringSteps) {
         self.spiralAngle_ += kSpiralTurn;
         const float a = self.spiralAngle_;
         const float n = static_cast<float>(self.spiralStep_);
         for (float sense : {1.0f, -1.0f}) {
           for (float speed : {60.0f, 70.0f, 80.0f}) {
             self.cards_->Spawn(boss->GetX(), boss->GetY(), sense * (kSpiralArm + a), n + speed);
           }
         }
       }
       self.spiralStep_ += 1;
       if (self.spiralStep_ > kSpiralCycleLast) self.spiralStep_ = 0;
     }},
    // 22 × 4 red flashes in four staggered rings.
    {1, 4000, 1500,
     [](Boss& self, Sprite* boss) {
       for (int i = 0; i < 22; ++i) {
         const float base = static_cast<float>(i) * 0.28545454f;
         for (int k = 0; k < 4; ++k) {
           self.redFlashes_->Spawn(boss->GetX(), boss->GetY(), base + 0.05f * static_cast<float>(k),
                                   60 + 3 * static_cast<float>(k));
         }
       }
     }},
    // The two arms from the middle, opposite, turning with the orbit.
    {2, 70, 50,
     [](Boss& self, Sprite*) {
       self.taigiShots_->SpawnLook(kCentreX, kCentreY, self.orbitAngle_, 0, 70);
       self.taigiShots_->SpawnLook(kCentreX, kCentreY, self.orbitAngle_ + kHalfTurn, 1, 70);
     }},
    {2, 5000, 2500, [](Boss& self, Sprite*) { self.Salvo(self.whiteOrb_.Get()); }},
    {2, 5000, 2500, [](Boss& self, Sprite*) { self.Salvo(self.blackOrb_.Get()); }},
};

SarvelBoss::SarvelBoss() : BossShell(kSarvelBossKind) {
  redShots_ = CreateKitShot(kSarvelRedMine);
  fadingCards_ = CreateKitShot(kSarvelFadingCard);
  taigiShots_ = CreateKitShot(kSarvelTaigiShot);
  cards_ = CreateKitShot(kSarvelCard);
  aimingCards_ = CreateSarvelAimingCard();
  redFlashes_ = CreateKitShot(kSarvelRedFlash);
  taigiEnemies_ = CreateSarvelTaigiEnemy();
  Build();
}

void SarvelBoss::Decorate(Sprite*) {
  g_sarvelTaigiActive = 1;
  blackOrb_ = UnseenSprite("taigi_black", "taigi_ammo", 38, 130, 5);
  blackOrb_->SetFrame(0);
  whiteOrb_ = UnseenSprite("taigi_white", "taigi_ammo", 38, 130, 5);
  whiteOrb_->SetFrame(1);
  eight_ = UnseenSprite("eight", "eight", 90, 400, 300);
  eightBlur_ = UnseenSprite("eight_blur", "eight_blur", 91, 400, 300);
  spellName_ = HiddenSprite("sarvel_spname", "sarvel_spname", 8, 700, 70);
  spellName2_ = HiddenSprite("sarvel_spname2", "sarvel_spname2", 8, 700, 70);
  redShotTime_ = kRedMineTimerStart;
  jitterStart_ = Now();
  spiralStep_ = 0;
  spiralAngle_ = 0;
  orbitAngle_ = 0;
}

// 1: the spell name and four orbs at the edges' midpoints, two each way round.
// 2: the second name; the orbs go; the salvos count from now, the black one
// later by up to 5 s.
void SarvelBoss::PhaseChanged(int32_t step) {
  if (step == 1) {
    spellName_->SetVisible(VARIANT_TRUE);
    taigiEnemies_->Spawn(kCentreX, kCentreY, 0, 0);
    taigiEnemies_->Spawn(kCentreX, kCentreY, kHalfTurn, 0);
    taigiEnemies_->Spawn(kCentreX, kCentreY, kQuarterTurn, 1);
    taigiEnemies_->Spawn(kCentreX, kCentreY, 4.71f, 1);
    return;
  }
  spellName_->SetVisible(VARIANT_FALSE);
  spellName2_->SetVisible(VARIANT_TRUE);
  g_sarvelTaigiActive = 0;
  SetLastAttack(kBlackSalvoRow, TimeAfter(Now(), static_cast<int32_t>(random_->NextFloat() * kBlackSalvoSpreadMs)));
  SetLastAttack(kWhiteSalvoRow, Now());
}

void SarvelBoss::PhaseFrame(int32_t phase, Sprite* boss, float dt) {
  RunPhaseScript<SarvelBoss>(*this, phase, kAttackDelayMs, boss, dt, &SarvelBoss::CardFrame, &SarvelBoss::RingFrame,
                             &SarvelBoss::EightFrame);
}

void SarvelBoss::CardFrame(Sprite* boss, float dt) {
  RunAttacks<SarvelBoss>(*this, kAttacks, 0, boss);
  const int32_t c = CycleTime(jitterStart_, kRedCycleMs);
  if (kRedFromMs < c && c < kRedToMs && Due(redShotTime_, kRedMineMs + kRedMineEasyExtraMs * g_difficulty)) {
    redShots_->Spawn(boss->GetX(), boss->GetY(), random_->NextFloat() * kFullTurn);
  }
  PulseAndWander(boss, dt, c, kRedFromMs, kRedFromMs, kRedToMs);
}

void SarvelBoss::RingFrame(Sprite* boss, float dt) {
  StepHomeInPause(boss, dt, SincePhaseChange(), kHomeFromMs, kHomeX, kRingHomeY, HomeStep::kRaiseThenLower);
  if (PauseOver()) RunAttacks<SarvelBoss>(*this, kAttacks, 1, boss);
}

void SarvelBoss::EightFrame(Sprite* boss, float dt) {
  if (StepHomeInPause(boss, dt, SincePhaseChange(), kHomeFromMs, kHomeX, kEightHomeY, HomeStep::kRaiseThenLower)) {
    BringIntoView(eight_.Get(), dt);
    BringIntoView(eightBlur_.Get(), dt);
  }
  if (!PauseOver()) return;
  BringIntoView(blackOrb_.Get(), dt);
  BringIntoView(whiteOrb_.Get(), dt);
  // The eight hurts from now on, also after the boss is gone.
  eight_->SetCollisionKind(kCollideEnemyBeam);
  eight_->SetUserValue(kPropDamage, kEightDamage);
  eight_->SetAngle(eight_->GetAngle() + dt / kEightTurnDivisor);
  eightBlur_->SetAngle(eightBlur_->GetAngle() + dt / kEightTurnDivisor);
  orbitAngle_ += dt;
  const float t = orbitAngle_;
  blackOrb_->SetX(kCentreX - kOrbRadius * std::cos(kBlackOrbPhase - t));
  blackOrb_->SetY(kCentreY - kOrbRadius * std::sin(kBlackOrbPhase - t));
  whiteOrb_->SetX(kCentreX - kOrbRadius * std::cos(kWhiteOrbPhase - t));
  whiteOrb_->SetY(kCentreY - kOrbRadius * std::sin(kWhiteOrbPhase - t));
  RunAttacks<SarvelBoss>(*this, kAttacks, 2, boss);
  PulseAndWander(boss, dt, CycleTime(jitterStart_, kEightCycleMs), kEightJitterFromMs, kEightJitterFromMs,
                 kEightJitterToMs);
}

// Ten pairs from the orb at 100 to 370 px/s, the pair 0.1 rad apart.
void SarvelBoss::Salvo(Sprite* orb) {
  const float a = random_->NextFloat() * kFullTurn;
  for (int i = 0; i < 10; ++i) {
    const float speed = 100 + 30 * static_cast<float>(i);
    aimingCards_->Spawn(orb->GetX(), orb->GetY(), a, speed);
    aimingCards_->Spawn(orb->GetX(), orb->GetY(), a + 0.1f, speed);
  }
}

// The names, the orbs and the eight stay until the scene ends; the clear's
// flash takes the eight.
void SarvelBoss::DisposeDecorations() {}

EnginePtr<SarvelBoss> CreateSarvelBoss() { return CreateObject<SarvelBoss>(); }
