/*
 * Builds a time bomb out of three shot controllers. TimeBomb plants clocks and ticks their frames.
 * On exploding, it hands the place to SplitRingShot for the ring, to a KitShot for the random
 * sparks and to BombBlast for the unseen hurting sprite. Clocks and ring bullets both keep their
 * state in the kPropLocal60 slot: it is read as the bomb state on clocks and as the split flag on
 * ring bullets.
 */
#include "stages/kit/boss/time_bomb.h"

#include "engine/factory.h"
#include "game/codes.h"
#include "game/collision.h"
#include "game/emitter_setup.h"
#include "game/globals.h"
#include "stages/kit/bullets/aiming.h"
#include "stages/kit/enemies/kit_patterns.h"

namespace {

// The clock: 2 counting, 1 armed, 0 spent. The ring bullet: 1 will split.
constexpr int kPropBombState = kPropLocal60;
constexpr int kCounting = 2, kArmed = 1, kSpent = 0;
constexpr int kPropSplits = kPropLocal60;
constexpr int kEffectLayer = 15;
constexpr int kRed = 0xff0000;
constexpr int kExplosionChannel = 2;

}  // namespace

// ---- the ring -------------------------------------------------------------------

SplitRingShot::SplitRingShot(const SplitRingRow& row) : EnemyShotController(row.logs), row_(row) {}

void SplitRingShot::Spawn(float x, float y, float angle, bool splits) {
  EnginePtr<Sprite> bullet = g_engine->CreateSprite(row_.image, row_.layer);
  bullet->SetX(x);
  bullet->SetY(y);
  bullet->SetFrame(row_.frame);
  bullet->SetScale(row_.scale);
  bullet->SetAngle(angle);
  bullet->SetUserValue(kPropSplits, splits ? 1 : 0);
  bullet->SetUserValue(kPropSpawnTime, g_engine->GetTimeMs());
  bullet->SetUserValue(kPropDamage, row_.damage);
  bullet->SetCollisionKind(kCollideEnemyShot);
  Enlist(bullet.Get());
}

bool SplitRingShot::Update(Sprite* bullet, float dt) {
  StepAlong(bullet, bullet->GetAngle(), row_.speed * dt);
  // A bullet splits once: the flag is cleared first, the new half is made with splits false, and
  // this half turns the other way. With splitTurn 0.3 at heading 1.0, the halves fly at 1.3 and
  // 0.7.
  if (g_engine->GetTimeMs() - bullet->GetUserValue(kPropSpawnTime) > row_.splitMs &&
      bullet->GetUserValue(kPropSplits) == 1) {
    bullet->SetUserValue(kPropSplits, 0);
    StartEmitter({.effect = row_.flash, .image = "flash", .layer = kEffectLayer, .perEmit = 8, .interval = 40,
                  .count = 8, .growth = 400, .fade = 500, .lifetime = 200, .sizeMin = 200, .sizeMax = 200,
                  .colour = row_.flashTint},
                 bullet->GetX(), bullet->GetY(), Identity());
    Spawn(bullet->GetX(), bullet->GetY(), bullet->GetAngle() + row_.splitTurn, false);
    bullet->SetAngle(bullet->GetAngle() - row_.splitTurn);
  }
  // Ring bullets end only when they are off screen.
  return bullet->IsOffScreen() == 0;
}

// ---- the blast ------------------------------------------------------------------

BombBlast::BombBlast(const TimeBombRow& row) : EnemyShotController(row.blastLogs), row_(row) {}

void BombBlast::Spawn(float x, float y, float angle) {
  const int now = g_engine->GetTimeMs();
  EnginePtr<Sprite> blast = g_engine->CreateSprite(row_.blastImage, row_.blastLayer);
  blast->SetX(x);
  blast->SetY(y);
  blast->SetAngle(angle);
  blast->SetTag(now);
  blast->SetCollisionKind(kCollideEnemyBeam);
  // The blast hurts unseen; the effects show it.
  blast->SetTransparency(100);
  // Two emitters show the explosion; the second takes its spin and intensity from the blast
  // sprite's Random.
  StartEmitter({.effect = "bomb_explode_circle", .image = "round", .layer = kEffectLayer, .perEmit = 2,
                .interval = 30, .count = 10, .growth = 800, .fade = 180, .lifetime = 2000, .sizeMin = 50,
                .sizeMax = 90},
               x, y, Identity());
  const float spin = 3.14f * blast->Random();
  const float intensity = 50 + 50 * blast->Random();
  StartEmitter({.effect = "bomb_explode_part", .image = "part", .layer = kEffectLayer, .perEmit = 6,
                .interval = 33, .count = 60, .growth = 50, .intensity = intensity, .fade = 130, .lifetime = 2002,
                .sizeMin = 20, .sizeMax = 40, .spin = spin, .dirMin = -3.14f, .dirMax = 3.14f, .speedMin = 120,
                .speedMax = 150},
               x, y, Identity());
  blast->SetUserValue(kPropDamage, row_.blastDamage);
  blast->SetUserValue(kPropSpawnTime, now);
  Enlist(blast.Get());
}

