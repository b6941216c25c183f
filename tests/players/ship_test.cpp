// The ship as a whole: what it builds, how it moves, its key operations, its
// status effects and its end in the scene clear.
#include <cmath>

#include "app/run_game.h"
#include "player_fixture.h"

namespace playertest {
namespace {

// Each test starts from PlayerTest's SetUp, which resets the game and player globals, loads the
// resource database and sets the collision pairs. Its TearDown also fails the test if any picture,
// effect or sound was missing from that database.
class ShipTest : public PlayerTest {};

TEST_F(ShipTest, StartsWithShipCorePanelAndComponents) {
  StartPlayer();
  // The single frame lets the first update place the ship, core and panel before their positions
  // are read.
  Run(1);

  const tt::SpriteView ship = Ship();
  EXPECT_EQ(ship.layer, 41);
  EXPECT_FLOAT_EQ(ship.x, 400);
  EXPECT_FLOAT_EQ(ship.y, 600 - 48) << "resting on the bottom edge";
  const auto cores = Images("core");
  ASSERT_EQ(cores.size(), 1u);
  EXPECT_FLOAT_EQ(cores[0].x, ship.x);
  EXPECT_FLOAT_EQ(cores[0].y, ship.y);
  EXPECT_EQ(cores[0].kind, kCollidePlayerCore);
  EXPECT_EQ(cores[0].Value(kPropCoreActive), 1);
  // The core's scale of 40 is the value the bounds test below turns into its 8-pixel margin.
  EXPECT_FLOAT_EQ(cores[0].scaleX, 40);

  struct PanelRow {
    const char* name;
    const char* image;
    int layer;
    float x, y;
    bool visible;
  };
  // The two reinforce parts share one picture, so only their names tell them apart. The status
  // icons, the magic-full mark and the three combo sprites all start hidden.
  const PanelRow panel[] = {
      {"ui", "p_composer_ui", 8, 5, 5, true},
      {"no_equip", "no_equip", 7, 195, 585, true},
      {"main_ui", "main_ui", 8, 8, 588, true},
      {"main_ui_under", "main_ui_under", 10, 9, 590, true},
      {"status_reverse_ui", "status_reverse_ui", 8, 430, 572, false},
      {"status_super_ui", "status_super_ui", 8, 550, 572, false},
      {"type_select", "type_select", 8, 800, 600, true},
      {"mpmax", "mpmax", 11, 235, 588, false},
      {"green_bar", "green_bar", 9, 87, 589, true},
      {"blue_bar", "blue_bar", 9, 9, 589, true},
      {"red_bar", "red_bar", 9, 166, 589, true},
      {"reinforce_part01", "reinforce_composer", 42, 440, 552, false},
      {"reinforce_part02", "reinforce_composer", 42, 360, 552, false},
      {"combo", "combo", 8, 0, 125, false},
      {"combo_number", "combo_number", 8, 110, 150, false},
      {"combo_bar", "combo_bar", 8, 10, 170, false},
  };
  for (const PanelRow& row : panel) {
    SCOPED_TRACE(row.name);
    const tt::SpriteView view = Named(row.name);
    EXPECT_EQ(view.image, row.image);
    EXPECT_EQ(view.layer, row.layer);
    EXPECT_FLOAT_EQ(view.x, row.x);
    EXPECT_FLOAT_EQ(view.y, row.y);
    EXPECT_EQ(view.visible, row.visible);
  }
  EXPECT_EQ(Named("type_select").anchor, 4);
  EXPECT_FLOAT_EQ(Named("blue_bar").scaleX, 100) << "full hit points";

  // The ten shot-manager lines are seven for the ship plus three for the cut-in. The same ten
  // appear as terminations when the scene is cleared.
  EXPECT_EQ(CountLog("player brevalt initialized"), 1u);
  // Shots, EX shots, radar, the shield and its counter shots, graze, quake.
  // The cut-in adds its attack, its projectiles and its own quake.
  EXPECT_EQ(CountLog("player's shot manager initialized and started"), 10u);
  EXPECT_EQ(CountLog("player brevalt cutin initialized and started"), 1u);
  EXPECT_EQ(tt::RegisteredListeners(), 11);
  // Channel 1 is the one whose pan follows the ship in the bounds tests.
  EXPECT_EQ(tt::ChannelVolume(1), 50);
}

TEST_F(ShipTest, MagicMaximumFollowsThePartnerAndTheMagicLevel) {
  struct Case {
    int32_t partner, level, mpMax;
  };
  // No single formula fits every row: partners 2 and 1 differ at the same levels. Code 11 gets the
  // no-partner maximum, yet its no-equip mark stays hidden, because visibility checks partner 0
  // only.
  const Case cases[] = {
      {0, 5, 100},                                           // no partner: 100 whatever the level
      {5, 5, 100},                                           // 150 − 50
      {2, 5, 60},  {1, 0, 140}, {10, 2, 110}, {11, 0, 100},  // not a partner
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "partner " << c.partner << " level " << c.level);
    // The globals are set after Restart, because Restart's Prepare resets them.
    Restart({});
    g_composerPartner = c.partner;
    g_levelMp = c.level;
    StartPlayer();
    Run(1);
    EXPECT_EQ(g_mpMax, c.mpMax);
    EXPECT_EQ(g_mp, 0);
    EXPECT_EQ(Named("no_equip").visible, c.partner == 0);
  }
}

TEST_F(ShipTest, UpgradeLevelsAboveFiveAreWrittenBackAsFive) {
  g_levelHp = 7;
  g_levelMp = 5;
  g_levelShield = 9;
  g_levelShot = 3;
  g_levelCounter = 6;
  g_levelCombo = 100;
  // No frame is run: the clamp to 5 is already written back once the factory returns. Level 3
  // stays, since only values above 5 change.
  StartPlayer();
  EXPECT_EQ(g_levelHp, 5);
  EXPECT_EQ(g_levelMp, 5);
  EXPECT_EQ(g_levelShield, 5);
  EXPECT_EQ(g_levelShot, 3);
  EXPECT_EQ(g_levelCounter, 5);
  EXPECT_EQ(g_levelCombo, 5);
}

TEST_F(ShipTest, ArrowsMoveTheShipBySpeedOfShotTypeAndReverseEffect) {
  struct Case {
    std::vector<std::string> keys;
    bool focused;  // shot type 1
    bool reverse;
    float dx, dy;  // over five 16 ms frames
  };
  // Over five frames that is 400 × 0.016 × 5 = 32 px, or 12.8 px when focused. Diagonals move the
  // full amount on each axis, and opposite keys cancel.
  const float fast = 400 * 0.016f * 5;  // 400 px/s
  const float slow = 160 * 0.016f * 5;  // 160 px/s
  const Case cases[] = {
      {{"left"}, false, false, -fast, 0},
      {{"right"}, false, false, fast, 0},
      {{"up"}, false, false, 0, -fast},
      {{"down"}, false, false, 0, fast},
      {{"up", "left"}, false, false, -fast, -fast},
      {{"left", "right"}, false, false, 0, 0},
      {{"up", "down"}, false, false, 0, 0},
      {{"left"}, false, true, fast, 0},
      {{"right"}, false, true, -fast, 0},
      {{"left", "right"}, false, true, 0, 0},
      {{"left"}, true, false, -slow, 0},
      {{"up", "right"}, true, false, slow, -slow},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.keys[0] << (c.keys.size() > 1 ? "+" + c.keys[1] : "")
                                    << (c.focused ? " focused" : "") << (c.reverse ? " reversed" : ""));
    Restart({});
    StartPlayer();
    Run(1);
    // C is held only until the indicator shows frame 1, then released, so the type switches
    // exactly once.
    if (c.focused) {
      Hold("c");
      RunUntil([] { return Named("type_select").frame == 1; });
      Let("c");
      Run(1);
    }
    g_statusReverse = c.reverse;
    const tt::SpriteView before = Ship();
    for (const std::string& key : c.keys) Hold(key);
    Run(5);
    const tt::SpriteView after = Ship();
    EXPECT_NEAR(after.x - before.x, c.dx, 1e-3);
    EXPECT_NEAR(after.y - before.y, c.dy, 1e-3);
  }
}

