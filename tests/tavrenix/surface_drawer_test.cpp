// Pictures copied straight onto the off-screen surface must come out exactly
// as SDL's software renderer draws them: plain, scaled, turned and mirrored,
// tinted, faded, added, across the edges, and again from the kept pictures.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "surface_drawer.h"

namespace {

using tavrenix::SurfaceDrawer;

// These sizes are shared by every surface below and by the fill cases' full-width rows.
constexpr int kWidth = 200, kHeight = 150;

// rendered_ is drawn by SDL's software renderer and direct_ by SurfaceDrawer. Sharing ARGB8888,
// their pixels compare as whole Uint32 values.
class Surfaces {
 public:
  Surfaces() {
    background_ = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_ARGB8888);
    rendered_ = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_ARGB8888);
    direct_ = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_ARGB8888);
    renderer_ = SDL_CreateSoftwareRenderer(rendered_);
  }
  ~Surfaces() {
    SDL_DestroyRenderer(renderer_);
    for (SDL_Surface* s : {background_, rendered_, direct_}) SDL_FreeSurface(s);
  }
  SDL_Surface* background_;
  SDL_Surface* rendered_;
  SDL_Surface* direct_;
  SDL_Renderer* renderer_;
};

// Pixels of every kind of alpha: clear, solid and in between.
SDL_Surface* Noise(std::mt19937& rng, int w, int h, Uint32 format, bool opaque) {
  // The caller picks the byte order (ARGB or ABGR), so strips can arrive in either format.
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, format);
  for (int y = 0; y < h; ++y) {
    auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch);
    for (int x = 0; x < w; ++x) {
      // When not opaque, a third of the pixels are solid, two ninths clear and four ninths of
      // random alpha. The short-circuit means opaque strips consume fewer random numbers.
      const int a = opaque || rng() % 3 == 0 ? 255 : rng() % 3 == 0 ? 0 : static_cast<int>(rng() % 256);
      row[x] = SDL_MapRGBA(s->format, rng() % 256, rng() % 256, rng() % 256, static_cast<Uint8>(a));
    }
  }
  return s;
}

// Both surfaces must share size and 4-byte pixels. Whole Uint32 values are compared, alpha
// included, so any channel that is off by one counts.
int DifferingPixels(const SDL_Surface* a, const SDL_Surface* b) {
  int n = 0;
  for (int y = 0; y < a->h; ++y) {
    const auto* ra = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(a->pixels) + y * a->pitch);
    const auto* rb = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(b->pixels) + y * b->pitch);
    for (int x = 0; x < a->w; ++x) n += ra[x] != rb[x];
  }
  return n;
}

// Pictures scaled and turned with nearest and with smooth (linear) scaling.
class SurfaceDrawerTest : public ::testing::TestWithParam<SDL_ScaleMode> {};

