// Long turned pictures (beams) and particles drawn span by span onto the
// off-screen surface: the same look as SDL's software renderer gives them, at
// the cost of their own pixels, and enlarged particles smooth.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "quad_raster.h"
#include "surface_drawer.h"

namespace {

using tavrenix::SurfaceDrawer;
using tavrenix::TexturedQuad;

constexpr int kSide = 400;

// Every surface here is 32-bit ARGB8888, so a pixel reads as one Uint32 with alpha in its top byte
// and blue in its lowest.
SDL_Surface* NewSurface(int w, int h) { return SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888); }

// Returns a reference, so it both reads and writes. The row start is found in bytes through pitch
// before indexing, because rows may be padded. It assumes four bytes per pixel, as NewSurface
// makes.
Uint32& At(SDL_Surface* s, int x, int y) {
  return reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch)[x];
}

// A beam as the stages paint one: bright along its middle, fading to clear at
// its sides and ends.
SDL_Surface* Beam(int w, int h) {
  SDL_Surface* s = NewSurface(w, h);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      // Both measures use pixel centres and run from near 0 in the middle to near 1 at the edges:
      // for w = 40 and x = 0, (0.5 / 40) * 2 - 1 = -0.975, so across = 0.975.
      const float across = std::fabs((x + 0.5f) / w * 2 - 1), along = std::fabs((y + 0.5f) / h * 2 - 1);
      // Squaring across thins the beam smoothly toward its sides, while the fourth power of along
      // keeps it nearly solid until close to its ends. At x = 0 the first factor is 1 - 0.975² ≈
      // 0.049.
      const float a = std::max(0.0f, 1 - across * across) * std::max(0.0f, 1 - along * along * along * along);
      // Red rises toward the middle of the width and blue toward the middle of the length, so a
      // picture sampled turned the wrong way or mirrored shows in the colours as well as in the
      // alpha.
      At(s, x, y) = SDL_MapRGBA(s->format, static_cast<Uint8>(100 + 155 * (1 - across)), 180,
                                static_cast<Uint8>(255 * (1 - along)), static_cast<Uint8>(255 * a));
    }
  }
  return s;
}

// Only the low three bytes are compared (blue, green and red in ARGB8888), so alpha never counts;
// the result is the largest single-channel gap.
int ChannelDifference(Uint32 a, Uint32 b) {
  int most = 0;
  for (int shift = 0; shift < 24; shift += 8) most = std::max(most, std::abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF)));
  return most;
}

// Both surfaces have the same size and format, so the renderer's result and the drawer's can be
// compared pixel by pixel.
struct Scene {
  SDL_Surface* rendered = NewSurface(kSide, kSide);
  SDL_Surface* direct = NewSurface(kSide, kSide);
  // Member order matters: rendered must already exist when the renderer is made on it, and the
  // destructor removes the renderer before freeing that surface.
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(rendered);
  ~Scene() {
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(rendered);
    SDL_FreeSurface(direct);
  }
  void Clear(Uint32 colour) {
    SDL_FillRect(rendered, nullptr, colour);
    SDL_FillRect(direct, nullptr, colour);
  }
};

TEST(QuadRaster, LongTurnedPicturesLookAsTheSoftwareRendererTurnsThem) {
  Scene scene;
  SDL_Surface* page = Beam(40, 300);
  SDL_Texture* texture = SDL_CreateTextureFromSurface(scene.renderer, page);
  // Linear sampling here matches the SDL_ScaleModeLinear handed to Sparse below.
  SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
  SurfaceDrawer drawer(scene.direct);
  const SDL_Rect source{0, 0, 40, 300};
  struct Case {
    double degrees;
    SDL_FRect target;
    SDL_BlendMode blend;
    SDL_Color colour;
    int flip;
  };
  const Case cases[] = {
      {30, {180, 50, 40, 300}, SDL_BLENDMODE_BLEND, {255, 255, 255, 255}, SDL_FLIP_NONE},
      {-45, {150, 40, 40, 300}, SDL_BLENDMODE_ADD, {200, 120, 255, 180}, SDL_FLIP_NONE},
      {117.5, {120.5f, 60.25f, 52, 330}, SDL_BLENDMODE_BLEND, {255, 200, 150, 128}, SDL_FLIP_HORIZONTAL},
      {300, {-10, -80, 40, 300}, SDL_BLENDMODE_ADD, {255, 255, 255, 255}, SDL_FLIP_VERTICAL},  // across the edge
  };
  for (const Case& c : cases) {
    scene.Clear(0xFF203040);
    SDL_SetTextureBlendMode(texture, c.blend);
    SDL_SetTextureColorMod(texture, c.colour.r, c.colour.g, c.colour.b);
    SDL_SetTextureAlphaMod(texture, c.colour.a);
    SDL_RenderCopyExF(scene.renderer, texture, &source, &c.target, c.degrees, nullptr,
                      static_cast<SDL_RendererFlip>(c.flip));
    // The renderer may batch its commands; flushing puts them on the surface before its pixels are
    // read.
    SDL_RenderFlush(scene.renderer);
    ASSERT_TRUE(drawer.Sparse(page, SDL_ScaleModeLinear, source, c.target, c.degrees,
                              static_cast<SDL_RendererFlip>(c.flip), c.colour, c.blend));
    int drawn = 0, apart = 0, worst = 0;
    for (int y = 0; y < kSide; ++y) {
      for (int x = 0; x < kSide; ++x) {
        const Uint32 a = At(scene.rendered, x, y), b = At(scene.direct, x, y);
        // Counts pixels whose colour left the background, ignoring alpha.
        drawn += (a & 0xFFFFFF) != 0x203040;
        const int d = ChannelDifference(a, b);
        apart += d > 6;
        worst = std::max(worst, d);
      }
    }
    // The drawn total checks that the beam really landed on screen, even the one crossing the
    // top-left corner.
    EXPECT_GT(drawn, 5000) << c.degrees;
    // Only where an edge pixel is weighed a little otherwise.
    EXPECT_LT(apart, drawn / 50) << c.degrees << " degrees: worst " << worst;
  }
  SDL_DestroyTexture(texture);
  SDL_FreeSurface(page);
}

