// The normal shots of a player: made by Fire, moved every frame, removed off
// screen. The player owns one for its volleys and the shield another for its
// counter shots; both take the character's look.
#pragma once

#include <cstdint>

#include "engine/game_object.h"

// How one character's shots look and which global shot modes they follow.
struct ShotLook {
  const char* key;  // picture of a normal shot
  int layer;
  int size;         // collision size of a normal shot in percent; 0 leaves the engine's
  int counterSize;  // the same for a counter shot of the shield
  bool moneyShots;  // g_moneyShotMode turns every new shot into a money shot
  bool lineBeams;   // g_lineBeamMode turns new shots into line beams and steers all
};

// The heroines' shots: both modes.
inline constexpr ShotLook kHeroineShots = {"p_pirela_shot", 42, 50, 75, true, true};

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
