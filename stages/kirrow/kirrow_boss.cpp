/*
 * Defines two boss controllers on the shared BossShell base, each configured by a BossKind table
 * that also names its dead flag. Decorate creates each boss's extra sprites, ties them to the boss
 * with GoesWithBoss, and resets its timers. PhaseFrame runs every frame for the current phase. In
 * phase 0, once 2000 ms have passed since the boss appeared, the twin spiral runs. In later phases
 * the boss steps home during the phase pause and fires only once the pause is over. Kirrow fires
 * pellaflow volleys, two-sided in phase 2. Tamberl slashes and fires rings in phase 1, and in any
 * later phase works its knives through Scissors.
 */
#include "stages/kirrow/kirrow_boss.h"

#include "engine/factory.h"
#include "game/codes.h"
#include "game/collision.h"
#include "game/globals.h"
#include "players/player_globals.h"
#include "stages/kirrow/kirrow_kinds.h"
#include "stages/kit/boss/boss_effects.h"
#include "stages/kit/bullets/aiming.h"
#include "stages/kit/flow/item_drop.h"

// Each boss sets only its own flag through deadFlag.
uint8_t g_kirrowBossDead = 0;
uint8_t g_tamberlBossDead = 0;

namespace {

// The partner item is found by offsetting the first partner drop code by kirrow's partner code
// minus one. It drops 55 percent of the time.
const BossKind kKirrowBossKind{
    .startLog = "boss kirrow initialized and started",
    .endLog = "boss kirrow terminated",
    .image = "enemy_boss_kirrow",
    .panel = "boss_kirrow_ui",
    .panelX = 660,
    .hitPoints = 400000,
    .damage = 40,
    .partnerItem = kDropPartnerItem1 + kPartnerKirrow - 1,
    .partnerItemPercent = 55,
    .deadFlag = &g_kirrowBossDead,
    .hpNumber = true,
};

// The second boss logs the first one's lines; it has no panel, its bar sits
// 10 px lower and its sprites are named apart.
const BossKind kTamberlBossKind{
    .startLog = "boss kirrow initialized and started",
    .endLog = "boss kirrow terminated",
    .image = "enemy_boss_tamberl",
    .panel = nullptr,
    .panelX = 0,
    .hitPoints = 400000,
    .damage = 40,
    .itemLayer = 75,
    .deadFlag = &g_tamberlBossDead,
    .hpBarName = "boss2_hp_bar",
    .hpBarY = 15,
    .flashName = "step_clear_filter2",
    .hpNumber = true,
    .hpNumberName = "boss2_hp_num",
};

// Phase 0's spiral waits this long after SinceAppear starts counting.
constexpr int kOpeningMs = 2000;
constexpr int kHomeFromMs = 2000;
constexpr int kJitterCycleMs = 5000;
constexpr int kJitterAt = 4000;
constexpr float kPlateSpeed = 700;
// The plate is made at x 900 and slides left at 700 per second. SlidePlate stops touching it once
// x falls under 700.
constexpr float kPlateStopX = 700;

// Kirrow.
constexpr float kKirrowHomeX = 400, kKirrowHomeY = 100;
// The volley period grows with g_difficulty: 5000 ms at 0 and 7000 ms at 1.
constexpr int kVolleyMs = 5000, kVolleyEasyExtra = 2000;
constexpr int kPellaflowsPerSide = 3;
// Each pellaflow angle is 1.57u − 0.78 for a random u. So u = 0 gives -0.78, and u = 1 gives 0.79,
// a quarter-turn spread leaning back from 0.
constexpr float kVolleySpread = 1.57f, kVolleyLean = 0.78f;

// Tamberl.
constexpr float kTamberlHomeX = 400, kTamberlHomeY = 150;
constexpr int kSlashMs = 4000, kSlashEasyExtra = 2000;
constexpr int kRingMs = 5000, kRingEasyExtra = 2000;
constexpr int kRingBullets = 20;
constexpr float kRingStep = 0.314f;
// Twenty steps of 0.314 rad cover about 6.28 rad, a full turn. Each step fires at all three
// speeds, so a ring is 60 bullets in three nested circles.
constexpr float kRingSpeeds[3] = {80, 65, 50};
constexpr float kKnifeX = 400, kKnifeY = 230;
constexpr float kKnifeOpen = 1.0f;
constexpr float kKnifeFade = 100;
// The knives can hurt only once their transparency has fallen below this.
constexpr float kKnifeArmedBelow = 5;
// The turn per frame is dt / 8, so sweeping the 1 rad between open and shut takes 8 seconds.
constexpr float kKnifeTurnDivisor = 8;  // rad per second = dt / 8
constexpr int kKnifeDamage = 80;
constexpr int kKnifeVolley = 7;
constexpr float kKnifeVolleyStep = 50;
constexpr float kKnifeVolleySpeed = 80;

void SlidePlate(Sprite* plate, float dt) {
  // A null plate, or one already past the stop line, is left alone. Until then it is shown again
  // on every call.
  if (plate == nullptr || plate->GetX() < kPlateStopX) return;
  plate->SetVisible(VARIANT_TRUE);
  SlidePlateIn(plate, kPlateSpeed * dt);
}

}  // namespace

