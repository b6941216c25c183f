// The gallery's pictures on their own: no words on the figures of enemies
// and bosses, and player shots that show on every stage's background.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "gallery/gallery_fixture.h"

namespace gallery {
namespace {

// Words are painted white on a black outline: along a row, white pixels
// right beside black ones. Figures carry no words (their eyes, white round a
// dark pupil, sit in the middle): none in the bottom fifth of any frame.
TEST_F(GalleryTest, EnemiesAndBossesCarryNoCaption) {
  for (const char* role : {"enemy", "boss"}) {
    const std::vector<std::string> keys = KeysOfRole(role);
    ASSERT_FALSE(keys.empty()) << role;
    for (const std::string& key : keys) {
      const auto info = db_.Image(key);
      const Surface& strip = Strip(key);
      ASSERT_TRUE(info && strip) << key;
      const auto* px = static_cast<const uint8_t*>(strip->pixels);
      auto at = [&](int x, int y) { return px + static_cast<size_t>(y) * strip->pitch + static_cast<size_t>(x) * 4; };
      auto white = [](const uint8_t* p) { return p[3] > 240 && p[0] > 240 && p[1] > 240 && p[2] > 240; };
      auto black = [](const uint8_t* p) { return p[3] > 200 && p[0] < 40 && p[1] < 40 && p[2] < 40; };
      int edges = 0;
      for (int y = info->frameHeight * 4 / 5; y < info->frameHeight; ++y) {
        for (int x = 1; x < strip->w; ++x) edges += white(at(x, y)) && black(at(x - 1, y));
      }
      EXPECT_LE(edges, 2) << key << " shows words along its foot";
    }
  }
}

// A number reads as one size: the ten digits of every number strip stand
// equally tall (a digit drawn smaller made "20" read as "2o").
TEST_F(GalleryTest, EveryDigitOfANumberStandsEquallyTall) {
  const std::vector<std::string> keys = KeysOfRole("number");
  ASSERT_FALSE(keys.empty());
  for (const std::string& key : keys) {
    const auto info = db_.Image(key);
    const Surface& strip = Strip(key);
    ASSERT_TRUE(info && strip) << key;
    ASSERT_GE(info->frameCount, 10) << key;
    const auto* px = static_cast<const uint8_t*>(strip->pixels);
    int lowest = info->frameHeight, tallest = 0;
    for (int digit = 0; digit < 10; ++digit) {
      int top = info->frameHeight, bottom = -1;
      for (int y = 0; y < info->frameHeight; ++y) {
        for (int x = digit * info->frameWidth; x < (digit + 1) * info->frameWidth; ++x) {
          if (px[static_cast<size_t>(y) * strip->pitch + static_cast<size_t>(x) * 4 + 3] < 128) continue;
          top = std::min(top, y);
          bottom = std::max(bottom, y);
        }
      }
      lowest = std::min(lowest, bottom - top + 1);
      tallest = std::max(tallest, bottom - top + 1);
    }
    EXPECT_LE(tallest - lowest, 1) << key << ": digits " << lowest << " to " << tallest << " px tall";
  }
}

// The player's shots over every stage background, at the half size they
// fly at: a quarter of each shot's 6 x 16 pixels or more stands well apart
// from the background right behind it.
TEST_F(GalleryTest, PlayerShotsShowOnEveryBackground) {
  g_engine->SetResourceFile("db.qvt");
  std::vector<std::string> shots;
  for (const std::string& key : KeysOfRole("bullet")) {
    if (key.rfind("p_", 0) == 0 && key.size() > 5 && key.compare(key.size() - 5, 5, "_shot") == 0) shots.push_back(key);
  }
  ASSERT_GE(shots.size(), 10u);
  std::vector<std::string> scenes;
  for (const std::string& key : KeysOfRole("scene")) {
    if (key.rfind("bg_", 0) == 0 && db_.Image(key)->frameWidth == 900) scenes.push_back(key);
  }
  ASSERT_GE(scenes.size(), 5u);
  for (const std::string& background : scenes) {
    EnginePtr<Sprite> scene = g_engine->CreateSprite(background.c_str(), 100);
    scene->SetAnchor(6);
    scene->SetX(-50);
    scene->SetY(600);
    tt::RunFrames(1);
    std::vector<EnginePtr<Sprite>> shown;
    std::vector<std::vector<Rgb>> behind(shots.size());
    auto box = [](size_t i, auto each) {
      const int cx = 60 + static_cast<int>(i % 10) * 75, cy = 100 + static_cast<int>(i / 10) * 200;
      for (int y = cy - 9; y < cy + 9; ++y) {
        for (int x = cx - 4; x < cx + 4; ++x) each(x, y);
      }
    };
    for (size_t i = 0; i < shots.size(); ++i) {
      box(i, [&](int x, int y) { behind[i].push_back(At(x, y)); });
      EnginePtr<Sprite> shot = g_engine->CreateSprite(shots[i].c_str(), 42);
      shot->SetX(60 + static_cast<float>(i % 10) * 75);
      shot->SetY(100 + static_cast<float>(i / 10) * 200);
      shot->SetScale(50);
      shown.push_back(shot);
    }
    tt::RunFrames(1);
    Keep("player_shots_on_" + background);
    for (size_t i = 0; i < shots.size(); ++i) {
      int standing = 0;
      size_t k = 0;
      box(i, [&](int x, int y) { standing += Contrast(At(x, y), behind[i][k++]) >= 3; });
      EXPECT_GE(standing, 24) << shots[i] << " is hard to see on " << background;
    }
    for (auto& shot : shown) shot->Dispose();
    scene->Dispose();
  }
}

}  // namespace
}  // namespace gallery
