// What a boss leaves behind at its death on the real engine: its panel, bar
// and flash go, and so do the decorations it marks as going with it; the
// others stay to the end of the scene as they were.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "stages/drovain/drovain_boss.h"
#include "stages/kit/boss/boss_shell.h"
#include "stages/ormo/ormo_boss.h"
#include "stages/ormo/ormo_stage_flow.h"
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
};

const RemainsCase kCases[] = {
    {"ulmika", [] { return AsShell(CreateUlmikaBoss()); }, "enemy_boss_ulmika", &g_ulmikaBossDefeated,
     {"choco01", "choco02", "rebaken", "rebaken_get", "ulmika_spname"}, {"boss_ulmika_ui", "step_clear_filter"}},
    {"ormo", [] { return AsShell(CreateOrmoBoss()); }, "enemy_boss_ormo", &g_ormoBossDead,
     {"ormo_red_filter", "ormo_doll_spname"}, {"ormo_spname", "boss_ormo_ui"}},
    {"tolvani", [] { return AsShell(CreateTolvaniBoss()); }, "enemy_boss_tolvani", &g_tolvaniBossDead,
     {"varnequil_spname", "tolvani_spark_spname"}, {"tolvani_magic01", "tolvani_magic02", "boss_tolvani_ui"}},
    {"drovain", [] { return AsShell(CreateDrovainBoss()); }, "enemy_boss_drovain", &g_drovainBossDead,
     {"fizzal01", "fizzal02"}, {"boss_drovain_ui"}},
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
  EXPECT_EQ(NamedNow("boss_hp_bar"), nullptr);
  boss.Release();
}

INSTANTIATE_TEST_SUITE_P(Bosses, BossRemainsTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.stage); });

}  // namespace
}  // namespace stage_test
