/*
 * Runs ulmika's boss drills and big red balls, each a controller whose Update is called per bullet
 * each frame and returns whether it stays. A drill keeps its state and remaining sprays in user
 * values and the time of its last spray in its tag; once stuck it feeds the spray KitShot. A ball
 * counts its age from the spawn time NewBullet stamps and, once shrunk below burst scale, hands
 * eight bullets to the burst KitShot.
 */
#include "stages/ulmika/ulmika_boss_shots.h"

#include <utility>

#include "engine/factory.h"
#include "game/codes.h"
#include "game/collision.h"
#include "game/emitter_setup.h"
#include "stages/kit/boss/boss_effects.h"
#include "stages/kit/bullets/aiming.h"
#include "stages/kit/flow/enemy_hits.h"
#include "stages/ulmika/ulmika_kinds.h"

namespace {

constexpr int kDrillLayer = 64;
constexpr int kBallLayer = 39;
constexpr int kEffectLayer = 15;

// A drill's state, and the sprays it still owes.
constexpr int kPropDrillState = kPropLocal62;
constexpr int kPropDrillSprays = kPropLocal60;
// Spawn starts a drill in kDrillFlyingOut; Update moves it to kDrillStuck at an edge and to
// kDrillFlyingOn when its sprays run out, never back, so each drill sticks once.
constexpr int32_t kDrillFlyingOn = 1;
constexpr int32_t kDrillStuck = 2;
constexpr int32_t kDrillFlyingOut = 3;

constexpr int32_t kDrillHitPoints = 5000;
constexpr int32_t kDrillDamage = 30;
constexpr int32_t kDrillSprays = 30;
constexpr float kDrillSpeed = 100;
// How close to any edge of the 800 by 600 screen a drill must come to stick.
constexpr float kDrillEdgeBand = 10;
constexpr int32_t kSprayIntervalMs = 70;
constexpr float kSpraySpeed = 70;

constexpr float kBallScale = 80;
constexpr int32_t kBallDamage = 30;
constexpr float kBallSpeed = 80;
constexpr int32_t kBallDriftMs = 4500;
constexpr float kBallShrinkRate = 100;
constexpr float kBallBurstScale = 5;
constexpr int kBallBursts = 8;
// Eight steps of 0.785 radians, about an eighth of a turn, place the bursts at 0, 0.785 up to
// 5.495, nearly an even ring.
constexpr float kBallBurstStep = 0.785f;
constexpr float kBallBurstSpeed = 80;

constexpr EmitterSettings kBallSpray{.effect = "spray_fxs", .image = "flash", .layer = kEffectLayer,
                                     .perEmit = 5, .interval = 50, .count = 20, .growth = 500, .fade = 150,
                                     .colour = 0xFF7E7E, .dirMin = -3.14f, .dirMax = 3.14f,
                                     .speedMin = 100, .speedMax = 200, .rotation = true};

int32_t Now() { return g_engine->GetTimeMs(); }

// Every bullet made here gets its spawn time stamped; the ball's Update measures its age from it.
EnginePtr<Sprite> NewBullet(const char* image, int layer, float x, float y, float angle) {
  EnginePtr<Sprite> bullet = g_engine->CreateSprite(image, layer);
  bullet->SetX(x);
  bullet->SetY(y);
  bullet->SetAngle(angle);
  bullet->SetUserValue(kPropSpawnTime, Now());
  return bullet;
}

bool NearAnEdge(Sprite* drill) {
  const float x = drill->GetX(), y = drill->GetY();
  // Inclusive on all four sides: a drill at y 590 or x 10 already counts.
  return y >= 600 - kDrillEdgeBand || y <= kDrillEdgeBand || x >= 800 - kDrillEdgeBand || x <= kDrillEdgeBand;
}

}  // namespace

// ---- drills ------------------------------------------------------------------------------

UlmikaDrillShot::UlmikaDrillShot() : UlmikaDrillShot(CreateKitShot(kUlmikaDrillSprayShot)) {}

UlmikaDrillShot::UlmikaDrillShot(EnginePtr<KitShot> sprays)
    : EnemyShotController(BossSpreadAmmo()), random_(g_engine->CreateRandom()), sprays_(std::move(sprays)) {}

void UlmikaDrillShot::Spawn(float x, float y, float angle) {
  EnginePtr<Sprite> drill = NewBullet("drill", kDrillLayer, x, y, angle);
  drill->SetCollisionKind(kCollideEnemyBody);
  drill->SetUserValue(kPropDamage, kDrillDamage);
  drill->SetUserValue(kPropHitPoints, kDrillHitPoints);
  drill->SetUserValue(kPropDrillState, kDrillFlyingOut);
  drill->SetUserValue(kPropDrillSprays, kDrillSprays);
  // The tag starts at spawn time, so the first spray waits more than 70 ms after spawning;
  // afterwards it holds each spray's time.
  drill->SetTag(Now());
  drill->SetTransparency(100);
  drill->LoopFrames(10, 0, -1, 0, 0);
  Enlist(drill.Get());
}