// ---- kirrow --------------------------------------------------------------------------

KirrowBoss::KirrowBoss() : BossShell(kKirrowBossKind) {
  pellaflows_ = CreateKirrowPellaflowShot();
  arrows_ = CreateKitShot(kKirrowArrowShot);
  fans_ = CreateKitShot(kKirrowFanShot);
  // Build runs after the shot controllers exist.
  Build();
}

void KirrowBoss::Decorate(Sprite*) {
  // The plate starts hidden off the right edge and is slid in later by SlidePlate.
  plate_ = HiddenSprite("kirrow_spname", "kirrow_spname", 8, 900, 70);
  GoesWithBoss({plate_.Get()});
  spiral_.Reset(true);
  // The first volley comes as soon as the attacks begin.
  lastVolley_ = -kVolleyMs;
}

void KirrowBoss::PhaseFrame(int32_t phase, Sprite* boss, float dt) {
  if (phase == 0) {
    // Phase 0 only runs the spiral and skips the homing and volley code below.
    if (SinceAppear() > kOpeningMs) spiral_.Run(boss, dt, *arrows_.Get(), *fans_.Get());
    return;
  }
  const int32_t since = SincePhaseChange();
  // The plate comes in only while phase 1 steps home.
  if (StepHomeInPause(boss, dt, since, kHomeFromMs, kKirrowHomeX, kKirrowHomeY, HomeStep::kRaiseThenLower) &&
      phase == 1) {
    SlidePlate(plate_.Get(), dt);
  }
  // During the pause the boss only moves home and fires nothing.
  if (since <= kPhasePauseMs) return;
  if (Due(lastVolley_, kVolleyMs + kVolleyEasyExtra * g_difficulty)) {
    // Phase 2 adds a second side turned by a half turn, so a volley is 3 pellaflows in phase 1 and
    // 6 in phase 2.
    for (int side = 0; side < (phase == 2 ? 2 : 1); ++side) {
      for (int i = 0; i < kPellaflowsPerSide; ++i) {
        const float angle = random_->NextFloat() * kVolleySpread - kVolleyLean + (side == 1 ? kHalfTurn : 0.0f);
        pellaflows_->Spawn(boss->GetX(), boss->GetY(), angle);
      }
    }
  }
  // The wander's cycle is measured from the spiral's cycleStart, in 5000-ms cycles, with the
  // jitter at 4000 ms.
  PulseAndWander(boss, dt, CycleTime(spiral_.cycleStart, kJitterCycleMs), kJitterAt);
}

// ---- tamberl -------------------------------------------------------------------------

TamberlBoss::TamberlBoss() : BossShell(kTamberlBossKind) {
  arrows_ = CreateKitShot(kTamberlArrowShot);
  slashes_ = CreateKitShot(kTamberlSlashShot);
  fans_ = CreateKitShot(kTamberlFanShot);
  Build();
}

void TamberlBoss::Decorate(Sprite*) {
  plate_ = HiddenSprite("tamberl_spname", "tamberl_spname", 8, 900, 100);
  // Each knife starts at (400, 230) fully transparent and carries 80 damage. It gets no collision
  // kind until Scissors arms it.
  auto knife = [](const char* key, int layer, float angle) {
    EnginePtr<Sprite> sprite = g_engine->CreateNamedSprite(key, key, layer, static_cast<int>(kKnifeX),
                                                           static_cast<int>(kKnifeY));
    sprite->SetAngle(angle);
    sprite->SetTransparency(100);
    sprite->SetUserValue(kPropDamage, kKnifeDamage);
    return sprite;
  };
  // The knives start open, knife 1 at -1 rad and knife 2 at +1 rad, layered 37 and 38.
  knife1_ = knife("tamberl_knife1", 37, -kKnifeOpen);
  knife2_ = knife("tamberl_knife2", 38, kKnifeOpen);
  GoesWithBoss({plate_.Get(), knife1_.Get(), knife2_.Get()});
  spiral_.Reset(false);
  lastSlash_ = 0;
  // The scissors start by closing.
  closing_ = true;
}