TEST_F(ShipTest, TheShipStaysInsideTheCoreBoundsAndPansTheFireSound) {
  // The core's picture is 20 pixels wide, drawn at 40 %: the bounds keep 8
  // pixels from each edge.
  struct Case {
    const char* key;
    float x, y;
    int pan;
  };
  // The edge pans follow the pan formula of the next test: (8 − 400) × 200 / 800 = −98 and (792 −
  // 400) × 200 / 800 = 98. Vertical moves leave the pan at 0.
  const Case cases[] = {
      {nullptr, 400, 552, 0}, {"left", 8, 552, -98}, {"right", 792, 552, 98}, {"up", 400, 8, 0}, {"down", 400, 592, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key != nullptr ? c.key : "none");
    Restart({});
    StartPlayer();
    if (c.key != nullptr) Hold(c.key);
    // 160 frames at 6.4 px is 1024 px, which is more than any edge is away from the start.
    Run(160);  // far more than the screen at 6.4 pixels a frame
    EXPECT_FLOAT_EQ(Ship().x, c.x);
    EXPECT_FLOAT_EQ(Ship().y, c.y);
    EXPECT_EQ(tt::ChannelPan(1), c.pan);
  }
}

TEST_F(ShipTest, PanRunsFromLeftEdgeToRightEdge) {
  // On an 800-pixel screen: (x − 400) × 200 / 800, truncated.
  StartPlayer();
  Hold("left");
  Run(1);
  // One frame at 400 px/s moves 6.4 px. After two more frames x is 380.8, and (380.8 − 400) × 200
  // / 800 = −4.8 truncates to −4.
  EXPECT_FLOAT_EQ(Ship().x, 393.6f);
  EXPECT_EQ(tt::ChannelPan(1), -1) << "−1.6 truncates toward zero";
  Run(2);
  EXPECT_EQ(tt::ChannelPan(1), -4);
}

