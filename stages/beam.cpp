/*
 * Spawn starts the charge effects and adds a body and a tail that share position, angle, spawn
 * time, duration and sweep sense. OnFrame then passes each part to Update with the frame's elapsed
 * ms. Update works only from the part's age: harmless, widening, sweeping, narrowing, then
 * finished, with the tail alone leaving debris and calling the end hook. The charge and ring
 * helpers take their layer, listener and look, so other beam owners can share them.
 */
#include "stages/beam.h"

#include "engine/factory.h"
#include "game/codes.h"
#include "game/collision.h"
#include "game/emitter_setup.h"
#include "game/globals.h"
#include "game/sprite_walk.h"
#include "stages/aiming.h"

namespace {

constexpr int kAnchorTopLeft = 1;
constexpr int kAnchorCentre = 8;
// Ages are in ms from Spawn: a part is harmless up to 1000 ms and widens only between 1000 and
// 1500 ms.
constexpr int kHarmlessMs = 1000;
constexpr int kOpeningEndMs = 1500;
constexpr float kGoneWidth = 5;
// +1 or −1: the sense of a beam's sweep.
constexpr int kPropSweepSense = kPropLocal60;

}  // namespace

TwoPartBeam::TwoPartBeam(const TwoPartBeamKind& kind) : kind_(kind) {
  m_sprites = g_engine->CreateSpriteList();
  // A random source exists only for beams that may sweep either way; without it every part sweeps
  // with sense +1, and kPropSweepSense is never written.
  if (kind.sweepEitherWay) random_ = g_engine->CreateRandom();
  g_engine->GetListenerRegistry()->Add(Identity());
  g_engine->Log(kind.startLog);
}

TwoPartBeam::~TwoPartBeam() {
  if (g_engine != nullptr) g_engine->Log(kind_.endLog);
}

void TwoPartBeam::Spawn(float x, float y, float angle, float duration) {
  if (kind_.aimAtPlayer) angle = AimAlways(x, y, g_playerX, g_playerY, angle);
  StartBeamCharge(x, y, angle, kind_.effectLayer, Identity(), kind_.look);

  // The sense is drawn once per beam, so body and tail sweep together: NextFloat 0.7 gives 7 > 5,
  // so −1.
  const int sense = random_ && random_->NextFloat() * 10 > 5 ? -1 : 1;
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
    if (random_) sprite->SetUserValue(kPropSweepSense, sense);
    sprite->SetListener(Identity());
    return sprite;
  };
  EnginePtr<Sprite> body = part(kind_.bodyImage, kind_.bodyLayer, 0, kAnchorTopLeft);
  body->SetScaleY(100);
  body->SetUserValue(kPropDamage, kind_.damage);
  if (kind_.status != 0) body->SetUserValue(kPropStatusEffect, kind_.status);
  // The body starts without collision; after 1000 ms Update gives both parts beam collision.
  body->SetCollisionKind(kCollideNone);
  EnginePtr<Sprite> tail = part(kind_.tailImage, kind_.tailLayer, 1, kAnchorCentre);
  m_sprites->Add(body.Get());
  m_sprites->Add(tail.Get());
}

HRESULT TwoPartBeam::OnFrame(FrameEvent* event, int* result) {
  return RunListenerBody(result, [&] {
    // Widths change by one percent point per millisecond.
    const auto ms = static_cast<float>(event->GetElapsedMs());
    WalkSprites(m_sprites.Get(), [&](Sprite* part) { return Update(part, ms); });
  });
}

bool TwoPartBeam::Update(Sprite* part, float ms) {
  const int age = g_engine->GetTimeMs() - part->GetUserValue(kPropSpawnTime);
  const int duration = part->GetUserValue(kPropBeamDuration);
  if (age > kHarmlessMs) part->SetCollisionKind(kCollideEnemyBeam);
  // Widening adds ms of width per frame, only inside the 500-ms window, and is clamped at
  // openWidth: from width 1, an openWidth of 130 is reached after about 129 ms.
  if (age > kHarmlessMs && age < kOpeningEndMs && part->GetScaleX() < kind_.openWidth) {
    part->SetScaleX(part->GetScaleX() + ms);
    if (part->GetScaleX() >= kind_.openWidth) part->SetScaleX(kind_.openWidth);
  }
  // A negative sweepFromMs turns the sweep off; at rate 1/3, a 16-ms frame turns the part by about
  // 0.0053 rad.
  if (kind_.sweepFromMs >= 0 && age > kind_.sweepFromMs && age < duration) {
    const float sense = random_ ? static_cast<float>(part->GetUserValue(kPropSweepSense)) : 1.0f;
    part->SetAngle(part->GetAngle() + sense * kind_.sweepRate * ms / 1000);
  }
  // Past its duration a part loses ms of width per frame, so a width of 130 drops under 5 after
  // about 126 ms.
  if (age > duration) part->SetScaleX(part->GetScaleX() - ms);
  if (age > duration && part->GetScaleX() < kGoneWidth) {
    // Only the tail (beam part 1) leaves debris and calls the end hook, so each beam reports its
    // end once.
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

void TwoPartBeam::TailEnded(float x, float y, float angle) {
  if (kind_.ended != nullptr) kind_.ended(x, y, angle);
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
    // Any emitter with this lifetime counts as the closing effect, and others reaching here are
    // only disposed; a look with no ring particles skips the ring.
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
