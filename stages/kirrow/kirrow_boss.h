// Stage kirrow's two bosses, on screen at once and sharing nothing: kirrow
// comes in on the left with the panel and the first hit-point bar; tamberl on
// the right with a bar of its own below it. Both open with the twin spiral;
// kirrow then fires pellaflow volleys, tamberl slashes and rings, then swings
// two knives like scissors. The stage clears when both are dead.
#pragma once

#include <cstdint>

#include "stages/kirrow/kirrow_boss_shots.h"
#include "stages/kirrow/kirrow_twin_spiral.h"
#include "stages/kit/boss/boss_shell.h"

extern uint8_t g_kirrowBossDead;
extern uint8_t g_tamberlBossDead;

class KirrowBoss final : public BossShell {
 public:
  KirrowBoss();

 private:
  void Decorate(Sprite* boss) override;
  void PhaseFrame(int32_t phase, Sprite* boss, float dt) override;

  EnginePtr<KirrowPellaflowShot> pellaflows_;
  EnginePtr<KitShot> arrows_;
  EnginePtr<KitShot> fans_;
  EnginePtr<Sprite> plate_;
  TwinSpiral spiral_;
  int32_t lastVolley_ = 0;
};

class TamberlBoss final : public BossShell {
 public:
  TamberlBoss();

 private:
  void Decorate(Sprite* boss) override;
  void PhaseFrame(int32_t phase, Sprite* boss, float dt) override;

  void Scissors(float dt);

  EnginePtr<KitShot> arrows_;
  EnginePtr<KitShot> slashes_;
  EnginePtr<KitShot> fans_;
  EnginePtr<Sprite> plate_;
  EnginePtr<Sprite> knife1_, knife2_;
  TwinSpiral spiral_;  // its fan clock times the rings too
  int32_t lastSlash_ = 0;
  bool closing_ = true;  // knife 1 turning up, knife 2 down
};

EnginePtr<KirrowBoss> CreateKirrowBoss();
EnginePtr<TamberlBoss> CreateTamberlBoss();
