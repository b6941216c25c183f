// The conductor: only what sets her apart from the composer. Her pictures,
// her own partner global, items that give only their score, her look in the
// cut-in and the specials, and her start of play through the main loop.
#include <algorithm>
#include <set>

#include "app/loading.h"
#include "app/run_game.h"
#include "player_fixture.h"
#include "players/conductor/conductor_player.h"

namespace playertest {
namespace {

class ConductorTest : public PlayerTest {
 protected:
  static void StartConductor() { CreateConductorPlayer(); }

  static tt::SpriteView ConductorShip() {
    const auto ships = Images("p_conductor_q");
    if (ships.size() != 1) {
      ADD_FAILURE() << ships.size() << " conductor ships";
      return {};
    }
    return ships.front();
  }

  static void TapV() {
    Hold("v");
    Run(1);
    Let("v");
    Run(1);
  }
};

TEST_F(ConductorTest, HerShipPanelPodsAndShotsCarryHerKeys) {
  g_reinforceBought = kReinforceMarker;
  StartConductor();
  Run(1);

  const tt::SpriteView ship = ConductorShip();
  EXPECT_EQ(ship.layer, 41);
  EXPECT_FLOAT_EQ(ship.x, 400);
  EXPECT_EQ(CountImage("p_composer_q"), 0u);
  EXPECT_EQ(Named("ui").image, "p_conductor_ui");
  EXPECT_EQ(Named("ui").layer, 8);
  for (const char* pod : {"reinforce_part01", "reinforce_part02"}) {
    SCOPED_TRACE(pod);
    EXPECT_EQ(Named(pod).image, "reinforce_conductor");
    EXPECT_EQ(Named(pod).layer, 42);
  }
  EXPECT_EQ(CountImage("p_composer_ui") + CountImage("reinforce_composer"), 0u);
  EXPECT_EQ(CountLog("player brevalt initialized"), 1u);

  // Her volleys are the heroines' shots, and her pods fire with a combo.
  KeepCombo(60);
  Hold("z");
  Run(10);
  EXPECT_TRUE(Named("reinforce_part01").visible);
  const auto shots = Images("p_pirela_shot");
  EXPECT_FALSE(shots.empty());
  const float shipX = ConductorShip().x;
  EXPECT_TRUE(std::any_of(shots.begin(), shots.end(), [shipX](const tt::SpriteView& shot) {
    return shot.x > shipX + 20;
  })) << "the right pod fires";
}

// Her partner is g_conductorPartner alone: the composer's choice neither
// hides her "no_equip" mark, nor sets her magic maximum, nor starts a special.
TEST_F(ConductorTest, HerOwnPartnerGlobalDecidesPlateMagicAndSpecial) {
  struct Case {
    const char* what;
    int32_t conductorPartner, composerPartner, magicLevel;
    bool noEquipShown;
    int32_t mpMax;
    bool specialStarts;
  };
  const Case cases[] = {
      {"no partner of hers, composer's set", kPartnerNone, kPartnerKorrin, 5, true, 100, false},
      {"partner 2 at magic level 5", kPartnerSoveta, kPartnerNone, 5, false, 60, true},
      {"partner 5 at magic level 5", kPartnerLirune, kPartnerZeltana, 5, false, 100, true},
      {"partner 7 at magic level 0", kPartnerKorrin, kPartnerNone, 0, false, 140, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Restart({});
    g_conductorPartner = c.conductorPartner;
    g_composerPartner = c.composerPartner;
    g_levelMp = c.magicLevel;
    StartConductor();
    Run(200);  // past the pause after the start
    EXPECT_EQ(Named("no_equip").visible, c.noEquipShown);
    EXPECT_EQ(g_mpMax, c.mpMax);

    g_mp = g_mpMax;
    TapV();
    EXPECT_EQ(g_mp, c.specialStarts ? 0 : g_mpMax);
    EXPECT_EQ(CountImage("p_conductor_cut"), c.specialStarts ? 1u : 0u);
    EXPECT_EQ(CountImage("p_composer_cut"), 0u);
  }
}

// She keeps no count of chapter or partner items; every item still gives
// its score, and the money item still turns on the money shots.
TEST_F(ConductorTest, ItemsGiveOnlyTheirScoreAndAreNotCounted) {
  struct Case {
    const char* what;
    int type;
    int score;
    bool money;
  };
  const Case cases[] = {
      {"chapter item 1", 1, 200, false},    {"chapter item 4", 4, 500, false},
      {"partner item 1", 11, 50, false},    {"partner item 10", 20, 0, false},
      {"money", kItemMoney, 30, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Restart({});
    StartConductor();
    Run(2);
    const tt::SpriteView ship = ConductorShip();
    EnginePtr<Sprite> item =
        Spawn(kItemImage, kCollideItem, ship.x, ship.y, {{kPropItemScore, c.score}, {kPropItemType, c.type}});
    Run(1);
    EXPECT_EQ(item->IsAlive(), 0) << "collected";
    EXPECT_EQ(g_score, c.score);
    EXPECT_EQ(SoundsOf("score_sound").size(), 1u);
    for (int kind = 1; kind <= kChapterKindCount; ++kind) EXPECT_EQ(g_chapterItems[kind], 0) << "chapter " << kind;
    for (int p = 1; p <= kPartnerCount; ++p) EXPECT_EQ(g_partnerItemFound[p], 0) << "partner " << p;
    EXPECT_EQ(g_moneyShotMode, c.money);
  }
}

// Her pictures where the composer has her own: the cut-in portrait, the
// plates' and circle's sprite names, the start flash, lirune's glow and
// ring sparks, dorvia's strike flash and vessa's sweep.
struct LookCase {
  int32_t partner;
  std::vector<std::string> names;    // named sprites of hers
  std::vector<std::string> images;   // sprite or particle pictures
  std::vector<std::string> effects;  // particle effects
};

void PrintTo(const LookCase& c, std::ostream* os) { *os << "partner " << c.partner; }

const LookCase kLookCases[] = {
    {kPartnerZeltana, {"p_conductor_spname"}, {"sos"}, {}},
    {kPartnerPirela, {"p_conductor_spname01", "p_conductor_spname02"}, {"sos"}, {}},
    {kPartnerLirune, {"p_conductor_magic", "p_conductor_magic_blur"}, {"vy_blur_flash"}, {"vy_trifxs"}},
    {kPartnerVessa,
     {"p_conductor_psb_blur", "p_vessa_psb"},
     {"p_vessa_psb", "p_vessa_psb_blur", "psb_fxs"},
     {"psb_fxs"}},
    {kPartnerDorvia, {"p_conductor_magic"}, {"cv_blur_flash"}, {}},
};

// The composer's own versions, which the conductor never shows.
const char* const kComposerLook[] = {
    "p_composer_cut", "p_composer_spname", "p_composer_spname01", "p_composer_spname02", "p_composer_magic",
    "p_composer_magic_blur", "nimbrel", "veltric_blur_flash", "veltric_trifxs", "quassen_blur_flash",
    "p_vessa_tarnel", "p_vessa_tarnel_blur", "p_composer_tarnel_blur", "tarnel_fxs"};

class ConductorLookTest : public ConductorTest, public ::testing::WithParamInterface<LookCase> {};

TEST_P(ConductorLookTest, TheSpecialShowsHerLookAndEndsClean) {
  const LookCase& c = GetParam();
  g_conductorPartner = c.partner;
  StartConductor();
  Run(200);
  // Something for the attacks to strike.
  for (int column = 0; column < 5; ++column) Spawn(kBodyImage, kCollideEnemyBody, 100.0f + 150 * column, 150);

  std::set<std::string> names, images, effects;
  AtEveryFrame([&] {
    for (const tt::SpriteView& view : tt::Sprites()) {
      names.insert(view.name);
      images.insert(view.image);
    }
    for (const tt::EmitterView& view : tt::Emitters()) {
      images.insert(view.image);
      effects.insert(view.effect);
    }
  });
  g_mp = g_mpMax;
  TapV();
  EXPECT_EQ(g_mp, 0);
  Run(1200);  // the longest of these runs ends well within 20 s

  EXPECT_TRUE(images.count("p_conductor_cut")) << "her cut-in portrait";
  EXPECT_TRUE(names.count("p_conductor_cut"));
  for (const std::string& name : c.names) EXPECT_TRUE(names.count(name)) << name;
  for (const std::string& image : c.images) EXPECT_TRUE(images.count(image)) << image;
  for (const std::string& effect : c.effects) EXPECT_TRUE(effects.count(effect)) << effect;
  for (const char* key : kComposerLook) {
    EXPECT_FALSE(names.count(key) || images.count(key) || effects.count(key)) << key << " is the composer's";
  }

  // Over: controls back, flags down, her pictures gone.
  EXPECT_TRUE(g_controlsEnabled);
  EXPECT_FALSE(g_statusSuper);
  EXPECT_EQ(g_specialScreenShake, 0);
  EXPECT_EQ(CountImage("p_conductor_cut"), 0u);
  for (const std::string& image : c.images) EXPECT_EQ(CountImage(image), 0u) << image << " left behind";
}

INSTANTIATE_TEST_SUITE_P(Partners, ConductorLookTest, ::testing::ValuesIn(kLookCases),
                         [](const auto& info) { return "partner" + std::to_string(info.param.partner); });

// The partners whose timelines repeat from the cut-in picture's tag set it
// to the start's time; zeltana, soveta and kirrow leave it as made.
class ConductorPictureTagTest : public ConductorTest, public ::testing::WithParamInterface<int32_t> {};

TEST_P(ConductorPictureTagTest, ThePictureIsStampedWithTheStart) {
  const int32_t partner = GetParam();
  g_conductorPartner = partner;
  StartConductor();
  Run(200);
  g_mp = g_mpMax;
  Hold("v");
  const int frames = RunUntil([] { return CountImage("p_conductor_cut") > 0; }, 10);
  Let("v");
  ASSERT_LT(frames, 10) << "the cut-in starts";
  const int start = tt::TimeMs();
  const auto pictures = Images("p_conductor_cut");
  ASSERT_EQ(pictures.size(), 1u);
  const bool stamped = partner != kPartnerZeltana && partner != kPartnerSoveta && partner != kPartnerKirrow;
  EXPECT_EQ(pictures[0].tag, stamped ? start : 0);
  if (partner == kPartnerDorvia) {
    // Her strike sprite carries its own stamp as well.
    ASSERT_EQ(CountImage("p_corvanth_init"), 1u);
    EXPECT_EQ(Images("p_corvanth_init")[0].tag, start);
  }
}

INSTANTIATE_TEST_SUITE_P(Partners, ConductorPictureTagTest, ::testing::Range(1, kPartnerCount + 1),
                         [](const auto& info) { return "partner" + std::to_string(info.param); });

TEST_F(ConductorTest, SceneClearRemovesHerWithTheSharedLogLines) {
  g_conductorPartner = kPartnerZeltana;
  StartConductor();
  Hold("z");
  Run(20);
  tt::ClearRecords();
  g_engine->ClearScene();
  const std::vector<std::string> logged = tt::LogLines();
  ASSERT_FALSE(logged.empty());
  EXPECT_EQ(logged.front(), "player brevalt removed");
  EXPECT_EQ(CountLog("player brevalt removed"), 1u);
  EXPECT_EQ(CountLog("player brevalt cutin terminated"), 1u);
  EXPECT_EQ(CountLog("player's shot manager terminated"), 10u);
  EXPECT_EQ(logged.size(), 12u);
  EXPECT_EQ(tt::RegisteredListeners(), 0);
  EXPECT_TRUE(tt::Sprites().empty());
}

class ConductorMainLoopTest : public PlayerTest {};

TEST_F(ConductorMainLoopTest, StartOfPlayWithCode70ShowsHerShipAndPanel) {
  // The story select's left heroine, ready, with no stage to build.
  AtFrame(2, [] {
    g_playerCharacter = kCharConductor;
    g_selectedStage = 0;
    g_gameState = kStateStoryReady;
  });
  tt::TapKey("z", 3);
  const support::Snapshot& started = SnapshotAt(6);
  const support::Snapshot& moved = SnapshotAt(30);
  AtFrame(10, [] { tt::PressKey("right", tt::Frame()); });
  AtFrame(12, [] { tt::PressKey("z", tt::Frame()); });
  RunGameUntil(31);

  EXPECT_EQ(started.gameState, kStateInGame);
  ASSERT_EQ(started.ByImage("p_conductor_q").size(), 1u);
  EXPECT_FLOAT_EQ(started.ByImage("p_conductor_q")[0].x, 400);
  for (const char* panel : {"p_conductor_ui", "main_ui", "main_ui_under", "blue_bar", "red_bar", "green_bar"}) {
    EXPECT_EQ(started.ByImage(panel).size(), 1u) << panel;
  }
  EXPECT_TRUE(started.ByImage("p_composer_q").empty());
  EXPECT_GT(moved.ByImage("p_conductor_q")[0].x, 400) << "right arrow";
  EXPECT_FALSE(moved.ByImage("p_pirela_shot").empty()) << "Z fires";
  EXPECT_EQ(CountLog("player brevalt initialized"), 1u);
  EXPECT_EQ(CountLog("player brevalt removed"), 1u);

  // Whatever she drew or preloads is in the database.
  const std::vector<std::string> missing = tt::MissingResources();
  for (const PreloadEntry& entry : CharacterPreloads(kCharConductor)) {
    EXPECT_EQ(std::count(missing.begin(), missing.end(), std::string(entry.image)), 0) << entry.image;
  }
  checkResources_ = false;
  EXPECT_EQ(support::MissingOutsidePreloads(), std::vector<std::string>{});
}

}  // namespace
}  // namespace playertest
