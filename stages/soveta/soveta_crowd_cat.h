// Stage soveta's crowd cats: files of five cats in five looks that come in
// over the top or the bottom edge, swing through a quarter-turn and run off
// sideways, each firing three arrows at the screen's centre.
#pragma once

#include <cstdint>

#include "stages/kit_shot.h"

class SovetaCrowdCat : public EnemyController<KitShot> {
 public:
  SovetaCrowdCat();

  // One file of five cats, in one of four patterns drawn at random.
  void Spawn(float x, float y);

  int32_t Pattern() const { return m_pattern; }

 protected:
  bool Update(Sprite* cat, float dt) override;

 private:
  int32_t m_pattern = 0;  // the latest spawn's
};

EnginePtr<SovetaCrowdCat> CreateSovetaCrowdCat();
