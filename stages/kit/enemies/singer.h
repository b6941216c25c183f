// Singers: they run in from one side, then drift down across the screen at
// 45 degrees singing full rings of notes (20, or 12 on easy), until they pass
// the far side or sink below the bottom edge (a kind bound by the far side
// alone sings on below it). Each stage's kind is a row.
#pragma once

#include "stages/kit/bullets/kit_shot.h"

struct SingerKind {
  EnemyKind enemy;
  ShotRow notes;
  int runInMs;          // the straight run in from the side
  int ringInterval;     // ms between rings, + ringEasyExtra × g_difficulty
  int ringEasyExtra;
};

class Singer : public EnemyController<KitShot> {
 public:
  explicit Singer(const SingerKind& kind);

  // One singer: side 0 at (x, y) heading right, side 1 at (800 − x, y)
  // heading left, 2 either at random.
  void Spawn(float x, float y, int side);

 protected:
  bool Update(Sprite* singer, float dt) override;

 private:
  const SingerKind& kind_;
};

EnginePtr<Singer> CreateSinger(const SingerKind& kind);
