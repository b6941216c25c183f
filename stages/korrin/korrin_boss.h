// Stage korrin's boss on the shared boss shell.
#pragma once

#include <cstdint>

#include "stages/boss_shell.h"

extern uint8_t g_korrinBossDead;

class KorrinBoss final : public BossShell {
 public:
  KorrinBoss();

 private:
  void Decorate(Sprite* boss) override;
  void PhaseFrame(int32_t phase, Sprite* boss, float dt) override;
  void DisposeDecorations() override;
};

EnginePtr<KorrinBoss> CreateKorrinBoss();
