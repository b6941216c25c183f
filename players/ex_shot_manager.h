// The extra shots (EX shots) of the equipped type 1..10. Type 11 has no
// sprite of its own: it adds backward normal shots to the player's volleys.
// The code is the same in every player class.
#pragma once

#include <cstdint>

#include "engine/game_object.h"
#include "players/sprite_steps.h"

constexpr int32_t kExBackward = 11;

// Volley interval of each EX type in ms (0 for types that fire nothing here).
int ExShotInterval(int32_t type);

class ExShotManager final : public GameObject<FrameListener> {
 public:
  ExShotManager();
  ~ExShotManager() override;

  // One shot of the equipped type at (x, y). `unused` is passed as 0 by every
  // caller; `side` tells the two beams of type 2 apart.
  void Fire(float x, float y, float angle, int unused, int side);

  HRESULT OnFrame(FrameEvent* event, int* result) override;

 private:
  // A shower of sparks that trails the spinning types.
  void FlareBurst(Sprite* shot, float x, float y, int count, int tint, float minSize, float maxSize);
  SpriteFate Move(Sprite* shot, int32_t type, float dt);

  EnginePtr<SpriteList> sprites_;
};

EnginePtr<ExShotManager> CreateExShotManager();
