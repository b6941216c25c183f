// What every stage enemy, mid-boss, boss and enemy bullet does on a contact:
// the enemy dies at the first contact that finds its hit points below 1 (the
// contact that takes them there leaves it alive), the player's normal shots
// flash, hurt, count a combo step and are used up, piercing attacks only hurt;
// a bullet bursts on anything but the graze area.
#pragma once

#include <cstdint>

#include "engine/tavrenix.h"
#include "game/codes.h"

class ItemDrop;

// The death bursts of an ordinary enemy or the mid-boss, and of a boss.
struct ExplosionSize {
  float coreMin;
  float coreMax;
  int fragments;
  int coreParticles = 5;
  float fragmentSpeedMin = 60;
  float fragmentSpeedMax = 90;
};
inline constexpr ExplosionSize kEnemyExplosion{30, 50, 36};
inline constexpr ExplosionSize kBossExplosion{60, 100, 60};
// The smaller burst of some light enemies: one core particle, slower fragments.
inline constexpr ExplosionSize kSmallExplosion{0, 10, 18, 1, 30, 90};

// The flash and fragments at the dying sprite, both with `listener` as their
// emitter listener, then channel 2 at half volume.
void Explode(Sprite* own, IUnknown* listener, const ExplosionSize& size = kEnemyExplosion);

// Jewels by the decimal digits of a worth 0..999, each a little left or
// right of x at y (one draw per jewel); a worth of 1000 or more, or below 0,
// drops none.
void DropJewelSeries(ItemDrop& drop, RandomGenerator& random, float x, float y, int32_t worth);
// The series once, or g_comboCount / 200 + 1 times with the drop-up purchase.
void DropJewels(ItemDrop& drop, RandomGenerator& random, float x, float y, int32_t worth);
// A chance drop: only for the composer, one draw, dropped when draw × 100 is
// below the chance in percent.
void DropChanceItem(ItemDrop& drop, RandomGenerator& random, float x, float y, int kind, int chancePercent);

// The size range of the hit flash where a normal shot struck; small targets
// flash smaller.
struct HitFlashSize {
  float min;
  float max;
};
inline constexpr HitFlashSize kHitFlash{150, 200};
inline constexpr HitFlashSize kSmallHitFlash{50, 100};

// The hit flash where a normal shot struck.
void ShowShotFlash(Sprite* shot, IUnknown* listener, const HitFlashSize& size = kHitFlash);

// The player's shot on an enemy: a normal shot flashes, deals its damage,
// counts a combo step and is used up; a piercing attack deals its damage
// only, unless the enemy is immune to it. Other kinds do nothing.
void TakePlayerShot(Sprite* own, Sprite* other, IUnknown* listener, bool piercingImmune = false,
                    const HitFlashSize& flash = kHitFlash);

// The enemy's whole contact. `drops(own)` makes what the death leaves
// (jewels, items, a bullet ring) after the bursts and before the sprite goes.
template <class Drops>
void HandleEnemyContact(Sprite* own, Sprite* other, IUnknown* listener, Drops&& drops,
                        const ExplosionSize& size = kEnemyExplosion, bool piercingImmune = false,
                        const HitFlashSize& flash = kHitFlash) {
  if (own->GetUserValue(kPropHitPoints) < 1) {
    Explode(own, listener, size);
    drops(own);
    own->Dispose();
    g_engine->PlaySound("explode_sound", 2, 0, 0);
  }
  TakePlayerShot(own, other, listener, piercingImmune, flash);
}

// How an enemy bullet answers a contact (the graze area never counts): it
// bursts and goes; it bursts and flies on; only the sound plays; it bursts
// and stays, unseen (transparency 100); or nothing happens at all.
enum class BulletHitForm { kBurst, kLasting, kSoundOnly, kHidden, kNoHit };
void HandleBulletContact(Sprite* own, Sprite* other, IUnknown* listener, BulletHitForm form = BulletHitForm::kBurst);

// The emitter-finished answer of every stage controller.
HRESULT DisposeFinishedEmitter(ParticleEmitter* emitter);