TEST_P(SurfaceDrawerTest, DrawsWhatTheSoftwareRendererDraws) {
  const SDL_ScaleMode scaleMode = GetParam();
  Surfaces s;
  SurfaceDrawer drawer(s.direct_);
  // A fixed seed replays the same 600 rounds on every run, so a round number in a failure names
  // one exact drawing.
  std::mt19937 rng(5);
  // A new distribution is built on each call, while drawing from the shared rng.
  auto uni = [&](float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng); };
  // An opaque background gives the blended results a defined base on both surfaces.
  SDL_Surface* background = Noise(rng, kWidth, kHeight, SDL_PIXELFORMAT_ARGB8888, true);
  int drawn = 0;
  for (int round = 0; round < 600; ++round) {
    // Strips as decoded (ABGR) and as converted (ARGB); some opaque, copied unblended.
    const Uint32 format = round % 2 ? SDL_PIXELFORMAT_ABGR8888 : SDL_PIXELFORMAT_ARGB8888;
    // Frames are 1 to 40 px on each side, with 1 to 3 laid side by side in the strip.
    const int fw = 1 + static_cast<int>(rng() % 40), fh = 1 + static_cast<int>(rng() % 40);
    const int frames = 1 + static_cast<int>(rng() % 3);
    const bool opaque = rng() % 5 == 0;
    SDL_Surface* strip = Noise(rng, fw * frames, fh, format, opaque);
    SDL_Texture* texture = SDL_CreateTextureFromSurface(s.renderer_, strip);
    ASSERT_NE(texture, nullptr);
    SDL_SetTextureScaleMode(texture, scaleMode);
    Uint32 textureFormat = 0;
    SDL_QueryTexture(texture, &textureFormat, nullptr, nullptr, nullptr);
    // SDL may store the texture in a format other than the strip's; converting the page to it
    // gives the drawer the same pixel values the renderer samples.
    SDL_Surface* page = SDL_ConvertSurfaceFormat(strip, textureFormat, 0);

    // Opaque strips go unblended; of the others, one in four is additive and the rest are blended.
    const SDL_BlendMode blend = opaque ? SDL_BLENDMODE_NONE : rng() % 4 == 0 ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND;
    SDL_Color mod{255, 255, 255, 255};
    if (rng() % 2 == 0) mod = {Uint8(rng() % 256), Uint8(rng() % 256), Uint8(rng() % 256), Uint8(rng() % 256)};
    // An unblended copy must stay unfaded, so the alpha tint is dropped for opaque strips.
    if (opaque) mod.a = 255;
    const int frame = static_cast<int>(rng() % frames);
    const SDL_Rect source{frame * fw, 0, fw, fh};
    // Unscaled, scaled, turned by any angle or by quarter turns, mirrored.
    const int shape = round % 4;
    // Shape 0 keeps the frame's own size; the others scale it to fractional sizes from 0.5 to 90
    // px on each side.
    const float w = shape == 0 ? fw : uni(0.5f, 90), h = shape == 0 ? fh : uni(0.5f, 90);
    double degrees = 0;
    int flip = SDL_FLIP_NONE;
    if (shape >= 2 && !opaque) {
      // A quarter of the turns are quarter turns from -270 to 270 (rng() % 7 gives 0 to 6, and 90
      // × 6 - 270 = 270). The rest take any angle in ±400, past a full turn either way.
      degrees = rng() % 4 == 0 ? 90.0 * static_cast<int>(rng() % 7) - 270 : uni(-400, 400);
      flip = static_cast<int>(rng() % 4);
      // Shapes 2 and 3 must always take the RenderCopyExF path, so a zero turn is given a mirror.
      if (degrees == 0 && flip == SDL_FLIP_NONE) flip = SDL_FLIP_HORIZONTAL;
    }
    // Each picture drawn twice, the second time from the kept one, elsewhere.
    for (int again = 0; again < 2; ++again) {
      // The target starts up to 60 px before the left or top edge and up to 10 past the right or
      // bottom edge, so many drawings are clipped.
      const SDL_FRect target{uni(-60, kWidth + 10), uni(-60, kHeight + 10), w, h};
      // Both surfaces restart from the same background, so each comparison covers one drawing
      // only.
      SDL_BlitSurface(background, nullptr, s.rendered_, nullptr);
      SDL_BlitSurface(background, nullptr, s.direct_, nullptr);
      SDL_SetTextureColorMod(texture, mod.r, mod.g, mod.b);
      SDL_SetTextureAlphaMod(texture, mod.a);
      SDL_SetTextureBlendMode(texture, blend);
      if (degrees == 0 && flip == SDL_FLIP_NONE) {
        SDL_RenderCopyF(s.renderer_, texture, &source, &target);
      } else {
        SDL_RenderCopyExF(s.renderer_, texture, &source, &target, degrees, nullptr, static_cast<SDL_RendererFlip>(flip));
      }
      SDL_RenderFlush(s.renderer_);
      ASSERT_TRUE(drawer.Copy(page, scaleMode, source, target, degrees, static_cast<SDL_RendererFlip>(flip),
                              mod, blend));
      // Unlike the beam test, no pixel may differ at all.
      const int differing = DifferingPixels(s.rendered_, s.direct_);
      ASSERT_EQ(differing, 0) << "round " << round << (again ? ", kept" : "") << ": " << fw << "x" << fh << " frame "
                              << frame << " to " << target.x << "," << target.y << " " << w << "x" << h << ", "
                              << degrees << " degrees, flip " << flip << ", blend " << blend;
      ++drawn;
    }
    // The frame is ended while its page is still alive.
    drawer.EndFrame();
    SDL_DestroyTexture(texture);
    SDL_FreeSurface(page);
    SDL_FreeSurface(strip);
    drawer.Clear();  // the page goes: its kept pictures with it
  }
  SDL_FreeSurface(background);
  // 600 rounds of two drawings each.
  EXPECT_EQ(drawn, 1200);
}

