// Stage quilla's boss: the shared boss shell with weaving arrows and a double
// ring in its first phase, long bullets and walls of bullets with a gap in
// its second, and in its last mosaic bullets, summoned slimes and slime
// bullets that stick at the edge of the field and become hands.
#pragma once

#include <cstdint>

#include "stages/kit/boss/boss_shell.h"
#include "stages/kit/bullets/kit_shot.h"
#include "stages/quilla/quilla_boss_shots.h"
#include "stages/quilla/quilla_slime.h"

class QuillaBoss final : public BossShell {
 public:
  QuillaBoss();

 private:
  void Decorate(Sprite* boss) override;
  void PhaseFrame(int32_t phase, Sprite* boss, float dt) override;
  void PhaseChanged(int32_t step) override;
  void DisposeDecorations() override;

  // The random jitter at the end of each wander cycle of `cycleMs`.
  void Wander(Sprite* boss, float dt, int32_t cycleMs);
  // A wall of wall bullets across the field from a random edge, leaving a
  // gap of `gap` slots: `rows` sweep down or up, otherwise across.
  void Wall(bool rows, int gap);

  static const BossAttack<QuillaBoss> kAttacks[7];
  // The slime summons run on the clock of the arrow fans.
  static constexpr size_t kArrowRow = 0;
  static constexpr size_t kSummonRow = 5;

  EnginePtr<KitShot> mosaics_;
  EnginePtr<KitShot> arrows_;
  EnginePtr<KitShot> rings_;
  EnginePtr<KitShot> walls_;
  EnginePtr<QuillaSlimeShot> slimeShots_;
  EnginePtr<KitShot> longShots_;
  EnginePtr<QuillaSlime> slimes_;
  EnginePtr<Sprite> banner_;
  int32_t wanderStamp_ = 0;
};

EnginePtr<QuillaBoss> CreateQuillaBoss();
