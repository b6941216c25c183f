// Stage vessa from its first wave to its clear: every enemy kind of the
// timeline comes, the boss comes, goes through its three phases with their
// attacks and dies, and the clear runs to its end and saves.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "stages/stage_fixture.h"
#include "stages/vessa/vessa_boss.h"
#include "stages/vessa/vessa_stage_flow.h"

namespace stage_test {
namespace {

TEST_F(StageTest, VessaPlaysFromItsWavesThroughTheBossToItsClear) {
  support::WriteSave({});
  g_gameState = kStateInGame;
  g_playerCharacter = kCharConductor;
  EnginePtr<VessaStageFlow> flow = CreateVessaStageFlow();
  std::map<std::string, size_t> seen;
  const char* kinds[] = {"enemy_neko_surfing", "enemy_airplane", "enemy_ball", "enemy_neko_smoker", "enemy_vizu",
                         "ammo", "ammo3", "arc_ammo"};
  while (flow->StageTime() < 120016) {
    Step(25);
    for (const char* kind : kinds) seen[kind] = std::max(seen[kind], Count(kind));
  }
  for (const char* kind : kinds) EXPECT_GT(seen[kind], 0u) << kind;
  ASSERT_TRUE(flow->BossAppeared());
  ASSERT_EQ(Count("enemy_boss_vessa"), 1u);

  // Through the phases: each brings its own attacks after its pause.
  const struct {
    int32_t percent;
    const char* attack;
  } phases[] = {{100, "stormedge"}, {60, "ombrespike_main"}, {20, "yellow_flash_ammo"}};
  for (const auto& phase : phases) {
    Live("enemy_boss_vessa").at(0).sprite->SetUserValue(kPropHitPoints, 500000 * phase.percent / 100);
    Step(260);
    EXPECT_GT(Count(phase.attack), 0u) << phase.attack;
  }
  tt::SpriteView boss = Live("enemy_boss_vessa").at(0);
  boss.sprite->SetUserValue(kPropHitPoints, 0);
  EnginePtr<Sprite> shot = PlayerPiece(kCollidePlayerShot, boss.x, boss.y, 10);
  Step();
  EXPECT_EQ(g_vessaBossDead, 1);
  EXPECT_EQ(Count("jewel100"), 9u);
  for (int i = 0; i < 600 && flow->GetClearState() < kClearSaved; ++i) Step();
  EXPECT_EQ(flow->GetClearState(), kClearSaved);
  EXPECT_EQ(g_gameState, kStateTitle);
  EXPECT_EQ(g_gameOver, 0);
  EXPECT_EQ(support::SavedField(820), StageSaveState(kStageVessa));
  flow.Release();
}

}  // namespace
}  // namespace stage_test
