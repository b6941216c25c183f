// Dorvia's boss bullets of its own: the drumbolt shell, which sheds pairs of
// slow bullets backward as it flies, and the charged beam, which follows the
// player while it charges, fires for three seconds and collapses into
// bursts. The other bullets are kit rows (dorvia_kinds).
#pragma once

#include <cstdint>

#include "stages/kit/bullets/kit_shot.h"
#include "stages/kit/enemies/enemy_controller.h"

// The boss's run counter: 0..2 edge runs, 3 the rising run, 4 the beam, 5 leaving.
extern int32_t g_dorviaStepCount;

class DorviaDrumbolt final : public EnemyShotController {
 public:
  // The shed bullets' controller comes first, so they move from their next frame.
  explicit DorviaDrumbolt(EnginePtr<KitShot> shed);
  // One shell from (x, y) at the player.
  void Spawn(float x, float y);

 protected:
  bool Update(Sprite* shell, float dt) override;

 private:
  EnginePtr<KitShot> shed_;
};

class DorviaChargedBeam final : public EnemyShotController {
 public:
  DorviaChargedBeam();
  // One whole attack from (x, y): one at a time.
  void Spawn(float x, float y, float angle);

  HRESULT OnFrame(FrameEvent* event, int* result) override;

 protected:
  bool Update(Sprite* charge, float ms) override;

 private:
  // The attack is over however it ended: its companions go, and the boss
  // may leave.
  void End();

  EnginePtr<Sprite> circle_;
  EnginePtr<Sprite> beam_;
  EnginePtr<Sprite> plate_;
};

EnginePtr<DorviaDrumbolt> CreateDorviaDrumbolt();
EnginePtr<DorviaChargedBeam> CreateDorviaChargedBeam();
