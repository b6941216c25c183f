// Stage dorvia's boss: the shared boss shell. Phase 0 hovers behind its
// magic circle and fires drumbolt shells; phase 1 runs the skyrail tracks
// across the screen, rises under the player and fires its charged beam;
// phase 2 is a 13-s cycle of arrow rings, big blue rings, a dive and a jump back.
#pragma once

#include <cstdint>

#include "stages/dorvia/dorvia_boss_shots.h"
#include "stages/kit/boss/boss_shell.h"
#include "stages/kit/bullets/kit_shot.h"

// The arrows' turning base angle; it carries over into later fights.
extern float g_dorviaArrowAngle;

class DorviaBoss final : public BossShell {
 public:
  DorviaBoss();

  // The entry of the next run (0..7) and the track pieces of this one.
  int32_t EntrySide() const { return entrySide_; }
  int32_t PiecesLaid() const { return piecesLaid_; }

 private:
  void Decorate(Sprite* boss) override;
  void PhaseFrame(int32_t phase, Sprite* boss, float dt) override;
  void PhaseChanged(int32_t step) override;
  // The plates and the circle stay to the end of the scene.
  void DisposeDecorations() override {}

  void PhaseZero(Sprite* boss, float dt);
  void PhaseOne(Sprite* boss, float dt);
  void PhaseTwo(Sprite* boss, float dt);
  void Runs(Sprite* boss, float dt);
  void StartRun(Sprite* boss);
  void LayPiece(Sprite* boss);

  static const BossAttack<DorviaBoss> kAttacks[6];

  EnginePtr<DorviaDrumbolt> drumbolts_;
  EnginePtr<KitShot> trackPieces_;
  EnginePtr<DorviaChargedBeam> chargedBeam_;
  EnginePtr<KitShot> arrows_;
  EnginePtr<KitShot> smallShots_;
  EnginePtr<KitShot> bigBlueShots_;
  EnginePtr<Sprite> circle_;
  EnginePtr<Sprite> plates_[3];
  int32_t runTimer_ = 0;
  int32_t cycleStart_ = 0;
  int32_t wanderStart_ = 0;
  float heading_ = 0;
  float runX_ = 0, runY_ = 0;
  int32_t runStarted_ = 0;
  int32_t piecesLaid_ = 0;
  int32_t entrySide_ = 0;
};

EnginePtr<DorviaBoss> CreateDorviaBoss();
