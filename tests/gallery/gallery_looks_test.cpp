// Looks that must not mislead: each stage's free-battle preview is its own
// boss, the twelve characters differ in shape and their grid's tags differ,
// explosions are ragged bursts unlike any round bullet and their fragments
// show over white.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gallery/gallery_fixture.h"
#include "gallery/stage_cases.h"
#include "stages/kit/flow/enemy_hits.h"

namespace gallery {
namespace {

const char* const kCharacters[] = {"conductor", "composer", "zeltana", "soveta", "pirela",  "brevalt",
                                   "lirune",    "vessa",    "korrin",  "dorvia", "kirrow", "drovain"};

struct Rgba8 {
  int r = 0, g = 0, b = 0, a = 0;
};

class LooksGalleryTest : public GalleryTest {
 protected:
  // A pixel of frame `frame` of a picture as its whole frame holds it.
  Rgba8 PixelOf(const std::string& image, int frame, int x, int y) {
    const auto info = db_.Image(image);
    const Surface& strip = Strip(image);
    if (!info || !strip || x < 0 || y < 0 || x >= info->frameWidth || y >= info->frameHeight) return {};
    const auto* p = static_cast<const uint8_t*>(strip->pixels) + static_cast<size_t>(y) * strip->pitch +
                    static_cast<size_t>(frame * info->frameWidth + x) * 4;
    return {p[0], p[1], p[2], p[3]};
  }

  // The box of a frame's visible pixels.
  Box FrameInk(const std::string& image, int frame) {
    const auto info = db_.Image(image);
    Box box{1e9f, 1e9f, -1e9f, -1e9f, 0};
    for (int y = 0; y < info->frameHeight; ++y) {
      for (int x = 0; x < info->frameWidth; ++x) {
        if (PixelOf(image, frame, x, y).a < 16) continue;
        box.x0 = std::min(box.x0, static_cast<float>(x)), box.x1 = std::max(box.x1, x + 1.f);
        box.y0 = std::min(box.y0, static_cast<float>(y)), box.y1 = std::max(box.y1, y + 1.f);
      }
    }
    return box;
  }