bool BombBlast::Update(Sprite* blast, float /*dt*/) {
  // The blast hurts from the moment it is made until it is more than blastMs old, so dt is not
  // needed.
  return g_engine->GetTimeMs() - blast->GetUserValue(kPropSpawnTime) <= row_.blastMs;
}

// ---- the clock ------------------------------------------------------------------

TimeBomb::TimeBomb(const TimeBombRow& row) : EnemyShotController(row.logs, MadeLater{}), row_(row) {
  random_ = g_engine->CreateRandom();
  ring_ = CreateObject<SplitRingShot>(row.ring);
  blast_ = CreateObject<BombBlast>(row);
  sparks_ = CreateKitShot(row.spark);
  // Begin runs after the random source and all three helper controllers are made.
  Begin();
}

void TimeBomb::Spawn(float x, float y, float angle) {
  const int now = g_engine->GetTimeMs();
  EnginePtr<Sprite> clock = g_engine->CreateSprite(row_.clockImage, row_.clockLayer);
  clock->SetX(x);
  clock->SetY(y);
  clock->SetScale(row_.clockScale);
  clock->SetAngle(angle);
  // An item to the player: collecting it takes the bomb away.
  clock->SetCollisionKind(kCollideItem);
  clock->SetUserValue(kPropBombState, kCounting);
  clock->SetTag(now);
  clock->SetUserValue(kPropSpawnTime, now);
  Enlist(clock.Get());
}

bool TimeBomb::Update(Sprite* clock, float /*dt*/) {
  const int now = g_engine->GetTimeMs();
  // While counting, each time more than faceMs has passed since the tag, the frame steps by one
  // and the tag restarts, so each face shows a little longer than faceMs.
  if (clock->GetUserValue(kPropBombState) == kCounting && now - clock->GetTag() > row_.faceMs) {
    clock->SetFrame(clock->GetFrame() + 1);
    clock->SetTag(now);
  }
  // Reaching frame `faces` arms the clock; as the tag was just reset at that step, it explodes
  // more than faceMs later.
  if (clock->GetFrame() == row_.faces) clock->SetUserValue(kPropBombState, kArmed);
  if (clock->GetUserValue(kPropBombState) == kArmed && now - clock->GetTag() > row_.faceMs) Explode(clock);
  // Returns false once Explode has marked the clock spent.
  return clock->GetUserValue(kPropBombState) != kSpent;
}

void TimeBomb::Explode(Sprite* clock) {
  const float x = clock->GetX(), y = clock->GetY();
  clock->GetColor()->SetColor(kRed);
  // The ring size falls with g_difficulty: ringCount 12 and ringEasyFewer 4 give 12 bullets at 0
  // and 8 at 1. Every ring bullet is made able to split.
  FireRing(row_.ringCount - row_.ringEasyFewer * g_difficulty, [&](float a) { ring_->Spawn(x, y, a, true); });
  // Each spark gets its own heading from the bomb's random source, kFullTurn × NextFloat.
  for (int i = 0; i < row_.sparks; ++i) sparks_->Spawn(x, y, kFullTurn * random_->NextFloat());
  blast_->Spawn(x, y, 0);
  for (int i = 0; i < 3; ++i) g_engine->PlaySound("explode_sound", kExplosionChannel, 0, 0);
  // The state is set to spent last, so this frame's Update returns false.
  clock->SetUserValue(kPropBombState, kSpent);
}

EnginePtr<TimeBomb> CreateTimeBomb(const TimeBombRow& row) { return CreateObject<TimeBomb>(row); }
