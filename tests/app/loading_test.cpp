// The two loading screens: the picture is on screen while a frame is ended,
// then every preloaded picture stays hidden and the picture is gone.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "app/loading.h"
#include "engine/factory.h"
#include "engine/game_object.h"
#include "game/codes.h"
#include "game/globals.h"
#include "support/game_fixture.h"

namespace tt = tavrenix::testing;
using support::GameTest;

namespace {

using Entries = std::vector<std::pair<std::string, int>>;

// What a frame call saw of the scene.
struct Seen {
  // Every sprite in the scene at the moment of one frame call.
  std::vector<tt::SpriteView> sprites;
};

// Records the whole scene on each frame call. Attach must run before the first call, because
// OnFrame writes through seen_ without a check.
class SceneWatcher : public GameObject<FrameListener> {
 public:
  void Attach(std::vector<Seen>* seen) { seen_ = seen; }
  HRESULT OnFrame(FrameEvent*, int* result) override {
    return RunListenerBody(result, [this] { seen_->push_back({tt::Sprites()}); });
  }

 private:
  std::vector<Seen>* seen_ = nullptr;
};

class LoadingTest : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    // Pictures load from db.qvt, so the loading screens draw from the real resource database.
    g_engine->SetResourceFile("db.qvt");
  }

  // Runs `show` inside one pass, as the main loop does, with an object that
  // looks at the scene in every frame call.
  template <class Show>
  void RunInOnePass(Show show) {
    g_engine->ResumeScene();
    EnginePtr<SceneWatcher> watcher = CreateObject<SceneWatcher>();
    watcher->Attach(&seen_);
    g_engine->GetListenerRegistry()->Add(AsListenerPointer<FrameListener>(watcher.Get()));
    // The two warm-up frames are recorded and then cleared. After this, seen_ holds only the frame
    // calls made between BeginFrame and EndFrame, which is the one the loading screen makes.
    tt::RunFrames(2);
    seen_.clear();
    g_engine->BeginFrame();
    show();
    g_engine->EndFrame();
  }

  // Image and layer of every sprite now in the scene, in creation order.
  static Entries SceneEntries() {
    Entries entries;
    for (const auto& view : tt::Sprites()) entries.emplace_back(view.image, view.layer);
    return entries;
  }

  // Turns a preload table into the same (image, layer) pairs as SceneEntries, so the two can be
  // compared directly.
  static Entries AsEntries(std::span<const PreloadEntry> set) {
    Entries entries;
    for (const PreloadEntry& entry : set) entries.emplace_back(entry.image, entry.layer);
    return entries;
  }

  // The frame ended by the loading screen showed its picture alone.
  void ExpectPictureShownAlone() {
    // The screen ends exactly one frame, with its picture as the only sprite at 550,550 on layer
    // 0.
    ASSERT_EQ(seen_.size(), 1u) << "one frame call in the pass: the loading screen's";
    const auto& sprites = seen_[0].sprites;
    ASSERT_EQ(sprites.size(), 1u);
    EXPECT_EQ(sprites[0].name, "loading");
    EXPECT_EQ(sprites[0].image, "loading");
    EXPECT_EQ(sprites[0].layer, 0);
    EXPECT_EQ(sprites[0].x, 550);
    EXPECT_EQ(sprites[0].y, 550);
    EXPECT_TRUE(sprites[0].visible);
  }

  // After the screen returns, no sprite in the scene is visible, and none uses the loading image.
  static void ExpectAllHiddenAndPictureGone() {
    for (const auto& view : tt::Sprites()) {
      EXPECT_NE(view.image, "loading");
      EXPECT_FALSE(view.visible) << view.image;
    }
  }

  std::vector<Seen> seen_;
};

// Preloaded first for every stage, before the character's set and then the stage's set.
const Entries kCommon = {{"jewel100", 75}, {"focus", 0},       {"jewel10", 75},
                         {"combo_round", 4}, {"enemy_vizu", 65}, {"stageclear_black_filter", 3}};

struct StageCase {
  int32_t character;
  int32_t stage;
  Entries characterSet;
  Entries stageSet;
};

// Code 71 and stage 30 have no sets, and neither do 82 and 50. For those pairs the scene holds
// only the six common entries.
const StageCase kStageCases[] = {
    {77,
     38,
     {{"p_vessa_magic", 45}, {"p_vessa_tarnel", 42}, {"p_vessa_cut", 1}, {"p_vessa_magic_blur", 46},
      {"reinforce_vessa_magic", 42}},
     {{"bg_ocean", 100}, {"harrowmaw_main_magic", 69}, {"magic", 69}, {"ombrespike_trifxs", 15},
      {"harrowmaw_final", 67}, {"harrowmaw_magic_blur", 70}, {"magic_blur", 70}, {"ombrespike_fxs", 15}}},
    {75, 32, {{"p_brevalt_cut", 1}}, {{"bg_sky", 100}}},
    {80, 49, {{"p_kirrow_cut", 1}, {"p_pellaflow2", 43}}, {{"bg_sand", 100}, {"eight_blur", 91}}},
    {71, 30, {}, {}},  // neither code 71 nor stage 30 exists
    {82, 50, {}, {}},
};