TEST_F(ShipTest, HoldingCSwitchesTheShotTypeAtMostOnceInMoreThan500Ms) {
  struct Case {
    int frameMs;
    std::vector<int> times;  // each the first frame more than 500 ms after the last
  };
  // 512 is the 32nd 16 ms frame, the first past 500 ms. Each later switch counts from the previous
  // one, so the times double exactly. With 20 ms frames the step is 26 frames, and with 25 ms
  // frames it is 21.
  const Case cases[] = {
      {16, {512, 1024, 1536, 2048}},
      {20, {520, 1040, 1560, 2080}},
      {25, {525, 1050, 1575, 2100}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.frameMs << " ms frames");
    tt::Options options;
    options.frameMs = c.frameMs;
    Restart(options);
    StartPlayer();
    Hold("c");
    RunUntil([] { return tt::TimeMs() >= 2200; });
    std::vector<int> times;
    for (const tt::SoundEvent& sound : SoundsOf("switch_sound")) {
      EXPECT_EQ(sound.channel, 5);
      // TimeOf turns the zero-based frame index into engine time with this case's frame length,
      // not the 16 ms default.
      times.push_back(TimeOf(sound, c.frameMs));
    }
    EXPECT_EQ(times, c.times);
    // The spread and focused types alternate, so after four switches the type is back to spread.
    EXPECT_EQ(Named("type_select").frame, 0) << "four switches: back to spread";
  }
}

