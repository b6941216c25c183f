// What every stage built on the kit promises, one row per stage: the flow's
// set-up, its log lines and HUD scales, the mid-boss arrivals, the boss on
// the first frame past its time with its time limit, and the clear's save
// from the stage's worked example. A stage's own tests cover the rest.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "app/loading.h"
#include "stages/brevalt/brevalt_boss.h"
#include "stages/brevalt/brevalt_stage_flow.h"
#include "stages/brevalt/brevalt_suit_diver.h"
#include "stages/dorvia/dorvia_big_ball.h"
#include "stages/dorvia/dorvia_stage_flow.h"
#include "stages/drovain/drovain_stage_flow.h"
#include "stages/hessla/hessla_boss_shots.h"
#include "stages/hessla/hessla_stage_flow.h"
#include "stages/kirrow/kirrow_stage_flow.h"
#include "stages/kit/boss/time_bomb.h"
#include "stages/korrin/korrin_stage_flow.h"
#include "stages/lirune/lirune_stage_flow.h"
#include "stages/lomira/lomira_stage_flow.h"
#include "stages/ormo/ormo_marks.h"
#include "stages/ormo/ormo_red_line_doll.h"
#include "stages/ormo/ormo_stage_flow.h"
#include "stages/pirela/pirela_boss_shots.h"
#include "stages/pirela/pirela_stage_flow.h"
#include "stages/piskel/piskel_boss_shots.h"
#include "stages/piskel/piskel_kinds.h"
#include "stages/piskel/piskel_stage_flow.h"
#include "stages/piskel/piskel_traps.h"
#include "stages/quilla/quilla_boss.h"
#include "stages/quilla/quilla_stage_flow.h"
#include "stages/sarvel/sarvel_stage_flow.h"
#include "stages/soveta/soveta_stage_flow.h"
#include "stages/stage_fixture.h"
#include "stages/tolvani/tolvani_stage_flow.h"
#include "stages/ulmika/ulmika_crosser.h"
#include "stages/ulmika/ulmika_sprayer.h"
#include "stages/ulmika/ulmika_stage_flow.h"
#include "stages/vessa/vessa_stage_flow.h"
#include "stages/vexa/vexa_boss_shots.h"
#include "stages/vexa/vexa_stage_flow.h"
#include "stages/zeltana/zeltana_boss.h"
#include "stages/zeltana/zeltana_stage_flow.h"