TEST_F(LoadingTest, StageLoadingShowsThePictureThenPreloadsTheSetsHidden) {
  for (const StageCase& c : kStageCases) {
    SCOPED_TRACE("character " + std::to_string(c.character) + ", stage " + std::to_string(c.stage));
    g_engine->ClearScene();
    g_playerCharacter = c.character;
    g_selectedStage = c.stage;
    RunInOnePass([] { ShowStageLoading(); });

    ExpectPictureShownAlone();
    // The expected scene is the common, character and stage sets in that order, matching creation
    // order.
    Entries expected = kCommon;
    expected.insert(expected.end(), c.characterSet.begin(), c.characterSet.end());
    expected.insert(expected.end(), c.stageSet.begin(), c.stageSet.end());
    EXPECT_EQ(SceneEntries(), expected);
    ExpectAllHiddenAndPictureGone();
  }
}

// The two heroines have 18 entries each: the first 17 are identical, and only the last, the
// cut-in, differs.
TEST_F(LoadingTest, TheHeroinesShareSeventeenEntriesAndDifferInTheirCutIn) {
  const Entries composer = AsEntries(CharacterPreloads(kCharComposer));
  const Entries conductor = AsEntries(CharacterPreloads(kCharConductor));
  ASSERT_EQ(composer.size(), 18u);
  ASSERT_EQ(conductor.size(), 18u);
  EXPECT_EQ(Entries(composer.begin(), composer.end() - 1), Entries(conductor.begin(), conductor.end() - 1));
  EXPECT_EQ(composer.back(), (std::pair<std::string, int>{"p_composer_cut", 1}));
  EXPECT_EQ(conductor.back(), (std::pair<std::string, int>{"p_conductor_cut", 1}));
  EXPECT_EQ(composer.front(), (std::pair<std::string, int>{"p_vessa_magic", 45}));
}

// Each listed code and each stage from kFirstStage to kLastStage has between 1 and 20 entries, and
// the common set has at most 10.
TEST_F(LoadingTest, EveryCharacterAndStageHasASetWithinItsRoom) {
  for (int32_t code : {7, 70, 72, 73, 74, 75, 76, 77, 78, 79, 80, 81}) {
    EXPECT_FALSE(CharacterPreloads(code).empty()) << code;
    EXPECT_LE(CharacterPreloads(code).size(), 20u) << code;
  }
  for (int32_t stage = kFirstStage; stage <= kLastStage; ++stage) {
    EXPECT_FALSE(StagePreloads(stage).empty()) << stage;
    EXPECT_LE(StagePreloads(stage).size(), 20u) << stage;
  }
  EXPECT_LE(CommonPreloads().size(), 10u);
}

// The scene holds 30 entries: 10 player portraits on layer 1, 19 enemy portraits on layer 2, and a
// final freebattle_enemy on layer 5.
TEST_F(LoadingTest, FreeBattleLoadingPreloadsThirtyPortraitsHidden) {
  RunInOnePass([] { ShowFreeBattleLoading(); });

  ExpectPictureShownAlone();
  const Entries scene = SceneEntries();
  ASSERT_EQ(scene.size(), 30u);
  for (int i = 0; i < 10; ++i) {
    EXPECT_EQ(scene[i].first.rfind("freebattle_player_", 0), 0u) << scene[i].first;
    EXPECT_EQ(scene[i].second, 1);
  }
  for (int i = 10; i < 29; ++i) {
    EXPECT_EQ(scene[i].first.rfind("freebattle_enemy_", 0), 0u) << scene[i].first;
    EXPECT_EQ(scene[i].second, 2);
  }
  EXPECT_EQ(scene[29], (std::pair<std::string, int>{"freebattle_enemy", 5}));
  EXPECT_EQ(scene[0].first, "freebattle_player_soveta");
  EXPECT_EQ(scene[28].first, "freebattle_enemy_korrin");
  ExpectAllHiddenAndPictureGone();
}

TEST_F(LoadingTest, PreloadedPicturesNeverShowInLaterFrames) {
  g_playerCharacter = kCharComposer;
  g_selectedStage = kStageKorrin;
  RunInOnePass([] { ShowStageLoading(); });
  tt::RunFrames(5);
  ExpectAllHiddenAndPictureGone();
  // 6 common + 18 for the composer + 10 for the kStageKorrin set = 34 sprites, none of them
  // revealed by later frames.
  EXPECT_EQ(tt::Sprites().size(), kCommon.size() + 18 + 10);
}

// Runs every stage and every listed character through the screen, then the free-battle screen, and
// checks that no image outside the preload sets failed to load.
TEST_F(LoadingTest, TheLoadingPictureIsInTheResourceDatabase) {
  g_playerCharacter = kCharComposer;
  for (int32_t stage = kFirstStage; stage <= kLastStage; ++stage) {
    g_selectedStage = stage;
    RunInOnePass([] { ShowStageLoading(); });
  }
  for (int32_t code : {70, 72, 73, 74, 75, 76, 77, 78, 79, 80, 81}) {
    g_playerCharacter = code;
    RunInOnePass([] { ShowStageLoading(); });
  }
  RunInOnePass([] { ShowFreeBattleLoading(); });
  EXPECT_TRUE(support::MissingOutsidePreloads().empty())
      << ::testing::PrintToString(support::MissingOutsidePreloads());
}

}  // namespace