// A 40 × 300 beam turned 45° has a bounding box about 240 px square, roughly 57,800 pixels for
// 12,000 of picture, which the test expects to be drawn. A 120 px square at 45° fills about half
// of its 170 px box, and the 10 × 60 strip covers about 600 of roughly 2,450; the test expects
// both refused.
TEST(QuadRaster, OnlyLongTurnedPicturesAreDrawnSpanBySpan) {
  Scene scene;
  SDL_Surface* page = Beam(40, 300);
  SurfaceDrawer drawer(scene.direct);
  const SDL_Rect source{0, 0, 40, 300};
  const SDL_Color plain{255, 255, 255, 255};
  const SDL_FRect beam{100, 50, 40, 300}, square{100, 100, 120, 120}, small{100, 100, 10, 60};
  // With no turn, a flip alone is refused too.
  EXPECT_FALSE(drawer.Sparse(page, SDL_ScaleModeLinear, source, beam, 0, SDL_FLIP_HORIZONTAL, plain, SDL_BLENDMODE_BLEND));
  EXPECT_FALSE(drawer.Sparse(page, SDL_ScaleModeLinear, source, beam, 2, SDL_FLIP_NONE, plain, SDL_BLENDMODE_BLEND))
      << "hardly turned, its box is hardly larger";
  EXPECT_FALSE(drawer.Sparse(page, SDL_ScaleModeLinear, source, square, 45, SDL_FLIP_NONE, plain, SDL_BLENDMODE_BLEND));
  EXPECT_FALSE(drawer.Sparse(page, SDL_ScaleModeLinear, source, small, 45, SDL_FLIP_NONE, plain, SDL_BLENDMODE_BLEND));
  EXPECT_TRUE(drawer.Sparse(page, SDL_ScaleModeLinear, source, beam, 45, SDL_FLIP_NONE, plain, SDL_BLENDMODE_BLEND));
  SDL_FreeSurface(page);
}

// A particle blown up thirty times shows no blocks of its texels: from pixel
// to pixel it changes by little, where its 4 x 4 picture jumps from dark to light.
TEST(QuadRaster, EnlargedParticlesStaySmooth) {
  Scene scene;
  SDL_Surface* page = NewSurface(4, 4);
  // A checkerboard of opaque black and white, so neighbouring texels differ by the full 255 in
  // each channel.
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x) At(page, x, y) = (x + y) % 2 ? 0xFFFFFFFF : 0xFF000000;
  SurfaceDrawer drawer(scene.direct);
  scene.Clear(0xFF000000);
  // The pair 1, 0 is the cosine and sine of no turn, as the clipping test below passes cos and sin
  // of 0.3.
  drawer.Particle(page, SDL_Rect{0, 0, 4, 4}, TexturedQuad{200, 200, 60, 60, 1, 0}, SDL_Color{255, 255, 255, 255},
                  SDL_BLENDMODE_BLEND);
  int steepest = 0, lit = 0;
  for (int y = 150; y < 250; ++y) {
    // x stops one short of 249 so that x + 1 stays inside the scanned square.
    for (int x = 150; x < 249; ++x) {
      steepest = std::max(steepest, ChannelDifference(At(scene.direct, x, y), At(scene.direct, x + 1, y)));
      lit += (At(scene.direct, x, y) & 0xFF) > 128;
    }
  }
  // Over a 30-pixel texel a linear ramp of 255 moves about 9 per pixel, while nearest sampling
  // would jump the full 255. The limit of 48 allows the former and rejects the latter.
  EXPECT_LE(steepest, 48);
  // The blue channel above 128 marks light pixels. Over 2,000 of the 9,900 checked must be light,
  // so the result is not smoothed into a flat grey.
  EXPECT_GT(lit, 2000);
  // Outside the quad nothing changes.
  EXPECT_EQ(At(scene.direct, 139, 200), 0xFF000000u);
  EXPECT_EQ(At(scene.direct, 200, 261), 0xFF000000u);
  SDL_FreeSurface(page);
}

// A particle reaching far past the screen is drawn within it.
TEST(QuadRaster, HugeParticlesAreClippedToTheSurface) {
  Scene scene;
  SDL_Surface* page = NewSurface(8, 8);
  // The page has one colour at half alpha, so every pixel the particle covers receives the same
  // added colour.
  SDL_FillRect(page, nullptr, 0x80FF8040);
  SurfaceDrawer drawer(scene.direct);
  scene.Clear(0xFF000000);
  drawer.Particle(page, SDL_Rect{0, 0, 8, 8}, TexturedQuad{200, 200, 5000, 5000, std::cos(0.3f), std::sin(0.3f)},
                  SDL_Color{255, 255, 255, 255}, SDL_BLENDMODE_ADD);
  // Opposite corners of the screen must match and differ from black: each is inside the 5000 px
  // quad, drawn only where the screen is.
  EXPECT_EQ(At(scene.direct, 0, 0), At(scene.direct, kSide - 1, kSide - 1));
  EXPECT_NE(At(scene.direct, 0, 0), 0xFF000000u);
  SDL_FreeSurface(page);
}

}  // namespace
