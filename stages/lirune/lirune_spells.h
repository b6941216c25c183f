// Stage lirune's two long beam spells. Tessalune: a circle opens under the
// boss, a charge grows while the beam turns to follow the player, then the
// beam fires for two seconds where she was and closes in a row of bursts.
// Valmyre: two circles, a charge of pink sparks for three seconds, then a
// wide beam with the screen shaking and sparks all over it. Each attack's
// circles, plate and beam go with it, also when something else (the clear
// flash) takes its own sprite, and valmyre's shake ends with it.
#pragma once

#include "stages/kit/enemies/enemy_controller.h"

class LiruneTessaluneAttack final : public EnemyShotController {
 public:
  LiruneTessaluneAttack();
  HRESULT OnFrame(FrameEvent* event, int* result) override;
  // One attack from (x, y); the beam starts at `angle`.
  void Spawn(float x, float y, float angle);

 protected:
  bool Update(Sprite* charge, float dt) override;

 private:
  void DisposeParts();

  EnginePtr<Sprite> charge_;  // the latest attack's own sprite
  EnginePtr<Sprite> beam_, namePlate_, circle_, circleBlur_;
};

class LiruneValmyreAttack final : public EnemyShotController {
 public:
  LiruneValmyreAttack();
  HRESULT OnFrame(FrameEvent* event, int* result) override;
  // One attack whose beam hangs from (x, y) at `angle`.
  void Spawn(float x, float y, float angle);

 protected:
  bool Update(Sprite* beam, float dt) override;

 private:
  void Charge(Sprite* beam, int32_t now);
  void Burst(Sprite* beam, int32_t now);
  void End();

  EnginePtr<RandomGenerator> random_;
  EnginePtr<Sprite> beam_;  // the latest attack's beam
  EnginePtr<Sprite> mainCircle_, circleBlur_, namePlate_;
  int32_t lastGlow_ = 0;
};

EnginePtr<LiruneTessaluneAttack> CreateLiruneTessaluneAttack();
EnginePtr<LiruneValmyreAttack> CreateLiruneValmyreAttack();
