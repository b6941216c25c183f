#include "stages/korrin/korrin_boss_kinds.h"

#include "engine/factory.h"
#include "game/emitter_setup.h"

float g_korrinBossX = 0;
float g_korrinBossY = 0;

namespace {

constexpr int kCrimsonPink = 0xFFA6DA;
constexpr int kCrimsonHoldMs = 2000;
// 1 once a dagger has shown its launch flash.
constexpr int kPropLaunched = kPropLocal65;

constexpr TwoPartBeamKind ThornwispBeam() {
  TwoPartBeamKind kind = EnemyTwoPartBeam(60);
  kind.openWidth = 100;
  return kind;
}

}  // namespace

// Slow, and it stops the player's firing.
const ShotRow kKorrinBossShot{
    .logs = BossSpreadAmmo(), .image = "enemy_korrin_shot", .scaleX = 45, .scaleY = 65, .damage = 25,
    .status = kStatusNoShot, .speed = 100,
};

const ShotRow kKorrinCrimsonpin{
    .logs = BossSpreadAmmo(), .image = "crimsonpin", .damage = 35, .status = kStatusNoGraze,
    .flash = "boss01shot02_flash", .speed = 1.2f * 250, .holdUntilMs = kCrimsonHoldMs, .flashTint = kCrimsonPink,
};

// Each flies at the speed it is given.
const ShotRow kKorrinWhiteShot{.logs = BossSpreadAmmo(), .image = "white_ammo3", .damage = 30};

// What the shield makes of a player's shot: it swaps left and right.
const ShotRow kKorrinArrowShot{
    .logs = BossSpreadAmmo(), .image = "arrow_ammo2", .damage = 30, .status = kStatusReverse, .speed = 300,
    .scale = 75,
};

// Its picture spins; it flies on through every contact.
const ShotRow kKorrinDarkFlashShot{
    .logs = BossSpreadAmmo(BulletHitForm::kLasting), .image = "dark_flash_ammo", .damage = 45,
    .collision = kCollideEnemyBeam, .speed = 200, .spin = 2,
};

const TwoPartBeamKind kKorrinThornwispBeam = ThornwispBeam();

// It stands three seconds, then shrinks away; no ring rises with its arrows.
const ShotShieldRow kKorrinShield{
    .logs = BossNormalAmmo(BulletHitForm::kNoHit),
    .image = "enemy_korrin_shield",
    .layer = 60,
    .damage = 30,
    .transparency = 0,
    .bossX = &g_korrinBossX,
    .bossY = &g_korrinBossY,
    .arrow = &kKorrinArrowShot,
    .ringEffect = nullptr,
    .ringImage = nullptr,
    .goneFromMs = 3000,
};

KorrinCrimsonpinShot::KorrinCrimsonpinShot() : KitShot(kKorrinCrimsonpin) {}

bool KorrinCrimsonpinShot::Update(Sprite* dagger, float dt) {
  const int age = g_engine->GetTimeMs() - dagger->GetUserValue(kPropSpawnTime);
  if (age > kCrimsonHoldMs && dagger->GetUserValue(kPropLaunched) == 0) {
    StartEmitter({.effect = "boss01shot02_flash", .image = "flash", .layer = 15, .perEmit = 3, .count = 3,
                  .growth = 400, .fade = 50, .lifetime = 300, .sizeMin = 10, .sizeMax = 50, .colour = kCrimsonPink},
                 dagger->GetX(), dagger->GetY(), Identity());
    dagger->SetUserValue(kPropLaunched, 1);
  }
  return KitShot::Update(dagger, dt);
}

EnginePtr<KorrinCrimsonpinShot> CreateKorrinCrimsonpinShot() { return CreateObject<KorrinCrimsonpinShot>(); }
