// Small steps the partners' attacks share.
#pragma once

#include "game/codes.h"
#include "players/specials/special_attack.h"

namespace attack_steps {

inline int32_t Now() { return g_engine->GetTimeMs(); }

// Adds `step` and holds the result at `limit`.
inline float GrowTo(float value, float step, float limit) {
  value += step;
  return value > limit ? limit : value;
}
inline void GrowScaleXTo(Sprite* sprite, float step, float limit) {
  sprite->SetScaleX(GrowTo(sprite->GetScaleX(), step, limit));
}
inline void GrowScaleTo(Sprite* sprite, float step, float limit) {
  sprite->SetScaleX(GrowTo(sprite->GetScaleX(), step, limit));
  sprite->SetScaleY(GrowTo(sprite->GetScaleY(), step, limit));
}
inline void AddScale(Sprite* sprite, float step) {
  sprite->SetScaleX(sprite->GetScaleX() + step);
  sprite->SetScaleY(sprite->GetScaleY() + step);
}
inline void AddTransparency(Sprite* sprite, float step) {
  sprite->SetTransparency(sprite->GetTransparency() + step);
}

// The glow that swings between `low` and full: it turns down only when the
// engine reports exactly 100.
inline void PulseIntensity(Sprite* sprite, bool& rising, float low, float rate, float dt) {
  const float intensity = sprite->GetIntensity();
  if (intensity == 100) rising = false;
  if (intensity < low) rising = true;
  sprite->SetIntensity(rising ? intensity + rate * dt : intensity - rate * dt);
}

// A named attack sprite at a truncated position.
inline EnginePtr<Sprite> NamedAt(const char* name, const char* image, int layer, float x, float y) {
  return g_engine->CreateNamedSprite(name, image, layer, static_cast<int>(x), static_cast<int>(y));
}

// A thrown projectile takes its spawn time, place and angle, answers to the
// kit's object and joins its list.
inline void Throw(const AttackKit& kit, Sprite* sprite, float x, float y, float angle) {
  sprite->SetUserValue(kPropSpawnTime, Now());
  sprite->SetX(x);
  sprite->SetY(y);
  sprite->SetAngle(angle);
  sprite->SetListener(kit.listener);
  kit.sprites->Add(sprite);
}

// An attack sprite made at (x, y) along angle, answering to the kit's object.
inline EnginePtr<Sprite> Placed(EnginePtr<Sprite> sprite, float x, float y, float angle) {
  sprite->SetX(x);
  sprite->SetY(y);
  sprite->SetAngle(angle);
  return sprite;
}

}  // namespace attack_steps
