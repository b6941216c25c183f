// The gallery: every screen, moments of several stages and their bosses, the
// cut-in, drawn off screen and kept in build/gallery/ for a person to look
// at, each checked for what a program can see: nothing of a waiting picture
// on screen, no stray digit, the boss bar on screen and clear of the panels,
// labelled gauges of their own colours, a countdown that reads on its panel,
// bullets that stand out from the backgrounds, letterbox bars to
// the edges and a face the focus lines leave clear.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "gallery/gallery_fixture.h"
#include "players/composer/composer_player.h"
#include "players/conductor/conductor_player.h"
#include "stages/dorvia/dorvia_stage_flow.h"
#include "stages/drovain/drovain_stage_flow.h"
#include "stages/kit/flow/enemy_hits.h"
#include "stages/ormo/ormo_stage_flow.h"
#include "stages/soveta/soveta_stage_flow.h"
#include "stages/ulmika/ulmika_stage_flow.h"
#include "stages/vessa/vessa_stage_flow.h"

namespace gallery {
namespace {

// ---- the menus and the start of the first stage, through the main loop -------

TEST_F(GalleryTest, FromTheTitleToTheFirstStageOfPlay) {
  StartDrawing(32);
  g_engine->SetResourceFile("db.qvt");
  // Title, story, the conductor, standard, the chart's first stage.
  const std::vector<std::pair<int, const char*>> menus = {
      {4, "title"}, {25, "mode_select"}, {55, "heroine_select"}, {100, "difficulty"}, {150, "story_chart"}};
  for (const auto& [frame, name] : menus) AtFrame(frame, [name = name] { Keep(name); });
  tt::TapKey("enter", 5);
  tt::TapKey("z", 30);
  tt::TapKey("z", 85);
  tt::TapKey("z", 135);
  tt::TapKey("z", 160);

  int playStart = -1;
  std::vector<int> kept;
  constexpr int kLast = 450;
  for (int frame = 161; frame < kLast; ++frame) {
    AtFrame(frame, [&, this] {
      if (g_gameState != kStateInGame) return;
      if (playStart < 0) playStart = tt::TimeMs();
      const int t = tt::TimeMs() - playStart;
      if (t >= 100 && kept.empty()) {
        Keep("stage_soveta_waiting_banners");
        ExpectWaitingOffScreen({"get_ready_bar", "get_ready_text", "start_bar", "start_text"});
        ExpectNoStrayDigits();
        kept.push_back(t);
      } else if (t >= 1200 && kept.size() == 1) {
        Keep("stage_soveta_get_ready");
        // The band reaches the left edge behind the words.
        EXPECT_LT(Luminance(At(5, 300)), 0.1);
        ExpectWaitingOffScreen({"start_bar", "start_text"});
        kept.push_back(t);
        g_mp = g_mpMax;  // a full magic gauge for the next picture
      } else if (t >= 5000 && kept.size() == 2) {
        Keep("stage_soveta_hud");
        ExpectNoStrayDigits();
        ExpectLabelledDistinctGauges();
        ExpectScoreOnItsSlot();
        kept.push_back(t);
      }
    });
  }
  RunGameUntil(kLast);
  EXPECT_EQ(kept.size(), 3u) << "the stage did not run five seconds";
}

// ---- pictures the walk above does not reach ---------------------------------

TEST_F(GalleryTest, ChartPagesKeepTheirWordsOnScreen) {
  g_engine->SetResourceFile("db.qvt");
  for (const char* page : {"bg_chart1", "bg_chart2"}) {
    EnginePtr<Sprite> sprite = g_engine->CreateSprite(page, 10);
    tt::RunFrames(1);
    const Box ink = Ink(ViewOf(sprite.Get()));
    EXPECT_TRUE(ink.Inside(800, 600)) << page << " " << ink;
    // Nothing light along the bottom edge: no words cut there.
    int light = 0;
    for (int y = 597; y < 600; ++y) {
      for (int x = 0; x < 800; ++x) light += Luminance(At(x, y)) > 0.6;
    }
    EXPECT_EQ(light, 0) << page;
    // Nothing but the dark sky and its stars beside the path that runs down
    // from drovain to kirrow on page 2 (and the same place on page 1).
    int lit = 0;
    for (int y = 130; y < 330; ++y) {
      for (int x = 560; x < 640; ++x) lit += Luminance(At(x, y)) > 0.08;
    }
    EXPECT_LT(lit, 150) << page << ": something stands on the paths";
    Keep(page);
    sprite->Dispose();
  }
}

// Every bullet of the game over the sky and the ocean: some of its
// pixels stand well apart from the background right behind them.
TEST_F(GalleryTest, BulletsStandOutOnEveryStageBackground) {
  g_engine->SetResourceFile("db.qvt");
  const std::vector<std::string> all = KeysOfRole("bullet");
  ASSERT_GT(all.size(), 20u);
  // A screen holds a grid of 48: more bullets take more screens.
  constexpr size_t kPerScreen = 48;
  for (size_t first = 0; first < all.size(); first += kPerScreen) {
    for (const char* background : {"bg_sky", "bg_ocean"}) {
      const auto last = static_cast<std::ptrdiff_t>(std::min(all.size(), first + kPerScreen));
      const std::vector<std::string> bullets(all.begin() + static_cast<std::ptrdiff_t>(first), all.begin() + last);
      EnginePtr<Sprite> scene = g_engine->CreateSprite(background, 100);
      scene->SetAnchor(6);
      scene->SetX(-50);
      scene->SetY(600);
      std::vector<EnginePtr<Sprite>> shown;
      for (size_t i = 0; i < bullets.size(); ++i) {
        EnginePtr<Sprite> bullet = g_engine->CreateSprite(bullets[i].c_str(), 60);
        bullet->SetX(50 + static_cast<float>(i % 8) * 100);
        bullet->SetY(50 + static_cast<float>(i / 8) * 100);
        bullet->SetVisible(VARIANT_FALSE);
        shown.push_back(bullet);
      }
      tt::RunFrames(1);
      std::vector<std::vector<Rgb>> behind(shown.size());
      // The pixels within the bullet's round.
      auto disc = [this](const tt::SpriteView& view, auto each) {
        const auto info = db_.Image(view.image);
        const int r = std::min(info->frameWidth, info->frameHeight) / 2;
        for (int dy = -r; dy <= r; ++dy) {
          for (int dx = -r; dx <= r; ++dx) {
            if (dx * dx + dy * dy <= r * r) each(static_cast<int>(view.screenX) + dx, static_cast<int>(view.screenY) + dy);
          }
        }
      };
      std::vector<tt::SpriteView> views;
      for (auto& bullet : shown) views.push_back(ViewOf(bullet.Get()));
      for (size_t i = 0; i < views.size(); ++i) disc(views[i], [&](int x, int y) { behind[i].push_back(At(x, y)); });
      for (auto& bullet : shown) bullet->SetVisible(VARIANT_TRUE);
      tt::RunFrames(1);
      Keep(std::string("bullets_on_") + background + (first == 0 ? "" : "_" + std::to_string(first / kPerScreen + 1)));
      for (size_t i = 0; i < views.size(); ++i) {
        int standing = 0;
        size_t k = 0;
        disc(views[i], [&](int x, int y) { standing += Contrast(At(x, y), behind[i][k++]) >= 3; });
        EXPECT_GE(standing, 6) << views[i].image << " fades into " << background;
      }
      for (auto& bullet : shown) bullet->Dispose();
      scene->Dispose();
    }
  }
}

// Explosions over both built stages' backgrounds: soft glows, nothing blocky
// or hard-edged, and each one standing apart from the background right
// behind it, the pale sky too.
TEST_F(GalleryTest, ExplosionsOverEachStage) {
  g_engine->SetResourceFile("db.qvt");
  constexpr float kSpots[] = {200.f, 400.f, 600.f};
  for (const char* background : {"bg_sky", "bg_ocean"}) {
    EnginePtr<Sprite> scene = g_engine->CreateSprite(background, 100);
    scene->SetAnchor(6);
    scene->SetX(-50);
    scene->SetY(600);
    tt::RunFrames(1);
    auto disc = [](float cx, auto each) {
      for (int dy = -56; dy <= 56; ++dy) {
        for (int dx = -56; dx <= 56; ++dx) {
          if (dx * dx + dy * dy <= 56 * 56) each(static_cast<int>(cx) + dx, 300 + dy);
        }
      }
    };
    std::vector<std::vector<Rgb>> behind(std::size(kSpots));
    for (size_t i = 0; i < std::size(kSpots); ++i) disc(kSpots[i], [&](int x, int y) { behind[i].push_back(At(x, y)); });
    for (const float x : kSpots) {
      EnginePtr<Sprite> spot = g_engine->CreateSprite("ammo3", 60);
      spot->SetX(x);
      spot->SetY(300);
      spot->SetVisible(VARIANT_FALSE);
      Explode(spot.Get(), nullptr, x == 400 ? kBossExplosion : kEnemyExplosion);
      spot->Dispose();
    }
    tt::RunFrames(6);
    Keep(std::string("explosions_on_") + background);
    for (size_t i = 0; i < std::size(kSpots); ++i) {
      int standing = 0;
      size_t k = 0;
      disc(kSpots[i], [&](int x, int y) { standing += Contrast(At(x, y), behind[i][k++]) >= 3; });
      EXPECT_GE(standing, 150) << "the explosion at x " << kSpots[i] << " fades into " << background;
    }
    tt::RunFrames(18);  // the flash gone, the fragments flying
    Keep(std::string("explosion_fragments_on_") + background);
    tt::RunFrames(60);
    scene->Dispose();
  }
}

// ---- the bosses, the cut-in and the results, in play --------------------------

struct BossCase {
  const char* name;
  EnginePtr<StageFlow> (*create)();
  const char* boss;
  const char* panel;
  uint8_t* dead;
};
void PrintTo(const BossCase& c, std::ostream* os) { *os << c.name; }

EnginePtr<StageFlow> Soveta() { return EnginePtr<StageFlow>(CreateSovetaStageFlow().Get(), true); }
EnginePtr<StageFlow> Vessa() { return EnginePtr<StageFlow>(CreateVessaStageFlow().Get(), true); }
EnginePtr<StageFlow> Ulmika() { return EnginePtr<StageFlow>(CreateUlmikaStageFlow().Get(), true); }
EnginePtr<StageFlow> Ormo() { return EnginePtr<StageFlow>(CreateOrmoStageFlow().Get(), true); }
EnginePtr<StageFlow> Dorvia() { return EnginePtr<StageFlow>(CreateDorviaStageFlow().Get(), true); }
EnginePtr<StageFlow> Drovain() { return EnginePtr<StageFlow>(CreateDrovainStageFlow().Get(), true); }

class BossGalleryTest : public GalleryTest, public ::testing::WithParamInterface<BossCase> {
 protected:
  // The pictures are the same in both builds: under the sanitizers only the
  // first boss, who comes soonest, is drawn.
  void SetUp() override {
    GalleryTest::SetUp();
    if (support::kSanitized && std::string(GetParam().name) != "soveta") GTEST_SKIP() << "drawn in the plain build";
  }