// The states follow one another within a frame: the frame that sticks a
// drill already sprays, the one that frees it already moves it.
bool UlmikaDrillShot::Update(Sprite* drill, float dt) {
  FadeInBullet(drill, dt);
  if (drill->GetUserValue(kPropDrillState) == kDrillFlyingOut) {
    StepAlong(drill, drill->GetAngle(), kDrillSpeed * dt);
    if (NearAnEdge(drill)) drill->SetUserValue(kPropDrillState, kDrillStuck);
  }
  // Paced by frames: at most one spray per frame and only once more than 70 ms have passed, so
  // slow frames stretch the interval.
  if (drill->GetUserValue(kPropDrillState) == kDrillStuck && Now() - drill->GetTag() > kSprayIntervalMs) {
    sprays_->Spawn(drill->GetX(), drill->GetY(), random_->NextFloat() * kFullTurn, kSpraySpeed);
    drill->SetTag(Now());
    const int32_t left = drill->GetUserValue(kPropDrillSprays) - 1;
    drill->SetUserValue(kPropDrillSprays, left);
    // Starting from 30, exactly zero is reached on the thirtieth spray.
    if (left == 0) drill->SetUserValue(kPropDrillState, kDrillFlyingOn);
  }
  if (drill->GetUserValue(kPropDrillState) == kDrillFlyingOn) StepAlong(drill, drill->GetAngle(), kDrillSpeed * dt);
  return drill->IsOffScreen() == 0;
}

// An enemy's contact without drops: shot down, it leaves no jewels.
HRESULT UlmikaDrillShot::OnHit(Sprite* own, Sprite* other) {
  return RunListenerBody([&] {
    HandleEnemyContact(own, other, Identity(), [](Sprite*) {}, kSmallExplosion, false, kSmallHitFlash);
  });
}

// ---- big red balls ----------------------------------------------------------------------

UlmikaBigBallShot::UlmikaBigBallShot() : UlmikaBigBallShot(CreateKitShot(kUlmikaBallBurstShot)) {}

// A ball that touches something only sounds: it goes on hurting.
UlmikaBigBallShot::UlmikaBigBallShot(EnginePtr<KitShot> bursts)
    : EnemyShotController(BossSpreadAmmo(BulletHitForm::kSoundOnly)), bursts_(std::move(bursts)) {}

void UlmikaBigBallShot::Spawn(float x, float y, float angle) {
  EnginePtr<Sprite> ball = NewBullet("big_red_ammo", kBallLayer, x, y, angle);
  ball->SetScale(kBallScale);
  ball->SetCollisionKind(kCollideEnemyBeam);
  ball->SetUserValue(kPropDamage, kBallDamage);
  ball->SetTransparency(100);
  Enlist(ball.Get());
}

bool UlmikaBigBallShot::Update(Sprite* ball, float dt) {
  FadeInBullet(ball, dt);
  const int32_t age = Now() - ball->GetUserValue(kPropSpawnTime);
  // At age exactly 4500 ms neither branch runs, so that frame the ball neither moves nor shrinks.
  if (age < kBallDriftMs) StepAlong(ball, ball->GetAngle(), kBallSpeed * dt);
  if (age > kBallDriftMs) {
    // From scale 80, falling 100 per second on each axis, the ball drops below 5 about 0.75 s
    // after its drift ends.
    ball->SetScaleX(ball->GetScaleX() - kBallShrinkRate * dt);
    ball->SetScaleY(ball->GetScaleY() - kBallShrinkRate * dt);
  }
  // Only scale X decides the burst; returning false right after it ends the ball, so it bursts
  // once.
  if (ball->GetScaleX() >= kBallBurstScale) return true;
  StartEmitter(kBallSpray, ball->GetX(), ball->GetY(), Identity());
  for (int i = 0; i < kBallBursts; ++i) {
    bursts_->Spawn(ball->GetX(), ball->GetY(), static_cast<float>(i) * kBallBurstStep, kBallBurstSpeed);
  }
  return false;
}

EnginePtr<UlmikaDrillShot> CreateUlmikaDrillShot() { return CreateObject<UlmikaDrillShot>(); }
EnginePtr<UlmikaBigBallShot> CreateUlmikaBigBallShot() { return CreateObject<UlmikaBigBallShot>(); }
