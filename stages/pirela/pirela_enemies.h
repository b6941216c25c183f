// Stage pirela's enemies that are more than a row: the gunship whose rings
// form one spiral shared by every gunship alive, the liners that come in at
// a side and fire fans of line beams toward the middle, the homing marker
// that sits on the player and leaves a star of reversing arrows, and the
// three-sun trains that run across, halt, fire a ring each and turn away.
#pragma once

#include "stages/kit/bullets/coin_rings.h"
#include "stages/kit/bullets/kit_shot.h"
#include "stages/kit/enemies/enemy_controller.h"
#include "stages/kit/enemies/side_entry.h"
#include "stages/kit/enemies/sun_train.h"

class PirelaGunship final : public EnemyController<KitShot> {
 public:
  PirelaGunship();
  // One gunship at (x, y); the spiral starts afresh for every gunship.
  void Spawn(float x, float y);

  static constexpr int kRings = 38;

 protected:
  bool Update(Sprite* ship, float dt) override;

 private:
  RingSpiral spiral_;
};

class PirelaLiner final : public SideEntry {
 public:
  PirelaLiner();

 protected:
  void Equip(Sprite* liner) override;
  void Fire(Sprite* liner, bool fromLeft) override;
};

class PirelaMarker final : public EnemyController<KitShot> {
 public:
  PirelaMarker();
  // One marker; from its first frame it sits on the player.
  void Spawn(float x, float y);

 protected:
  bool Update(Sprite* marker, float dt) override;

 private:
  // Five arrowheads of nine arrows about (x, y), pointing outward.
  void LayStar(float x, float y);
};

using PirelaTrain = SunTrainRun;

EnginePtr<PirelaGunship> CreatePirelaGunship();
EnginePtr<PirelaLiner> CreatePirelaLiner();
EnginePtr<PirelaMarker> CreatePirelaMarker();
EnginePtr<PirelaTrain> CreatePirelaTrain();
