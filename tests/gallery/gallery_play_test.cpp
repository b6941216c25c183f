// The gallery in play: the intro banners and the background after long
// frames, a score of nine digits, the status gauges and their labels,
// soveta's spell countdown, and every boss under the player's fire, each
// kept in build/gallery/ and checked for what a program can see.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gallery/gallery_fixture.h"
#include "gallery/stage_cases.h"
#include "players/conductor/conductor_player.h"
#include "stages/soveta/soveta_boss_shots.h"

namespace gallery {
namespace {

class PlayGalleryTest : public GalleryTest {
 protected:
  // A stage with the conductor and zeltana, under frames of frameMs.
  EnginePtr<StageFlow> Play(EnginePtr<StageFlow> (*create)(), int frameMs, int32_t partner = kPartnerZeltana) {
    StartPlay(frameMs);
    g_playerCharacter = kCharConductor;
    g_conductorPartner = partner;
    EnginePtr<StageFlow> flow = create();
    CreateConductorPlayer();
    return flow;
  }

  // Rows of a sprite's picture as drawn: the height of its ink.
  float InkHeight(const tt::SpriteView& view) {
    const Box ink = Ink(view);
    return ink.y1 - ink.y0;
  }
};

// Frames of 650 ms step over the banners' windows: still each banner leaves
// once its window has passed, not stuck enlarged or half faded.
TEST_F(PlayGalleryTest, TheBannersLeaveAfterTheirWindowsUnderLongFrames) {
  EnginePtr<StageFlow> flow = Play(StageCaseNamed("soveta").create, 650);
  while (flow->StageTime() <= 4500) tt::RunFrames(1);
  tt::RunFrames(1);
  Keep("banners_after_long_frames");
  for (const char* banner : {"get_ready_bar", "get_ready_text", "start_bar", "start_text"}) {
    EXPECT_EQ(ShownInkOf(banner).inkOnScreen, 0) << banner << " stays at stage time " << flow->StageTime();
  }
  flow.Release();
}

// Frames of 50 ms with a shake running through the boss's fall to the
// results (a special's or a boss's): every jolt stays within 15 px of the
// rest position, so no band of black opens along an edge.
TEST_F(PlayGalleryTest, TheBackgroundStaysOverTheScreenUnderFiftyMillisecondFrames) {
  const StageCase& stage = StageCaseNamed("dorvia");
  EnginePtr<StageFlow> flow = Play(stage.create, 50);
  tt::RunFrames(40);
  g_stageScreenShake = 1;
  tt::RunFrames(60);
  *stage.dead = 1;
  for (int guard = 0; guard < 800 && flow->GetClearState() < kClearSaved; ++guard) tt::RunFrames(1);
  ASSERT_EQ(flow->GetClearState(), kClearSaved);
  tt::RunFrames(2);
  Keep("results_shaken_under_fifty_ms_frames");
  const std::vector<tt::SpriteView> backgrounds = tt::SpritesByImage("bg_sky2");
  ASSERT_EQ(backgrounds.size(), 1u);
  EXPECT_NEAR(backgrounds[0].x, -50, 15);
  EXPECT_NEAR(backgrounds[0].y, 600, 15);
  // The screen's own black shows nowhere along the edges (the results dim
  // the stage, but the sky still shows through).
  auto bare = [](Rgb c) { return std::max({c.r, c.g, c.b}) < 3; };
  for (const int y : {5, 300, 595}) {
    EXPECT_FALSE(bare(At(1, y))) << "black at the left edge, y " << y;
    EXPECT_FALSE(bare(At(798, y))) << "black at the right edge, y " << y;
  }
  g_stageScreenShake = 0;
  flow.Release();
}

// Nine digits of score stay inside the status panel, at each stage's scale.
TEST_F(PlayGalleryTest, ANineDigitScoreFitsItsPanel) {
  for (const char* name : {"dorvia", "drovain"}) {
    EnginePtr<StageFlow> flow = Play(StageCaseNamed(name).create, 32);
    tt::RunFrames(3);
    g_score = 987654321;
    tt::RunFrames(2);
    Keep(std::string("score_nine_digits_") + name);
    const tt::SpriteView score = tt::SpritesByImage("record_number").at(0);
    ASSERT_EQ(score.name, "score_number");
    ASSERT_EQ(score.text, "987654321");
    const auto info = db_.Image(score.image);
    const float width = static_cast<float>(info->frameWidth) * score.scaleX / 100 * static_cast<float>(score.text.size());
    const Box panel = InkOf("ui");
    EXPECT_GE(score.screenX - width, panel.x0) << name << ": the score runs out of its panel " << panel;
    EXPECT_LE(score.screenX, panel.x1) << name;
    flow.Release();
    g_score = 0;
  }
}

// The gauges and every label along the bottom edge read at a glance: the
// gauges 10 px tall or more, the words' ink 10 px or more.
TEST_F(PlayGalleryTest, TheGaugesAndTheirLabelsAreTallEnoughToRead) {
  EnginePtr<StageFlow> flow = Play(StageCaseNamed("soveta").create, 32, kPartnerNone);
  tt::RunFrames(5);
  g_mp = g_mpMax;
  tt::RunFrames(2);
  Keep("hud_labels");
  for (const char* gauge : {"blue_bar", "green_bar", "red_bar"}) {
    EXPECT_GE(InkHeight(tt::SpritesByImage(gauge).at(0)), 10) << gauge;
  }
  for (const char* label : {"main_ui", "no_equip", "mpmax"}) {
    const std::vector<tt::SpriteView> views = tt::SpritesByImage(label);
    ASSERT_EQ(views.size(), 1u) << label;
    EXPECT_TRUE(views[0].visible) << label;
    EXPECT_GE(InkHeight(views[0]), 10) << label;
  }
  flow.Release();
}

// Soveta's countdown stands clear of the spell's words under it.
TEST_F(PlayGalleryTest, SovetasCountdownReadsApartFromTheSpell) {
  EnginePtr<StageFlow> flow = Play(StageCaseNamed("soveta").create, 32);
  EnginePtr<SovetaSpellShot> spell = CreateSovetaSpellShot();
  g_sovetaBossX = 400;
  g_sovetaBossY = 200;
  spell->Spawn(400, 200, 0);
  tt::RunFrames(48);  // the countdown at "0", the spell taken hold
  Keep("soveta_spell_countdown");
  const Box countdown = ShownInkOf("secret_detail_countdown");
  const Box words = Ink(tt::SpritesByImage("secret_detail").at(0));
  EXPECT_GT(countdown.inkOnScreen, 0);
  EXPECT_FALSE(countdown.Overlaps(words)) << "countdown " << countdown << " over the spell " << words;
  spell.Release();
  flow.Release();
}

// ---- every boss under the player's fire ----------------------------------------

class BossUnderFireTest : public PlayGalleryTest, public ::testing::WithParamInterface<StageCase> {
 protected:
  // Pictures are the same in both builds: under the sanitizers only the
  // first boss is drawn.
  void SetUp() override {
    PlayGalleryTest::SetUp();
    if (support::kSanitized && std::string(GetParam().name) != "soveta") GTEST_SKIP() << "drawn in the plain build";
  }
};

// With the player's shots landing on it, the boss's own colours still show:
// the hit sparks light it without washing it white.
TEST_P(BossUnderFireTest, TheBossStillShowsUnderFire) {
  const StageCase& stage = GetParam();
  // Frames as short as a busy machine's: a spark lives 100 ms, so several
  // frames' sparks show at once, as in play.
  EnginePtr<StageFlow> flow = Play(stage.create, 33);
  *stage.dead = 0;
  // The ship may not fall before the picture: nothing hurts it.
  auto step = [] {
    g_statusSuper = true;
    tt::RunFrames(1);
  };
  for (int guard = 0; guard < 9000 && tt::SpritesByImage(stage.boss).empty(); ++guard) step();
  ASSERT_FALSE(tt::SpritesByImage(stage.boss).empty());
  tt::PressKey("z", tt::Frame() + 1);
  // Fire until a stream of sparks is on the boss.
  auto sparks = [] {
    int shown = 0;
    for (const tt::EmitterView& e : tt::Emitters()) shown += e.effect == "normal_hit";
    return shown;
  };
  for (int i = 0; i < 60; ++i) step();
  for (int guard = 0; guard < 300 && sparks() < 3; ++guard) step();
  EXPECT_GE(sparks(), 3) << "the shots do not reach the boss";
  Keep(std::string("boss_under_fire_") + stage.name);

  const tt::SpriteView boss = tt::SpritesByImage(stage.boss).at(0);
  const auto info = db_.Image(boss.image);
  const Surface& strip = Strip(boss.image);
  ASSERT_TRUE(info && strip);
  const float kx = boss.scaleX / 100, ky = boss.scaleY / 100;
  const float left = boss.screenX - info->frameWidth * kx / 2, top = boss.screenY - info->frameHeight * ky / 2;
  const int frame = std::clamp(boss.frame, 0, info->frameCount - 1);
  const auto* px = static_cast<const uint8_t*>(strip->pixels);
  // The boss's opaque pixels that are not white of their own, and of those
  // the ones the screen shows washed out to white.
  int own = 0, washed = 0;
  for (int y = 0; y < info->frameHeight; ++y) {
    for (int x = 0; x < info->frameWidth; ++x) {
      const uint8_t* p = px + static_cast<size_t>(y) * strip->pitch + (frame * info->frameWidth + x) * 4;
      const int sx = static_cast<int>(left + (x + 0.5f) * kx), sy = static_cast<int>(top + (y + 0.5f) * ky);
      if (p[3] < 250 || std::min({p[0], p[1], p[2]}) > 200 || sx < 0 || sx >= 800 || sy < 0 || sy >= 600) continue;
      ++own;
      const Rgb c = At(sx, sy);
      washed += std::min({c.r, c.g, c.b}) > 230;
    }
  }
  ASSERT_GT(own, 500) << "the boss is off screen";
  EXPECT_LT(washed * 5, own) << washed << " of the boss's " << own << " coloured pixels wash out white under fire";

  // Its face in particular, where its beams charge: the box round the
  // picture's darkest pixels (the pupils, a mask) in the frame's middle,
  // grown by half. Its own colours show, and its dark parts stay dark.
  auto screen = [&](int x, int y) {
    return std::make_pair(static_cast<int>(left + (x + 0.5f) * kx), static_cast<int>(top + (y + 0.5f) * ky));
  };
  auto pixel = [&](int x, int y) { return px + static_cast<size_t>(y) * strip->pitch + (frame * info->frameWidth + x) * 4; };
  int fx0 = info->frameWidth, fy0 = info->frameHeight, fx1 = 0, fy1 = 0;
  for (int y = info->frameHeight / 4; y < info->frameHeight * 3 / 4; ++y) {
    for (int x = info->frameWidth / 4; x < info->frameWidth * 3 / 4; ++x) {
      const uint8_t* p = pixel(x, y);
      if (p[3] < 250 || std::max({p[0], p[1], p[2]}) > 60) continue;
      fx0 = std::min(fx0, x), fy0 = std::min(fy0, y), fx1 = std::max(fx1, x + 1), fy1 = std::max(fy1, y + 1);
    }
  }
  ASSERT_LT(fx0, fx1) << "the boss has no face";
  const int growX = (fx1 - fx0) / 2, growY = (fy1 - fy0) / 2;
  int faceOwn = 0, faceWashed = 0, dark = 0, keptDark = 0;
  for (int y = std::max(0, fy0 - growY); y < std::min(info->frameHeight, fy1 + growY); ++y) {
    for (int x = std::max(0, fx0 - growX); x < std::min(info->frameWidth, fx1 + growX); ++x) {
      const uint8_t* p = pixel(x, y);
      const auto [sx, sy] = screen(x, y);
      if (p[3] < 250 || sx < 0 || sx >= 800 || sy < 0 || sy >= 600) continue;
      const Rgb c = At(sx, sy);
      if (std::min({p[0], p[1], p[2]}) <= 200) {
        ++faceOwn;
        faceWashed += std::min({c.r, c.g, c.b}) > 230;
      }
      if (std::max({p[0], p[1], p[2]}) <= 60) {
        ++dark;
        keptDark += Luminance(c) < 0.3;
      }
    }
  }
  EXPECT_LT(faceWashed * 5, faceOwn) << faceWashed << " of the face's " << faceOwn << " coloured pixels wash out white";
  EXPECT_GT(keptDark * 2, dark) << "only " << keptDark << " of the face's " << dark << " dark pixels stay dark";
  tt::ReleaseKey("z", tt::Frame() + 1);
  g_statusSuper = false;
  flow.Release();
}

INSTANTIATE_TEST_SUITE_P(Stages, BossUnderFireTest, ::testing::ValuesIn(kStageCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace gallery
