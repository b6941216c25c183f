// Stage zeltana's boss: the shared boss shell with her web of four wide beams
// (phase 0), fans of big reds, cross shots and a wander (phase 1), and a
// stream of bullets, blue spheres, the creature vorrek with its spell plate
// and the second boss dreffin (phase 2). Once dreffin is shot down the world
// is being remade: she stands idle and takes no hit points.
#pragma once

#include <cstdint>

#include "stages/kit/boss/boss_shell.h"
#include "stages/kit/bullets/kit_shot.h"
#include "stages/zeltana/zeltana_boss_shots.h"
#include "stages/zeltana/zeltana_dreffin.h"

class ZeltanaBoss final : public BossShell {
 public:
  ZeltanaBoss();

  // True while the world is being remade: no attack, no move, no damage.
  bool Remaking() const;

 private:
  void Decorate(Sprite* boss) override;
  void PhaseFrame(int32_t phase, Sprite* boss, float dt) override;
  void PhaseChanged(int32_t step) override;
  void DisposeDecorations() override;

  // Phase 2's companions: dreffin once, the plate, the creature and its filter.
  void Summon(Sprite* boss, float dt);
  // A pulse and a jitter once a cycle of the wander clock.
  void Wander(Sprite* boss, float dt, int32_t cycle, int32_t at, int32_t until);

  static const BossAttack<ZeltanaBoss> kAttacks[5];

  EnginePtr<KitShot> ammoShots_;
  EnginePtr<ZeltanaWideBeam> wideBeams_;
  EnginePtr<ZeltanaCrossShot> crossLeft_;
  EnginePtr<ZeltanaCrossShot> crossRight_;
  EnginePtr<ZeltanaSphereShot> spheres_;
  EnginePtr<KitShot> bigReds_;
  EnginePtr<ZeltanaDreffin> dreffin_;
  EnginePtr<Sprite> creature_;
  EnginePtr<Sprite> creatureFilter_;
  EnginePtr<Sprite> spellName_;
  int32_t wanderStart_ = 0;
  bool dreffinSummoned_ = false;
  bool brightening_ = false;
};

EnginePtr<ZeltanaBoss> CreateZeltanaBoss();
