// A boss's shield that turns the player's shots into arrows: it sits on the
// boss, opens from nothing, stands and shrinks away; a normal player shot
// that touches it is used up and an arrow flies out from where it struck,
// turned about the shield. Other attacks (piercing ones) pass through. Each
// stage's shield is a row.
#pragma once

#include "stages/kit/bullets/kit_shot.h"
#include "stages/kit/enemies/enemy_controller.h"

struct ShotShieldRow {
  ShotKind logs;
  const char* image;  // also the shield sprite's name
  int layer;
  int damage;  // to the player on contact
  float transparency;
  const float* bossX;  // where the boss stands, read every frame
  const float* bossY;
  const ShotRow* arrow;
  const char* ringEffect;  // the ring that rises with each arrow; nullptr: none
  const char* ringImage;
  int openMs = 1000;     // it opens while younger than this
  float openRate = 200;  // percent per second, opening and shrinking
  int shrinkFromMs = 3000;
  int goneFromMs = 4000;  // from this age it goes once narrower than 5 %
};

class ShotShield final : public EnemyShotController {
 public:
  explicit ShotShield(const ShotShieldRow& row);

  // One shield at (x, y); the angle is not used.
  void Spawn(float x, float y, float angle);

  HRESULT OnHit(Sprite* own, Sprite* other) override;

 protected:
  bool Update(Sprite* shield, float dt) override;

 private:
  const ShotShieldRow& row_;
  EnginePtr<KitShot> arrows_;
};

EnginePtr<ShotShield> CreateShotShield(const ShotShieldRow& row);
