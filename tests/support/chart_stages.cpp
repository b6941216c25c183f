/*
 * Holds the story chart's stage table, the free-battle slot order and the opening rules as plain
 * data, and derives from them what the scenario tests need. MakeChartStages builds each stage's
 * chart keys by extending a parent stage's list with Keys, and ChartStages builds that table once
 * and hands out the same vector after that. ApplyClear walks kOpenings to move a state map from
 * FreshStageStates forward after a clear, while StagesOpenedBy and JoinPartnersOf read the same
 * table for its targets and join conditions. Lookups of a stage outside the tables throw
 * std::out_of_range.
 */
#include "support/chart_stages.h"

#include <algorithm>
#include <iterator>
#include <stdexcept>

#include "game/codes.h"
#include "menus/save_file.h"

namespace support {

namespace {

// A clear of `by` opens `target` (from closed), when `with` is cleared too.
struct Opening {
  int32_t by, target, with;
};

// Marks an opening that needs no second clear: ApplyClear skips its join check and JoinPartnersOf
// leaves it out.
constexpr int32_t kAlone = 0;

// A joined target appears twice, once from each side, so it opens on whichever of the pair is
// cleared last: clearing lomira while piskel is only open leaves dorvia closed, and the later
// piskel clear finds lomira cleared and opens it.
const Opening kOpenings[] = {
    {kStageSoveta, kStageUlmika, kAlone},    {kStageUlmika, kStageBrevalt, kAlone},
    {kStageUlmika, kStageOrmo, kAlone},      {kStageBrevalt, kStageQuilla, kAlone},
    {kStageOrmo, kStageLomira, kAlone},      {kStageOrmo, kStagePiskel, kAlone},
    {kStageLomira, kStageDorvia, kStagePiskel}, {kStagePiskel, kStageDorvia, kStageLomira},
    {kStageDorvia, kStageVessa, kAlone},     {kStageDorvia, kStageHessla, kAlone},
    {kStageDorvia, kStageDrovain, kAlone},   {kStageVessa, kStagePirela, kStageHessla},
    {kStageVessa, kStageVexa, kStageHessla}, {kStageHessla, kStagePirela, kStageVessa},
    {kStageHessla, kStageVexa, kStageVessa}, {kStageDrovain, kStageKirrow, kAlone},
    {kStagePirela, kStageZeltana, kStageVexa}, {kStageVexa, kStageZeltana, kStagePirela},
    {kStageZeltana, kStageTolvani, kAlone},  {kStageZeltana, kStageLirune, kAlone},
    {kStageTolvani, kStageSarvel, kAlone},   {kStageSarvel, kStageKorrin, kStageLirune},
    {kStageLirune, kStageKorrin, kStageSarvel},
};

// Takes the parent's keys by value, so the parent's list is left as it was; hessla's six keys are
// dorvia's five plus "down".
std::vector<const char*> Keys(std::vector<const char*> keys, const char* last) {
  keys.push_back(last);
  return keys;
}

std::vector<ChartStage> MakeChartStages() {
  const std::vector<const char*> ormo = {"down", "right"};
  const std::vector<const char*> dorvia = {"down", "right", "down", "left", "down"};
  const std::vector<const char*> hessla = Keys(dorvia, "down");
  const std::vector<const char*> vessa = Keys(hessla, "left");
  const std::vector<const char*> drovain = Keys(hessla, "right");
  const std::vector<const char*> pirela = Keys(vessa, "down");
  const std::vector<const char*> zeltana = Keys(pirela, "down");
  const std::vector<const char*> tolvani = Keys(zeltana, "down");
  const std::vector<const char*> sarvel = Keys(tolvani, "right");
  // Each row gives name, code, chart keys, boss picture, boss arrival and time limit in ms; only
  // zeltana sets a picture not to shoot at, the rest keep the empty default.
  return {
      {"soveta", kStageSoveta, {}, "enemy_boss_soveta", 106000, 600000},
      {"ulmika", kStageUlmika, {"down"}, "enemy_boss_ulmika", 99000, 600000},
      {"brevalt", kStageBrevalt, {"down", "left"}, "enemy_boss_brevalt", 103000, 600000},
      {"quilla", kStageQuilla, {"down", "left", "down"}, "enemy_boss_quilla", 103000, 600000},
      {"ormo", kStageOrmo, ormo, "enemy_boss_ormo", 107000, 600000},
      {"lomira", kStageLomira, Keys(ormo, "down"), "enemy_boss_lomira", 96000, 600000},
      {"piskel", kStagePiskel, {"down", "right", "down", "left"}, "enemy_boss_piskel", 102000, 420000},
      {"dorvia", kStageDorvia, dorvia, "enemy_boss_dorvia", 115000, 360000},
      {"hessla", kStageHessla, hessla, "enemy_boss_hessla", 101000, 420000},
      {"vessa", kStageVessa, vessa, "enemy_boss_vessa", 120000, 600000},
      {"drovain", kStageDrovain, drovain, "enemy_boss_drovain", 135000, 600000},
      {"kirrow", kStageKirrow, Keys(drovain, "down"), "enemy_boss_kirrow", 127000, 600000},
      {"pirela", kStagePirela, pirela, "enemy_boss_pirela", 106000, 600000},
      {"vexa", kStageVexa, Keys(hessla, "down"), "enemy_boss_vexa", 110000, 600000},
      {"zeltana", kStageZeltana, zeltana, "enemy_boss_zeltana", 140000, 600000, "enemy_boss_dreffin"},
      {"tolvani", kStageTolvani, tolvani, "enemy_boss_tolvani", 100000, 600000},
      {"sarvel", kStageSarvel, sarvel, "enemy_boss_sarvel", 120000, 360000},
      {"lirune", kStageLirune, Keys(sarvel, "right"), "enemy_boss_lirune", 115000, 360000},
      {"korrin", kStageKorrin, Keys(sarvel, "down"), "enemy_boss_korrin", 123000, 600000},
  };
}

// The free-battle select's slots, four to a row.
constexpr int32_t kFreeBattleSlots[] = {
    kStageSoveta,  kStageUlmika, kStageBrevalt, kStageOrmo,    kStageLomira, kStageQuilla, kStagePiskel,
    kStageDorvia,  kStageHessla, kStageVessa,   kStageDrovain, kStagePirela, kStageVexa,   kStageZeltana,
    kStageKirrow,  kStageTolvani, kStageSarvel, kStageLirune,  kStageKorrin,
};
// The slot order differs from the chart's: quilla sits after lomira here.
constexpr int kSlotsPerRow = 4;

}  // namespace

// The slot's index splits into rows of downs, then columns of rights: zeltana at index 13 gives 13
// / 4 = 3 downs and 13 % 4 = 1 right.
std::vector<const char*> FreeBattleKeys(int32_t stage) {
  const auto* slot = std::find(std::begin(kFreeBattleSlots), std::end(kFreeBattleSlots), stage);
  if (slot == std::end(kFreeBattleSlots)) throw std::out_of_range("no such stage");
  const auto index = slot - std::begin(kFreeBattleSlots);
  std::vector<const char*> keys(index / kSlotsPerRow, "down");
  keys.insert(keys.end(), index % kSlotsPerRow, "right");
  return keys;
}

// Built on the first call and kept, so references from FindChartStage stay valid for the whole
// run.
const std::vector<ChartStage>& ChartStages() {
  static const std::vector<ChartStage> stages = MakeChartStages();
  return stages;
}

const ChartStage& FindChartStage(int32_t stage) {
  for (const ChartStage& s : ChartStages()) {
    if (s.stage == stage) return s;
  }
  throw std::out_of_range("no such stage");
}

// The map's keys are exactly the chart's codes, so ApplyClear's at() calls throw for any other
// code.
StageStates FreshStageStates() {
  StageStates states;
  for (const ChartStage& s : ChartStages()) states[s.stage] = kStageStateClosed;
  states[kStageSoveta] = kStageStateOpen;
  return states;
}

// Any state at or below open counts as uncleared and takes this difficulty's cleared state; a
// cleared state of the other difficulty becomes cleared-both, and a repeat on the same difficulty
// leaves it. Targets only ever move from closed to open, so an opened or cleared target is never
// lowered.
void ApplyClear(StageStates& states, int32_t stage, bool easy) {
  int32_t& state = states.at(stage);
  const int32_t now = easy ? kStageStateClearedEasy : kStageStateClearedStandard;
  const int32_t other = easy ? kStageStateClearedStandard : kStageStateClearedEasy;
  if (state <= kStageStateOpen) {
    state = now;
  } else if (state == other) {
    state = kStageStateClearedBoth;
  }
  for (const Opening& o : kOpenings) {
    if (o.by != stage) continue;
    // A join partner must itself be cleared on some difficulty, not merely open.
    if (o.with != kAlone && states.at(o.with) <= kStageStateOpen) continue;
    if (states.at(o.target) == kStageStateClosed) states[o.target] = kStageStateOpen;
  }
}

// Lists targets in table order, including joined ones whose partner is not yet cleared: zeltana
// gives tolvani, then lirune.
std::vector<int32_t> StagesOpenedBy(int32_t stage) {
  std::vector<int32_t> targets;
  for (const Opening& o : kOpenings) {
    if (o.by == stage) targets.push_back(o.target);
  }
  return targets;
}

// Each partner appears once in order of first mention: vessa's two joined openings both name
// hessla, which is listed once.
std::vector<int32_t> JoinPartnersOf(int32_t stage) {
  std::vector<int32_t> partners;
  for (const Opening& o : kOpenings) {
    if (o.by != stage || o.with == kAlone) continue;
    if (std::find(partners.begin(), partners.end(), o.with) == partners.end()) partners.push_back(o.with);
  }
  return partners;
}

}  // namespace support
