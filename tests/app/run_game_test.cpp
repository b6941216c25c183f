// The main routine: set-up, the title, every transition of the menu state
// machine and the end of the loop, on the real engine.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "app/factories.h"
#include "app/loading.h"
#include "app/run_game.h"
#include "engine/factory.h"
#include "engine/game_object.h"
#include "game/codes.h"
#include "game/collision.h"
#include "game/globals.h"
#include "support/game_fixture.h"

namespace tt = tavrenix::testing;
using support::GameTest;
using support::Snapshot;

namespace {

// Frames of a transition scenario: the state is put in place at kSetFrame, the
// key arrives at kKeyFrame, the result is looked at in kLookFrame.
constexpr int kSetFrame = 2;
constexpr int kKeyFrame = 3;
constexpr int kLookFrame = 4;
// Every run stops here, two frames after kLookFrame, so each snapshot frame falls inside the run.
constexpr int kQuitFrame = 6;

// Lists the image of every sprite in snapshot order, so a test can check the whole scene with one
// vector comparison; a scene holding only the title gives {"title_image"}.
std::vector<std::string> Images(const Snapshot& snapshot) {
  std::vector<std::string> images;
  for (const auto& view : snapshot.sprites) images.push_back(view.image);
  return images;
}

// Adds one scripting helper to GameTest. Each scenario starts by setting the state at kSetFrame
// and pressing a key one frame later.
class RunGameTest : public GameTest {
 protected:
  // Sets the state (and the chart's block) at kSetFrame, taps `key` at kKeyFrame.
  void ScriptKeyInState(int32_t state, const std::string& key, int32_t blocked = 0) {
    // The lambda captures by value because it runs during the game loop, after ScriptKeyInState
    // has returned. The block is written every time, 0 by default, so each scenario starts with a
    // known chart block.
    AtFrame(kSetFrame, [state, blocked] {
      g_gameState = state;
      g_stageStartBlocked = blocked;
    });
    tt::TapKey(key, kKeyFrame);
  }
};

// The frame-1 snapshot is taken before any key, so it shows the scene exactly as set-up left it.
TEST_F(RunGameTest, StartUpShowsTheTitleOverAPausedScene) {
  const Snapshot& start = SnapshotAt(1);
  RunGameUntil(3);

  EXPECT_EQ(tt::Title(), "Brisvale2");
  EXPECT_EQ(tt::ResourceFile(), "db.qvt");
  EXPECT_TRUE(start.paused);
  EXPECT_EQ(start.gameState, kStateTitle);
  ASSERT_EQ(start.sprites.size(), 1u);
  const auto& title = start.sprites[0];
  EXPECT_EQ(title.name, "title_image");
  EXPECT_EQ(title.image, "title_image");
  EXPECT_EQ(title.layer, 500);
  EXPECT_EQ(title.x, 0);
  EXPECT_EQ(title.y, 0);
  EXPECT_TRUE(title.visible);
  EXPECT_TRUE(tt::Sounds().empty());
  EXPECT_TRUE(tt::MissingResources().empty());
}

// One transition of the menu table. `order` is used only for the test names and failure printouts.
struct Row {
  int order;
  int32_t state;
  const char* key;
  int32_t target;
  const char* sound;
  bool paused;  // the staff picture pauses, every other transition resumes
};

// Lets gtest print a failing row as "row N" instead of a byte dump of the struct.
void PrintTo(const Row& row, std::ostream* os) { *os << "row " << row.order; }

// The transition table; the start of play (rows 7 and 10) has its own tests.
const Row kMenuRows[] = {
    {1, 1, "enter", 101, "click_sound", false},  {2, 107, "z", 108, "click_sound", true},
    {3, 108, "x", 101, "cancel_sound", false},   {4, 299, "z", 300, "click_sound", false},
    {5, 300, "x", 101, "cancel_sound", false},   {6, 301, "x", 101, "cancel_sound", false},
    {8, 350, "z", 351, "click_sound", false},    {9, 351, "x", 101, "cancel_sound", false},
    {11, 200, "z", 201, "click_sound", false},   {12, 201, "x", 101, "cancel_sound", false},
    {13, 202, "z", 203, "click_sound", false},   {14, 203, "x", 101, "cancel_sound", false},
    {15, 102, "z", 106, "click_sound", false},   {16, 106, "x", 101, "cancel_sound", false},
};

class MenuTransitionTest : public RunGameTest, public ::testing::WithParamInterface<Row> {};

TEST_P(MenuTransitionTest, ClearsTheSceneSetsTheStateAndPlaysTheSound) {
  const Row& row = GetParam();
  ScriptKeyInState(row.state, row.key);
  // A game-over flag raised in the same pass is cleared by the transition.
  AtFrame(kKeyFrame, [] { g_gameOver = 1; });
  // The key-frame snapshot must still hold the title, so the clearing seen at kLookFrame comes
  // from the transition itself.
  const Snapshot& before = SnapshotAt(kKeyFrame);
  const Snapshot& after = SnapshotAt(kLookFrame);
  RunGameUntil(kQuitFrame);

  ASSERT_EQ(before.ByImage("title_image").size(), 1u);
  EXPECT_EQ(after.gameState, row.target);
  EXPECT_EQ(after.gameOver, 0);
  EXPECT_EQ(after.paused, row.paused);
  EXPECT_TRUE(after.ByImage("gameover").empty()) << "no game-over screen after a transition";

  // The transition plays exactly one sound, on channel 5, and the check on the total count shows
  // no other sound was played during the run.
  const auto sounds = SoundsInFrame(kKeyFrame);
  ASSERT_EQ(sounds.size(), 1u);
  EXPECT_EQ(sounds[0].key, row.sound);
  EXPECT_EQ(sounds[0].channel, 5);
  EXPECT_EQ(tt::Sounds().size(), 1u);

  // The scene was cleared: only what the new screen made is left (nothing
  // for a screen not built yet); free battle first leaves its hidden portraits.
  if (row.target == kStateStaff) {
    EXPECT_EQ(Images(after), std::vector<std::string>{"bg_staff"});
    const auto& staff = after.sprites[0];
    EXPECT_EQ(staff.name, "bg_staff");
    EXPECT_EQ(staff.layer, 100);
    EXPECT_EQ(staff.x, 0);
    EXPECT_EQ(staff.y, 0);
    EXPECT_TRUE(staff.visible);
  } else if (row.target == kStateFreeBattleSelect) {
    // Free battle select keeps its first 30 sprites, the hidden portraits. Only their visibility
    // is checked; their images are not.
    ASSERT_GE(after.sprites.size(), 30u);
    for (size_t i = 0; i < 30; ++i) EXPECT_FALSE(after.sprites[i].visible) << after.sprites[i].image;
  } else if (ScreenFactoryFor(row.target) == nullptr) {
    EXPECT_TRUE(after.sprites.empty()) << ::testing::PrintToString(Images(after));
  } else {
    EXPECT_FALSE(after.sprites.empty());
    EXPECT_TRUE(after.ByImage("title_image").empty());
  }
  EXPECT_TRUE(tt::CollisionPairs().empty());
  EXPECT_TRUE(tt::MessageBoxes().empty());
  EXPECT_TRUE(support::MissingOutsidePreloads().empty())
      << ::testing::PrintToString(support::MissingOutsidePreloads());
}

// The row number becomes the test name, for example "Row15".
INSTANTIATE_TEST_SUITE_P(EveryRow, MenuTransitionTest, ::testing::ValuesIn(kMenuRows),
                         [](const auto& info) { return "Row" + std::to_string(info.param.order); });

struct PlayStart {
  const char* name;
  int32_t state;  // 301 story, 352 free battle
  int32_t character;
  int32_t stage;
};

const PlayStart kPlayStarts[] = {
    {"StoryComposer", kStateStoryReady, kCharComposer, kStageVessa},
    {"StoryConductor", kStateStoryReady, kCharConductor, kStageSoveta},
    {"FreeBattlePartner", kStateFreeBattleReady, 75, kStageSarvel},
    {"FreeBattleHeroine", kStateFreeBattleReady, kCharComposer, kStageZeltana},
};

void PrintTo(const PlayStart& start, std::ostream* os) { *os << start.name; }

class StartOfPlayTest : public RunGameTest, public ::testing::WithParamInterface<PlayStart> {};

TEST_P(StartOfPlayTest, SetsThePairsPlaysTheClickAndResumesInPlay) {
  const PlayStart& start = GetParam();
  // The character and stage are set in the same frame as the state, so the key at kKeyFrame finds
  // all three in place.
  AtFrame(kSetFrame, [start] {
    g_playerCharacter = start.character;
    g_selectedStage = start.stage;
  });
  ScriptKeyInState(start.state, "z");
  AtFrame(kKeyFrame, [] { g_gameOver = 1; });
  const Snapshot& after = SnapshotAt(kLookFrame);
  RunGameUntil(kQuitFrame);

  EXPECT_EQ(after.gameState, kStateInGame);
  EXPECT_EQ(after.gameOver, 0);
  EXPECT_FALSE(after.paused);
  EXPECT_TRUE(after.ByImage("title_image").empty());
  EXPECT_TRUE(after.ByImage("loading").empty());
  EXPECT_TRUE(after.ByImage("gameover").empty());
  // The loading screen's preloads stay behind, hidden, beside whatever the
  // player and the stage made.
  const size_t preloads = CommonPreloads().size() + CharacterPreloads(start.character).size() +
                          StagePreloads(start.stage).size();
  const auto hidden = std::count_if(after.sprites.begin(), after.sprites.end(),
                                    [](const auto& view) { return !view.visible; });
  // This is at-least rather than equal, because the player and the stage may add hidden sprites of
  // their own.
  EXPECT_GE(static_cast<size_t>(hidden), preloads);

  const auto pairs = tt::CollisionPairs();
  // Converts kCollisionPairs into a vector of pairs, the form in which the engine records them, so
  // the two can be compared in order.
  const std::vector<std::pair<int, int>> expected(kCollisionPairs.begin(), kCollisionPairs.end());
  EXPECT_EQ(pairs, expected);

  // The click comes first; a stage that exists may start its music after it.
  const auto sounds = SoundsInFrame(kKeyFrame);
  ASSERT_FALSE(sounds.empty());
  EXPECT_EQ(sounds[0].key, "click_sound");
  EXPECT_EQ(sounds[0].channel, 5);
  // Any sound after the click, such as stage music, must use a channel other than 5, so it cannot
  // cut the click off.
  for (size_t i = 1; i < sounds.size(); ++i) EXPECT_NE(sounds[i].channel, 5) << sounds[i].key;
}

INSTANTIATE_TEST_SUITE_P(Starts, StartOfPlayTest, ::testing::ValuesIn(kPlayStarts),
                         [](const auto& info) { return std::string(info.param.name); });

// The twelve collision pairs in order, as the engine received them.
TEST_F(RunGameTest, CollisionPairsAreTheTwelveInOrder) {
  // Calls SetCollisionPairs directly, without running the loop, and checks exactly what the engine
  // received.
  SetCollisionPairs();
  const std::vector<std::pair<int, int>> expected = {
      {1, 4},  {9, 4},      {10, 0x1004}, {10, 0x2002}, {9, 2},      {3, 4},
      {6, 4},  {6, 2}, {0x1005, 0x2004}, {8, 0x1004},  {9, 0x1010}, {9, 7}};
  EXPECT_EQ(tt::CollisionPairs(), expected);
}

struct Ignored {
  int32_t state;
  const char* key;
};

// Keys with no row in their state: Enter outside the title, Z or X where the
// table has no row, and keys the loop never looks at.
const Ignored kIgnored[] = {
    {101, "enter"}, {2, "enter"},   {108, "enter"}, {352, "enter"}, {1, "z"},       {1, "x"},
    {2, "z"},       {2, "x"},       {101, "z"},     {101, "x"},     {107, "x"},     {108, "z"},
    {299, "x"},     {300, "z"},     {350, "x"},     {351, "z"},     {352, "x"},     {200, "x"},
    {201, "z"},     {202, "x"},     {203, "z"},     {102, "x"},     {106, "z"},     {1, "c"},
    {1, "v"},       {1, "up"},      {1, "left"},    {299, "c"},     {107, "down"},  {301, "right"},
    {352, "v"},     {350, "c"},
};

// Failures print as "z in 101", naming the key and the state.
void PrintTo(const Ignored& ignored, std::ostream* os) { *os << ignored.key << " in " << ignored.state; }

class IgnoredKeyTest : public RunGameTest, public ::testing::WithParamInterface<Ignored> {};

TEST_P(IgnoredKeyTest, DoesNothing) {
  const Ignored& ignored = GetParam();
  ScriptKeyInState(ignored.state, ignored.key);
  const Snapshot& after = SnapshotAt(kLookFrame);
  RunGameUntil(kQuitFrame);

  EXPECT_EQ(after.gameState, ignored.state);
  EXPECT_TRUE(after.paused);
  // Nothing was cleared or built and nothing resumed the scene. Only the title sprite from set-up
  // is left, and the scene is still paused.
  EXPECT_EQ(Images(after), std::vector<std::string>{"title_image"});
  EXPECT_TRUE(tt::Sounds().empty());
  EXPECT_TRUE(tt::CollisionPairs().empty());
}

INSTANTIATE_TEST_SUITE_P(KeysWithoutARow, IgnoredKeyTest, ::testing::ValuesIn(kIgnored),
                         [](const auto& info) {
                           // Names look like "State101_enter".
                           return "State" + std::to_string(info.param.state) + "_" + info.param.key;
                         });

TEST_F(RunGameTest, ZOnABlockedChartStageDoesNothingButXStillCancels) {
  AtFrame(kSetFrame, [] {
    g_gameState = kStateStoryReady;
    g_stageStartBlocked = kStageStartBlocked;
    g_playerCharacter = kCharComposer;
    g_selectedStage = kStageSoveta;
  });
  tt::TapKey("z", kKeyFrame);
  // The soundCount of this snapshot is taken just after Z. With exactly one sound over the whole
  // run, this shows Z played nothing and X played the single cancel sound.
  const Snapshot& afterZ = SnapshotAt(kKeyFrame + 1);
  tt::TapKey("x", kKeyFrame + 2);
  const Snapshot& afterX = SnapshotAt(kKeyFrame + 3);
  // Runs two frames past the X snapshot, so both taps and both looks fall inside the run.
  RunGameUntil(kKeyFrame + 5);

  EXPECT_EQ(afterZ.gameState, kStateStoryReady);
  EXPECT_EQ(Images(afterZ), std::vector<std::string>{"title_image"});
  EXPECT_EQ(afterZ.soundCount, 0u);
  EXPECT_TRUE(tt::CollisionPairs().empty());

  EXPECT_EQ(afterX.gameState, kStateModeSelect);
  const auto sounds = tt::Sounds();
  ASSERT_EQ(sounds.size(), 1u);
  EXPECT_EQ(sounds[0].key, "cancel_sound");
}

// No key is pressed. The flag alone must produce the game-over screen. Three frames later the
// screen appears exactly once, the flag is back at 0 and the state is the title.
TEST_F(RunGameTest, AGameOverFlagWithoutAKeyShowsTheGameOverScreenOnce) {
  AtFrame(kSetFrame, [] {
    g_gameState = kStateInGame;
    g_gameOver = 1;
  });
  const Snapshot& after = SnapshotAt(kSetFrame + 3);
  RunGameUntil(kSetFrame + 4);

  EXPECT_EQ(after.ByImage("gameover").size(), 1u);
  EXPECT_EQ(after.gameOver, 0);
  EXPECT_EQ(after.gameState, kStateTitle);
}

// A registered object that notes the pass of each of its frame calls and
// whether it has been destroyed.
struct PassRecord {
  std::vector<int> passes;
  bool destroyed = false;
};

// Records `tt::Frame() - 1` on each frame call. This numbering is what the loop-end test compares
// with endFrame.
class PassRecorder : public GameObject<FrameListener> {
 public:
  // The record defaults to null because RegisterRecorder builds the object through CreateObject
  // with no arguments, then calls Attach.
  explicit PassRecorder(PassRecord* record = nullptr) : record_(record) {}
  ~PassRecorder() override {
    // An unattached recorder is destroyed without writing anything.
    if (record_ != nullptr) record_->destroyed = true;
  }
  void Attach(PassRecord* record) { record_ = record; }
  HRESULT OnFrame(FrameEvent*, int* result) override {
    return RunListenerBody(result, [this] { record_->passes.push_back(tt::Frame() - 1); });
  }

