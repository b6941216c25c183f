/*
 * Fires two-part beams: Spawn starts the charge effects and adds a body and a tail sprite to one
 * list, each holding its part index, duration and spawn time as user values. OnFrame walks that
 * list every frame through Update, which makes each part harmful, then opens, sweeps and narrows
 * it, and returns false once it is narrower than 5. The kind, copied at construction, decides
 * aiming, sweep sense, the shared angle and sparks. Emitters started with Identity() report to
 * OnEmitterFinished, which hands them to FinishBeamEffect.
 */
#include "stages/kit/boss/beam.h"

#include <cmath>

#include "engine/factory.h"
#include "game/codes.h"
#include "game/collision.h"
#include "game/emitter_setup.h"
#include "game/globals.h"
#include "game/sprite_walk.h"
#include "stages/kit/bullets/aiming.h"

namespace {

constexpr int kAnchorTopLeft = 1;
constexpr int kAnchorCentre = 8;
constexpr int kHarmlessMs = 1000;
constexpr int kOpeningEndMs = 1500;
constexpr float kGoneWidth = 5;
// +1 or −1: the sense of a beam's sweep.
constexpr int kPropSweepSense = kPropLocal60;

}  // namespace

TwoPartBeam::TwoPartBeam(const TwoPartBeamKind& kind) : kind_(kind) {
  sprites_ = g_engine->CreateSpriteList();
  // Spawn reads the generator only when sweepEitherWay holds, because && stops before the draw
  // otherwise.
  if (kind.sweepEitherWay || kind.sparks != nullptr) random_ = g_engine->CreateRandom();
  if (kind.sparks != nullptr) sparks_ = CreateKitShot(*kind.sparks);
  g_engine->GetListenerRegistry()->Add(Identity());
  g_engine->Log(kind.startLog);
}

// Logs only if the engine still exists at destruction.
TwoPartBeam::~TwoPartBeam() {
  if (g_engine != nullptr) g_engine->Log(kind_.endLog);
}

void TwoPartBeam::Spawn(float x, float y, float angle, float duration) {
  if (kind_.aimAtPlayer) {
    if (kind_.levelKeepsAngle) {
      AimAt(x, y, g_playerX, g_playerY, angle);
    } else {
      angle = AimAlways(x, y, g_playerX, g_playerY, angle);
    }
  }
  // The shared angle takes the aimed angle before the charge starts, and Update keeps it current
  // while the beam sweeps.
  if (kind_.sharedAngle != nullptr) *kind_.sharedAngle = angle;
  StartBeamCharge(x, y, angle, kind_.effectLayer, Identity(), kind_.look);

  // One draw per beam, shared by both parts so they turn together: 0.7 gives 7 > 5 and sense −1,
  // while 0.3 gives +1.
  const int sense = kind_.sweepEitherWay && random_->NextFloat() * 10 > 5 ? -1 : 1;
  const int now = g_engine->GetTimeMs();
  auto part = [&](const char* image, int layer, int beamPart, int anchor) {
    EnginePtr<Sprite> sprite = g_engine->CreateSprite(image, layer);
    sprite->SetX(x);
    sprite->SetY(y);
    sprite->SetAngle(angle);
    sprite->SetAnchor(anchor);
    sprite->SetScaleX(1);
    sprite->SetUserValue(kPropBeamPart, beamPart);
    sprite->SetUserValue(kPropBeamDuration, static_cast<int>(duration));
    sprite->SetUserValue(kPropSpawnTime, now);
    if (kind_.sweepEitherWay) sprite->SetUserValue(kPropSweepSense, sense);
    // Setting the tag at spawn makes the first row of sparks wait a full interval.
    if (kind_.sparks != nullptr) sprite->SetTag(now);  // the last row of sparks
    sprite->SetListener(Identity());
    return sprite;
  };
  // Only the body carries damage; both parts start unhittable, and Update switches them to beam
  // collision once they are older than 1 s.
  EnginePtr<Sprite> body = part(kind_.bodyImage, kind_.bodyLayer, 0, kAnchorTopLeft);
  body->SetScaleY(100);
  body->SetUserValue(kPropDamage, kind_.damage);
  if (kind_.status != 0) body->SetUserValue(kPropStatusEffect, kind_.status);
  body->SetCollisionKind(kCollideNone);
  EnginePtr<Sprite> tail = part(kind_.tailImage, kind_.tailLayer, 1, kAnchorCentre);
  sprites_->Add(body.Get());
  sprites_->Add(tail.Get());
}

HRESULT TwoPartBeam::OnFrame(FrameEvent* event, int* result) {
  return RunListenerBody(result, [&] {
    // Widths change by one percent point per millisecond.
    const auto ms = static_cast<float>(event->GetElapsedMs());
    WalkSprites(sprites_.Get(), [&](Sprite* part) { return Update(part, ms); });
  });
}

