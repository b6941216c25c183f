// Stage 47, "kirrow": two bosses at once, kirrow and tamberl, each with its
// own bar; the stage clears only when both are dead. Its flow is the shared
// stage script with kirrow's table and waves.
#pragma once

#include <cstdint>

#include "stages/kirrow/kirrow_boss.h"
#include "stages/kirrow/kirrow_enemies.h"
#include "stages/kit/flow/stage_flow.h"

class KirrowStageFlow final : public StageFlow {
 public:
  KirrowStageFlow();

 private:
  void SpawnWaves() override { RunTimeline<KirrowStageFlow>(*this, kTimeline); }
  // Both bosses come in the same frame, wherever the script would put one.
  void BringInBoss(float x, float y) override;

  void SpawnApples(int variant);
  void SpawnClownPair();

  static const TimelineRow<KirrowStageFlow> kTimeline[11];

  EnginePtr<KirrowBoss> kirrow_;
  EnginePtr<TamberlBoss> tamberl_;
  EnginePtr<KirrowCurseEnemy> curses_;
  EnginePtr<KirrowWallEnemy> walls_;
  EnginePtr<KirrowNekoEnemy> nekos_;
  EnginePtr<KirrowAppleEnemy> apples_;
  EnginePtr<KirrowClownEnemy> clowns_;
  int32_t clownColumn_ = 50;  // the next clown pair stands at this and 800 − this
};

// The main loop's factory for stage 47.
EnginePtr<KirrowStageFlow> CreateKirrowStageFlow();
