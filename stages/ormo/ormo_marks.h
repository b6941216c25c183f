// What the ormo boss sets down on the field: the hell mark that clings to
// the player once touched, the shootable candle whose death drops a bullet
// on the player, and the flower that blooms and scatters 120 bullets once.
#pragma once

#include "stages/kit/bullets/kit_shot.h"
#include "stages/kit/enemies/enemy_controller.h"
#include "stages/kit/enemies/fading_shooter.h"

// Where the mark walked last in the latest frame; the boss aims its bolt there.
extern float g_hellMarkX;
extern float g_hellMarkY;

class OrmoHellMark final : public EnemyShotController {
 public:
  OrmoHellMark();
  void Spawn(float x, float y, float angle);
  HRESULT OnHit(Sprite* own, Sprite* other) override;

 protected:
  bool Update(Sprite* mark, float dt) override;
};

// Shootable once it has faded in; it fires nothing while it stands.
class OrmoCandle final : public FadingShooter<KitShot> {
 public:
  OrmoCandle();
  HRESULT OnHit(Sprite* own, Sprite* other) override;

 protected:
  void Equip(Sprite* candle) override;
};

class OrmoFlower final : public EnemyShotController {
 public:
  OrmoFlower();
  void Spawn(float x, float y, float angle);

 protected:
  bool Update(Sprite* flower, float dt) override;

 private:
  void Scatter(Sprite* flower);

  EnginePtr<RandomGenerator> random_;
  EnginePtr<KitShot> shots_;
};

EnginePtr<OrmoHellMark> CreateOrmoHellMark();
EnginePtr<OrmoCandle> CreateOrmoCandle();
EnginePtr<OrmoFlower> CreateOrmoFlower();
