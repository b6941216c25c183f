#include "stages/pirela/pirela_boss.h"

#include "engine/factory.h"
#include "game/codes.h"
#include "game/globals.h"
#include "stages/kit/bullets/aiming.h"
#include "stages/kit/flow/item_drop.h"
#include "stages/pirela/pirela_kinds.h"

uint8_t g_pirelaBossDefeated = 0;
float g_pirelaBossX = 0;
float g_pirelaBossY = 0;
int32_t g_pirelaBookVolleyCount = 0;
float g_pirelaFanAngleA = 0.0f;
float g_pirelaFanAngleB = 3.14f;

namespace {

const BossKind kPirelaBossKind{
    .startLog = "boss pirela initialized and started",
    .endLog = "boss pirela terminated",
    .image = "enemy_boss_pirela",
    .panel = "boss_pirela_ui",
    .panelX = 677,
    .hitPoints = 600000,
    .damage = 40,
    .flashLayer = 1,
    .partnerItem = kDropPartnerItem1 + kPartnerPirela - 1,
    .partnerItemPercent = 50,
    .deadFlag = &g_pirelaBossDefeated,
};

constexpr int kAttacksAfterMs = 2000;
constexpr int kWanderCycleMs = 5000;
constexpr int kWanderAtMs = 4000;
constexpr int kHomeFromMs = 2000;
constexpr int kHomeToMs = 4000;
constexpr float kPostX = 400;
constexpr float kPostY = 250;
constexpr float kHomeX = 400;
constexpr float kHomeY = 100;
constexpr int kWanderAfterBeamMs = 6000;

constexpr int kRingBullets = 15;
constexpr float kRingStep = 0.41866669f;
constexpr int kSpreadCycle = 30;       // the ring counter's last place: no ring there
constexpr int kRingsPerLook = 10;
constexpr float kLookTurn = 0.13955556f;  // each look's ring starts this much further round
constexpr float kBookTurnPerSecond = 1 / 7.0f;
constexpr int kBookHalfCycle = 30;
constexpr int kBookCycle = 60;
constexpr float kTripleSpread = 0.25f;
constexpr float kFanSpread = 0.3f;
constexpr float kFirstFanSpeed = 80;
constexpr float kFanSpeedUp = 1.7f;
constexpr int kFanSpeeds = 4;

// Rows of the attack table that the script reads back.
constexpr size_t kDosRow = 4;
constexpr size_t kWordBeamRow = 7;

}  // namespace

PirelaBoss::PirelaBoss() : BossShell(kPirelaBossKind) {
  wordBeams_ = CreatePirelaWordBeam();
  spreadShots_ = CreateKitShot(kPirelaSpreadShot);
  longGrayShots_ = CreateKitShot(kPirelaLongGrayShot);
  bookShots_ = CreateKitShot(kPirelaBookShot);
  shields_ = CreateShotShield(kPirelaShield);
  speedShots_ = CreateKitShot(kPirelaSpeedShot);
  bigGrayShots_ = CreateKitShot(kPirelaBigGrayShot);
  dosBands_ = CreatePirelaDosOverlay();
  Build();
}

void PirelaBoss::Decorate(Sprite* /*boss*/) {
  wanderTime_ = 0;
  ringCounter_ = 0;
  bookRotation_ = 0;
  aimAngle_ = 0;
}

void PirelaBoss::PhaseChanged(int32_t step) {
  // The first band waits a whole interval from the change.
  if (step == 1) RestartAttack(kDosRow);
}

void PirelaBoss::PhaseFrame(int32_t phase, Sprite* boss, float dt) {
  g_pirelaBossX = boss->GetX();
  g_pirelaBossY = boss->GetY();
  if (phase == 0) {
    if (SinceAppear() <= kAttacksAfterMs) return;
    RunAttacks<PirelaBoss>(*this, kAttacks, phase, boss);
    if (Now() - wanderTime_ > kWanderCycleMs) wanderTime_ = Now();
    PulseAndWander(boss, dt, Now() - wanderTime_, kWanderAtMs);
  } else if (phase == 1) {
    if (SincePhaseChange() > kHomeFromMs) StepHome(boss, dt, kPostX, kPostY, HomeStep::kRaiseThenLower);
    if (!PauseOver()) return;
    bookRotation_ -= dt * kBookTurnPerSecond;
    RunAttacks<PirelaBoss>(*this, kAttacks, phase, boss);
  } else {
    const int32_t since = SincePhaseChange();
    if (kHomeFromMs < since && since < kHomeToMs) StepHome(boss, dt, kHomeX, kHomeY, HomeStep::kRaiseThenLower);
    if (!PauseOver()) return;
    RunAttacks<PirelaBoss>(*this, kAttacks, phase, boss);
    PulseAndWander(boss, dt, Now() - LastAttack(kWordBeamRow), kWanderAfterBeamMs);
  }
}

