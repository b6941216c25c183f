// What a boss leaves behind at its death on the real engine: its panel and
// flash go, and so do the decorations it marks as going with it; its bar goes
// a frame later unless its stage keeps it; the others, the hidden hit-point
// number among them, stay to the end of the scene as they were.
#include <gtest/gtest.h>

#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "stages/dorvia/dorvia_boss.h"
#include "stages/dorvia/dorvia_stage_flow.h"
#include "stages/drovain/drovain_boss.h"
#include "stages/kirrow/kirrow_boss.h"
#include "stages/kit/boss/boss_shell.h"
#include "stages/lomira/lomira_boss.h"
#include "stages/ormo/ormo_boss.h"
#include "stages/ormo/ormo_stage_flow.h"
#include "stages/quilla/quilla_boss.h"
#include "stages/quilla/quilla_stage_flow.h"
#include "stages/sarvel/sarvel_boss.h"
#include "stages/stage_fixture.h"
#include "stages/tolvani/tolvani_boss.h"
#include "stages/tolvani/tolvani_stage_flow.h"
#include "stages/ulmika/ulmika_boss.h"
#include "stages/ulmika/ulmika_stage_flow.h"

namespace stage_test {
namespace {

template <class Boss>
EnginePtr<BossShell> AsShell(EnginePtr<Boss> boss) {
  return EnginePtr<BossShell>(boss.Get(), true);
}

struct RemainsCase {
  const char* stage;
  EnginePtr<BossShell> (*make)();
  const char* image;
  uint8_t* deadFlag;
  std::vector<const char*> stay;  // sprite names
  std::vector<const char*> go;
  const char* bar = "boss_hp_bar";
  bool barStays = false;
};

void PrintTo(const RemainsCase& c, std::ostream* os) { *os << c.stage; }

const RemainsCase kCases[] = {
    {"ulmika", [] { return AsShell(CreateUlmikaBoss()); }, "enemy_boss_ulmika", &g_ulmikaBossDefeated,
     {"choco01", "choco02", "rebaken", "rebaken_get", "ulmika_spname", "boss_hp_num"},
     {"boss_ulmika_ui", "step_clear_filter"}},
    {"ormo", [] { return AsShell(CreateOrmoBoss()); }, "enemy_boss_ormo", &g_ormoBossDead,
     {"ormo_red_filter", "ormo_doll_spname", "boss_hp_num"}, {"ormo_spname", "boss_ormo_ui"}},
    {"tolvani", [] { return AsShell(CreateTolvaniBoss()); }, "enemy_boss_tolvani", &g_tolvaniBossDead,
     {"varnequil_spname", "tolvani_spark_spname"}, {"tolvani_magic01", "tolvani_magic02", "boss_tolvani_ui"}},
    {"drovain", [] { return AsShell(CreateDrovainBoss()); }, "enemy_boss_drovain", &g_drovainBossDead,
     {"fizzal01", "fizzal02", "boss_hp_num"}, {"boss_drovain_ui"}},
    {"dorvia", [] { return AsShell(CreateDorviaBoss()); }, "enemy_boss_dorvia", &g_dorviaBossDefeated,
     {"ostwyn_magic_blue", "drumbolt_spname", "skyrail_spname", "grimspire_spname", "boss_hp_num"},
     {"boss_dorvia_ui", "step_clear_filter"}},
    {"sarvel", [] { return AsShell(CreateSarvelBoss()); }, "enemy_boss_sarvel", &g_sarvelBossDead,
     {"sarvel_spname2", "boss_hp_num"}, {"boss_sarvel_ui", "step_clear_filter"}},
    {"quilla", [] { return AsShell(CreateQuillaBoss()); }, "enemy_boss_quilla", &g_quillaBossDefeated,
     {"boss_hp_num"}, {"quilla_spname", "boss_quilla_ui", "step_clear_filter"}},
    {"kirrow", [] { return AsShell(CreateKirrowBoss()); }, "enemy_boss_kirrow", &g_kirrowBossDead,
     {"boss_hp_num"}, {"kirrow_spname", "boss_kirrow_ui", "step_clear_filter"}},
    {"tamberl", [] { return AsShell(CreateTamberlBoss()); }, "enemy_boss_tamberl", &g_tamberlBossDead,
     {"boss2_hp_num"}, {"tamberl_spname", "tamberl_knife1", "tamberl_knife2", "step_clear_filter2"},
     "boss2_hp_bar"},
    // Its bar stays too, as the last hit left it.
    {"lomira", [] { return AsShell(CreateLomiraBoss()); }, "enemy_boss_lomira", &g_lomiraBossDead, {},
     {"p_com_ui", "kyabetsu_anime", "lomira_beam_spname", "lomira_kyabetsu_spname", "step_clear_filter"},
     "boss_hp_bar", true},
};

class BossRemainsTest : public StageTest, public ::testing::WithParamInterface<RemainsCase> {
 protected:
  void TearDown() override {
    *GetParam().deadFlag = 0;
    g_stageScreenShake = 0;
    StageTest::TearDown();
  }
};

// Brought down in its last phase, the boss leaves the decorations its stage
// keeps, each as it was seen, for as long as the scene runs.
TEST_P(BossRemainsTest, ItsKeptDecorationsOutliveIt) {
  const RemainsCase& c = GetParam();
  EnginePtr<BossShell> boss = c.make();
  boss->Appear(400, -100);
  Step(130);
  Sprite* body = Live(c.image).at(0).sprite;
  body->SetUserValue(kPropHitPoints, body->GetUserValue(kPropMaxHitPoints) / 2);
  Step(300);
  body->SetUserValue(kPropHitPoints, body->GetUserValue(kPropMaxHitPoints) / 5);
  Step(300);
  std::map<std::string, bool> seen;
  for (const char* name : c.stay) {
    ASSERT_NE(NamedNow(name), nullptr) << name;
    seen[name] = NamedNow(name)->visible;
  }
  body->SetUserValue(kPropHitPoints, 0);
  EnginePtr<Sprite> shot = PlayerPiece(kCollidePlayerShot, body->GetX(), body->GetY(), 10);
  Step();
  ASSERT_EQ(*c.deadFlag, 1);
  Step(120);
  for (const char* name : c.stay) {
    const tt::SpriteView* sprite = NamedNow(name);
    ASSERT_NE(sprite, nullptr) << name;
    EXPECT_EQ(sprite->visible, seen[name]) << name;
  }
  for (const char* name : c.go) EXPECT_EQ(NamedNow(name), nullptr) << name;
  EXPECT_EQ(NamedNow(c.bar) != nullptr, c.barStays);
  boss.Release();
}

INSTANTIATE_TEST_SUITE_P(Bosses, BossRemainsTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.stage); });

}  // namespace
}  // namespace stage_test
