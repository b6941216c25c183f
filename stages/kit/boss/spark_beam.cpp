/*
 * Drives the beams of one SparkBeamKind. The constructor registers the object as a listener and
 * logs the start line. Spawn stamps each beam's duration, damage and birth time. OnFrame walks the
 * beams through Update with the frame's elapsed milliseconds, and a beam that has narrowed away
 * calls Burst and makes Update return false.
 */
#include "stages/kit/boss/spark_beam.h"

#include "engine/factory.h"
#include "game/codes.h"
#include "game/collision.h"
#include "game/emitter_setup.h"
#include "game/sprite_walk.h"
#include "stages/kit/flow/enemy_hits.h"

namespace {

constexpr int kAnchorTopMiddle = 1;

}  // namespace

SparkBeam::SparkBeam(const SparkBeamKind& kind) : kind_(kind) {
  sprites_ = g_engine->CreateSpriteList();
  g_engine->GetListenerRegistry()->Add(Identity());
  g_engine->Log(kind_.startLog);
}

SparkBeam::~SparkBeam() {
  // The end line is written only while the engine still exists.
  if (g_engine != nullptr) g_engine->Log(kind_.endLog);
}

void SparkBeam::Spawn(float x, float y, float angle, float duration) {
  EnginePtr<Sprite> beam = g_engine->CreateSprite(kind_.image, kind_.layer);
  beam->SetX(x);
  beam->SetY(y);
  beam->SetAngle(angle);
  beam->SetScaleX(1);
  beam->SetScaleY(100);
  beam->SetAnchor(kAnchorTopMiddle);
  beam->SetUserValue(kPropBeamDuration, static_cast<int32_t>(duration));
  beam->SetUserValue(kPropBeamPart, 0);
  beam->SetUserValue(kPropDamage, kind_.damage);
  beam->SetUserValue(kPropSpawnTime, g_engine->GetTimeMs());
  beam->SetListener(Identity());
  sprites_->Add(beam.Get());
}

HRESULT SparkBeam::OnFrame(FrameEvent* event, int* result) {
  return RunListenerBody(result, [&] {
    const auto ms = static_cast<float>(event->GetElapsedMs());
    WalkSprites(sprites_.Get(), [&](Sprite* beam) { return Update(beam, ms); });
  });
}

bool SparkBeam::Update(Sprite* beam, float ms) {
  const int32_t age = g_engine->GetTimeMs() - beam->GetUserValue(kPropSpawnTime);
  const int32_t duration = beam->GetUserValue(kPropBeamDuration);
  if (age > kind_.harmfulFromMs) beam->SetCollisionKind(kCollideEnemyBeam);
  // Opening adds the elapsed milliseconds to a width in percent: from 1 at 16 ms a frame, it
  // passes 80 on the fifth frame and is held at 80.
  if (kind_.harmfulFromMs < age && age < kind_.openUntilMs && beam->GetScaleX() < kind_.openWidth) {
    beam->SetScaleX(beam->GetScaleX() + ms);
    if (beam->GetScaleX() >= kind_.openWidth) beam->SetScaleX(kind_.openWidth);
  }
  // Narrowing is not bounded by openUntilMs; it runs every frame past the duration until the width
  // drops below goneWidth.
  if (age > duration) beam->SetScaleX(beam->GetScaleX() - ms);
  if (age > duration && beam->GetScaleX() < kind_.goneWidth) {
    Burst(beam);
    return false;
  }
  return true;
}

void SparkBeam::Burst(Sprite* beam) {
  // With the defaults, 30 emitters stand at y 0, 20, … 580 on the beam's x, whatever the beam's
  // own y.
  for (int i = 0; i < kind_.sparks; ++i) {
    StartEmitter({.effect = kind_.sparkEffect, .image = kind_.sparkImage, .layer = kind_.sparkLayer, .perEmit = 3,
                  .interval = 20, .count = 24, .growth = -20, .intensity = beam->Random() * 50 + 50, .fade = 250,
                  .lifetime = 1000, .sizeMin = 20, .sizeMax = 60, .dirMin = -3.14f, .dirMax = 3.14f,
                  .speedMin = 30, .speedMax = 80},
                 beam->GetX(), kind_.sparkStep * static_cast<float>(i), Identity());
  }
}

HRESULT SparkBeam::OnEmitterFinished(ParticleEmitter* emitter) { return DisposeFinishedEmitter(emitter); }

EnginePtr<SparkBeam> CreateSparkBeam(const SparkBeamKind& kind) { return CreateObject<SparkBeam>(kind); }
