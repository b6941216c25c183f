// The normal shots of a player: made by Fire, moved every frame, removed off
// screen. The player owns one for its volleys and the shield another for its
// counter shots; both take the character's look.
#pragma once

#include <cstdint>

#include "engine/game_object.h"
#include "game/shot_look.h"

// Kinds of shot Fire makes.
constexpr int kShotNormal = 0;
constexpr int kShotCounter = 1;

class ShotManager final : public GameObject<FrameListener> {
 public:
  explicit ShotManager(const ShotLook& look);
  ~ShotManager() override;

  // One shot at (x, y) along angle; the damage asked for is turned into the
  // shot's damage by its kind, its upgrades and the shot modes.
  void Fire(float x, float y, float angle, int damage, int kind);

  HRESULT OnFrame(FrameEvent* event, int* result) override;

 private:
  ShotLook look_;
  EnginePtr<SpriteList> sprites_;
};

EnginePtr<ShotManager> CreateShotManager(const ShotLook& look);