 private:
  PassRecord* record_;
};

// The local EnginePtr ends with this function. The loop-end test therefore relies on the
// registration to keep the recorder running until the final scene clear destroys it.
void RegisterRecorder(PassRecord* record) {
  EnginePtr<PassRecorder> recorder = CreateObject<PassRecorder>();
  recorder->Attach(record);
  g_engine->GetListenerRegistry()->Add(AsListenerPointer<FrameListener>(recorder.Get()));
}

enum class Ending { kQuit, kClose };

class LoopEndTest : public RunGameTest, public ::testing::WithParamInterface<Ending> {};

TEST_P(LoopEndTest, EndsThePassWithoutEndFrameAndClearsTheScene) {
  PassRecord record;
  tt::TapKey("enter", 1);  // the mode select state resumes the scene
  // Registered at frame 2, after Enter at frame 1 has moved to the mode select and resumed the
  // scene, so frame calls are recorded from then on.
  AtFrame(2, [&record] { RegisterRecorder(&record); });
  const int endFrame = 6;
  // The quit or close is requested at frame 6. The pass that ends makes no frame call, so the last
  // recorded pass is 5 and the frame counter stops at 7.
  AtFrame(endFrame, [] {
    if (GetParam() == Ending::kQuit) {
      tt::RequestQuit();
    } else {
      tt::RequestClose();
    }
  });
  // RunGame runs until the loop ends on its own. RunGameUntil is not used here because the end of
  // the loop is what this test examines.
  RunGame();

  ASSERT_FALSE(record.passes.empty());
  EXPECT_EQ(record.passes.back(), endFrame - 1) << "no frame calls in the last pass";
  EXPECT_TRUE(record.destroyed) << "the last ClearScene releases every object";
  EXPECT_TRUE(tt::Sprites().empty());
  EXPECT_EQ(tt::Frame(), endFrame + 1);
}

INSTANTIATE_TEST_SUITE_P(QuitOrClose, LoopEndTest, ::testing::Values(Ending::kQuit, Ending::kClose),
                         [](const auto& info) { return info.param == Ending::kQuit ? "Quit" : "Close"; });

TEST_F(RunGameTest, AKeyAdvancesAtMostOneRowPerPass) {
  // Enter on the title gives 101; nothing in the same pass reacts to 101.
  tt::TapKey("enter", kKeyFrame);
  const Snapshot& after = SnapshotAt(kLookFrame);
  RunGameUntil(kQuitFrame);
  // 101 is the mode select. A single sound over the whole run confirms that no second transition
  // followed in the same pass.
  EXPECT_EQ(after.gameState, kStateModeSelect);
  EXPECT_EQ(tt::Sounds().size(), 1u);
}

}  // namespace