TEST_F(ShipTest, SpecialAttackNeedsPartnerFullGaugeAndPause) {
  struct Case {
    const char* what;
    int32_t partner;
    int mpShort;  // how far below the maximum the gauge stands
    bool starts;
  };
  const Case cases[] = {
      {"no partner", 0, 0, false},
      {"one point short", 3, 1, false},
      {"ready", 3, 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Restart({});
    g_composerPartner = c.partner;
    StartPlayer();
    g_mp = g_mpMax - c.mpShort;
    Hold("v");
    // Not within the first 3000 ms, whatever else holds.
    RunUntil([] { return tt::TimeMs() >= 2992; });
    EXPECT_TRUE(g_controlsEnabled) << "3000 ms is not yet enough";
    Run(1);  // the first frame after 3000 ms
    EXPECT_EQ(!g_controlsEnabled, c.starts);
    EXPECT_EQ(g_mp == 0, c.starts);
    // The magic-full mark shows only when the gauge is full and no special started. Here that is
    // only the no-partner case, since a started special spends the gauge to 0.
    EXPECT_EQ(Named("mpmax").visible, !c.starts && c.mpShort == 0);
    if (c.starts) {
      // The arrows no longer move the ship; the other keys still work.
      const float x = Ship().x;
      Hold("left");
      Run(3);
      EXPECT_FLOAT_EQ(Ship().x, x);
    }
  }
}

TEST_F(ShipTest, AnInactiveCoreStopsMovementAndInvulnerability) {
  StartPlayer();
  Run(1);
  g_statusSuper = true;
  // Clearing the core's active value is enough to switch off the controls and the invulnerable
  // flag within three frames, so the ship stays at 400.
  Images("core").at(0).sprite->SetUserValue(kPropCoreActive, 0);
  Hold("left");
  Run(3);
  EXPECT_FALSE(g_controlsEnabled);
  EXPECT_FALSE(g_statusSuper);
  EXPECT_FLOAT_EQ(Ship().x, 400);
}

TEST_F(ShipTest, InvulnerableIconFollowsTheFlagEveryFrame) {
  StartPlayer();
  Run(1);
  EXPECT_FALSE(Named("status_super_ui").visible);
  g_statusSuper = true;
  Run(1);
  EXPECT_TRUE(Named("status_super_ui").visible);
  g_statusSuper = false;
  Run(1);
  EXPECT_FALSE(Named("status_super_ui").visible);
}

TEST_F(ShipTest, SceneClearRemovesThePlayerAndItsComponentsWithTheirLogLines) {
  StartPlayer();
  Hold("z");
  Run(20);
  // Earlier log lines and sounds are dropped so that the comparison sees only what the clear
  // produced.
  tt::ClearRecords();
  g_engine->ClearScene();
  const std::vector<std::string> expected = {
      "player brevalt removed",
      // Released in reverse: quake, the cut-in (its quake, projectiles and
      // attack), graze, shield (then its counter shots), radar, EX shots, shots.
      "player's shot manager terminated",
      "player brevalt cutin terminated",
      "player's shot manager terminated",
      "player's shot manager terminated",
      "player's shot manager terminated",
      "player's shot manager terminated",
      "player's shot manager terminated",
      "player's shot manager terminated",
      "player's shot manager terminated",
      "player's shot manager terminated",
      "player's shot manager terminated",
  };
  EXPECT_EQ(tt::LogLines(), expected);
  // Besides the log order, the clear must leave no listeners and no sprites at all.
  EXPECT_EQ(tt::RegisteredListeners(), 0);
  EXPECT_TRUE(tt::Sprites().empty());
}

class ShipMainLoopTest : public PlayerTest {};

TEST_F(ShipMainLoopTest, StartOfPlayWithTheComposerBuildsTheShipThatTheKeysFly) {
  // The story select's ready state, with no stage to build.
  AtFrame(2, [] {
    g_playerCharacter = kCharComposer;
    g_selectedStage = 0;
    g_gameState = kStateStoryReady;
  });
  tt::TapKey("z", 3);
  const support::Snapshot& started = SnapshotAt(6);
  const support::Snapshot& moved = SnapshotAt(40);
  AtFrame(10, [] { tt::PressKey("left", tt::Frame()); });
  AtFrame(12, [] { tt::PressKey("z", tt::Frame()); });
  // C switches once the first 500 ms of the ship have passed.
  AtFrame(20, [] { tt::PressKey("c", tt::Frame()); });
  AtFrame(38, [] { tt::ReleaseKey("c", tt::Frame()); });
  RunGameUntil(41);

  ASSERT_EQ(started.ByImage("p_composer_q").size(), 1u);
  EXPECT_EQ(started.gameState, kStateInGame);
  const float startX = started.ByImage("p_composer_q")[0].x;
  EXPECT_FLOAT_EQ(startX, 400);
  EXPECT_LT(moved.ByImage("p_composer_q")[0].x, startX) << "left arrow";
  EXPECT_FALSE(moved.ByImage("p_pirela_shot").empty()) << "Z fires";
  ASSERT_EQ(moved.ByImage("type_select").size(), 1u);
  EXPECT_EQ(moved.ByImage("type_select")[0].frame, 1) << "C switches the shot type";
  EXPECT_EQ(CountLog("player brevalt initialized"), 1u);
  // The main loop's clear on quitting releases the player.
  EXPECT_EQ(CountLog("player brevalt removed"), 1u);
  // The fixture's full resource check is replaced here by the narrower check of what was loaded
  // outside the preloads.
  checkResources_ = false;
  EXPECT_EQ(support::MissingOutsidePreloads(), std::vector<std::string>{});
}

}  // namespace
}  // namespace playertest

namespace playertest {
namespace {

class ShipFailureTest : public PlayerTest {};

TEST_F(ShipFailureTest, AnEngineFailureInTheConstructorLeavesTheFactoryAndLeavesNothingBehind) {
  // Each listed engine operation fails in its own fresh engine, so only one step of construction
  // breaks at a time.
  for (const char* operation : {"SpriteEngine::CreateSpriteList", "SpriteEngine::CreateNamedSprite",
                                "Sprite::SetCollisionKind", "SpriteEngine::SetChannelVolume", "Sprite::SetListener"}) {
    SCOPED_TRACE(operation);
    Restart({});
    tt::FailOperation(operation);
    // The failure reaches the caller as the engine's _com_error exception, and the missing
    // initialized log shows construction never finished.
    EXPECT_THROW(CreateComposerPlayer(), _com_error);
    EXPECT_EQ(CountLog("player brevalt initialized"), 0u);
    // Nothing in the scene calls the freed object: frames and the clear run.
    Run(3);
    g_engine->ClearScene();
    Run(1);
  }
}

TEST_F(ShipFailureTest, AnEngineFailureInTheUpdateEndsOnlyThatFrame) {
  StartPlayer();
  Run(10);
  Hold("left");
  Hold("z");
  // SetText is called after the movement, so the move in this frame survives while everything
  // after the failure, firing included, is skipped.
  tt::FailOperation("Sprite::SetText");  // the combo count, after the movement
  Run(1);
  const float x = Ship().x;
  EXPECT_LT(x, 400) << "what came before the failure stays";
  EXPECT_TRUE(Images("p_pirela_shot").empty()) << "the rest of the frame was skipped";
  // The failure affects only that one frame, since the next frames move the ship and fire again.
  Run(2);
  EXPECT_LT(Ship().x, x);
  EXPECT_FALSE(Images("p_pirela_shot").empty());
}

}  // namespace
}  // namespace playertest
