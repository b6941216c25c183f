/*
 * Stage brevalt's boss on BossShell. The constructor makes every shot controller, the mossalt
 * controller and the beam before Build, and Decorate resets the per-appearance counters.
 * PhaseFrame runs the kAttacks rows for the current phase: phase 0 waits 2000 ms after the boss
 * appears, while later phases step home and hold their attacks through the shell's pause. Phase 2
 * also summons mossalts and fires coin rings while the cheese-burst flag is up.
 */
#include "stages/brevalt/brevalt_boss.h"

#include "engine/factory.h"
#include "game/codes.h"
#include "game/globals.h"
#include "stages/brevalt/brevalt_kinds.h"
#include "stages/brevalt/brevalt_stage_flow.h"
#include "stages/kit/bullets/aiming.h"
#include "stages/kit/flow/item_drop.h"

namespace {

// Fields left out, such as entryMs, dropValue and the flash and jewel layers, are zero.
const BossKind kBrevaltBossKind{
    .startLog = "boss brevalt initialized and started",
    .endLog = "boss brevalt terminated",
    .image = "enemy_boss_brevalt",
    .panel = "boss_brevalt_ui",
    .panelX = 658,
    .hitPoints = 350000,
    .damage = 40,
    .itemLayer = 75,
    .partnerItem = kDropPartnerItem1 + kPartnerBrevalt - 1,
    .partnerItemPercent = 85,
    .deadFlag = &g_brevaltBossDead,
};

constexpr int32_t kAttacksFromMs = 2000;
constexpr int32_t kBeamMs = 4000;
constexpr int32_t kShakeBeforeBeamMs = 5000;  // after the last beam
constexpr float kHomeX = 400;
constexpr float kPhaseOneHomeY = 250;
constexpr float kPhaseTwoHomeY = 200;
constexpr int32_t kHomeFromMs = 2000;
constexpr float kSpinStep = 0.15f;
constexpr int kMoneyFan = 110;
constexpr float kMoneyFanStep = 0.05f;
constexpr int kBurstRingMs = 100;
constexpr int32_t kBurstRings = 16;
constexpr float kCompanionX = -50;

}  // namespace

BrevaltBoss::BrevaltBoss() : BossShell(kBrevaltBossKind) {
  moneyShots_ = CreateKitShot(kBrevaltMoneyShot);
  arrowShots_ = CreateKitShot(kBrevaltArrowShot);
  coinShots_ = CreateKitShot(kBrevaltCoinShot);
  companions_ = CreateBrevaltMossalt();
  coinRingShots_ = CreateKitShot(kBrevaltCoinRingShot);
  bareMoneyShots_ = CreateKitShot(kBrevaltBareMoneyShot);
  beams_ = CreateTwoPartBeam(kBrevaltBeam);
  Build();
}

void BrevaltBoss::Decorate(Sprite* /*boss*/) {
  burst_ = RingSpiral{};
  burstTime_ = 0;
  summonTime_ = 0;
  ringRound_ = 0;
  spinAngle_ = 0;
}

const BossAttack<BrevaltBoss> BrevaltBoss::kAttacks[5] = {
    // The beam aims itself at the player.
    {0, 6000, 0, [](BrevaltBoss& self, Sprite* boss) { self.beams_->Spawn(boss->GetX(), boss->GetY(), 0, kBeamMs); }},
    // Two pairs turning the opposite ways about straight down and straight up.
    {0, 150, 150,
     [](BrevaltBoss& self, Sprite* boss) {
       // The turn grows 0.15 rad per volley, so the first volley flies at kHalfTurn ± 0.15 and at
       // ± 0.15.
       self.spinAngle_ += kSpinStep;
       const float s = self.spinAngle_;
       for (float a : {kHalfTurn + s, kHalfTurn - s, s, -s}) {
         self.arrowShots_->SpawnCurling(boss->GetX(), boss->GetY(), a, 1);
       }
     }},
    {1, 3700, 0,
     [](BrevaltBoss& self, Sprite* boss) {
       // 110 shots, each 0.05 rad back from a random start, span 109 × 0.05 = 5.45 rad.
       const float a = self.random_->NextFloat() * kFullTurn;
       for (int k = 0; k < kMoneyFan; ++k) {
         self.moneyShots_->Spawn(boss->GetX(), boss->GetY(), a - kMoneyFanStep * static_cast<float>(k));
       }
     }},
    {1, 400, 400,
     [](BrevaltBoss& self, Sprite* boss) {
       self.coinShots_->Spawn(boss->GetX(), boss->GetY(), self.random_->NextFloat() * kFullTurn);
     }},
    // Of every 26 rounds the 16 in the middle turn the star.
    {2, 180, 180,
     [](BrevaltBoss& self, Sprite* boss) {
       self.ringRound_ += 1;
       // ringRound_ counts 1 to 26 and wraps to 0 at 26, so rounds 9 to 24 turn the star;
       // spinAngle_ keeps whatever turn the arrow cross left.
       if (8 < self.ringRound_ && self.ringRound_ < 25) self.spinAngle_ += kSpinStep;
       if (self.ringRound_ > 25) self.ringRound_ = 0;
       for (int i = 0; i < 6; ++i) {
         self.moneyShots_->Spawn(boss->GetX(), boss->GetY(), self.spinAngle_ + static_cast<float>(i) * kFullTurn / 6);
       }
     }},
};

void BrevaltBoss::PhaseFrame(int32_t phase, Sprite* boss, float dt) {
  if (phase == 0) {
    if (SinceAppear() <= kAttacksFromMs) return;
    RunAttacks<BrevaltBoss>(*this, kAttacks, phase, boss);
    // A pulse and a shake in the second before each beam.
    PulseAndWander(boss, dt, Now() - LastAttack(kBeamRow), kShakeBeforeBeamMs);
    return;
  }
  const int32_t t = SincePhaseChange();
  // Summons run even during the pause, every 6000 + 4000 × g_difficulty ms (10000 at difficulty
  // 1), entering at x −50.
  if (phase == 2 && Due(summonTime_, 6000 + 4000 * g_difficulty)) companions_->Spawn(kCompanionX, boss->GetY());
  StepHomeInPause(boss, dt, t, kHomeFromMs, kHomeX, phase == 1 ? kPhaseOneHomeY : kPhaseTwoHomeY);
  // Attacks and coin rings wait until 4000 ms after the phase change.
  if (!PauseOver()) return;
  RunAttacks<BrevaltBoss>(*this, kAttacks, phase, boss);
  if (phase == 2) CoinBurst(boss);
}

void BrevaltBoss::CoinBurst(Sprite* boss) {
  // A bursting cheese sets the flag; Due keeps the rings 100 ms apart.
  if (g_brevaltCoinBurst == 0 || !Due(burstTime_, kBurstRingMs)) return;
  burst_.FireRing([&](float angle, float speed, int /*look*/) {
    coinRingShots_->Spawn(boss->GetX(), boss->GetY(), angle, speed);
  });
  // After 16 rings the flag drops and the spiral's count restarts, so the next cheese burst brings
  // 16 more.
  if (burst_.rings >= kBurstRings) {
    g_brevaltCoinBurst = 0;
    burst_.rings = 0;
  }
}

// The summons count from the start of phase 2.
void BrevaltBoss::PhaseChanged(int32_t step) {
  if (step == 2) summonTime_ = Now();
}

EnginePtr<BrevaltBoss> CreateBrevaltBoss() { return CreateObject<BrevaltBoss>(); }
