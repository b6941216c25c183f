// Ormo's spider: crawls in from above or below to a stop line in the middle
// band, fires a ring of bars and a ring of bullets, and crawls back out.
#pragma once

#include "stages/kit/bullets/kit_shot.h"
#include "stages/kit/enemies/enemy_controller.h"

class OrmoSpider final : public EnemyController<KitShot, KitShot> {
 public:
  OrmoSpider();
  // fromBelow 0: at (x, y); otherwise at (x, 600 − y), crawling up.
  void Spawn(float x, float y, int fromBelow);

 protected:
  bool Update(Sprite* spider, float dt) override;
};

EnginePtr<OrmoSpider> CreateOrmoSpider();