INSTANTIATE_TEST_SUITE_P(ScaleModes, SurfaceDrawerTest, ::testing::Values(SDL_ScaleModeNearest, SDL_ScaleModeLinear),
                         [](const auto& info) { return info.param == SDL_ScaleModeNearest ? "Nearest" : "Linear"; });

// Pictures blown up past what is worth keeping are the renderer's to draw,
// unless turned.
TEST(SurfaceDrawer, LeavesHugePicturesToTheRenderer) {
  Surfaces s;
  SurfaceDrawer drawer(s.direct_);
  std::mt19937 rng(6);
  // A 16 px picture stretched to 2400 px is 150 times enlarged and covers the whole 200 × 150
  // screen.
  SDL_Surface* page = Noise(rng, 16, 16, SDL_PIXELFORMAT_ARGB8888, false);
  const SDL_Rect source{0, 0, 16, 16};
  const SDL_Color plain{255, 255, 255, 255};
  for (SDL_ScaleMode mode : {SDL_ScaleModeNearest, SDL_ScaleModeLinear}) {
    EXPECT_FALSE(drawer.Copy(page, mode, source, SDL_FRect{-900, -900, 2400, 2400}, 0, SDL_FLIP_NONE, plain,
                             SDL_BLENDMODE_BLEND));
    // Turned, SDL would turn all of it, off screen too: drawn here within the screen.
    EXPECT_TRUE(drawer.Copy(page, mode, source, SDL_FRect{-900, -900, 2400, 30}, 30, SDL_FLIP_NONE, plain,
                            SDL_BLENDMODE_BLEND));
    EXPECT_TRUE(drawer.Copy(page, mode, source, SDL_FRect{10, 10, 40, 40}, 30, SDL_FLIP_NONE, plain,
                            SDL_BLENDMODE_BLEND));
  }
  SDL_FreeSurface(page);
}

// The screen's fill put off row by row comes out as the fill done at once:
// plain copies across the whole width let it off their rows, anything else
// drawn, a partial fill or a settling call gets it first.
struct FillStep {
  enum Kind { kFill, kCopy, kSettle } kind;
  SDL_Rect area;  // filled, or where a copy goes (its size is the picture's part)
  // Copies are unblended unless a case says otherwise.
  SDL_BlendMode blend = SDL_BLENDMODE_NONE;
};

struct FillCase {
  const char* name;
  std::vector<FillStep> steps;
};

class PutOffFillTest : public ::testing::TestWithParam<FillCase> {};

