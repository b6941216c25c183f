#include "stages/ulmika/ulmika_boss.h"

#include <cmath>
#include <utility>

#include "engine/factory.h"
#include "game/globals.h"
#include "stages/kit/boss/boss_effects.h"
#include "stages/kit/bullets/aiming.h"
#include "stages/kit/enemies/kit_patterns.h"
#include "stages/ulmika/ulmika_kinds.h"
#include "stages/ulmika/ulmika_stage_flow.h"

namespace {

// No partner item: its death makes no draw for one.
const BossKind kUlmikaBossKind{
    .startLog = "boss ulmika initialized and started",
    .endLog = "boss ulmika terminated",
    .image = "enemy_boss_ulmika",
    .panel = "boss_ulmika_ui",
    .panelX = 664,
    .hitPoints = 300000,
    .damage = 40,
    .deadFlag = &g_ulmikaBossDefeated,
    .hpNumber = true,
};

constexpr int32_t kAttacksFromMs = 2000;

constexpr int kChocoLayer = 65;
constexpr float kChocoSide = 70;
constexpr float kBarrelTurnRate = 3;
constexpr int32_t kTurnFromMs = 2000;
constexpr int32_t kTurnToMs = 4000;
constexpr float kTargetSpread = 4;  // targets are drawn in −2..2 radians
constexpr int kRingBullets = 16;
constexpr int kEasyRingCut = 8;
// Each barrel lays four rings along its line, the farther the faster.
struct RingPlace {
  float reach;
  float speed;
};
constexpr RingPlace kRings[] = {{120, 50}, {240, 65}, {360, 80}, {480, 95}};
constexpr int32_t kWanderAtMs = 1000;

constexpr float kHomeX = 400;
constexpr float kHomeY = 300;
constexpr int32_t kHomeFromMs = 2000;
constexpr float kCaptionNear = 5;  // the caption shows once the boss is this close to home
constexpr float kRebakenTurnRate = 2;
constexpr float kCaptionFadeRate = 100;
constexpr float kCaptionGone = 95;
constexpr float kBannerRestX = 700;
constexpr float kBannerSpeed = 700;

constexpr int kStarLooks = 5;
constexpr float kStarSpread = 0.3f;

}  // namespace

UlmikaBoss::UlmikaBoss() : BossShell(kUlmikaBossKind) {
  drills_ = CreateUlmikaDrillShot();
  stars_ = CreateKitShot(kUlmikaStarShot);
  bigBalls_ = CreateUlmikaBigBallShot();
  chocoShots_ = CreateKitShot(kUlmikaChocoShot);
  Build();
}

void UlmikaBoss::Decorate(Sprite* /*boss*/) {
  rebaken_ = HiddenSprite("rebaken", "rebaken", 64, 400, 300);
  rebaken_->SetAngle(-1.0f);
  caption_ = HiddenSprite("rebaken_get", "rebaken_get", 10, 400, 450);
  // Waits beyond the right edge until the last phase.
  banner_ = g_engine->CreateNamedSprite("ulmika_spname", "ulmika_spname", 8, 900, 70);
  const char* names[] = {"choco01", "choco02"};
  for (size_t i = 0; i < barrels_.size(); ++i) {
    Barrel& barrel = barrels_[i];
    barrel.choco = g_engine->CreateNamedSprite(names[i], "choco", kChocoLayer, 400, 300);
    barrel.choco->SetAngle(0);
    barrel.choco->SetVisible(VARIANT_FALSE);
    barrel.target = 0;
    barrel.reached = 0;
  }
  aim_ = 0;
  RestartAttack(kVolleyRow);
}

void UlmikaBoss::PhaseFrame(int32_t phase, Sprite* boss, float dt) {
  RunPhaseScript<UlmikaBoss>(*this, phase, kAttacksFromMs, boss, dt, &UlmikaBoss::PhaseZero, &UlmikaBoss::PhaseOne,
                             &UlmikaBoss::PhaseTwo);
}

// It stands still and throws drills.
void UlmikaBoss::PhaseOne(Sprite* boss, float /*dt*/) {
  if (PauseOver()) RunAttacks<UlmikaBoss>(*this, kAttacks, 1, boss);
}

