// What every stage built on the kit promises, one row per stage: the flow's
// set-up, its log lines and HUD scales, the mid-boss arrivals, the boss on
// the first frame past its time with its time limit, and the clear's save
// from the stage's worked example. A stage's own tests cover the rest.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "app/loading.h"
#include "stages/lomira/lomira_stage_flow.h"
#include "stages/soveta/soveta_stage_flow.h"
#include "stages/stage_fixture.h"
#include "stages/vessa/vessa_stage_flow.h"

namespace stage_test {
namespace {

struct StageRow {
  const char* name;
  EnginePtr<StageFlow> (*create)();
  uint8_t* bossDead;
  const char* midBossLog;
  std::vector<int> midBossTimes;  // stage times of the mid-boss arrivals before the boss
  int bossTime;
  int timeLimit;
  BossEntry boss;
  float scoreNumberScale;
  float redFilterScale;
  // The worked example of its clear.
  ClearSaveCase clear;
  int32_t partner;
  int plateFrame;
  std::vector<int32_t> chartStages;
  // The play: the pictures of its waves, and one attack of each boss phase
  // (hit points in percent, a picture only that attack shows).
  std::vector<const char*> waveKinds;
  std::vector<std::pair<int32_t, const char*>> phaseAttacks;
};

void PrintTo(const StageRow& row, std::ostream* os) { *os << row.name; }

template <class Flow, EnginePtr<Flow> (*Create)()>
EnginePtr<StageFlow> Make() {
  return EnginePtr<StageFlow>(Create().Get(), true);
}

const StageRow kStages[] = {
    {"soveta", &Make<SovetaStageFlow, CreateSovetaStageFlow>, &g_sovetaBossDead,
     "soveta stage01 vizu initialized and started", {20016, 40032, 60048, 80064}, 106000, 600000,
     {"enemy_boss_soveta", 300000, "boss_soveta_ui", 665}, 80, 2500,
     // + 30 at 1600, bonus 100, (2 + 34) × 100 × 100 / 10000 = 36.
     {"worked example: composer with partner 1 on standard", kCharComposer, 1, kDifficultyStandard, 250, 34567,
      {0, 1, 0, 2, 0}, 1, 0, {{1600, 100}, {444, 1000}, {320, 5}, {328, 1}, {804, 1}},
      100, 130, "100", "36", true,
      {{1600, 130}, {444, 1036}, {320, 6}, {328, 3}, {1804, 1}, {804, 3}, {852, 1}}},
     kPartnerSoveta, 1, {kStageSoveta, kStageUlmika},
     {"enemy_neko_singer", "enemy_neko_space", "ball_ammo", "enemy_neko_swim", "enemy_neko_maid", "enemy_neko_smoker",
      "enemy_vizu", "note_ammo", "heart_ammo", "ammo", "arrow_ammo"},
     {{100, "arrow_ammo"}, {60, "secret_detail"}, {20, "pink_flash_ammo"}}},
    {"vessa", &Make<VessaStageFlow, CreateVessaStageFlow>, &g_vessaBossDead,
     "zeltana stage01 vizu initialized and started", {20016, 40032, 60048}, 120000, 600000,
     {"enemy_boss_vessa", 500000, "boss_vessa_ui", 677}, 100, 100,
     // Bonus 140, P = (2 + 12) × 100 × 140 / 10000 = 19.
     {"worked example: composer standard with partner 1", kCharComposer, 1, kDifficultyStandard, 250, 12345,
      {0, 2, 0, 1, 5}, 1, 7, {{1600, 100}, {444, 1000}, {320, 1}, {324, 2}, {328, 3}, {332, 4}, {820, 1}, {828, 3}},
      100, 150, "140", "19", true,
      {{1600, 150}, {444, 1019}, {320, 3}, {324, 2}, {328, 4}, {332, 9}, {1820, 1}, {820, 3}, {808, 1}, {836, 1}}},
     kPartnerVessa, 5, {kStageVessa, kStagePirela, kStageVexa},
     {"enemy_neko_surfing", "enemy_airplane", "enemy_ball", "enemy_neko_smoker", "enemy_vizu", "ammo", "ammo3",
      "arc_ammo"},
     {{100, "stormedge"}, {60, "ombrespike_main"}, {20, "yellow_flash_ammo"}}},
    {"lomira", &Make<LomiraStageFlow, CreateLomiraStageFlow>, &g_lomiraBossDead,
     "lomira stage01 vizu initialized and started", {20016, 40032, 60048}, 96000, 600000,
     {"enemy_boss_lomira", 400000, "boss_lomira_ui", 672}, 80, 2500,
     // Bonus 100 × 120 / 100 = 120, P = (123 + 2) × 100 × 120 / 10000 = 150; + 40 points.
     // Piskel cleared: dorvia opens.
     {"worked example: composer with partner 1 on standard", kCharComposer, 1, kDifficultyStandard, 250, 123456,
      {0, 1, 0, 2, 0}, 1, 0, {{1600, 100}, {444, 1000}, {320, 5}, {328, 1}, {832, 1}, {848, 2}},
      100, 140, "120", "150", false,
      {{1600, 140}, {444, 1150}, {320, 6}, {328, 3}, {832, 3}, {860, 1}}},
     kPartnerSoveta, 0, {kStageLomira, kStageDorvia, kStagePiskel},
     {"enemy_neko_space", "enemy_neko_side", "enemy_neko_smoker", "enemy_craft", "enemy_vizu", "ammo", "arrow_ammo",
      "d_ammo"},
     {{100, "ammo"}, {60, "kyabetsu"}, {20, "beam01"}}},
};

const StageRow* g_row = nullptr;
EnginePtr<StageFlow> CreateRowFlow() { return g_row->create(); }

class StageContractTest : public ClearTest<StageFlow, CreateRowFlow>, public ::testing::WithParamInterface<StageRow> {
 protected:
  void SetUp() override {
    ClearTest::SetUp();
    g_row = &GetParam();
    *GetParam().bossDead = 0;
  }
};

TEST_P(StageContractTest, TheFlowStartsWithItsLogLinesAndHudScales) {
  Build();
  EXPECT_TRUE(Logged("Zeltana stage02 started"));
  EXPECT_TRUE(Logged(GetParam().midBossLog));
  EXPECT_EQ(*GetParam().bossDead, 0);
  const std::vector<tt::SpriteView> sprites = tt::Sprites();
  const tt::SpriteView* score = Named(sprites, "score_number");
  ASSERT_NE(score, nullptr);
  EXPECT_EQ(score->scaleX, GetParam().scoreNumberScale);
  EXPECT_EQ(score->scaleY, GetParam().scoreNumberScale);
  EXPECT_EQ(Live("red_filter").at(0).scaleX, GetParam().redFilterScale);
  EXPECT_EQ(Live("red_filter").at(0).transparency, 100);
  const tt::SpriteView* bonus = Named(sprites, "stage_bonus");
  ASSERT_NE(bonus, nullptr);
  EXPECT_TRUE(bonus->visible);
  EXPECT_EQ(bonus->text, "");
}

TEST_P(StageContractTest, MidBossesComeOnTheirTimesAtRandomPlaces) {
  Build();
  ExpectMidBossesAt(*flow_.Get(), GetParam().bossTime + 500, GetParam().midBossTimes);
}

TEST_P(StageContractTest, TheBossComesOnTheFirstFramePastItsTimeAndTheLimitRunsFromThen) {
  Build();
  RunToStageTime(*flow_.Get(), GetParam().bossTime);
  EXPECT_FALSE(flow_->BossAppeared());
  Step();
  ASSERT_TRUE(flow_->BossAppeared());
  ExpectBossCameIn(GetParam().boss);
  EXPECT_EQ(flow_->TimeLimit(), flow_->StageTime() + GetParam().timeLimit);
  EXPECT_EQ(g_gameOver, 0);
}

TEST_P(StageContractTest, TheWorkedExampleSavesItsBytes) {
  const StageRow& row = GetParam();
  CheckClearSave(row.clear, row.partner, *row.bossDead, row.plateFrame, row.chartStages);
}

// From the first wave to the clear: every enemy kind of the timeline comes,
// the boss comes, goes through its three phases with their attacks and dies,
// and the clear runs to its end and saves, with no resource missing.
TEST_P(StageContractTest, ThePlayRunsFromItsWavesThroughTheBossToItsClear) {
  const StageRow& row = GetParam();
  support::WriteSave({});
  g_gameState = kStateInGame;
  g_playerCharacter = kCharConductor;
  Build();
  std::map<std::string, size_t> seen;
  while (flow_->StageTime() < row.bossTime + 16) {
    Step(25);
    for (const char* kind : row.waveKinds) seen[kind] = std::max(seen[kind], Count(kind));
  }
  for (const char* kind : row.waveKinds) EXPECT_GT(seen[kind], 0u) << kind;
  ASSERT_TRUE(flow_->BossAppeared());
  ASSERT_EQ(Count(row.boss.image), 1u);

  // Through the phases: each brings its own attacks after its pause.
  for (const auto& [percent, attack] : row.phaseAttacks) {
    Live(row.boss.image).at(0).sprite->SetUserValue(kPropHitPoints, row.boss.hitPoints / 100 * percent);
    Step(260);
    EXPECT_GT(Count(attack), 0u) << attack;
  }
  tt::SpriteView boss = Live(row.boss.image).at(0);
  boss.sprite->SetUserValue(kPropHitPoints, 0);
  EnginePtr<Sprite> shot = PlayerPiece(kCollidePlayerShot, boss.x, boss.y, 10);
  Step();
  EXPECT_EQ(*row.bossDead, 1);
  EXPECT_EQ(Count("jewel100"), 9u);
  for (int i = 0; i < 600 && flow_->GetClearState() < kClearSaved; ++i) Step();
  EXPECT_EQ(flow_->GetClearState(), kClearSaved);
  EXPECT_EQ(g_gameState, kStateTitle);
  EXPECT_EQ(g_gameOver, 0);
  EXPECT_EQ(support::SavedField(StageStateOffset(row.chartStages[0])),
            StageSaveState(row.chartStages[0]));
}

INSTANTIATE_TEST_SUITE_P(Stages, StageContractTest, ::testing::ValuesIn(kStages),
                         [](const auto& info) { return std::string(info.param.name); });

// Every stage's loading set names pictures of the database, those of the
// stages still to come included.
TEST_F(StageTest, NoStagePreloadNamesAMissingKey) {
  for (int32_t stage = kFirstStage; stage <= kLastStage; ++stage) {
    for (const PreloadEntry& entry : StagePreloads(stage)) {
      EnginePtr<Sprite> sprite = g_engine->CreateSprite(entry.image, entry.layer);
      EXPECT_TRUE(tt::MissingResources().empty()) << "stage " << stage << ": " << entry.image;
      sprite->Dispose();
      if (!tt::MissingResources().empty()) return;
    }
  }
}

}  // namespace
}  // namespace stage_test
