/*
 * Shared contact and reward helpers for stage enemies and their bullets. They cover particle
 * bursts and hit flashes on the engine's emitters, jewel and chance drops handed to an ItemDrop,
 * and the damage a player's shot deals. HandleEnemyContact, in the header, checks hit points
 * before calling TakePlayerShot, so a kill shows on the contact after the fatal one. The combo
 * count that TakePlayerShot raises is a global that DropJewels also reads, so a long combo
 * multiplies jewel drops.
 */
#include "stages/kit/flow/enemy_hits.h"

#include "engine/game_object.h"
#include "game/characters.h"
#include "game/collision.h"
#include "game/globals.h"
#include "stages/kit/flow/item_drop.h"

namespace {

constexpr int kExplosionChannel = 2;
constexpr int kExplosionVolume = 50;
constexpr int kEffectLayer = 15;
constexpr int kShotFlashColour = 0xFFE56B;
constexpr int kDropUpComboStep = 200;

// Plays on the same channel whose volume Explode and HandleBulletContact set.
void PlayExplosionSound() { g_engine->PlaySound("explode_sound", kExplosionChannel, 0, 0); }

}  // namespace

void Explode(Sprite* own, IUnknown* listener, const ExplosionSize& size) {
  // The core burst: a growing, fading circle of coreParticles particles, with no spread of
  // direction and no gravity, centred on the dying sprite.
  EnginePtr<ParticleEmitter> core = g_engine->CreateParticleEmitter("explode_circle", "explode", kEffectLayer);
  core->SetX(own->GetX());
  core->SetY(own->GetY());
  core->SetGravity(0);
  core->SetListener(listener);
  core->SetParticlesPerEmit(size.coreParticles);
  core->SetEmitInterval(40);
  core->SetParticleCount(size.coreParticles);
  core->SetGrowthRate(500);
  core->SetIntensity(100);
  core->SetFadeRate(200);
  core->SetLifetime(200);
  core->SetEmitterFlag(VARIANT_FALSE);
  core->SetDirectionRange(0, 0);
  core->SetSizeRange(size.coreMin, size.coreMax);
  core->SetEmitting(VARIANT_TRUE);

  // The fragments fly out in every direction between the size's two fragment speeds. Their spin
  // and brightness take fresh draws from the sprite for each explosion.
  EnginePtr<ParticleEmitter> parts = g_engine->CreateParticleEmitter("explode_part", "part", kEffectLayer);
  parts->SetListener(listener);
  parts->SetParticlesPerEmit(6);
  parts->SetEmitInterval(33);
  parts->SetParticleCount(size.fragments);
  parts->SetGrowthRate(50);
  parts->SetSpinRate(own->Random() * 3.14f);
  parts->SetIntensity(own->Random() * 50 + 50);
  parts->SetFadeRate(150);
  parts->SetLifetime(1000);
  parts->SetEmitterFlag(VARIANT_FALSE);
  parts->SetSizeRange(10, 20);
  parts->SetDirectionRange(-3.14f, 3.14f);
  parts->SetSpeedRange(size.fragmentSpeedMin, size.fragmentSpeedMax);
  parts->SetEmitting(VARIANT_TRUE);
  parts->SetX(own->GetX());
  parts->SetY(own->GetY());

  // Only the volume is set here. The sound itself is played by the caller, as HandleEnemyContact
  // does.
  g_engine->SetChannelVolume(kExplosionChannel, kExplosionVolume);
}

void DropJewelSeries(ItemDrop& drop, RandomGenerator& random, float x, float y, int32_t worth) {
  // The guard keeps the hundreds digit within 0..9, so a series drops at most 27 jewels.
  if (worth < 0 || worth >= 1000) return;
  auto drops = [&](int count, int kind) {
    for (int i = 0; i < count; ++i) drop.Spawn(x + random.NextFloat() * 20 - 10, y, 0, kind);
  };
  // Each decimal digit gives that many jewels. For example, a worth of 347 drops 3 jewel100, 4
  // jewel10 and 7 jewel1. Each jewel takes its own random x offset of about ±10 px.
  drops(worth / 100, kDropJewel100);
  drops(worth % 100 / 10, kDropJewel10);
  drops(worth % 10, kDropJewel1);
}

