// The quick ways through span drawing change no pixel: skipping the parts
// of a quad that can only read clear texels, and blending smooth texels of
// ARGB8888 four channels at once.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <random>

#include "quad_raster.h"

namespace {

using tavrenix::DrawPremultipliedQuad;
using tavrenix::DrawTexturedQuad;
using tavrenix::MeasureReach;
using tavrenix::Reach;
using tavrenix::TexturedQuad;

// Side of the square target.
constexpr int kSide = 160;

SDL_Surface* NewSurface(int w, int h, uint32_t format = SDL_PIXELFORMAT_ARGB8888) {
  return SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, format);
}

Uint32& At(SDL_Surface* s, int x, int y) {
  return reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch)[x];
}

// Every bit is random, alpha too; the same seed gives two surfaces the same noise.
void Noise(SDL_Surface* s, uint32_t seed) {
  std::mt19937 rng(seed);
  for (int y = 0; y < s->h; ++y)
    for (int x = 0; x < s->w; ++x) At(s, x, y) = rng();
}

bool Same(SDL_Surface* a, SDL_Surface* b) {
  for (int y = 0; y < a->h; ++y)
    if (std::memcmp(&At(a, 0, y), &At(b, 0, y), static_cast<size_t>(a->w) * 4) != 0) return false;
  return true;
}

// Alpha by the distance from the picture's centre, in halves of its side:
// a glow fading out, a ring, a square showing everywhere, a blob off centre
// that touches an edge. Colours random; premultiplied when asked.
enum class Shape { kGlow, kRing, kSquare, kEdgeBlob };

// The generator is seeded by the side, so pictures of one side, premultiplied or not, get the same
// colours.
SDL_Surface* Picture(Shape shape, int side, bool premultiplied) {
  SDL_Surface* s = NewSurface(side, side);
  std::mt19937 rng(side);
  for (int y = 0; y < side; ++y) {
    for (int x = 0; x < side; ++x) {
      // dx and dy run from -1 to 1 across pixel centres. The glow is clear beyond d 0.8; the ring
      // shows only within 1/6 of d 0.7; the square's alpha is never below about 12; and the blob
      // of radius 0.5 centred at 0.7,-0.2 runs over the right edge.
      const float dx = (x + 0.5f) / side * 2 - 1, dy = (y + 0.5f) / side * 2 - 1, d = std::hypot(dx, dy);
      float a = 0;
      if (shape == Shape::kGlow) a = std::max(0.0f, 0.8f - d) / 0.8f;
      if (shape == Shape::kRing) a = std::max(0.0f, 1 - std::fabs(d - 0.7f) * 6);
      if (shape == Shape::kSquare) a = 0.05f + 0.95f * (rng() % 256) / 255.0f;
      if (shape == Shape::kEdgeBlob) a = std::max(0.0f, 1 - std::hypot(dx - 0.7f, dy + 0.2f) * 2);
      const uint32_t alpha = static_cast<uint32_t>(255 * a), colour = rng() & 0xFFFFFF;
      uint32_t pixel = alpha << 24 | colour;
      if (premultiplied) {
        // Each channel becomes channel * alpha / 255, rounded down: 200 with alpha 128 gives 100.
        pixel = alpha << 24 | (((colour >> 16) & 0xFF) * alpha / 255) << 16 | (((colour >> 8) & 0xFF) * alpha / 255) << 8 |
                (colour & 0xFF) * alpha / 255;
      }
      At(s, x, y) = pixel;
    }
  }
  return s;
}

// Centre, half width, turn in radians and mirroring of a quad on the target.
struct Placement {
  float cx, cy, half, radians;
  bool flipX;
};

// Shrunk, as it is, enlarged, turned, mirrored and across the edges.
constexpr Placement kPlacements[] = {
    {80, 80, 9.6f, 0, false},   {80, 80, 32, 0.7f, false},   {70.5f, 91.25f, 32, 2.9f, true},
    {80, 80, 118, -1.1f, false}, {5, 150, 60, 0.4f, false},   {150, 10, 45.3f, 4.0f, true},
};

TEST(QuadRasterShortcut, PicturesReachWhereTheirTexelsShow) {
  struct Case {
    Shape shape;
    bool hollow, full;
  };
  for (const Case c : {Case{Shape::kGlow, false, false}, Case{Shape::kRing, true, false},
                       Case{Shape::kSquare, false, true}, Case{Shape::kEdgeBlob, false, true}}) {
    SDL_Surface* picture = Picture(c.shape, 64, false);
    // For 64 by 64, outer can be at most the half diagonal, about 45.25. The ring is clear within
    // about 0.53 * 32, near 17, past 10. The glow and ring end before 32, while the square and
    // blob reach an edge.
    const Reach reach = MeasureReach(picture, SDL_Rect{0, 0, 64, 64});
    EXPECT_EQ(reach.inner > 10, c.hollow) << int(c.shape);
    EXPECT_EQ(reach.outer > 32, c.full) << int(c.shape);  // past the side's half: a corner or an edge shows
    EXPECT_LE(reach.outer, std::hypot(32.0f, 32.0f) + 0.01f);
    SDL_FreeSurface(picture);
  }
}

