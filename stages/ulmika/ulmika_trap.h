// Ulmika's trap: it falls unseen and answers every shot that strikes it with
// a bullet from the point of impact that reverses the player's controls; the
// first shot also frees its coin and shows it.
#pragma once

#include "stages/kit/enemies/vertical_sinker.h"

class UlmikaTrap final : public VerticalSinker {
 public:
  UlmikaTrap();

  void Spawn(float x, float y);
  HRESULT OnHit(Sprite* own, Sprite* other) override;

 private:
  void ReleaseCoin(Sprite* trap);
};

EnginePtr<UlmikaTrap> CreateUlmikaTrap();