  static double Lum(Rgba8 c) { return Luminance({c.r, c.g, c.b}); }
};

// A boss's figure in its round glow, sampled on a 32 x 32 grid over that
// round: the preview, drawn larger, shows the same colours in the same
// places as the boss the stage brings.
TEST_F(LooksGalleryTest, EachStagesPreviewIsItsOwnBoss) {
  for (const StageCase& stage : kStageCases) {
    const std::string preview = std::string("freebattle_enemy_") + stage.name;
    ASSERT_TRUE(db_.Image(preview)) << preview;
    auto grid = [this](const std::string& image) {
      const Box ink = FrameInk(image, 0);
      const float cx = (ink.x0 + ink.x1) / 2, cy = (ink.y0 + ink.y1) / 2;
      const float u = std::min(ink.x1 - ink.x0, ink.y1 - ink.y0) / 2;
      std::vector<Rgba8> samples;
      for (int j = 0; j < 32; ++j) {
        for (int i = 0; i < 32; ++i) {
          samples.push_back(PixelOf(image, 0, static_cast<int>(cx + (i - 15.5f) / 16 * u),
                                    static_cast<int>(cy + (j - 15.5f) / 16 * u)));
        }
      }
      return samples;
    };
    const std::vector<Rgba8> shown = grid(preview), boss = grid(stage.boss);
    // Colours weighted by cover, as they read on the dark screen behind.
    double apart = 0;
    for (size_t k = 0; k < shown.size(); ++k) {
      const Rgba8 a = shown[k], b = boss[k];
      apart += (std::abs(a.r * a.a - b.r * b.a) + std::abs(a.g * a.a - b.g * b.a) + std::abs(a.b * a.a - b.b * b.a)) /
               (3.0 * 255 * 255);
    }
    EXPECT_LT(apart / static_cast<double>(shown.size()), 0.04)
        << preview << " does not show " << stage.boss << " (mean difference " << apart / shown.size() << ")";
  }
}

// Where the twelve portraits' light and dark meet: the outlines of hair,
// headwear, face and dress. Two characters drawn alike but in other colours
// share nearly all of them.
TEST_F(LooksGalleryTest, TheTwelvePortraitsDifferInShape) {
  struct Edges {
    std::string key;
    int w = 0, h = 0;
    std::vector<uint8_t> at;
    bool Near(int x, int y) const {
      for (int dy = -2; dy <= 2; ++dy) {
        for (int dx = -2; dx <= 2; ++dx) {
          const int u = x + dx, v = y + dy;
          if (u >= 0 && v >= 0 && u < w && v < h && at[static_cast<size_t>(v) * w + u]) return true;
        }
      }
      return false;
    }
  };
  std::vector<Edges> all;
  for (const char* name : kCharacters) {
    const std::string key = std::string("freebattle_player_") + name;
    const auto info = db_.Image(key);
    ASSERT_TRUE(info && info->Inked()) << key;
    // The card without its border and the name strip along its foot.
    Edges e{key, info->inkWidth - 8, info->inkHeight * 4 / 5 - 4, {}};
    e.at.assign(static_cast<size_t>(e.w) * e.h, 0);
    auto lum = [&](int x, int y) { return Lum(PixelOf(key, 0, info->inkX + 4 + x, info->inkY + 4 + y)); };
    for (int y = 0; y + 1 < e.h; ++y) {
      for (int x = 0; x + 1 < e.w; ++x) {
        const double l = lum(x, y);
        e.at[static_cast<size_t>(y) * e.w + x] = std::fabs(lum(x + 1, y) - l) + std::fabs(lum(x, y + 1) - l) > 0.03;
      }
    }
    all.push_back(std::move(e));
  }
  for (size_t i = 0; i < all.size(); ++i) {
    for (size_t j = i + 1; j < all.size(); ++j) {
      int lone = 0, total = 0;
      for (const auto& [a, b] : {std::pair{&all[i], &all[j]}, std::pair{&all[j], &all[i]}}) {
        for (int y = 0; y < a->h; ++y) {
          for (int x = 0; x < a->w; ++x) {
            if (!a->at[static_cast<size_t>(y) * a->w + x]) continue;
            ++total;
            lone += !b->Near(x, y);
          }
        }
      }
      EXPECT_GT(lone * 4, total) << all[i].key << " and " << all[j].key << " share the outlines of "
                                 << total - lone << " of " << total << " edge pixels";
    }
  }
}

// The character grid's big tags, one per cell, differ from each other.
TEST_F(LooksGalleryTest, TheCharacterGridsTagsDiffer) {
  g_engine->SetResourceFile("db.qvt");
  EnginePtr<Sprite> grid = g_engine->CreateSprite("freebattle_player", 10);
  tt::RunFrames(1);
  Keep("free_battle_character_tags");
  // Six columns of 80 and two rows of 125 from the screen's corner; the
  // tags are centred 55 px and 179 px down.
  auto tag = [](int cell) {
    std::vector<bool> light;
    const int x0 = (cell % 6) * 80, y0 = cell < 6 ? 55 : 179;
    for (int y = y0 - 22; y < y0 + 22; ++y) {
      for (int x = x0 + 2; x < x0 + 78; ++x) light.push_back(Luminance(At(x, y)) > 0.5);
    }
    return light;
  };
  std::vector<std::vector<bool>> tags;
  for (int cell = 0; cell < 12; ++cell) tags.push_back(tag(cell));
  for (size_t i = 0; i < tags.size(); ++i) {
    int ink = 0;
    for (const bool b : tags[i]) ink += b;
    EXPECT_GT(ink, 100) << kCharacters[i] << "'s cell has no tag";
    for (size_t j = i + 1; j < tags.size(); ++j) {
      int apart = 0;
      for (size_t k = 0; k < tags[i].size(); ++k) apart += tags[i][k] != tags[j][k];
      EXPECT_GT(apart, 80) << kCharacters[i] << " and " << kCharacters[j] << " carry the same tag";
    }
  }
  grid->Dispose();
}

// A long bullet's ends, as the rows of its solid body: how wide the body
// still is a tenth of its length in from each end, against its widest.
// Round-ended capsules (the player's shots) stay wide there; the enemies'
// long bullets come to a point.
TEST_F(LooksGalleryTest, OnlyThePlayersShotsAreRoundEndedCapsules) {
  auto ends = [this](const std::string& key, float* length) {
    const auto info = db_.Image(key);
    // A row's width: its cover, the solid parts' (the halo's soft glow left out).
    std::vector<float> widths;
    for (int y = 0; y < info->frameHeight; ++y) {
      float width = 0;
      for (int x = 0; x < info->frameWidth; ++x) {
        const int a = PixelOf(key, 0, x, y).a;
        if (a > 160) width += static_cast<float>(a) / 255;
      }
      if (width >= 0.5f) widths.push_back(width);
    }
    if (widths.empty()) return 0.f;
    const float widest = *std::max_element(widths.begin(), widths.end());
    *length = static_cast<float>(widths.size()) / widest;
    const size_t in = widths.size() / 10;
    return std::min(widths[in], widths[widths.size() - 1 - in]) / widest;
  };
  int shots = 0;
  for (const std::string& key : KeysOfRole("bullet")) {
    float length = 0;
    const float end = ends(key, &length);
    const bool players = key.rfind("p_", 0) == 0 && key.size() > 5 && key.compare(key.size() - 5, 5, "_shot") == 0;
    if (players) {
      ++shots;
      EXPECT_GE(end, 0.8f) << key << " is not round-ended";
    } else if (key.rfind("p_", 0) != 0 && key.rfind("ex_", 0) != 0 && length >= 1.6f) {
      EXPECT_LT(end, 0.65f) << key << " is a round-ended capsule like the player's shot (" << end << ")";
    }
  }
  EXPECT_GE(shots, 10);
}

// The explosion's burst, at half cover and more, is ragged: a round disc of
// the same area misses a fifth of it or more, so it never reads as one of
// the round bullets.
TEST_F(LooksGalleryTest, TheExplosionIsARaggedBurst) {
  const auto info = db_.Image("explode");
  ASSERT_TRUE(info);
  int area = 0;
  double sx = 0, sy = 0;
  for (int y = 0; y < info->frameHeight; ++y) {
    for (int x = 0; x < info->frameWidth; ++x) {
      if (PixelOf("explode", 0, x, y).a < 128) continue;
      ++area, sx += x + 0.5, sy += y + 0.5;
    }
  }
  ASSERT_GT(area, 100);
  const double cx = sx / area, cy = sy / area, r2 = area / M_PI;
  int outside = 0;
  for (int y = 0; y < info->frameHeight; ++y) {
    for (int x = 0; x < info->frameWidth; ++x) {
      const bool in = PixelOf("explode", 0, x, y).a >= 128;
      const bool disc = (x + 0.5 - cx) * (x + 0.5 - cx) + (y + 0.5 - cy) * (y + 0.5 - cy) <= r2;
      outside += in != disc;
    }
  }
  EXPECT_GT(outside * 5, area) << "the explosion is a round ball: " << outside << " of " << area << " pixels off a disc";
}

// An enemy's explosion over plain white, as over a cloud: once the burst
// has faded, its fragments still show round where it was.
TEST_F(LooksGalleryTest, ExplosionFragmentsShowOverWhite) {
  g_engine->SetResourceFile("db.qvt");
  EnginePtr<Sprite> white = g_engine->CreateSprite("full_white_filter", 100);
  white->SetX(400);
  white->SetY(300);
  white->SetScale(1200);
  EnginePtr<Sprite> spot = g_engine->CreateSprite("ammo3", 60);
  spot->SetX(400);
  spot->SetY(300);
  spot->SetVisible(VARIANT_FALSE);
  Explode(spot.Get(), nullptr, kEnemyExplosion);
  spot->Dispose();
  tt::RunFrames(24);
  Keep("explosion_fragments_over_white");
  int shown = 0;
  for (int y = 100; y < 500; ++y) {
    for (int x = 200; x < 600; ++x) shown += Contrast(At(x, y), {255, 255, 255}) >= 3;
  }
  EXPECT_GT(shown, 60) << "the fragments vanish over white";
  tt::RunFrames(60);
  white->Dispose();
}

}  // namespace
}  // namespace gallery