TEST(QuadRasterShortcut, SkippingClearTexelsChangesNoPixel) {
  SDL_Surface* skipped = NewSurface(kSide, kSide);
  SDL_Surface* whole = NewSurface(kSide, kSide);
  const SDL_Rect clip{0, 0, kSide, kSide};
  int drawnCases = 0;
  for (const Shape shape : {Shape::kGlow, Shape::kRing, Shape::kSquare, Shape::kEdgeBlob}) {
    for (const bool premultiplied : {false, true}) {
      SDL_Surface* picture = Picture(shape, 64, premultiplied);
      // A cut of the picture, as frames of a strip are drawn.
      for (const SDL_Rect source : {SDL_Rect{0, 0, 64, 64}, SDL_Rect{8, 4, 48, 52}}) {
        const Reach reach = MeasureReach(picture, source);
        for (const Placement& at : kPlacements) {
          for (const SDL_BlendMode blend : {SDL_BLENDMODE_BLEND, SDL_BLENDMODE_ADD}) {
            for (const bool smooth : {false, true}) {
              // Premultiplied pictures are drawn only without smoothing, so the loops make 4
              // shapes * 3 ways * 2 cuts * 6 placements * 2 blends = 288 cases.
              if (premultiplied && smooth) continue;
              // The half height follows the cut's shape: 32 * 52 / 48 is about 34.7 for the second
              // cut.
              const TexturedQuad quad{at.cx, at.cy, at.half, at.half * source.h / source.w, std::cos(at.radians),
                                      std::sin(at.radians), at.flipX, false};
              const SDL_Color colour{230, 140, 255, 200};
              Noise(skipped, 5);
              Noise(whole, 5);
              if (premultiplied) {
                // The same call with the measured reach, then without it.
                DrawPremultipliedQuad(skipped, clip, picture, source, quad, colour, blend, reach);
                DrawPremultipliedQuad(whole, clip, picture, source, quad, colour, blend);
              } else {
                DrawTexturedQuad(skipped, clip, picture, source, quad, colour, blend, smooth, reach);
                DrawTexturedQuad(whole, clip, picture, source, quad, colour, blend, smooth);
              }
              EXPECT_TRUE(Same(skipped, whole)) << int(shape) << " premultiplied " << premultiplied << " at "
                                                << at.cx << "," << at.cy << " half " << at.half << " blend "
                                                << blend << " smooth " << smooth;
              // Fresh noise on skipped, compared with the drawn target, counts only the cases in
              // which the quad changed some pixel.
              Noise(skipped, 5);
              drawnCases += !Same(skipped, whole);
            }
          }
        }
      }
      SDL_FreeSurface(picture);
    }
  }
  // Requires most cases to draw something, so the matching above is not a match of two untouched
  // targets.
  EXPECT_GT(drawnCases, 250);  // the quads did draw (288 cases)
  SDL_FreeSurface(skipped);
  SDL_FreeSurface(whole);
}

// The same picture and target in another byte order take the general way.
TEST(QuadRasterShortcut, SmoothBlendingInArgbMatchesTheGeneralWay) {
  // The general way runs in RGBA8888; the quick way in ARGB8888, with pictures in ARGB and ABGR.
  constexpr uint32_t kGeneral = SDL_PIXELFORMAT_RGBA8888;
  SDL_Surface* picture = Picture(Shape::kSquare, 40, false);
  SDL_Surface* generalPicture = SDL_ConvertSurfaceFormat(picture, kGeneral, 0);
  SDL_Surface* target = NewSurface(kSide, kSide);
  SDL_Surface* generalTarget = NewSurface(kSide, kSide, kGeneral);
  SDL_Surface* back = NewSurface(kSide, kSide);
  const SDL_Rect clip{0, 0, kSide, kSide}, source{3, 2, 33, 36};
  for (const uint32_t format : {SDL_PIXELFORMAT_ARGB8888, SDL_PIXELFORMAT_ABGR8888}) {
    SDL_Surface* quickPicture = SDL_ConvertSurfaceFormat(picture, format, 0);
    for (const SDL_Color colour : {SDL_Color{255, 255, 255, 255}, SDL_Color{255, 255, 255, 77},
                                   SDL_Color{12, 250, 131, 255}, SDL_Color{200, 0, 99, 1}}) {
      for (const Placement& at : kPlacements) {
        // The two mirror flags are always set opposite each other, so each placement is mirrored
        // one way or the other.
        const TexturedQuad quad{at.cx, at.cy, at.half, at.half * 1.3f, std::cos(at.radians), std::sin(at.radians),
                                at.flipX, !at.flipX};
        Noise(target, 9);
        // With no blending the blit copies the noise, alpha included, into the RGBA target, so
        // both start from the same pixels.
        SDL_SetSurfaceBlendMode(target, SDL_BLENDMODE_NONE);
        SDL_BlitSurface(target, nullptr, generalTarget, nullptr);
        DrawTexturedQuad(target, clip, quickPicture, source, quad, colour, SDL_BLENDMODE_BLEND, true);
        DrawTexturedQuad(generalTarget, clip, generalPicture, source, quad, colour, SDL_BLENDMODE_BLEND, true);
        SDL_SetSurfaceBlendMode(generalTarget, SDL_BLENDMODE_NONE);
        // The general result is copied back into ARGB8888 so the two can be compared byte for
        // byte.
        SDL_BlitSurface(generalTarget, nullptr, back, nullptr);
        EXPECT_TRUE(Same(target, back)) << SDL_GetPixelFormatName(format) << " alpha " << int(colour.a) << " at "
                                        << at.cx << "," << at.cy << " half " << at.half;
      }
    }
    SDL_FreeSurface(quickPicture);
  }
  for (SDL_Surface* s : {picture, generalPicture, target, generalTarget, back}) SDL_FreeSurface(s);
}

}  // namespace