using Boss = PirelaBoss;

const BossAttack<Boss> PirelaBoss::kAttacks[8] = {
    // Rings of 15 in a 31-round cycle: ten of each look, each look turned a
    // little further and the middle one curling the other way; one round rests.
    {0, 160, 100,
     [](Boss& self, Sprite* boss) {
       const int n = self.ringCounter_;
       if (n < kSpreadCycle) {
         const int look = n / kRingsPerLook;
         const int sense = look == 1 ? -1 : 1;
         float angle = kLookTurn * static_cast<float>(look);
         for (int i = 0; i < kRingBullets; ++i, angle += kRingStep) {
           self.spreadShots_->SpawnCurling(boss->GetX(), boss->GetY(), angle, sense, look);
         }
       }
       self.ringCounter_ += 1;
       if (self.ringCounter_ > kSpreadCycle) self.ringCounter_ = 0;
     }},
    // Three long grays along the aim; level with the player the last aim holds.
    {0, 3000, 1500,
     [](Boss& self, Sprite* boss) {
       AimAt(boss->GetX(), boss->GetY(), g_playerX, g_playerY, self.aimAngle_);
       for (float a : {self.aimAngle_, self.aimAngle_ + kTripleSpread, self.aimAngle_ - kTripleSpread}) {
         self.longGrayShots_->Spawn(boss->GetX(), boss->GetY(), a);
       }
     }},
    // A ring of books turning one way for 31 volleys and the other for 30.
    {1, 250, 0,
     [](Boss& self, Sprite* boss) {
       const float turn = g_pirelaBookVolleyCount <= kBookHalfCycle ? self.bookRotation_ : -self.bookRotation_;
       float a = 0;
       for (int i = 0; i < kRingBullets; ++i, a += kRingStep) {
         self.bookShots_->Spawn(boss->GetX(), boss->GetY(), a + turn);
       }
       g_pirelaBookVolleyCount += 1;
       if (g_pirelaBookVolleyCount > kBookCycle) g_pirelaBookVolleyCount = 0;
     }},
    // A big gray aimed where the player is now; level with her it keeps angle 0.
    {1, 1500, 1000,
     [](Boss& self, Sprite* boss) {
       float angle = 0;
       AimAt(boss->GetX(), boss->GetY(), g_playerX, g_playerY, angle);
       self.bigGrayShots_->Spawn(boss->GetX(), boss->GetY(), angle);
     }},
    {1, 10000, 0, [](Boss& self, Sprite*) { self.dosBands_->Spawn(g_playerX, g_playerY, 0); }},
    {2, 8000, 0, [](Boss& self, Sprite* boss) { self.shields_->Spawn(boss->GetX(), boss->GetY(), 0); }},
    // Two fans of three, four times, each faster by 1.7; both fans turn on.
    {2, 1000, 500,
     [](Boss& self, Sprite* boss) {
       float speed = kFirstFanSpeed;
       const float a = g_pirelaFanAngleA, b = g_pirelaFanAngleB;
       for (int k = 0; k < kFanSpeeds; ++k, speed *= kFanSpeedUp) {
         const auto v = static_cast<float>(static_cast<int>(speed));
         for (float angle : {a, a + kFanSpread, a - kFanSpread, b, b + kFanSpread, b - kFanSpread}) {
           self.speedShots_->Spawn(boss->GetX(), boss->GetY(), angle, v);
         }
       }
       g_pirelaFanAngleA += kFanSpread;
       g_pirelaFanAngleB += kFanSpread;
     }},
    {2, 8000, 0, [](Boss& self, Sprite* boss) { self.wordBeams_->Spawn(boss->GetX(), boss->GetY(), 0); }},
};

EnginePtr<PirelaBoss> CreatePirelaBoss() { return CreateObject<PirelaBoss>(); }
