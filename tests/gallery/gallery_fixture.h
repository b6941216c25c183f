// The gallery's fixture: a headless engine that draws every frame, pictures
// kept in build/gallery/, and what a program can read off them: pixels,
// where a sprite's picture lands, the keys of a role.
#pragma once

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "game/codes.h"
#include "game/collision.h"
#include "game/globals.h"
#include "players/player_globals.h"
#include "resource_db.h"
#include "support/game_fixture.h"

namespace gallery {

namespace fs = std::filesystem;
namespace tt = tavrenix::testing;

const fs::path kGalleryDir = fs::path(BRISVALE2_BIN_DIR) / ".." / "gallery";
const fs::path kDataDir = BRISVALE2_DATA_DIR;

struct Rgb {
  int r = 0, g = 0, b = 0;
};

inline Rgb At(int x, int y) {
  const uint32_t c = tt::PixelAt(x, y);
  return {static_cast<int>(c >> 16 & 0xFF), static_cast<int>(c >> 8 & 0xFF), static_cast<int>(c & 0xFF)};
}

// Relative luminance and the contrast ratio of two colours, as for text.
inline double Luminance(Rgb c) {
  auto channel = [](int v) {
    const double s = v / 255.0;
    return s <= 0.04045 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * channel(c.r) + 0.7152 * channel(c.g) + 0.0722 * channel(c.b);
}
inline double Contrast(Rgb a, Rgb b) {
  const double la = Luminance(a), lb = Luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}
inline int Distance(Rgb a, Rgb b) { return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b); }

struct Box {
  float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  int inkOnScreen = 0;  // visible pixels of the picture that land on the screen
  bool Empty() const { return x1 <= x0; }
  bool Inside(float w, float h) const { return x0 >= 0 && y0 >= 0 && x1 <= w && y1 <= h; }
  bool Overlaps(const Box& o) const { return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1; }
};

inline std::ostream& operator<<(std::ostream& os, const Box& b) {
  return os << "(" << b.x0 << ", " << b.y0 << ") to (" << b.x1 << ", " << b.y1 << ")";
}

struct SurfaceDeleter {
  void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

// The image keys of a role, from the manifests.
inline std::vector<std::string> KeysOfRole(const std::string& role) {
  std::vector<std::string> keys;
  for (const auto& file : fs::directory_iterator(kDataDir)) {
    if (file.path().extension() != ".manifest") continue;
    std::ifstream in(file.path());
    std::string key;
    for (std::string line; std::getline(in, line);) {
      std::istringstream words(line);
      std::string first, second;
      words >> first >> second;
      if (first == "image" && line[0] != ' ') key = second;
      if (first == "role" && second == role && !key.empty()) keys.push_back(key);
    }
  }
  std::sort(keys.begin(), keys.end());
  return keys;
}

class GalleryTest : public support::GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    StartDrawing(16);
    ASSERT_TRUE(db_.Open(BRISVALE2_BIN_DIR "/db.qvt"));
  }

  // A headless engine that draws every frame. Every drawn frame costs time
  // (the more under the sanitizers), so long waits take long frames.
  void StartDrawing(int frameMs) {
    tt::Options options;
    options.drawing = true;
    options.frameMs = frameMs;
    StartEngine(options);
  }

  void TearDown() override {
    EXPECT_TRUE(support::MissingOutsidePreloads().empty())
        << "first missing: " << support::MissingOutsidePreloads().front();
    GameTest::TearDown();
  }

  // A headless engine of another frame length, ready for play.
  void StartPlay(int frameMs) {
    StartDrawing(frameMs);
    g_engine->SetResourceFile("db.qvt");
    SetCollisionPairs();
  }

  static void Keep(const std::string& name) {
    fs::create_directories(kGalleryDir);
    EXPECT_TRUE(tt::SaveScreenshot((kGalleryDir / (name + ".png")).string())) << name;
  }

  const Surface& Strip(const std::string& image) {
    Surface& strip = strips_[image];
    if (!strip) {
      const std::vector<uint8_t> png = db_.ImagePng(image);
      strip.reset(IMG_Load_RW(SDL_RWFromConstMem(png.data(), static_cast<int>(png.size())), 1));
      if (strip) strip.reset(SDL_ConvertSurfaceFormat(strip.get(), SDL_PIXELFORMAT_RGBA32, 0));
      const auto info = db_.Image(image);
      if (strip && info && info->Inked()) strip.reset(tavrenix::WholeFrames(strip.get(), *info));
    }
    return strip;
  }

  // Where the visible pixels of a sprite's picture fall on the screen (an
  // unturned sprite showing its frame, not a text).
  Box Ink(const tt::SpriteView& view) {
    Box box{1e9f, 1e9f, -1e9f, -1e9f, 0};
    const auto info = db_.Image(view.image);
    const Surface& strip = Strip(view.image);
    if (!info || !strip) {
      ADD_FAILURE() << "no picture " << view.image;
      return {};
    }
    EXPECT_EQ(view.angle, 0) << view.image;
    const float kx = std::fabs(view.scaleX) / 100, ky = std::fabs(view.scaleY) / 100;
    const float w = info->frameWidth * kx, h = info->frameHeight * ky;
    // Where the anchor puts the position on the frame's box.
    static const std::map<int, std::pair<float, float>> kAnchors = {
        {1, {0.5f, 0}}, {3, {1, 0.5f}}, {4, {1, 1}}, {5, {0.5f, 1}}, {6, {0, 1}}};
    const auto anchor = kAnchors.count(view.anchor) ? kAnchors.at(view.anchor) : std::make_pair(0.5f, 0.5f);
    const float left = view.screenX - anchor.first * w, top = view.screenY - anchor.second * h;
    const int frame = std::clamp(view.frame, 0, info->frameCount - 1);
    const auto* px = static_cast<const uint8_t*>(strip->pixels);
    for (int y = 0; y < info->frameHeight; ++y) {
      for (int x = 0; x < info->frameWidth; ++x) {
        if (px[static_cast<size_t>(y) * strip->pitch + (frame * info->frameWidth + x) * 4 + 3] < 16) continue;
        const float sx = left + (x + 0.5f) * kx, sy = top + (y + 0.5f) * ky;
        box.x0 = std::min(box.x0, left + x * kx), box.x1 = std::max(box.x1, left + (x + 1) * kx);
        box.y0 = std::min(box.y0, top + y * ky), box.y1 = std::max(box.y1, top + (y + 1) * ky);
        if (sx >= 0 && sx < 800 && sy >= 0 && sy < 600) ++box.inkOnScreen;
      }
    }
    return box;
  }

