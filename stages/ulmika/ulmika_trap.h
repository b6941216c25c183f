// Ulmika's trap: it falls unseen and answers every shot that strikes it with
// a bullet from the point of impact that reverses the player's controls; the
// first shot also frees its coin and shows it.
#pragma once

#include "stages/enemy_controller.h"
#include "stages/kit_shot.h"

class UlmikaTrap final : public EnemyController<KitShot> {
 public:
  UlmikaTrap();

  void Spawn(float x, float y);
  HRESULT OnHit(Sprite* own, Sprite* other) override;

 protected:
  bool Update(Sprite* trap, float dt) override;

 private:
  void ReleaseCoin(Sprite* trap);
};

EnginePtr<UlmikaTrap> CreateUlmikaTrap();
