/*
 * A two-part mid-boss and the ring of bullets that its death sends. Spawn creates a main part and
 * a second part attached to it; both wait without collision or animation. OnFrame measures age
 * from the spawn: after 1000 ms each part starts its animation once, and only the main one becomes
 * hittable. After 3500 ms both are held at frame 8. After 5000 ms the walk's callback answers
 * false. On a fatal contact, MidBossShot fires ten bullets around the death point, each moving
 * along its angle until it leaves the screen.
 */
#include "stages/kit/boss/mid_boss.h"

#include "engine/factory.h"
#include "game/collision.h"
#include "stages/kit/bullets/aiming.h"

namespace {

constexpr int kMidBossLayer = 65;
constexpr int kRingLayer = 40;
constexpr int kHitPoints = 5000;
constexpr int kContactDamage = 40;
constexpr int kRingDamage = 25;
constexpr float kRingSpeed = 450;
constexpr int kRingBullets = 10;
constexpr float kRingStep = 0.628f;
constexpr int kStartMs = 1000;
constexpr int kLastPictureMs = 3500;
constexpr int kLeaveMs = 5000;
constexpr int kLastFrame = 8;
constexpr int kMainPart = 0;
constexpr int kSecondPart = 1;

// 1 while the part's start is still to come.
constexpr int kPropWaiting = kPropLocal62;

}  // namespace

// Its start and end log lines are built from the stage word, and its bullets burst on contact.
MidBossShot::MidBossShot(const std::string& stageWord)
    : EnemyShotController(ShotKind{stageWord + " stage01 vizu shot01 initialized and started",
                                   stageWord + " stage01 vizu shot01 terminated", BulletHitForm::kBurst}) {}

void MidBossShot::Spawn(float x, float y, float angle) {
  EnginePtr<Sprite> bullet = g_engine->CreateSprite("enemy_vizu_shot", kRingLayer);
  bullet->SetX(x);
  bullet->SetY(y);
  bullet->SetMirrorX(VARIANT_TRUE);
  bullet->SetMirrorY(VARIANT_TRUE);
  bullet->SetAngle(angle);
  bullet->SetCollisionKind(kCollideEnemyShot);
  bullet->SetUserValue(kPropDamage, kRingDamage);
  Enlist(bullet.Get());
}

// Returns true while the bullet is on screen.
bool MidBossShot::Update(Sprite* bullet, float dt) {
  StepAlongTurned(bullet, bullet->GetAngle(), kRingSpeed * dt);
  return bullet->IsOffScreen() == 0;
}

// The shot controller is made before any death can need it.
MidBoss::MidBoss(const std::string& stageWord) : endLog_(stageWord + " stage01 vizu terminated") {
  shots_ = CreateMidBossShot(stageWord);
  sprites_ = g_engine->CreateSpriteList();
  g_engine->GetListenerRegistry()->Add(Identity());
  g_engine->Log((stageWord + " stage01 vizu initialized and started").c_str());
}

MidBoss::~MidBoss() {
  if (g_engine != nullptr) g_engine->Log(endLog_.c_str());
}

void MidBoss::Spawn(float x, float y) {
  EnginePtr<Sprite> main = g_engine->CreateSprite("enemy_vizu", kMidBossLayer);
  main->SetX(x);
  main->SetY(y);
  // The collision kind is switched to kCollideEnemyBody at the start in OnFrame.
  main->SetCollisionKind(kCollideNone);  // not hittable before its start
  main->SetFrame(0);
  main->SetUserValue(kPropHitPoints, kHitPoints);
  main->SetListener(Identity());
  main->SetUserValue(kPropWaiting, 1);
  main->SetUserValue(kPropMidBossPart, kMainPart);
  main->SetUserValue(kPropDamage, kContactDamage);

  // The second part has no hit points, damage or collision kind. It is placed after being attached
  // to the main part.
  EnginePtr<Sprite> second = g_engine->CreateSprite("enemy_vizu2", kMidBossLayer);
  second->AttachTo(main.Get());
  second->SetX(-60);
  second->SetY(-40);
  second->SetFrame(0);
  second->SetUserValue(kPropWaiting, 1);
  second->SetUserValue(kPropMidBossPart, kSecondPart);

  spawnTime_ = g_engine->GetTimeMs();
  sprites_->Add(main.Get());
  sprites_->Add(second.Get());
}

HRESULT MidBoss::OnFrame(FrameEvent* /*event*/, int* result) {
  return RunListenerBody(result, [&] {
    const int age = g_engine->GetTimeMs() - spawnTime_;
    WalkSprites(sprites_.Get(), [&](Sprite* part) {
      // Clearing the waiting flag makes this start run once per part.
      if (age > kStartMs && part->GetUserValue(kPropWaiting) == 1) {
        part->SetUserValue(kPropWaiting, 0);
        if (part->GetUserValue(kPropMidBossPart) == kMainPart) {
          part->PlayFrames(30, 1, 7, 0, 0);
          part->SetCollisionKind(kCollideEnemyBody);
        } else {
          part->PlayFrames(2.5f, 1, 7, 0, 0);
        }
      }
      if (age > kLastPictureMs) part->SetFrame(kLastFrame);
      // This is true up to kLeaveMs and false after it.
      return age <= kLeaveMs;
    });
  });
}

HRESULT MidBoss::OnHit(Sprite* own, Sprite* other) {
  return RunListenerBody([&] {
    // No jewels and no item: the death sends a ring of bullets instead.
    HandleEnemyContact(own, other, Identity(), [this](Sprite* dying) {
      const float x = dying->GetX(), y = dying->GetY();
      float angle = 0;
      // The angle grows before each spawn, so the ten bullets fly at 0.628, 1.256 … 6.28 radians,
      // about a full turn at even spacing.
      for (int k = 0; k < kRingBullets; ++k) {
        angle += kRingStep;
        shots_->Spawn(x, y, angle);
      }
    });
  });
}

HRESULT MidBoss::OnEmitterFinished(ParticleEmitter* emitter) { return DisposeFinishedEmitter(emitter); }

EnginePtr<MidBoss> CreateMidBoss(const std::string& stageWord) { return CreateObject<MidBoss>(stageWord); }

EnginePtr<MidBossShot> CreateMidBossShot(const std::string& stageWord) {
  return CreateObject<MidBossShot>(stageWord);
}