TEST_P(PutOffFillTest, ComesOutAsTheFillAtOnce) {
  Surfaces s;
  SurfaceDrawer drawer(s.direct_);
  std::mt19937 rng(12);
  SDL_Surface* opaque = Noise(rng, kWidth + 20, 60, SDL_PIXELFORMAT_ARGB8888, true);
  SDL_Surface* blended = Noise(rng, kWidth + 20, 60, SDL_PIXELFORMAT_ABGR8888, false);
  // No renderer takes part here: SDL_FillRect and SDL_BlitSurface on rendered_ give the reference.
  SDL_Surface* at = s.rendered_;  // the same drawing straight through SDL
  SDL_FillRect(at, nullptr, 0xFF102030u);
  SDL_FillRect(s.direct_, nullptr, 0xFF102030u);
  const SDL_Color plain{255, 255, 255, 255}, tint{40, 200, 90, 255};
  for (const FillStep& step : GetParam().steps) {
    SDL_Rect area = step.area;
    if (step.kind == FillStep::kFill) {
      // The reference fills with the tint made fully opaque.
      SDL_FillRect(at, &area, SDL_MapRGBA(at->format, tint.r, tint.g, tint.b, 255));
      drawer.Fill(area, tint);
    } else if (step.kind == FillStep::kCopy) {
      // Unblended copies take the opaque ARGB noise, and blended ones take the ABGR noise with
      // mixed alpha.
      SDL_Surface* page = step.blend == SDL_BLENDMODE_NONE ? opaque : blended;
      // The source is the area's size at an offset of (3, 2), so each copy is unscaled.
      const SDL_Rect source{3, 2, area.w, area.h};
      // Only the reference blit reads the surface's blend mode; the drawer receives the blend mode
      // as an argument.
      SDL_SetSurfaceBlendMode(page, step.blend);
      SDL_BlitSurface(page, &source, at, &area);
      ASSERT_TRUE(drawer.Copy(page, SDL_ScaleModeNearest, source,
                              SDL_FRect{float(step.area.x), float(step.area.y), float(source.w), float(source.h)}, 0,
                              SDL_FLIP_NONE, plain, step.blend));
    } else {
      drawer.Settle();
      // After Settle the surfaces must already agree, before the frame ends.
      EXPECT_EQ(DifferingPixels(at, s.direct_), 0);
    }
  }
  // Whatever is still put off must be done by the end of the frame.
  drawer.EndFrame();
  EXPECT_EQ(DifferingPixels(at, s.direct_), 0);
  SDL_FreeSurface(opaque);
  SDL_FreeSurface(blended);
}

const SDL_Rect kAll{0, 0, kWidth, kHeight};

// narrow_copy starts at x = 1, so it never spans the full width. band_past_the_edges is 20 px
// wider than the screen and begins 30 px above it. settled_between overlaps rows 70 to 90 across a
// Settle. fill_over_a_pending_one fills rows 40 to 70 after a band copy and then copies rows 50 to
// 55 inside that fill.
INSTANTIATE_TEST_SUITE_P(
    Steps, PutOffFillTest,
    ::testing::Values(
        FillCase{"fill_alone", {{FillStep::kFill, kAll}}},
        FillCase{"bands_cover_all", {{FillStep::kFill, kAll},
                                     {FillStep::kCopy, {0, 0, kWidth, 50}},
                                     {FillStep::kCopy, {0, 50, kWidth, 50}},
                                     {FillStep::kCopy, {0, 100, kWidth, 50}}}},
        FillCase{"band_then_blended", {{FillStep::kFill, kAll},
                                       {FillStep::kCopy, {0, 20, kWidth, 40}},
                                       {FillStep::kCopy, {30, 40, 100, 50}, SDL_BLENDMODE_BLEND}}},
        FillCase{"band_past_the_edges", {{FillStep::kFill, kAll}, {FillStep::kCopy, {-10, -30, kWidth + 20, 55}}}},
        FillCase{"narrow_copy", {{FillStep::kFill, kAll}, {FillStep::kCopy, {1, 10, kWidth - 1, 30}}}},
        FillCase{"settled_between", {{FillStep::kFill, kAll},
                                     {FillStep::kCopy, {0, 60, kWidth, 30}},
                                     {FillStep::kSettle, {}},
                                     {FillStep::kCopy, {0, 70, kWidth, 30}}}},
        FillCase{"partial_fill", {{FillStep::kFill, kAll},
                                  {FillStep::kFill, {10, 10, 50, 50}},
                                  {FillStep::kCopy, {0, 0, kWidth, 20}}}},
        FillCase{"fill_over_a_pending_one", {{FillStep::kFill, kAll},
                                             {FillStep::kCopy, {0, 0, kWidth, 20}},
                                             {FillStep::kFill, {0, 40, kWidth, 30}},
                                             {FillStep::kCopy, {0, 50, kWidth, 5}}}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