  Box InkOf(const std::string& name) {
    for (const tt::SpriteView& view : tt::Sprites()) {
      if (view.name == name) return Ink(view);
    }
    ADD_FAILURE() << "no sprite named " << name;
    return {};
  }

  // The same, for a sprite the engine draws: none when it is hidden or
  // faded out whole.
  Box ShownInkOf(const std::string& name) {
    for (const tt::SpriteView& view : tt::Sprites()) {
      if (view.name != name) continue;
      if (!view.visible || view.transparency >= 99.8f) return {};
      return Ink(view);
    }
    ADD_FAILURE() << "no sprite named " << name;
    return {};
  }

  // The free-battle portraits on show (not the locked marks or the frames):
  // fails when one of them lies under `cover`; hands back how many there are.
  int PortraitsClearOf(const Box& cover, const char* what) {
    int portraits = 0;
    for (const tt::SpriteView& view : tt::Sprites()) {
      if (!view.visible || view.image.rfind("freebattle_player_", 0) != 0 || view.image.find("qmark") != std::string::npos ||
          view.image.find("border") != std::string::npos) {
        continue;
      }
      ++portraits;
      const Box portrait = Ink(view);
      EXPECT_FALSE(cover.Overlaps(portrait)) << what << " " << cover << " covers " << view.name << " " << portrait;
    }
    return portraits;
  }

  static tt::SpriteView ViewOf(const Sprite* sprite) {
    for (const tt::SpriteView& view : tt::Sprites()) {
      if (view.sprite == sprite) return view;
    }
    ADD_FAILURE() << "sprite not in the scene";
    return {};
  }

  // Nothing of the named sprites, waiting where they are, shows on screen.
  void ExpectWaitingOffScreen(std::initializer_list<const char*> names) {
    for (const char* name : names) EXPECT_EQ(InkOf(name).inkOnScreen, 0) << name << " shows while it waits";
  }

  // A number sprite with no text yet leaves the screen under it as it was:
  // none of its yellow digit's pixels.
  static void ExpectNoStrayDigits() {
    for (const tt::SpriteView& view : tt::Sprites()) {
      if (!view.visible || !view.text.empty()) continue;
      if (view.image != "record_number" && view.image != "point_number") continue;
      int yellow = 0;
      for (int y = static_cast<int>(view.screenY) - 30; y < view.screenY; ++y) {
        for (int x = static_cast<int>(view.screenX) - 22; x < view.screenX; ++x) {
          const Rgb c = At(x, y);
          yellow += c.r > 200 && c.g > 170 && c.b < 120;
        }
      }
      EXPECT_EQ(yellow, 0) << view.name << " shows a digit without a text";
    }
  }

  // The three gauges along the bottom edge: each of its own colour, with a
  // light label just above it.
  static void ExpectLabelledDistinctGauges() {
    std::vector<Rgb> colours;
    for (const char* gauge : {"blue_bar", "green_bar", "red_bar"}) {
      const std::vector<tt::SpriteView> views = tt::SpritesByImage(gauge);
      ASSERT_EQ(views.size(), 1u) << gauge;
      const int x = static_cast<int>(views[0].screenX), y = static_cast<int>(views[0].screenY);
      colours.push_back(At(x + 2, y + 4));
      int light = 0;
      for (int ly = y - 14; ly < y - 1; ++ly) {
        for (int lx = x; lx < x + 40; ++lx) light += Luminance(At(lx, ly)) > 0.8;
      }
      EXPECT_GT(light, 10) << gauge << " has no label";
    }
    for (size_t i = 0; i < colours.size(); ++i) {
      for (size_t j = i + 1; j < colours.size(); ++j) {
        EXPECT_GT(Distance(colours[i], colours[j]), 150) << "gauges " << i << " and " << j << " look alike";
      }
    }
  }

  // The score is written on the panel's dark slot, not over the face.
  static void ExpectScoreOnItsSlot() {
    const std::vector<tt::SpriteView> scores = tt::SpritesByImage("record_number");
    for (const tt::SpriteView& score : scores) {
      if (score.name != "score_number") continue;
      // Just left of the digits' box and just inside its top and bottom.
      for (const int y : {static_cast<int>(score.screenY) - 30, static_cast<int>(score.screenY) - 2}) {
        EXPECT_LT(Luminance(At(static_cast<int>(score.screenX) - 60, y)), 0.05) << "at y " << y;
      }
    }
  }

  tavrenix::ResourceDb db_;
  std::map<std::string, Surface> strips_;
};

}  // namespace gallery