bool TwoPartBeam::Update(Sprite* part, float ms) {
  const int age = g_engine->GetTimeMs() - part->GetUserValue(kPropSpawnTime);
  const int duration = part->GetUserValue(kPropBeamDuration);
  if (age > kHarmlessMs) part->SetCollisionKind(kCollideEnemyBeam);
  // Starting from width 1, a part reaches 80 about 79 ms into the 1000–1500 ms window and is then
  // clamped at openWidth.
  if (age > kHarmlessMs && age < kOpeningEndMs && part->GetScaleX() < kind_.openWidth) {
    part->SetScaleX(part->GetScaleX() + ms);
    if (part->GetScaleX() >= kind_.openWidth) part->SetScaleX(kind_.openWidth);
  }
  // A part turns by sweepRate × ms / 1000 rad per frame, so 0.5 rad/s over 20 ms gives 0.01 rad;
  // only the body drops sparks, so each interval gets one row.
  if (kind_.sweepFromMs >= 0 && age > kind_.sweepFromMs && (age < duration || kind_.sweepsWhileNarrowing)) {
    const float sense = kind_.sweepEitherWay ? static_cast<float>(part->GetUserValue(kPropSweepSense)) : 1.0f;
    part->SetAngle(part->GetAngle() + sense * kind_.sweepRate * ms / 1000);
    if (kind_.sharedAngle != nullptr) *kind_.sharedAngle = part->GetAngle();
    if (sparks_ && part->GetUserValue(kPropBeamPart) == 0) DropSparks(part);
  }
  if (age > duration) part->SetScaleX(part->GetScaleX() - ms);
  // Only the tail (part 1) leaves debris and calls TailEnded, so each happens once per beam; the
  // debris heads within 0.5 rad of 3.14 − angle.
  if (age > duration && part->GetScaleX() < kGoneWidth) {
    if (part->GetUserValue(kPropBeamPart) == 1) {
      const float a = part->GetAngle();
      StartEmitter({.effect = "beam_part", .image = "part", .layer = kind_.debrisLayer, .perEmit = 6, .interval = 33,
                    .count = 18, .growth = -20, .intensity = part->Random() * 50 + 50, .fade = 250,
                    .sizeMin = 20, .sizeMax = 30, .dirMin = 3.14f - a - 0.5f, .dirMax = 3.14f - a + 0.5f,
                    .speedMin = 30, .speedMax = 80},
                   part->GetX(), part->GetY(), Identity());
      TailEnded(part->GetX(), part->GetY(), part->GetAngle());
    }
    return false;
  }
  return true;
}

void TwoPartBeam::DropSparks(Sprite* body) {
  const int now = g_engine->GetTimeMs();
  // Rows wait more than sparkEveryMs plus sparkEasyExtraMs per difficulty level, so 200 + 100 × 2
  // means over 400 ms.
  if (now - body->GetTag() <= kind_.sparkEveryMs + kind_.sparkEasyExtraMs * g_difficulty) return;
  const float a = body->GetAngle();
  // Sparks start one spacing from the root rather than at it, and sin and cos put angle 0 straight
  // down the screen.
  for (int i = 1; i <= kind_.sparkCount; ++i) {
    const float along = kind_.sparkSpacing * static_cast<float>(i);
    sparks_->Spawn(body->GetX() + std::sin(a) * along, body->GetY() + std::cos(a) * along,
                   random_->NextFloat() * kFullTurn);
  }
  body->SetTag(now);
}

HRESULT TwoPartBeam::OnEmitterFinished(ParticleEmitter* emitter) {
  return FinishBeamEffect(emitter, kind_.effectLayer, Identity(), kind_.look);
}

void StartBeamCharge(float x, float y, float angle, int layer, IUnknown* listener, const BeamLook& look) {
  StartEmitter({.effect = "boss01_close", .image = "close", .layer = layer, .interval = 20, .count = 8,
                .growth = -100, .lifetime = kBeamClosingLifetime, .sizeMin = 100, .sizeMax = 100, .colour = look.tint,
                .angle = angle},
               x, y, listener);
  StartEmitter({.effect = "boss01_flash", .image = "flash", .layer = layer, .perEmit = look.flashParticles,
                .count = look.flashParticles, .growth = 300, .lifetime = look.flashLifetime, .colour = look.tint},
               x, y, listener);
}

HRESULT FinishBeamEffect(ParticleEmitter* emitter, int layer, IUnknown* listener, const BeamLook& look) {
  return RunListenerBody([&] {
    // The closing effect is told apart only by its lifetime of 1005, and its ring is rotated a
    // quarter turn from the effect's angle; with ringParticles 0 no ring starts, but the emitter
    // is still disposed.
    if (emitter->GetLifetime() == kBeamClosingLifetime && look.ringParticles > 0) {
      const float turn = emitter->GetAngle() + 1.57f;
      StartEmitter({.effect = "boss01_ring", .image = "ring", .layer = layer, .perEmit = look.ringParticles,
                    .interval = 30, .count = look.ringParticles, .growth = 4000, .fade = 650,
                    .lifetime = look.ringLifetime, .colour = look.tint, .rotation = true, .rotMin = turn,
                    .rotMax = turn},
                   emitter->GetX(), emitter->GetY(), listener);
    }
    emitter->Dispose();
  });
}

EnginePtr<TwoPartBeam> CreateTwoPartBeam(const TwoPartBeamKind& kind) { return CreateObject<TwoPartBeam>(kind); }