void DropJewels(ItemDrop& drop, RandomGenerator& random, float x, float y, int32_t worth) {
  // With the drop-up purchase, a combo of 450 gives 450 / 200 + 1 = 3 series. Without the purchase
  // there is always one.
  const int series = g_dropUpBought == kDropUpMarker ? g_comboCount / kDropUpComboStep + 1 : 1;
  for (int i = 0; i < series; ++i) DropJewelSeries(drop, random, x, y, worth);
}

void DropChanceItem(ItemDrop& drop, RandomGenerator& random, float x, float y, int kind, int chancePercent) {
  // With FindsItems false this returns before drawing, so it leaves the random sequence untouched.
  if (!FindsItems()) return;
  // For example, with a chance of 25, a draw of 0.2 gives 20, which is below 25, so the item
  // drops.
  if (random.NextFloat() * 100 < static_cast<float>(chancePercent)) drop.Spawn(x, y, 0, kind);
}

void ShowShotFlash(Sprite* shot, IUnknown* listener, const HitFlashSize& size) {
  EnginePtr<ParticleEmitter> flash = g_engine->CreateParticleEmitter("normal_hit", "flash", kEffectLayer);
  flash->GetColor()->SetColor(kShotFlashColour);
  flash->SetX(shot->GetX() + shot->Random() * 5 - 5);
  flash->SetY(shot->GetY() - 20);
  flash->SetListener(listener);
  flash->SetParticlesPerEmit(1);
  flash->SetEmitInterval(40);
  flash->SetParticleCount(1);
  flash->SetLifetime(100);
  flash->SetEmitterFlag(VARIANT_FALSE);
  flash->SetDirectionRange(-3.14f, 3.14f);
  flash->SetSizeRange(size.min, size.max);
  flash->SetEmitting(VARIANT_TRUE);
}

void TakePlayerShot(Sprite* own, Sprite* other, IUnknown* listener, bool piercingImmune,
                    const HitFlashSize& flash) {
  // Damage is read from the shot before Dispose, so the order of these steps matters.
  if (other->GetCollisionKind() == kCollidePlayerShot) {
    ShowShotFlash(other, listener, flash);
    own->SetUserValue(kPropHitPoints, own->GetUserValue(kPropHitPoints) - other->GetUserValue(kPropDamage));
    // The stamp of the latest combo hit, written together with the count.
    g_lastComboHitTime = g_engine->GetTimeMs();
    g_comboCount += 1;
    other->Dispose();
  }
  // A piercing attack is not disposed, so it can hurt the enemy again on any later contact.
  if (other->GetCollisionKind() == kCollidePiercingShot && !piercingImmune) {
    own->SetUserValue(kPropHitPoints, own->GetUserValue(kPropHitPoints) - other->GetUserValue(kPropDamage));
  }
}

void HandleBulletContact(Sprite* own, Sprite* other, IUnknown* listener, BulletHitForm form) {
  // A graze or kNoHit returns before anything happens, including the volume and the sound.
  if (other->GetCollisionKind() == kCollideGraze || form == BulletHitForm::kNoHit) return;
  // kSoundOnly skips the burst and still plays the sound below. kBurst, kLasting and kHidden all
  // show the burst.
  if (form != BulletHitForm::kSoundOnly) {
    EnginePtr<ParticleEmitter> burst = g_engine->CreateParticleEmitter("explode_circle", "explode", kEffectLayer);
    burst->SetX(own->GetX());
    burst->SetY(own->GetY());
    burst->SetGravity(0);
    burst->SetListener(listener);
    burst->SetParticlesPerEmit(1);
    burst->SetEmitInterval(40);
    burst->SetParticleCount(1);
    burst->SetGrowthRate(150);
    burst->SetIntensity(100);
    burst->SetFadeRate(200);
    burst->SetLifetime(150);
    burst->SetEmitterFlag(VARIANT_FALSE);
    burst->SetDirectionRange(0, 0);
    burst->SetSizeRange(0, 10);
    burst->SetEmitting(VARIANT_TRUE);
  }
  g_engine->SetChannelVolume(kExplosionChannel, kExplosionVolume);
  // Of the burst forms, only kBurst removes the bullet. kHidden keeps it at full transparency, and
  // kLasting leaves it as it is.
  if (form == BulletHitForm::kBurst) own->Dispose();
  if (form == BulletHitForm::kHidden) own->SetTransparency(100);
  PlayExplosionSound();
}

HRESULT DisposeFinishedEmitter(ParticleEmitter* emitter) {
  // Disposes the emitter that finished, inside the shared listener wrapper.
  return RunListenerBody([emitter] { emitter->Dispose(); });
}
