// Ulmika's sun trios on the real engine: one member armed, its two volleys of
// 45 bullets in its own look on time on both difficulties, and the routes.
#include <gtest/gtest.h>

#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "stages/stage_fixture.h"
#include "stages/ulmika/ulmika_sun_trio.h"

namespace stage_test {
namespace {

// One parameter set: a name used in test names and failure output, the trio factory, the
// difficulty to set before building, and the drop value each member must carry.
struct TrioCase {
  const char* name;
  EnginePtr<UlmikaSunTrio> (*create)();
  int32_t difficulty;
  int worth;
};

void PrintTo(const TrioCase& c, std::ostream* os) { *os << c.name; }

// SetUp builds nothing, because each test must set the difficulty before calling the case's
// factory; TearDown releases the trios and restores standard difficulty for later tests.
class UlmikaSunTrioTest : public StageTest, public ::testing::WithParamInterface<TrioCase> {
 protected:
  void TearDown() override {
    trios_.Release();
    g_difficulty = kDifficultyStandard;
    StageTest::TearDown();
  }
  EnginePtr<UlmikaSunTrio> trios_;
};

TEST_P(UlmikaSunTrioTest, OneMemberFiresTwoVolleysOfFortyFiveInItsLook) {
  g_difficulty = GetParam().difficulty;
  trios_ = GetParam().create();
  const int start = tt::TimeMs();
  trios_->Spawn(300, 300);
  int armed = -1;
  for (int i = 0; i < 3; ++i) {
    const std::string look = "enemy_bztsun_" + std::to_string(i + 1);
    const tt::SpriteView member = Live(look).at(0);
    EXPECT_EQ(member.layer, 39);
    EXPECT_EQ(member.Value(kPropHitPoints), 1000);
    EXPECT_EQ(member.Value(kPropDamage), 25);
    EXPECT_EQ(member.Value(kPropDropValue), GetParam().worth);
    // Exactly one member should have kPropLocal60 equal to 3, and that member's kPropLocal74 must
    // equal its own index.
    if (member.Value(kPropLocal60) == 3) {
      EXPECT_EQ(armed, -1);
      armed = i;
      EXPECT_EQ(member.Value(kPropLocal74), i);
    }
  }
  ASSERT_NE(armed, -1);
  // With difficulty 1 this is 1000, so the volley windows shift to 3000–3016 and 5000–5016 ms and
  // the loop runs until 5500 ms.
  const int extra = 1000 * GetParam().difficulty;
  std::vector<int> volleys;
  size_t before = 0;
  // The armed sun is held mid-screen, so that no bullet leaves before it is counted.
  Sprite* gunner = Live("enemy_bztsun_" + std::to_string(armed + 1)).at(0).sprite;
  while (tt::TimeMs() - start < 4500 + extra) {
    gunner->SetX(400);
    gunner->SetY(300);
    Step();
    const size_t now = Count("enemy_bztsun_ammo");
    // A volley must appear within a single frame, so any rise in the count since the previous
    // frame must be exactly 45.
    if (now > before) {
      EXPECT_EQ(now - before, 45u);
      volleys.push_back(tt::TimeMs() - start);
    }
    before = now;
  }
  ASSERT_EQ(volleys.size(), 2u);
  EXPECT_GT(volleys[0], 2000 + extra);
  EXPECT_LE(volleys[0], 2016 + extra);
  EXPECT_GT(volleys[1], 4000 + extra);
  EXPECT_LE(volleys[1], 4016 + extra);
  std::map<int, int> speeds;
  for (const tt::SpriteView& bullet : Live("enemy_bztsun_ammo")) {
    EXPECT_EQ(bullet.frame, armed);
    EXPECT_EQ(bullet.scaleX, 40);
    EXPECT_EQ(bullet.scaleY, 65);
    EXPECT_EQ(bullet.Value(kPropDamage), 25);
    speeds[bullet.Value(kPropShotSpeed)] += 1;
  }
  // Both volleys together give 90 bullets: 66 at speed 85 and 6 at each of four other speeds, so 6
  // × 4 + 66 = 90.
  const std::map<int, int> expected{{65, 6}, {75, 6}, {85, 66}, {95, 6}, {105, 6}};
  EXPECT_EQ(speeds, expected);
}

// The name generator turns each case's name into the test suffix, for example ColumnsEasy.
INSTANTIATE_TEST_SUITE_P(
    Kinds, UlmikaSunTrioTest,
    ::testing::Values(TrioCase{"ColumnsStandard", &CreateUlmikaColumnTrio, kDifficultyStandard, 80},
                      TrioCase{"ColumnsEasy", &CreateUlmikaColumnTrio, kDifficultyEasy, 80},
                      TrioCase{"RowsStandard", &CreateUlmikaRowTrio, kDifficultyStandard, 85},
                      TrioCase{"RowsEasy", &CreateUlmikaRowTrio, kDifficultyEasy, 85}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace stage_test