// Each cycle the volley goes out along the barrels as they stand, and the
// targets it draws are turned to in the next.
const BossAttack<UlmikaBoss> UlmikaBoss::kAttacks[4] = {
    {0, 5000, 0,
     [](UlmikaBoss& self, Sprite*) {
       for (Barrel& barrel : self.barrels_) {
         barrel.target = self.random_->NextFloat() * kTargetSpread - kTargetSpread / 2;
         barrel.reached = 0;
       }
       FireRing(kRingBullets - kEasyRingCut * g_difficulty, [&](float heading) {
         for (Barrel& barrel : self.barrels_) {
           const float a = barrel.choco->GetAngle();
           const float x = barrel.choco->GetX(), y = barrel.choco->GetY();
           for (const RingPlace& ring : kRings) {
             self.chocoShots_->Spawn(x + ring.reach * std::sin(a), y + ring.reach * std::cos(a), heading, ring.speed);
           }
         }
       });
     }},
    {1, 800, 400,
     [](UlmikaBoss& self, Sprite* boss) {
       self.drills_->Spawn(boss->GetX(), boss->GetY(), self.random_->NextFloat() * kFullTurn);
     }},
    // Away from where the rebaken points.
    {2, 300, 300,
     [](UlmikaBoss& self, Sprite* boss) {
       self.bigBalls_->Spawn(boss->GetX(), boss->GetY(), self.rebaken_->GetAngle() + kHalfTurn);
     }},
    // Three stars at the player, two of them spread a little; level with the
    // player the last aim holds.
    {2, 3000, 1500,
     [](UlmikaBoss& self, Sprite* boss) {
       AimAt(boss->GetX(), boss->GetY(), g_playerX, g_playerY, self.aim_);
       for (int i = 0; i < 3; ++i) {
         const float speed = self.random_->NextFloat() * 40 + 80;
         const int look = static_cast<int>(self.random_->NextFloat() * kStarLooks);
         float heading = self.aim_;
         if (i > 0) {
           const float spread = self.random_->NextFloat() * kStarSpread;
           heading = i == 1 ? self.aim_ - spread : self.aim_ + spread;
         }
         self.stars_->SpawnLook(boss->GetX(), boss->GetY(), heading, look, speed);
       }
     }},
};

void UlmikaBoss::PhaseZero(Sprite* boss, float dt) {
  barrels_[0].choco->SetVisible(VARIANT_TRUE);
  barrels_[1].choco->SetVisible(VARIANT_TRUE);
  barrels_[0].choco->SetX(boss->GetX() - kChocoSide);
  barrels_[0].choco->SetY(boss->GetY());
  barrels_[1].choco->SetX(boss->GetX() + kChocoSide);
  barrels_[1].choco->SetY(boss->GetY());
  const int32_t sinceVolley = Now() - LastAttack(kVolleyRow);
  if (kTurnFromMs < sinceVolley && sinceVolley < kTurnToMs) {
    for (Barrel& barrel : barrels_) TurnBarrel(barrel, dt);
  }
  RunAttacks<UlmikaBoss>(*this, kAttacks, 0, boss);
  PulseAndWander(boss, dt, Now() - LastAttack(kVolleyRow), kWanderAtMs);
}

// Turning down, the step that passes the target is taken back at once, so
// the barrel rests just above it; turning up it rests at or above it.
void UlmikaBoss::TurnBarrel(Barrel& barrel, float dt) {
  Sprite* choco = barrel.choco.Get();
  if (barrel.reached == 0 && choco->GetAngle() > barrel.target) {
    choco->SetAngle(choco->GetAngle() - kBarrelTurnRate * dt);
    if (choco->GetAngle() <= barrel.target) barrel.reached = 1;
  }
  if (choco->GetAngle() < barrel.target) {
    choco->SetAngle(choco->GetAngle() + kBarrelTurnRate * dt);
    if (choco->GetAngle() >= barrel.target) barrel.reached = 1;
  }
}

void UlmikaBoss::PhaseTwo(Sprite* boss, float dt) {
  if (StepHomeInPause(boss, dt, SincePhaseChange(), kHomeFromMs, kHomeX, kHomeY, HomeStep::kRaiseThenLower)) {
    if (boss->GetX() > kHomeX - kCaptionNear && boss->GetY() > kHomeY - kCaptionNear) {
      caption_->SetVisible(VARIANT_TRUE);
    }
  }
  if (!PauseOver()) return;
  rebaken_->SetAngle(rebaken_->GetAngle() + kRebakenTurnRate * dt);
  if (caption_->GetTransparency() < kCaptionGone) {
    caption_->SetTransparency(caption_->GetTransparency() + kCaptionFadeRate * dt);
  } else {
    caption_->SetVisible(VARIANT_FALSE);
  }
  if (banner_->GetX() >= kBannerRestX) banner_->SetVisible(VARIANT_TRUE);
  SlidePlateIn(banner_.Get(), kBannerSpeed * dt);
  RunAttacks<UlmikaBoss>(*this, kAttacks, 2, boss);
}

void UlmikaBoss::PhaseChanged(int32_t step) {
  if (step == 1) {
    for (Barrel& barrel : barrels_) barrel.choco->SetVisible(VARIANT_FALSE);
  } else {
    rebaken_->SetVisible(VARIANT_TRUE);
  }
}

EnginePtr<UlmikaBoss> CreateUlmikaBoss() { return CreateObject<UlmikaBoss>(); }