namespace stage_test {
namespace {

// One stage's row for the parameterized contract suite: each TEST_P of StageContractTest reads its
// fields through GetParam(), so adding a stage means adding a row to kStages.
struct StageRow {
  const char* name;
  // Points at a Make instantiation; the fixture reaches it through g_row and CreateRowFlow rather
  // than calling it directly.
  EnginePtr<StageFlow> (*create)();
  // The stage's global boss-dead flag: SetUp zeroes it before every test, the log test expects it
  // still 0 after Build, the play test expects 1 after the kill, and CheckClearSave gets its value
  // at call time.
  uint8_t* bossDead;
  // Compared by Logged after Build; several rows share one line with another stage, for example
  // vessa, hessla, lirune, pirela and zeltana all expect the zeltana vizu line.
  const char* midBossLog;
  std::vector<int> midBossTimes;  // stage times of the mid-boss arrivals before the boss
  // Stage time in ms that the boss comes just after: the boss test runs to bossTime − 15 and
  // expects the next 16 ms step to bring it, so soveta's 106000 sees the boss at 106016.
  int bossTime;
  // Length of the limit in ms, counted from the boss's frame: soveta's 106016 + 600000 gives the
  // 706016 its own timeline test also expects.
  int timeLimit;
  // Passed whole to ExpectBossCameIn; the play test also uses its image to find the boss and its
  // hitPoints to set each phase's percentage.
  BossEntry boss;
  // Compared with EXPECT_EQ, so the row must hold the exact float the flow sets, not a rounded
  // one.
  float scoreNumberScale;
  // Only scaleX of the red filter is checked against this.
  float redFilterScale;
  // The worked example of its clear.
  ClearSaveCase clear;
  // partner, plateFrame and chartStages go unchanged to CheckClearSave; chartStages[0] is each
  // row's own stage, and the play test reads that stage's save state after the clear.
  int32_t partner;
  int plateFrame;
  std::vector<int32_t> chartStages;
  // The play: the pictures of its waves, and one attack of each boss phase
  // (hit points in percent, a picture only that attack shows).
  std::vector<const char*> waveKinds;
  // Each pair is a hit-point percentage and an image that must be live 260 frames after the boss
  // is set to it; most rows have three pairs, ulmika has four with 100 twice, korrin has two.
  std::vector<std::pair<int32_t, const char*>> phaseAttacks;
  bool stageBonusShown = true;  // "stage_bonus" shown from the start
  // A second boss at the same time as the first, and its dead flag: the
  // clear waits for both.
  const BossEntry* secondBoss = nullptr;
  // Set only in the kirrow row, with kTamberl; when null, SetUp and the play test skip every
  // second-boss step.
  uint8_t* secondBossDead = nullptr;
};

// Only kirrow's row points here; the play test kills it by setting hit points to 0, so its 400000
// matters only to ExpectBossCameIn.
const BossEntry kTamberl{"enemy_boss_tamberl", 400000, nullptr, 0, 700, "boss2_hp_bar"};

// Found by gtest through argument lookup, so a failing row prints its stage name instead of a raw
// byte dump of the struct.
void PrintTo(const StageRow& row, std::ostream* os) { *os << row.name; }

// Turns a stage's own typed creator into the EnginePtr<StageFlow> shape the row's create field
// needs, so one function-pointer type fits every row.
template <class Flow, EnginePtr<Flow> (*Create)()>
EnginePtr<StageFlow> Make() {
  // The typed pointer from Create() is a temporary that ends with this statement, so the flow
  // lives on only through the pointer built here from Get() with the true argument.
  return EnginePtr<StageFlow>(Create().Get(), true);
}

// Rows in suite order; mid-boss times are multiples of 20016 (20016 × k), and each worked-example
// comment traces the bonus and point sums that the expected strings, such as soveta's "100" and
// "36", hold.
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
    {"ulmika", &Make<UlmikaStageFlow, CreateUlmikaStageFlow>, &g_ulmikaBossDefeated,
     "ulmika stage01 vizu initialized and started", {20016, 40032, 60048, 80064}, 99000, 600000,
     {"enemy_boss_ulmika", 300000, "boss_ulmika_ui", 664}, 80, 2500,
     // + 30 at 1608, bonus 100, (250 + 3) × 100 × 100 / 10000 = 253; no partner item, no plate.
     {"worked example: composer with partner 3 on standard", kCharComposer, 3, kDifficultyStandard, 320, 250000,
      {}, 1, 0, {{1608, 100}, {444, 1000}, {852, 1}},
      100, 130, "100", "253", false,
      {{1608, 130}, {444, 1253}, {852, 3}, {812, 1}, {856, 1}}},
     kPartnerSoveta, 0, {kStageUlmika, kStageBrevalt, kStageOrmo},
     {"enemy_bztsun_1", "enemy_bztsun_2", "enemy_bztsun_3", "enemy_bzt", "enemy_wana", "enemy_bzt2", "enemy_vizu",
      "ammo", "bzt_line_beam", "enemy_bztsun_ammo"},
     // The chocos' first volley comes 5 s after the entry: phase 0 is looked at twice.
     {{100, "choco"}, {100, "choco_ammo"}, {60, "drill"}, {20, "big_red_ammo"}}},
    {"hessla", &Make<HesslaStageFlow, CreateHesslaStageFlow>, &g_hesslaBossDead,
     "zeltana stage01 vizu initialized and started", {20016, 40032, 60048, 80064}, 101000, 420000,
     {"enemy_boss_hessla", 500000, "boss_hessla_ui", 664}, 80, 2500,
     // + 50 capped at 800 at 1608, bonus 140, (2 + 12) × 100 × 140 / 10000 = 19; vessa cleared
     // opens pirela and vexa. The stage has no partner item: a found one shows no plate.
     {"worked example: composer standard with partner 3", kCharComposer, 3, kDifficultyStandard, 250, 12345,
      {0, 2, 0, 1, 5}, 1, 7, {{1608, 780}, {444, 1000}, {320, 1}, {324, 2}, {328, 3}, {332, 4}, {820, 2}, {828, 1}},
      780, 800, "140", "19", false,
      {{1608, 800}, {444, 1019}, {320, 3}, {324, 2}, {328, 4}, {332, 9}, {828, 3}, {808, 1}, {836, 1}}},
     3, 0, {kStageHessla, kStagePirela, kStageVexa, kStageVessa},
     {"enemy_neko_ghost", "enemy_bzt2", "enemy_bzt", "enemy_neko_smoker", "enemy_bztsun_1", "enemy_bztsun_3",
      "enemy_vizu", "blue_line_beam", "bzt_line_beam", "ammo", "enemy_bztsun_ammo", "beam01"},
     {{100, "sexual_ammo"}, {60, "big_red_ammo"}, {20, "ammo"}},
     false},
    {"ormo", &Make<OrmoStageFlow, CreateOrmoStageFlow>, &g_ormoBossDead,
     // Its boss comes past 107000: the last frame before is at 106992.
     "ormo stage01 vizu initialized and started", {20016, 40032, 60048, 80064, 100080}, 106992, 600000,
     {"enemy_boss_ormo", 350000, "boss_ormo_ui", 685}, 80, 2500,
     // + 30 at 1608, bonus 110, (3 + 250) × 100 × 110 / 10000 = 278; no partner item.
     {"worked example: composer with partner 3 on standard", kCharComposer, 3, kDifficultyStandard, 320, 250000,
      {0, 1, 0, 2, 0}, 1, 0, {{1608, 100}, {444, 1000}, {320, 4}, {856, 1}},
      100, 130, "110", "278", false,
      {{1608, 130}, {444, 1278}, {320, 5}, {328, 2}, {856, 3}, {832, 1}, {848, 1}}},
     kPartnerSoveta, 0, {kStageOrmo, kStageLomira, kStagePiskel},
     {"enemy_wheel", "enemy_eye", "enemy_doll2", "enemy_spider", "enemy_vizu", "ammo", "ormo_ammo", "line_beam",
      "beam01"},
     {{100, "enemy_doll"}, {60, "hell_mark"}, {20, "ormo_flower"}}},
    {"piskel", &Make<PiskelStageFlow, CreatePiskelStageFlow>, &g_piskelBossDead,
     "piskel stage01 vizu initialized and started", {20016, 40032, 60048, 80064, 100080}, 102000, 420000,
     {"enemy_boss_piskel", 450000, "boss_piskel_ui", 668}, 80, 2500,
     // + 40 at 1608, bonus 130, (2 + 12) × 100 × 130 / 10000 = 18; lomira cleared opens dorvia.
     {"worked example: composer with partner 3 on standard", kCharComposer, 3, kDifficultyStandard, 250, 12345,
      {0, 1, 0, 2, 0}, 0, 0, {{1608, 100}, {444, 1000}, {320, 5}, {328, 1}, {848, 1}, {832, 2}},
      100, 140, "130", "18", false,
      {{1608, 140}, {444, 1018}, {320, 6}, {328, 3}, {848, 3}, {832, 2}, {860, 1}}},
     kPartnerSoveta, 0, {kStagePiskel, kStageLomira, kStageDorvia},
     {"enemy_neko_smoker", "enemy_neko_rooter", "arc_ammo", "enemy_trap_box", "hammer_ball", "enemy_trap_shooter",
      "beam01", "ammo", "enemy_trap_flag", "enemy_vizu"},
     {{100, "nigiri"}, {60, "step_clear_filter"}, {20, "bomb_clock"}}},
    {"dorvia", &Make<DorviaStageFlow, CreateDorviaStageFlow>, &g_dorviaBossDefeated,
     "dorvia stage01 vizu initialized and started", {20016, 40032, 60048, 80064, 100080}, 115000, 360000,
     {"enemy_boss_dorvia", 450000, "boss_dorvia_ui", 663}, 80, 2500,
     // Bonus 140, P = (12 + 2) × 100 × 140 / 10000 = 19; a clear opens 820, 828 and 844,
     // and 828, open already, keeps its state.
     {"worked example: composer standard with partner 1", kCharComposer, 1, kDifficultyStandard, 250, 12345,
      {0, 2, 0, 1, 5}, 1, 7, {{1600, 100}, {444, 1000}, {320, 1}, {324, 2}, {328, 3}, {332, 4}, {860, 1}, {828, 3}},
      100, 150, "140", "19", true,
      {{1600, 150}, {444, 1019}, {320, 3}, {324, 2}, {328, 4}, {332, 9}, {1828, 1}, {860, 3}, {820, 1}, {844, 1}}},
     kPartnerDorvia, 7, {kStageDorvia, kStageVessa, kStageHessla, kStageDrovain},
     {"enemy_ball", "enemy_airplane", "enemy_oval", "enemy_bottle", "enemy_big_ball", "enemy_vizu", "green_line_ammo",
      "d_ammo2", "pure_red_ammo", "beam01_yellow"},
     // Phase 2's first attack comes a second into its cycle: its sign is its plate.
     {{100, "drumbolt"}, {60, "skyrail"}, {20, "grimspire_spname"}}},
    {"brevalt", &Make<BrevaltStageFlow, CreateBrevaltStageFlow>, &g_brevaltBossDead,
     "brevalt stage01 vizu initialized and started", {20016, 40032, 60048, 80064}, 103000, 600000,
     {"enemy_boss_brevalt", 350000, "boss_brevalt_ui", 658}, 80, 2500,
     // + 30 at 1600, bonus 100, (2 + 12) × 100 × 100 / 10000 = 14; quilla opens.
     {"worked example: composer with partner 1 on standard", kCharComposer, 1, kDifficultyStandard, 250, 12345,
      {0, 1, 0, 2, 0}, 1, 0, {{1600, 100}, {444, 1000}, {320, 5}, {328, 1}, {812, 1}},
      100, 130, "100", "14", true,
      {{1600, 130}, {444, 1014}, {320, 6}, {328, 3}, {1812, 1}, {812, 3}, {872, 1}}},
     kPartnerBrevalt, 3, {kStageBrevalt, kStageQuilla},
     {"enemy_neko_suit", "enemy_neko_singer", "enemy_neko_maid", "enemy_neko_sailor", "enemy_vizu", "blue_line_beam",
      "note_ammo", "green_arrow_ammo", "ammo"},
     {{100, "beam01"}, {60, "coin"}, {20, "money"}}},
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
    {"drovain", &Make<DrovainStageFlow, CreateDrovainStageFlow>, &g_drovainBossDead,
     "drovain stage01 vizu initialized and started", {20016, 40032, 60048, 80064, 100080, 120096}, 135000, 600000,
     {"enemy_boss_drovain", 600000, "boss_drovain_ui", 660}, 100, 100,
     // + 60 at 1608, bonus 150, (3 + 250) × 100 × 150 / 10000 = 379; partner 10's item
     // at 1836; kirrow opens.
     {"worked example: composer with partner 3 on standard", kCharComposer, 3, kDifficultyStandard, 320, 250000,
      {0, 1, 0, 2, 0}, 1, 0, {{1608, 100}, {444, 1000}, {320, 4}, {844, 1}},
      100, 160, "150", "379", true,
      {{1608, 160}, {444, 1379}, {320, 5}, {328, 2}, {1836, 1}, {844, 3}, {840, 1}}},
     kPartnerDrovain, 9, {kStageDrovain, kStageKirrow},
     {"enemy_qz_clown", "enemy_bztsun_1", "enemy_bztsun_2", "enemy_bztsun_3", "enemy_qz_neko", "fizzal",
      "enemy_qz_apple", "enemy_vizu", "ammo3", "enemy_bztsun_ammo", "rect_ammo", "beam01_yellow"},
     // The fizzals' beams are long gone when the orbs fire theirs.
     {{100, "drovain_sword"}, {60, "beam01_yellow"}, {20, "feather_ammo"}}},
    {"quilla", &Make<QuillaStageFlow, CreateQuillaStageFlow>, &g_quillaBossDefeated,
     "quilla stage01 vizu initialized and started", {20016, 40032, 60048, 80064, 100080}, 103000, 600000,
     {"enemy_boss_quilla", 400000, "boss_quilla_ui", 670}, 80, 2500,
     // + 40 at 1608, bonus 120, (250 + 3) × 100 × 120 / 10000 = 303; a dead end: nothing opens,
     // and there is no partner item.
     {"worked example: composer with partner 3 on standard", kCharComposer, 3, kDifficultyStandard, 320, 250000,
      {}, 1, 0, {{1608, 100}, {444, 1000}, {872, 1}},
      100, 140, "120", "303", false,
      {{1608, 140}, {444, 1303}, {872, 3}}},
     kPartnerSoveta, 0, {kStageQuilla, kStageBrevalt},
     {"enemy_cooler", "enemy_craft", "enemy_slime2", "enemy_slime", "enemy_slime3", "enemy_bzt", "enemy_vizu", "ammo",
      "arrow_ammo", "ammo3", "mosaic_ammo"},
     {{100, "green_arrow_ammo"}, {60, "long_green_ammo"}, {20, "slime_ammo"}}},
    {"tolvani", &Make<TolvaniStageFlow, CreateTolvaniStageFlow>, &g_tolvaniBossDead,
     "tolvani stage01 vizu initialized and started", {20016, 40032, 60048, 80064}, 100000, 600000,
     {"enemy_boss_tolvani", 700000, "boss_tolvani_ui", 663}, 80, 2500,
     // + 70 at 1600, bonus 170, (20 + 2) × 100 × 170 / 10000 = 37; sarvel opens. No partner item.
     {"worked example: composer with partner 1 on standard", kCharComposer, 1, kDifficultyStandard, 250, 20000,
      {0, 1, 0, 2, 0}, 1, 0, {{1600, 100}, {444, 1000}, {320, 5}, {328, 1}, {864, 1}},
      100, 170, "170", "37", false,
      {{1600, 170}, {444, 1037}, {320, 6}, {328, 3}, {864, 3}, {868, 1}}},
     kPartnerSoveta, 0, {kStageTolvani, kStageSarvel},
     {"enemy_boss_tolvani", "star_ammo2", "star_ammo", "enemy_bzt_side", "beam01", "enemy_merik1", "enemy_merik2",
      "enemy_merik3", "ammo", "enemy_twist", "ammo3", "enemy_vizu"},
     // The middle phase's first attacks come as its pause ends: its sign is its flash.
     {{100, "long_gray_ammo"}, {60, "step_clear_filter"}, {20, "tolvani_beam"}}},
    {"vexa", &Make<VexaStageFlow, CreateVexaStageFlow>, &g_vexaBossDead,
     "vexa stage01 vizu initialized and started", {20016, 40032, 60048, 80064, 100080}, 110000, 600000,
     {"enemy_boss_vexa", 700000, "boss_vexa_ui", 677}, 80, 2500,
     // + 60 at 1608, bonus 160, (2 + 12) × 100 × 160 / 10000 = 22; pirela cleared opens zeltana.
     // The stage has no partner item: a found one shows no plate.
     {"worked example: composer with partner 3 on standard", kCharComposer, 3, kDifficultyStandard, 250, 12345,
      {0, 1, 0, 2, 0}, 1, 0, {{1608, 100}, {444, 1000}, {320, 5}, {328, 1}, {836, 1}, {808, 2}},
      100, 160, "160", "22", false,
      {{1608, 160}, {444, 1022}, {320, 6}, {328, 3}, {836, 3}, {800, 1}}},
     kPartnerSoveta, 0, {kStageVexa, kStagePirela, kStageZeltana},
     {"enemy_neko_maid", "enemy_bzt", "enemy_bztsun_1", "enemy_bztsun_2", "enemy_bztsun_3", "enemy_vizu", "ammo",
      "bzt_line_beam", "enemy_bztsun_ammo"},
     {{100, "green_arrow_ammo"}, {60, "green_flash_ammo"}, {20, "ammo"}},
     false},
    {"lirune", &Make<LiruneStageFlow, CreateLiruneStageFlow>, &g_liruneBossDead,
     "zeltana stage01 vizu initialized and started", {20016, 40032, 60048, 80064, 100080}, 115000, 360000,
     {"enemy_boss_lirune", 900000, "boss_lirune_ui", 663}, 80, 2500,
     // + 135 at 1616, bonus 180, (4 + 120) × 100 × 180 / 10000 = 223, halved to 111;
     // sarvel cleared opens korrin.
     {"worked example: conductor with partner 5 on easy", kCharConductor, 5, kDifficultyEasy, 480, 120000,
      {0, 1, 0, 2, 0}, 1, 100, {{1616, 100}, {444, 1000}, {320, 5}, {328, 1}, {816, 1}, {868, 2}},
      100, 235, "180", "111", true,
      {{1616, 235}, {444, 1111}, {320, 6}, {328, 3}, {1816, 1}, {816, 2}, {824, 1}}},
     kPartnerLirune, 4, {kStageLirune, kStageKorrin, kStageSarvel},
     {"enemy_neko_rooter", "enemy_airplane", "green_line_beam", "enemy_neko_side", "enemy_big_ball", "beam01",
      "enemy_oval", "arrow_ammo", "ammo", "enemy_vizu"},
     {{100, "corvesh"}, {60, "tessalune_main"}, {20, "enemy_valmyre"}}},
    {"kirrow", &Make<KirrowStageFlow, CreateKirrowStageFlow>, &g_kirrowBossDead,
     "kirrow stage01 vizu initialized and started", {20016, 40032, 60048, 80064, 100080, 120096}, 127000, 600000,
     {"enemy_boss_kirrow", 400000, "boss_kirrow_ui", 660, 100}, 80, 2500,
     // + 90 capped at 800 at 1608, bonus 190, (2 + 12) × 100 × 190 / 10000 = 26; it opens nothing.
     {"worked example: composer with partner 3 on standard", kCharComposer, 3, kDifficultyStandard, 250, 12345,
      {0, 1, 0, 2, 0}, 1, 0, {{1608, 750}, {444, 1000}, {320, 5}, {328, 1}, {840, 1}, {844, 3}},
      750, 800, "190", "26", true,
      {{1608, 800}, {444, 1026}, {320, 6}, {328, 3}, {1832, 1}, {840, 3}}},
     kPartnerKirrow, 8, {kStageKirrow},
     {"enemy_qz_curse", "arrow_ammo", "enemy_qz_neko", "rect_ammo", "enemy_bzt_wall", "ammo", "enemy_qz_apple",
      "enemy_qz_clown", "ammo3", "enemy_vizu"},
     {{100, "qz_arrow"}, {60, "pellaflow"}, {20, "pellaflow2"}},
     true, &kTamberl, &g_tamberlBossDead},
    {"pirela", &Make<PirelaStageFlow, CreatePirelaStageFlow>, &g_pirelaBossDefeated,
     "zeltana stage01 vizu initialized and started", {20016, 40032, 60048, 80064}, 106000, 600000,
     {"enemy_boss_pirela", 600000, "boss_pirela_ui", 677}, 80, 2500,
     // + 60 capped at 800 at 1608, bonus 160, (2 + 12) × 100 × 160 / 10000 = 22; vexa cleared
     // opens zeltana.
     {"worked example: composer with partner 3 on standard", kCharComposer, 3, kDifficultyStandard, 250, 12345,
      {0, 1, 0, 2, 0}, 1, 0, {{1608, 790}, {444, 1000}, {320, 5}, {328, 1}, {808, 1}, {836, 2}},
      790, 800, "160", "22", true,
      {{1608, 800}, {444, 1022}, {320, 6}, {328, 3}, {1808, 1}, {808, 3}, {800, 1}}},
     kPartnerPirela, 2, {kStagePirela, kStageZeltana, kStageVexa},
     {"enemy_bzt_big", "enemy_bzt2", "enemy_bztsun_1", "enemy_bztsun_3", "enemy_bzt", "enemy_homing", "enemy_vizu",
      "ammo", "bzt_line_beam", "enemy_bztsun_ammo", "beam01", "arrow_ammo"},
     {{100, "long_gray_ammo"}, {60, "book_ammo"}, {20, "enemy_pirela_shield"}},
     false},
    {"zeltana", &Make<ZeltanaStageFlow, CreateZeltanaStageFlow>, &g_zeltanaBossDead,
     "zeltana stage01 vizu initialized and started", {20016, 40032, 60048, 80064, 100080, 120096}, 140000, 600000,
     {"enemy_boss_zeltana", 700000, "boss_zeltana_ui", 663}, 80, 2500,
     // + 70 capped at 800 at 1608, bonus 170, (2 + 12) × 100 × 170 / 10000 = 23; tolvani and
     // lirune open on every clear, lirune already open keeps its state.
     {"worked example: composer with partner 3 on standard", kCharComposer, 3, kDifficultyStandard, 250, 12345,
      {0, 1, 0, 2, 0}, 1, 0, {{1608, 780}, {444, 1000}, {320, 5}, {328, 1}, {800, 1}, {816, 2}},
      780, 800, "170", "23", true,
      {{1608, 800}, {444, 1023}, {320, 6}, {328, 3}, {1800, 1}, {800, 3}, {864, 1}}},
     kPartnerZeltana, 0, {kStageZeltana, kStageTolvani, kStageLirune},
     {"enemy_neko_side", "enemy_craft", "enemy_neko_smoker", "enemy_neko_maid", "blue_sphere", "arrow_ammo",
      "arc_ammo", "d_ammo", "enemy_vizu", "ammo"},
     {{100, "beam01"}, {60, "big_red_ammo"}, {20, "enemy_boss_dreffin"}},
     false},
    {"sarvel", &Make<SarvelStageFlow, CreateSarvelStageFlow>, &g_sarvelBossDead,
     "sarvel stage01 vizu initialized and started", {20016, 40032, 60048, 80064, 100080}, 120000, 360000,
     {"enemy_boss_sarvel", 800000, "boss_sarvel_ui", 665}, 80, 2500,
     // + 90 capped at 800 at 1608, bonus 200, (250 + 3) × 100 × 200 / 10000 = 506; lirune cleared
     // opens korrin. No partner item.
     {"worked example: composer with partner 3 on standard", kCharComposer, 3, kDifficultyStandard, 320, 250000,
      {0, 1, 0, 2, 0}, 1, 750, {{1608, 750}, {444, 1000}, {320, 5}, {328, 1}, {868, 1}, {816, 2}},
      750, 800, "200", "506", false,
      {{1608, 800}, {444, 1506}, {320, 6}, {328, 3}, {868, 3}, {816, 2}, {824, 1}}},
     kPartnerSoveta, 0, {kStageSarvel, kStageKorrin, kStageLirune},
     {"enemy_merik1", "enemy_merik2", "enemy_merik3", "ammo3", "enemy_neko_side", "ammo", "enemy_neko_suit",
      "enemy_taigi", "taigi_ammo2", "enemy_twist", "d_ammo", "enemy_vizu"},
     {{100, "sarvel_runeplate2"}, {60, "red_flash_ammo"}, {20, "taigi_ammo2"}}},
    {"korrin", &Make<KorrinStageFlow, CreateKorrinStageFlow>, &g_korrinBossDead,
     "korrin stage01 vizu initialized and started", {20016, 40032, 60048, 80064, 100080}, 123000, 600000,
     {"enemy_boss_korrin", 900000, "boss_korrin_ui", 663}, 80, 2500,
     // + 100 capped at 800 at 1608, bonus 200, (2 + 12) × 100 × 200 / 10000 = 28; it opens nothing.
     {"worked example: composer with partner 3 on standard", kCharComposer, 3, kDifficultyStandard, 250, 12345,
      {0, 1, 0, 2, 0}, 1, 0, {{1608, 750}, {444, 1000}, {320, 5}, {328, 1}, {824, 1}},
      750, 800, "200", "28", true,
      {{1608, 800}, {444, 1028}, {320, 6}, {328, 3}, {1824, 1}, {824, 3}}},
     kPartnerKorrin, 6, {kStageKorrin},
     {"enemy_neko_smoker", "enemy_neko_rooter", "rect_ammo", "metal_ball", "enemy_airplane", "ammo", "arrow_ammo",
      "enemy_oval", "red_line_beam", "enemy_neko_surfing", "enemy_vizu"},
     {{100, "enemy_korrin_shot"}, {60, "thornwisp_magic"}},
     false},
};

// Row of the running test; CreateRowFlow must be a plain function to serve as ClearTest's template
// argument, so the row reaches it through this global and is null until the first SetUp.
const StageRow* g_row = nullptr;
// Dereferences g_row without a check, so it may only run after SetUp has set the row, as Build
// does.
EnginePtr<StageFlow> CreateRowFlow() { return g_row->create(); }

// ClearTest builds its flow through CreateRowFlow, so one fixture serves every stage in kStages.
class StageContractTest : public ClearTest<StageFlow, CreateRowFlow>, public ::testing::WithParamInterface<StageRow> {
 protected:
  void SetUp() override {
    // Runs before g_row is set, so nothing in the base SetUp may create the flow.
    ClearTest::SetUp();
    // GetParam() refers to the element of kStages, which lives for the whole program, so keeping
    // its address past SetUp is fine.
    g_row = &GetParam();
    *GetParam().bossDead = 0;
    // The dead flags are globals that survive between tests, so a kill in one row's play test
    // would otherwise show as already dead in the next test.
    if (GetParam().secondBossDead != nullptr) *GetParam().secondBossDead = 0;
  }
};

// Checks the state right after Build, before any Step: log lines, HUD scales, a full-opacity red
// filter and an empty bonus text.
TEST_P(StageContractTest, TheFlowStartsWithItsLogLinesAndHudScales) {
  Build();
  // Every stage's flow logs this same line, whatever its own name.
  EXPECT_TRUE(Logged("Zeltana stage02 started"));
  EXPECT_TRUE(Logged(GetParam().midBossLog));
  EXPECT_EQ(*GetParam().bossDead, 0);
  const std::vector<tt::SpriteView> sprites = tt::Sprites();
  // Named returns null when no sprite has the name; the ASSERT ends the test before the pointer is
  // read.
  const tt::SpriteView* score = Named(sprites, "score_number");
  ASSERT_NE(score, nullptr);
  EXPECT_EQ(score->scaleX, GetParam().scoreNumberScale);
  EXPECT_EQ(score->scaleY, GetParam().scoreNumberScale);
  // at(0) throws when no red filter is live, and gtest reports that as a failure of this test.
  EXPECT_EQ(Live("red_filter").at(0).scaleX, GetParam().redFilterScale);
  EXPECT_EQ(Live("red_filter").at(0).transparency, 100);
  const tt::SpriteView* bonus = Named(sprites, "stage_bonus");
  ASSERT_NE(bonus, nullptr);
  EXPECT_EQ(bonus->visible, GetParam().stageBonusShown);
  EXPECT_EQ(bonus->text, "");
}

// Runs 500 ms past the boss time, so the window also covers the boss's frame and the frames just
// after it, not only the listed arrivals.
TEST_P(StageContractTest, MidBossesComeOnTheirTimesAtRandomPlaces) {
  Build();
  ExpectMidBossesAt(*flow_.Get(), GetParam().bossTime + 500, GetParam().midBossTimes);
}

// Reaches the last frame at or before bossTime, checks there is no boss yet, then one step must
// bring it with its limit counted from that new frame.
TEST_P(StageContractTest, TheBossComesOnTheFirstFramePastItsTimeAndTheLimitRunsFromThen) {
  Build();
  // To the last frame at or before its time (frames are 16 ms apart).
  RunToStageTime(*flow_.Get(), GetParam().bossTime - 15);
  // With frames 16 ms apart, stopping at bossTime − 15 leaves the clock at most at bossTime;
  // ormo's 106992 stands for a boss due past 107000.
  EXPECT_LE(flow_->StageTime(), GetParam().bossTime);
  EXPECT_FALSE(flow_->BossAppeared());
  Step();
  ASSERT_TRUE(flow_->BossAppeared());
  ExpectBossCameIn(GetParam().boss);
  // For kirrow both bosses must have come on the same frame.
  if (GetParam().secondBoss != nullptr) ExpectBossCameIn(*GetParam().secondBoss);
  // The limit is measured against the boss frame's own stage time, not against bossTime.
  EXPECT_EQ(flow_->TimeLimit(), flow_->StageTime() + GetParam().timeLimit);
  // Reaching the boss must not end the game.
  EXPECT_EQ(g_gameOver, 0);
}

// Runs no play: CheckClearSave drives the clear from the row's worked example alone.
TEST_P(StageContractTest, TheWorkedExampleSavesItsBytes) {
  const StageRow& row = GetParam();
  // bossDead is passed by value, 0 after SetUp, while secondBossDead stays a pointer that is null
  // on every row but kirrow.
  CheckClearSave(row.clear, row.partner, *row.bossDead, row.plateFrame, row.chartStages, row.secondBossDead);
}

// From the first wave to the clear: every enemy kind of the timeline comes,
// the boss comes, goes through its three phases with their attacks and dies,
// and the clear runs to its end and saves, with no resource missing.
TEST_P(StageContractTest, ThePlayRunsFromItsWavesThroughTheBossToItsClear) {
  // One full run per stage: waves to the boss, each phase forced by hit points, the kill or kills,
  // then the clear until it saves.
  const StageRow& row = GetParam();
  // Starts from a save written from {}, so the stage state read at the end comes from this clear.
  support::WriteSave({});
  g_gameState = kStateInGame;
  // The play always flies the conductor, whatever character the row's worked example uses.
  g_playerCharacter = kCharConductor;
  Build();
  std::map<std::string, size_t> seen;
  // Steps 25 frames, 400 ms, at a time until one frame past the boss time, so the boss should be
  // in when the loop ends.
  while (flow_->StageTime() < row.bossTime + 16) {
    Step(25);
    // operator[] starts each kind at 0 and max keeps its highest count; only kinds live at one of
    // the 25-frame sample points are seen.
    for (const char* kind : row.waveKinds) seen[kind] = std::max(seen[kind], Count(kind));
  }
  for (const char* kind : row.waveKinds) EXPECT_GT(seen[kind], 0u) << kind;
  ASSERT_TRUE(flow_->BossAppeared());
  // Exactly one boss sprite must be live before its hit points are forced.
  ASSERT_EQ(Count(row.boss.image), 1u);

  // Through the phases: each brings its own attacks after its pause.
  for (const auto& [percent, attack] : row.phaseAttacks) {
    // Divides before multiplying: soveta's 300000 / 100 × 60 sets 180000; percent 100 gives back
    // the full hit points.
    Live(row.boss.image).at(0).sprite->SetUserValue(kPropHitPoints, row.boss.hitPoints / 100 * percent);
    // 260 frames is 4160 ms, enough for the phase's pause and its first attack in every row.
    Step(260);
    EXPECT_GT(Count(attack), 0u) << attack;
  }
  // A second boss goes first: alone it leaves the clear waiting.
  if (row.secondBoss != nullptr) {
    // Copied out before the kill; its sprite handle is used to set hit points and its x and y to
    // place the shot.
    tt::SpriteView second = Live(row.secondBoss->image).at(0);
    second.sprite->SetUserValue(kPropHitPoints, 0);
    // Held in a local so the player-shot piece stays alive through the next Step, when it meets
    // the second boss with zero hit points.
    EnginePtr<Sprite> hit = PlayerPiece(kCollidePlayerShot, second.x, second.y, 10);
    Step();
    // The second boss's own flag goes up on the frame of the hit.
    EXPECT_EQ(*row.secondBossDead, 1);
    // Until its jewels have fallen away.
    Step(300);
    // With only the second boss dead, the clear has not started even after 300 more frames.
    EXPECT_EQ(flow_->GetClearState(), kClearWaiting);
    // The second boss's jewels are gone by now, so the count of 9 checked after the main kill is
    // the main boss's alone.
    EXPECT_EQ(Count("jewel100"), 0u);
  }
  tt::SpriteView boss = Live(row.boss.image).at(0);
  boss.sprite->SetUserValue(kPropHitPoints, 0);
  // Same kill as the second boss's: zero hit points, then a player shot at its position, kept
  // alive through the Step.
  EnginePtr<Sprite> shot = PlayerPiece(kCollidePlayerShot, boss.x, boss.y, 10);
  Step();
  EXPECT_EQ(*row.bossDead, 1);
  // The main boss's kill leaves nine jewel100 drops on the frame after the shot.
  EXPECT_EQ(Count("jewel100"), 9u);
  // At most 600 frames, 9600 ms; the < test relies on kClearSaved ordering after every earlier
  // clear state.
  for (int i = 0; i < 600 && flow_->GetClearState() < kClearSaved; ++i) Step();
  EXPECT_EQ(flow_->GetClearState(), kClearSaved);
  // A finished clear sends the game back to the title without setting game over.
  EXPECT_EQ(g_gameState, kStateTitle);
  EXPECT_EQ(g_gameOver, 0);
  // Compares the saved field at the stage's own offset with StageSaveState for it, after a full
  // clear from the {} save.
  EXPECT_EQ(support::SavedField(StageStateOffset(row.chartStages[0])),
            StageSaveState(row.chartStages[0]));
}

// Test names come from row.name; gtest takes only letters, digits and underscores there, so every
// row name keeps to those.
INSTANTIATE_TEST_SUITE_P(Stages, StageContractTest, ::testing::ValuesIn(kStages),
                         [](const auto& info) { return std::string(info.param.name); });

// The layer a stage's owner draws its dropped items on: its piece's default
// unless the owner's own rules name the other.
struct DropLayerRow {
  // Row name, used both in the test name and by PrintTo.
  const char* name;
  // The test looks the live body up by this image after making the owner.
  const char* image;  // the body that is shot down
  // Makes the owner with one body at (400, 200); the result keeps it.
  std::function<std::shared_ptr<void>()> make;
  // Compared with the layer of every drop_item that falls; jewels are checked at 75 for every row.
  int itemLayer;
};

// Lets gtest print the row's name instead of its bytes, since the std::function member has no
// printer of its own.
void PrintTo(const DropLayerRow& row, std::ostream* os) { *os << row.name; }

// Hides the owner's type behind shared_ptr<void>; make_shared keeps the EnginePtr<T> deleter, so
// the owner is released when the last copy is dropped.
template <class T>
std::shared_ptr<void> Keep(EnginePtr<T> owner) {
  return std::make_shared<EnginePtr<T>>(std::move(owner));
}

// Makes a boss and calls Appear at (400, 200), the place the rows promise.
template <class T, EnginePtr<T> (*Create)()>
std::shared_ptr<void> Boss() {
  EnginePtr<T> boss = Create();
  boss->Appear(400, 200);
  return Keep(std::move(boss));
}

// Makes an enemy and calls Spawn at (400, 200); the crosser row has its own lambda because its
// Spawn takes a third argument.
template <class T, EnginePtr<T> (*Create)()>
std::shared_ptr<void> Enemy() {
  EnginePtr<T> enemy = Create();
  enemy->Spawn(400, 200);
  return Keep(std::move(enemy));
}

// Most owners drop items on layer 74; the brevalt boss is the one row that uses 75, the jewels'
// layer.
const DropLayerRow kDropLayers[] = {
    {"ulmika_crosser", "enemy_bzt2",
     [] {
       EnginePtr<UlmikaCrosser> crossers = CreateUlmikaCrosser();
       crossers->Spawn(400, 200, 0);
       return Keep(std::move(crossers));
     },
     74},
    {"ulmika_sprayer", "enemy_bzt", &Enemy<UlmikaSprayer, CreateUlmikaSprayer>, 74},
    {"brevalt_suit_diver", "enemy_neko_suit", &Enemy<BrevaltSuitDiver, CreateBrevaltSuitDiver>, 74},
    {"brevalt_boss", "enemy_boss_brevalt", &Boss<BrevaltBoss, CreateBrevaltBoss>, 75},
    {"dorvia_big_ball", "enemy_big_ball", &Enemy<DorviaBigBall, CreateDorviaBigBall>, 74},
    {"zeltana_boss", "enemy_boss_zeltana", &Boss<ZeltanaBoss, CreateZeltanaBoss>, 74},
};

// Runs on the plain StageTest fixture, with no stage flow built.
class DropLayerTest : public StageTest, public ::testing::WithParamInterface<DropLayerRow> {};

// Shot down again and again with the composer flying until an item drops.
TEST_P(DropLayerTest, ItsItemsFallOnItsLayer) {
  // Loops until the first item falls, at most 150 times, since a drop comes only on some kills.
  const DropLayerRow& row = GetParam();
  g_playerCharacter = kCharComposer;
  int items = 0;
  for (int i = 0; i < 150 && items == 0; ++i) {
    // A fresh owner each pass; it is released at the end of the pass, when this shared_ptr goes
    // out of scope.
    std::shared_ptr<void> owner = row.make();
    // Two frames let the body come up before it is looked up.
    Step(2);
    const std::vector<tt::SpriteView> bodies = Live(row.image);
    // ASSERT inside the loop ends the whole test on the first pass that finds no body.
    ASSERT_FALSE(bodies.empty());
    // Uses the last body Live returns; setting hit points to 0 lets the single shot below bring it
    // down.
    bodies.back().sprite->SetUserValue(kPropHitPoints, 0);
    EnginePtr<Sprite> shot = PlayerPiece(kCollidePlayerShot, bodies.back().x, bodies.back().y, 10);
    Step();
    for (const tt::SpriteView& item : Live("drop_item")) {
      EXPECT_EQ(item.layer, row.itemLayer);
      // Disposed at once so the next pass counts only items of its own kill.
      item.sprite->Dispose();
      ++items;
    }
    // Jewels from the same kill go on layer 75 for every owner and are cleared the same way, so
    // they do not pile up across passes.
    for (const char* jewel : {"jewel1", "jewel10", "jewel100"}) {
      for (const tt::SpriteView& drop : Live(jewel)) {
        EXPECT_EQ(drop.layer, 75);
        drop.sprite->Dispose();
      }
    }
  }
  // At least one of the up to 150 kills must have dropped an item.
  EXPECT_GT(items, 0);
}

INSTANTIATE_TEST_SUITE_P(Owners, DropLayerTest, ::testing::ValuesIn(kDropLayers),
                         [](const auto& info) { return std::string(info.param.name); });

// The lines a stage's controller logs as it is made, in order: the
// controllers it owns first, then its item drop if it has one, then its own.
struct LogOrderRow {
  // Row name, used for the test name and by PrintTo.
  const char* name;
  // Builds the controller and keeps it alive while the log is read.
  std::function<std::shared_ptr<void>()> make;
  // Compared as a whole vector, so order and repeats count: the piskel bomb must log the enemy01
  // shot line three times before its spread.
  std::vector<std::string> lines;
};

void PrintTo(const LogOrderRow& row, std::ostream* os) { *os << row.name; }

// Wraps a plain creator with no arguments; rows whose creator takes one use their own lambda.
template <class T, EnginePtr<T> (*Create)()>
std::shared_ptr<void> Made() {
  return Keep(Create());
}

// Lines several controllers log while their parts are made, shared here to keep the rows short.
const std::string kSpread = "boss computer shot02:spread_ammo initialized and started";
const std::string kEnemy01Shot = "zeltana stage01 enemy01 shot01 initialized and started";
const std::string kEnemy04Shot = "zeltana stage01 enemy04 shot01 initialized and started";
const std::string kItemDrop = "Item drop initialized";

// Each row lists lines in making order, the owned parts first: the dorvia big ball logs its two
// shot lines, then the item drop, then its own enemy06 line.
const LogOrderRow kLogOrders[] = {
    {"dorvia_big_ball", &Made<DorviaBigBall, CreateDorviaBigBall>,
     {"zeltana stage01 enemy06 shot01 initialized and started", kEnemy04Shot, kItemDrop,
      "zeltana stage01 enemy06 initialized and started"}},
    {"vexa_clone", &Made<VexaCloneShot, CreateVexaCloneShot>, {kSpread, kEnemy01Shot, kSpread}},
    {"ormo_red_line_doll", [] { return Keep(CreateOrmoRedLineDoll({"test_line1", "test_line2"})); }, {kSpread}},
    {"ormo_candle", &Made<OrmoCandle, CreateOrmoCandle>, {kEnemy01Shot, kSpread}},
    {"piskel_nigiri", &Made<PiskelNigiriShot, CreatePiskelNigiriShot>, {kEnemy01Shot, kSpread}},
    {"piskel_launcher", &Made<PiskelLauncherShot, CreatePiskelLauncherShot>, {kEnemy01Shot, kSpread}},
    {"piskel_bomb", [] { return Keep(CreateTimeBomb(kPiskelTimeBomb)); },
     {kEnemy01Shot, kEnemy01Shot, kEnemy01Shot, kSpread}},
    {"piskel_trap_shooter", &Made<PiskelTrapShooterEnemy, CreatePiskelTrapShooterEnemy>,
     {kEnemy04Shot, kEnemy01Shot, kItemDrop, "zeltana stage01 enemy02 initialized and started"}},
    {"hessla_burst", &Made<HesslaBurstShot, CreateHesslaBurstShot>, {kEnemy04Shot, kSpread, kSpread}},
    {"hessla_turret", &Made<HesslaTurretShot, CreateHesslaTurretShot>, {kEnemy04Shot, kSpread}},
    // One ring-bullet controller for both rings, between the arrows and the walls.
    {"quilla_boss", &Made<QuillaBoss, CreateQuillaBoss>,
     {kSpread, kSpread, kEnemy01Shot, kEnemy01Shot, kSpread, kEnemy01Shot, kSpread, kEnemy01Shot, kItemDrop,
      "zeltana stage01 enemy01 initialized and started", kItemDrop, "boss quilla initialized and started"}},
    {"pirela_word_beam", &Made<PirelaWordBeam, CreatePirelaWordBeam>,
     {"boss computer shot03:normal_ammo initialized and started", "boss computer shot01:beam initialized and started"}},
};

// Runs on StageTest with no stage flow, so only the controller's own making logs lines after the
// clear.
class LogOrderTest : public StageTest, public ::testing::WithParamInterface<LogOrderRow> {};

TEST_P(LogOrderTest, ItsPartsLogBeforeIt) {
  // Drops the fixture's earlier log lines, so the comparison sees only what making this controller
  // logs.
  tt::ClearRecords();
  // Held until the test ends, so the controller is still alive while the log is read.
  const std::shared_ptr<void> controller = GetParam().make();
  EXPECT_EQ(tt::LogLines(), GetParam().lines);
}

INSTANTIATE_TEST_SUITE_P(Controllers, LogOrderTest, ::testing::ValuesIn(kLogOrders),
                         [](const auto& info) { return std::string(info.param.name); });

// Every stage's loading set names pictures of the database, those of the
// stages still to come included.
TEST_F(StageTest, NoStagePreloadNamesAMissingKey) {
  // Goes through every stage from kFirstStage to kLastStage inclusive, not only those the suite
  // plays.
  for (int32_t stage = kFirstStage; stage <= kLastStage; ++stage) {
    for (const PreloadEntry& entry : StagePreloads(stage)) {
      // Making a sprite from each preload entry's image and layer is what records a missing key in
      // MissingResources.
      EnginePtr<Sprite> sprite = g_engine->CreateSprite(entry.image, entry.layer);
      EXPECT_TRUE(tt::MissingResources().empty()) << "stage " << stage << ": " << entry.image;
      // Disposed straight away so the sprites of earlier entries do not build up over the whole
      // loop.
      sprite->Dispose();
      // Stops at the first missing key, so the report names that stage and image once instead of
      // failing every later entry.
      if (!tt::MissingResources().empty()) return;
    }
  }
}

}  // namespace
}  // namespace stage_test