  // The stage with the conductor, long frames so the boss comes soon (not
  // longer: the intro banners need a few frames to leave).
  EnginePtr<StageFlow> Play() {
    StartPlay(100);
    g_playerCharacter = kCharConductor;
    g_conductorPartner = kPartnerZeltana;
    *GetParam().dead = 0;
    EnginePtr<StageFlow> flow = GetParam().create();
    CreateConductorPlayer();
    return flow;
  }
};

TEST_P(BossGalleryTest, TheBossBarAndTheCountdownReadBesideThePanels) {
  EnginePtr<StageFlow> flow = Play();
  for (int guard = 0; guard < 3000 && tt::SpritesByImage(GetParam().boss).empty(); ++guard) tt::RunFrames(1);
  ASSERT_FALSE(tt::SpritesByImage(GetParam().boss).empty());
  tt::RunFrames(30);
  Keep(std::string("boss_") + GetParam().name);

  const Box bar = InkOf("boss_hp_bar");
  EXPECT_TRUE(bar.Inside(800, 600)) << bar;
  std::vector<std::string> panels = {"ui", "time", GetParam().panel};
  // A spell's name plate, once at rest (vessa's boss shows one as it comes).
  for (const tt::SpriteView& view : tt::Sprites()) {
    const std::string& image = view.image;
    if (view.visible && view.x <= 700 && image.size() > 7 && image.compare(image.size() - 7, 7, "_spname") == 0) {
      panels.push_back(view.name);
    }
  }
  if (std::string(GetParam().name) == "vessa") {
    EXPECT_GT(panels.size(), 3u) << "no spell plate at rest";
  }
  for (const std::string& panel : panels) {
    const Box other = InkOf(panel);
    EXPECT_FALSE(bar.Overlaps(other)) << "the boss bar " << bar << " runs under " << panel << " " << other;
    EXPECT_TRUE(other.Inside(800, 600)) << panel << " " << other;
  }
  // The countdown is red now, at full strength (nothing drawn over it), on
  // a dark rim of its own.
  const tt::SpriteView time = tt::SpritesByImage("time_number").at(0);
  ASSERT_EQ(time.tint, 0xFF0000);
  Rgb reddest, darkest{255, 255, 255};
  for (int y = static_cast<int>(time.screenY) - 26; y < time.screenY; ++y) {
    for (int x = static_cast<int>(time.screenX) - 58; x < time.screenX; ++x) {
      const Rgb c = At(x, y);
      if (c.r - c.g > reddest.r - reddest.g) reddest = c;
      if (Luminance(c) < Luminance(darkest)) darkest = c;
    }
  }
  EXPECT_GT(reddest.r, 200) << "the countdown is dimmed";
  EXPECT_GE(Contrast(reddest, darkest), 4) << "the countdown's red has no dark rim";
  ExpectNoStrayDigits();
  flow.Release();
}

TEST_P(BossGalleryTest, TheResultsShowOneDigitStyle) {
  EnginePtr<StageFlow> flow = Play();
  tt::RunFrames(50);
  Keep(std::string("stage_") + GetParam().name);
  g_score = 123450;
  g_maxCombo = 87;
  g_chapterItems = {0, 3, 12, 0, 5};
  *GetParam().dead = 1;
  for (int guard = 0; guard < 400 && flow->GetClearState() < kClearSaved; ++guard) tt::RunFrames(1);
  ASSERT_EQ(flow->GetClearState(), kClearSaved);
  tt::RunFrames(2);
  Keep(std::string("results_") + GetParam().name);
  std::set<int> heights;
  for (const tt::SpriteView& view : tt::Sprites()) {
    if (!view.visible || view.text.empty() || view.layer != 2) continue;
    const auto info = db_.Image(view.image);
    ASSERT_TRUE(info);
    heights.insert(static_cast<int>(info->frameHeight * view.scaleY / 100));
  }
  EXPECT_EQ(heights.size(), 1u) << "the results' digits come in several sizes";
  flow.Release();
}

INSTANTIATE_TEST_SUITE_P(Stages, BossGalleryTest,
                         ::testing::Values(BossCase{"soveta", Soveta, "enemy_boss_soveta", "boss_soveta_ui",
                                                    &g_sovetaBossDead},
                                           BossCase{"vessa", Vessa, "enemy_boss_vessa", "boss_vessa_ui",
                                                    &g_vessaBossDead},
                                           BossCase{"ulmika", Ulmika, "enemy_boss_ulmika", "boss_ulmika_ui",
                                                    &g_ulmikaBossDefeated},
                                           BossCase{"ormo", Ormo, "enemy_boss_ormo", "boss_ormo_ui", &g_ormoBossDead},
                                           BossCase{"dorvia", Dorvia, "enemy_boss_dorvia", "boss_dorvia_ui",
                                                    &g_dorviaBossDefeated},
                                           BossCase{"drovain", Drovain, "enemy_boss_drovain", "boss_drovain_ui",
                                                    &g_drovainBossDead}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- the cut-in of each heroine ---------------------------------------------------

struct CutInCase {
  const char* name;
  int32_t character;
  int32_t* partner;
  void (*create)();
  const char* portrait;
};
void PrintTo(const CutInCase& c, std::ostream* os) { *os << c.name; }

class CutInGalleryTest : public GalleryTest, public ::testing::WithParamInterface<CutInCase> {};

TEST_P(CutInGalleryTest, BarsFrameTheEdgesAndTheFaceStaysClear) {
  const CutInCase& c = GetParam();
  StartPlay(32);
  g_playerCharacter = c.character;
  *c.partner = kPartnerZeltana;
  EnginePtr<SovetaStageFlow> flow = CreateSovetaStageFlow();
  c.create();
  tt::RunFrames(100);  // past the pause before a first special
  g_mp = g_mpMax;
  tt::TapKey("v", tt::Frame());
  for (int guard = 0; guard < 5 && tt::SpritesByImage(c.portrait).empty(); ++guard) tt::RunFrames(1);
  ASSERT_EQ(tt::SpritesByImage(c.portrait).size(), 1u) << "no cut-in";
  ExpectWaitingOffScreen({"cutin_black_filter_up", "cutin_black_filter_down", c.portrait});
  for (int guard = 0; guard < 200 && tt::SpritesByImage(c.portrait).at(0).x < 400; ++guard) tt::RunFrames(1);
  tt::RunFrames(3);
  Keep(std::string("cut_in_") + c.name);

  // Edge to edge, top and bottom; the focus lines pass in front here and
  // there. (The top row is the upper bar's smoothed edge.)
  for (const int y : {1, 3, 596, 599}) {
    int dark = 0;
    for (int x = 0; x < 800; ++x) dark += Luminance(At(x, y)) < 0.01;
    EXPECT_GT(dark, 700) << "letterbox open along y " << y;
    EXPECT_LT(Luminance(At(0, y)), 0.01) << "letterbox open at the left end of y " << y;
    EXPECT_LT(Luminance(At(799, y)), 0.01) << "letterbox open at the right end of y " << y;
  }
  // The face, a little above the portrait's middle, shows its skin.
  const tt::SpriteView portrait = tt::SpritesByImage(c.portrait).at(0);
  const auto info = db_.Image(c.portrait);
  const int faceY = static_cast<int>(portrait.screenY - info->frameHeight * (0.5f - 0.36f) * portrait.scaleY / 100);
  for (const int dx : {-8, 0, 8}) {
    const Rgb skin = At(static_cast<int>(portrait.screenX) + dx, faceY);
    EXPECT_TRUE(skin.r > skin.b + 30 && std::min({skin.r, skin.g, skin.b}) < 235)
        << "the face at " << dx << " is " << skin.r << " " << skin.g << " " << skin.b;
  }
  flow.Release();
}

void Conductor() { CreateConductorPlayer(); }
void Composer() { CreateComposerPlayer(); }

INSTANTIATE_TEST_SUITE_P(Heroines, CutInGalleryTest,
                         ::testing::Values(CutInCase{"conductor", kCharConductor, &g_conductorPartner, Conductor,
                                                     "p_conductor_cut"},
                                           CutInCase{"composer", kCharComposer, &g_composerPartner, Composer,
                                                     "p_composer_cut"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace gallery