void TamberlBoss::PhaseFrame(int32_t phase, Sprite* boss, float dt) {
  if (phase == 0) {
    if (SinceAppear() > kOpeningMs) spiral_.Run(boss, dt, *arrows_.Get(), *fans_.Get());
    return;
  }
  const int32_t since = SincePhaseChange();
  if (phase == 1) {
    if (since <= kPhasePauseMs) return;
    if (Due(lastSlash_, kSlashMs + kSlashEasyExtra * g_difficulty)) {
      // Aimed once, as it is thrown.
      float angle = 0;
      // AimAt writes the heading into angle. The slash uses that one heading and does not follow
      // the player afterwards.
      AimAt(boss->GetX(), boss->GetY(), g_playerX, g_playerY, angle);
      slashes_->Spawn(boss->GetX(), boss->GetY(), angle);
    }
    // The ring reuses the spiral's lastFan clock, which phase 0's spiral also used.
    if (Due(spiral_.lastFan, kRingMs + kRingEasyExtra * g_difficulty)) {
      for (int i = 0; i < kRingBullets; ++i) {
        for (float speed : kRingSpeeds) fans_->Spawn(boss->GetX(), boss->GetY(), kRingStep * static_cast<float>(i), speed);
      }
    }
    PulseAndWander(boss, dt, CycleTime(spiral_.cycleStart, kJitterCycleMs), kJitterAt);
    return;
  }
  // The frame is set again on every frame of every phase after 1.
  boss->SetFrame(1);  // its last phase's look
  SlidePlate(plate_.Get(), dt);
  StepHomeInPause(boss, dt, since, kHomeFromMs, kTamberlHomeX, kTamberlHomeY);
  // The knives do nothing until the phase pause is over, while the boss steps home.
  if (since > kPhasePauseMs) Scissors(dt);
}

// The knives fade in, then swing between −1 and 0 rad; each time the blades
// close a column of bullets flies out to each side.
void TamberlBoss::Scissors(float dt) {
  // Scissors does nothing unless both knives exist.
  if (!knife1_ || !knife2_) return;
  if (knife1_->GetTransparency() > 0) {
    for (Sprite* knife : {knife1_.Get(), knife2_.Get()}) {
      // At 100 per second the fade from 100 to 0 takes about one second. It is clamped so it never
      // goes below 0.
      knife->SetTransparency(knife->GetTransparency() - kKnifeFade * dt);
      if (knife->GetTransparency() <= 0) knife->SetTransparency(0);
    }
  }
  // While armed, both knives get the enemy-beam collision kind on every frame and turn by equal
  // and opposite amounts.
  if (knife1_->GetTransparency() < kKnifeArmedBelow) {
    knife1_->SetCollisionKind(kCollideEnemyBeam);
    knife2_->SetCollisionKind(kCollideEnemyBeam);
    const float turn = (closing_ ? dt : -dt) / kKnifeTurnDivisor;
    knife1_->SetAngle(knife1_->GetAngle() + turn);
    knife2_->SetAngle(knife2_->GetAngle() - turn);
  }
  // Once knife 1 passes 0 rad the blades are shut. closing_ flips, so the next frame turns them
  // back and usually only one volley comes per close.
  if (knife1_->GetAngle() > 0) {
    closing_ = false;
    for (int k = 0; k < kKnifeVolley; ++k) {
      const float y = knife1_->GetY() + kKnifeVolleyStep * static_cast<float>(k);
      // Seven rows, 50 px apart from knife 1's y, each fire one bullet to each side at a quarter
      // turn. That makes 14 bullets at speed 80.
      fans_->Spawn(knife1_->GetX(), y, kQuarterTurn, kKnifeVolleySpeed);
      fans_->Spawn(knife1_->GetX(), y, -kQuarterTurn, kKnifeVolleySpeed);
    }
  }
  // Past -1 rad the knives are fully open again and start closing.
  if (knife1_->GetAngle() < -kKnifeOpen) closing_ = true;
}

EnginePtr<KirrowBoss> CreateKirrowBoss() { return CreateObject<KirrowBoss>(); }
EnginePtr<TamberlBoss> CreateTamberlBoss() { return CreateObject<TamberlBoss>(); }
