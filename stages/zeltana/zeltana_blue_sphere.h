// Stage zeltana's blue sphere: untouchable, it drops in at the top, circles
// the middle of the screen ever faster at 700 px/s and leaves short bursts of
// arrows hanging along its way; seven seconds after it came every hanging
// arrow turns to the screen's middle and flies. Then it slows, fades and goes.
#pragma once

#include "stages/kit/enemies/enemy_controller.h"

// The arrows: they stand until the release, turn once toward (400, 300) and
// fly at 220 px/s. On standard a contact leaves them flying.
class ZeltanaSphereArrowShot final : public EnemyShotController {
 public:
  ZeltanaSphereArrowShot();
  void Spawn(float x, float y, float angle);

 protected:
  bool Update(Sprite* arrow, float dt) override;
  BulletHitForm HitForm() const override;
};

class ZeltanaBlueSphere final : public EnemyController<ZeltanaSphereArrowShot> {
 public:
  ZeltanaBlueSphere();
  // One sphere at (x, y); every arrow on screen stands again until it is 7 s old.
  void Spawn(float x, float y);

 protected:
  bool Update(Sprite* sphere, float dt) override;
};

EnginePtr<ZeltanaSphereArrowShot> CreateZeltanaSphereArrowShot();
EnginePtr<ZeltanaBlueSphere> CreateZeltanaBlueSphere();
