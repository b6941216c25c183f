// The nineteen stages as a player reaches them on the story chart, and the
// opening tree that a clear follows: written out here from the game's rules,
// so that the scenario tests check the game against them.
#pragma once

#include <cstdint>
#include <map>
#include <vector>

namespace support {

struct ChartStage {
  const char* name;
  int32_t stage;
  // The chart's cursor starts on soveta: the keys that reach this stage.
  std::vector<const char*> chartKeys;
  const char* bossImage;
  int bossMs, limitMs;  // when the boss comes, and the stage's time limit
  // A picture not to shoot at: zeltana's dreffin, whose fall leaves the
  // boss unbeatable.
  const char* spare = "";
};

// Every stage, each after the stages whose clears open it.
const std::vector<ChartStage>& ChartStages();
const ChartStage& FindChartStage(int32_t stage);

// The keys from soveta's slot of the free-battle select to the stage's.
std::vector<const char*> FreeBattleKeys(int32_t stage);

// Stage states by stage: the fresh save's, where only soveta is open.
using StageStates = std::map<int32_t, int32_t>;
StageStates FreshStageStates();
// The states after a clear of `stage` on a difficulty, by the opening rules.
void ApplyClear(StageStates& states, int32_t stage, bool easy);
// The stages that a clear of `stage` opens, and the stages that must be
// cleared besides for it to open them.
std::vector<int32_t> StagesOpenedBy(int32_t stage);
std::vector<int32_t> JoinPartnersOf(int32_t stage);

}  // namespace support
