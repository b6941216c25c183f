// Our own 1:1 blits change no pixel: each case is drawn by SDL and by
// ExactBlit onto the same noise and must come out the same, bit for bit.
#include "exact_blit.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <random>
#include <string>

namespace {

using tavrenix::BlitCall;
using tavrenix::ExactBlit;

// Picture size for most cases. The target is at least kW + 40 by kH + 30 (123 by 91), so a picture
// at 13,7 fits and one at 90,70 hangs off the right and bottom.
constexpr int kW = 83, kH = 61;

// 32 bits a pixel, so each pixel is read and written as one uint32_t through At.
SDL_Surface* NewSurface(int w, int h, uint32_t format) { return SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, format); }

// Rows start pitch bytes apart, which may be more than w * 4, so each row is found by its pitch
// before indexing; the reference lets Fill write through it.
uint32_t& At(SDL_Surface* s, int x, int y) {
  return reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + y * s->pitch)[x];
}

// Every alpha against every colour down the rows (a picture 256 wide has
// alpha y and all colours x), elsewhere noise with runs of clear and opaque.
void Fill(SDL_Surface* s, uint32_t seed, bool picture) {
  // The same seed gives the same sequence, so two targets filled with seed 9 start identical, byte
  // for byte.
  std::mt19937 rng(seed);
  for (int y = 0; y < s->h; ++y) {
    for (int x = 0; x < s->w; ++x) {
      uint32_t alpha = rng() & 0xFF;
      // Forces runs of clear and opaque: at y 0, x 0 to 4 get alpha 0, while x 5 and 6 also meet
      // the next test and end at 255.
      if (picture && (x / 7 + y) % 5 == 0) alpha = 0;
      if (picture && (x / 5 + y) % 7 == 1) alpha = 255;
      // For a 256-wide picture, alpha is the row and each channel is x with its low four bits
      // flipped by noise, so the alpha drawn above is unused there.
      At(s, x, y) = picture && s->w == 256 ? uint32_t(y % 256) << 24 | (uint32_t(x) * 0x010101u ^ (rng() & 0x0F0F0F))
                                           : alpha << 24 | (rng() & 0xFFFFFF);
    }
  }
}

// Compares only w * 4 bytes a row, skipping pitch padding, and takes both sizes from a, so both
// surfaces must be as large.
bool Same(SDL_Surface* a, SDL_Surface* b) {
  for (int y = 0; y < a->h; ++y)
    if (std::memcmp(&At(a, 0, y), &At(b, 0, y), static_cast<size_t>(a->w) * 4) != 0) return false;
  return true;
}

struct Case {
  const char* name;
  uint32_t format;
  SDL_Color modulation;
  SDL_BlendMode blend;
  // Which SDL call draws the reference: a plain blit or the scaler at the same size.
  BlitCall call;
  SDL_Rect source;  // w 0: the whole picture
  int x, y;         // where it goes on the target
  SDL_Rect clip;    // w 0: the whole target
  // Only the every-alpha cases change these, to 256 by 256.
  int pictureW = kW, pictureH = kH;
};

// A modulation that changes neither colour nor alpha.
constexpr SDL_Color kWhite{255, 255, 255, 255};

class ExactBlitTest : public ::testing::TestWithParam<Case> {};

TEST_P(ExactBlitTest, DrawsAsSdlDoes) {
  const Case& c = GetParam();
  SDL_Surface* picture = NewSurface(c.pictureW, c.pictureH, c.format);
  // The target grows to hold a larger picture: for 256 by 256 it is max(123, 256) by max(91, 256).
  const int w = std::max(kW + 40, c.pictureW), h = std::max(kH + 30, c.pictureH);
  SDL_Surface* bySdl = NewSurface(w, h, SDL_PIXELFORMAT_ARGB8888);
  SDL_Surface* byUs = NewSurface(w, h, SDL_PIXELFORMAT_ARGB8888);
  // The picture gets seed 7; both targets get seed 9 so they start equal.
  Fill(picture, 7, true);
  Fill(bySdl, 9, false);
  Fill(byUs, 9, false);
  if (c.clip.w > 0) {
    SDL_SetClipRect(bySdl, &c.clip);
    SDL_SetClipRect(byUs, &c.clip);
  }
  SDL_SetSurfaceColorMod(picture, c.modulation.r, c.modulation.g, c.modulation.b);
  SDL_SetSurfaceAlphaMod(picture, c.modulation.a);
  SDL_SetSurfaceBlendMode(picture, c.blend);
  // Null makes SDL_BlitSurface take the whole picture.
  const SDL_Rect* source = c.source.w > 0 ? &c.source : nullptr;
  SDL_Rect at{c.x, c.y, 0, 0};
  // The scaler gets a target rect of the source's own size, so it copies 1:1: a source of 30 by 30
  // from 4,4 is drawn 30 by 30 at c.x, c.y.
  if (c.call == BlitCall::kScaledSame) {
    SDL_Rect from = source != nullptr ? *source : SDL_Rect{0, 0, picture->w, picture->h};
    at.w = from.w;
    at.h = from.h;
    ASSERT_EQ(SDL_LowerBlitScaled(picture, &from, bySdl, &at), 0);
  } else {
    ASSERT_EQ(SDL_BlitSurface(picture, source, bySdl, &at), 0);
  }
  // Its own modulation is given; the picture's is left as SDL's.
  SDL_SetSurfaceColorMod(picture, 1, 2, 3);
  SDL_SetSurfaceAlphaMod(picture, 4);
  // With the surface set to other values than the case's, a match with SDL's result shows
  // ExactBlit drew with its own arguments.
  SDL_SetSurfaceBlendMode(picture, SDL_BLENDMODE_MOD);
  // A false return means the case was left to SDL, and every case here must be drawn by ExactBlit.
  EXPECT_TRUE(ExactBlit(picture, source, byUs, c.x, c.y, c.modulation, c.blend, c.call)) << "left to SDL";
  // Compares the whole target, outside the clip and the drawn area too, so a stray write also
  // fails.
  EXPECT_TRUE(Same(bySdl, byUs));
  SDL_FreeSurface(picture);
  SDL_FreeSurface(bySdl);
  SDL_FreeSurface(byUs);
}

constexpr uint32_t kArgb = SDL_PIXELFORMAT_ARGB8888, kAbgr = SDL_PIXELFORMAT_ABGR8888;
constexpr auto kBlend = SDL_BLENDMODE_BLEND, kAdd = SDL_BLENDMODE_ADD, kNone = SDL_BLENDMODE_NONE;
constexpr auto kPlain = BlitCall::kBlitSurface, kScaler = BlitCall::kScaledSame;

// Each case's name becomes the test's name, so names must be unique and usable as gtest names.
INSTANTIATE_TEST_SUITE_P(
    Cases, ExactBlitTest,
    ::testing::Values(
        // Every alpha over every colour, each of SDL's ways.
        Case{"argb_blend_every_alpha", kArgb, kWhite, kBlend, kPlain, {}, 0, 0, {}, 256, 256},
        Case{"abgr_blend_every_alpha", kAbgr, kWhite, kBlend, kPlain, {}, 0, 0, {}, 256, 256},
        Case{"argb_tinted_every_alpha", kArgb, {180, 60, 255, 200}, kBlend, kPlain, {}, 0, 0, {}, 256, 256},
        Case{"abgr_added_every_alpha", kAbgr, {255, 255, 255, 90}, kAdd, kPlain, {}, 0, 0, {}, 256, 256},
        // Whole pictures at odd places, their rows not a multiple of four.
        Case{"argb_blend", kArgb, kWhite, kBlend, kPlain, {}, 13, 7, {}},
        Case{"abgr_blend", kAbgr, kWhite, kBlend, kPlain, {}, 13, 7, {}},
        Case{"argb_faded", kArgb, {255, 255, 255, 128}, kBlend, kPlain, {}, 5, 3, {}},
        Case{"abgr_tinted", kAbgr, {200, 1, 0, 255}, kBlend, kPlain, {}, 5, 3, {}},
        Case{"abgr_tinted_faded", kAbgr, {37, 254, 128, 1}, kBlend, kPlain, {}, 1, 2, {}},
        Case{"argb_added", kArgb, kWhite, kAdd, kPlain, {}, 2, 9, {}},
        Case{"abgr_added_tinted", kAbgr, {90, 180, 255, 254}, kAdd, kPlain, {}, 2, 9, {}},
        Case{"argb_added_unseen", kArgb, {255, 255, 255, 0}, kAdd, kPlain, {}, 2, 9, {}},
        Case{"argb_copied", kArgb, kWhite, kNone, kPlain, {}, 11, 4, {}},
        // Part of a picture, partly off the target or outside its clip.
        Case{"abgr_part", kAbgr, kWhite, kBlend, kPlain, {10, 4, 41, 30}, 3, 3, {}},
        Case{"argb_off_left_top", kArgb, kWhite, kBlend, kPlain, {}, -17, -9, {}},
        Case{"abgr_off_right_bottom", kAbgr, {255, 255, 255, 200}, kAdd, kPlain, {}, 90, 70, {}},
        Case{"argb_source_outside", kArgb, kWhite, kBlend, kPlain, {-6, -3, 200, 200}, 8, 8, {}},
        Case{"abgr_clipped", kAbgr, kWhite, kBlend, kPlain, {}, 4, 4, {20, 10, 33, 21}},
        Case{"argb_copy_clipped", kArgb, kWhite, kNone, kPlain, {3, 2, 50, 40}, 4, 4, {9, 12, 61, 17}},
        Case{"argb_missing_clip", kArgb, kWhite, kBlend, kPlain, {}, 4, 4, {200, 10, 33, 21}},
        // Through the scaler at the same size: divided by 255 even unmodulated.
        Case{"argb_scaler_blend", kArgb, kWhite, kBlend, kScaler, {}, 20, 10, {}},
        Case{"abgr_scaler_blend", kAbgr, kWhite, kBlend, kScaler, {}, 20, 10, {}},
        Case{"abgr_scaler_tinted", kAbgr, {10, 20, 250, 200}, kBlend, kScaler, {4, 4, 30, 30}, 0, 0, {}},
        Case{"argb_scaler_added", kArgb, {255, 255, 255, 77}, kAdd, kScaler, {}, 39, 29, {}}),
    [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

// Cases it leaves to SDL: they draw nothing here.
TEST(ExactBlitLeaves, OtherModesAndFormats) {
  SDL_Surface* target = NewSurface(16, 16, SDL_PIXELFORMAT_ARGB8888);
  SDL_Surface* argb = NewSurface(8, 8, SDL_PIXELFORMAT_ARGB8888);
  SDL_Surface* rgb = NewSurface(8, 8, SDL_PIXELFORMAT_RGB888);
  SDL_Surface* abgr = NewSurface(8, 8, SDL_PIXELFORMAT_ABGR8888);
  // Each call here must return false: a MOD blend, a source in RGB888, a copy with alpha 100, a
  // copy through the scaler, and an ABGR target.
  EXPECT_FALSE(ExactBlit(argb, nullptr, target, 0, 0, kWhite, SDL_BLENDMODE_MOD));
  EXPECT_FALSE(ExactBlit(rgb, nullptr, target, 0, 0, kWhite, kBlend));
  EXPECT_FALSE(ExactBlit(abgr, nullptr, target, 0, 0, kWhite, kNone));  // a conversion
  EXPECT_FALSE(ExactBlit(argb, nullptr, target, 0, 0, {255, 255, 255, 100}, kNone));
  EXPECT_FALSE(ExactBlit(argb, nullptr, target, 0, 0, kWhite, kNone, kScaler));
  EXPECT_FALSE(ExactBlit(argb, nullptr, abgr, 0, 0, kWhite, kBlend));
  for (SDL_Surface* s : {target, argb, rgb, abgr}) SDL_FreeSurface(s);
}

TEST(FillPixels, FillsAsSdlWithinTheClip) {
  SDL_Surface* bySdl = NewSurface(37, 23, SDL_PIXELFORMAT_ARGB8888);
  SDL_Surface* byUs = NewSurface(37, 23, SDL_PIXELFORMAT_ARGB8888);
  Fill(bySdl, 3, false);
  Fill(byUs, 3, false);
  // A clip of the whole surface, then one inside it.
  for (const SDL_Rect clip : {SDL_Rect{0, 0, 37, 23}, SDL_Rect{5, 3, 20, 11}}) {
    SDL_SetClipRect(bySdl, &clip);
    SDL_SetClipRect(byUs, &clip);
    // An area larger than the surface starting off its top left, one wholly inside, and one of
    // width 0. The surfaces are not refilled, so each comparison also covers the earlier fills.
    for (const SDL_Rect area : {SDL_Rect{-4, -2, 100, 100}, SDL_Rect{7, 9, 13, 2}, SDL_Rect{30, 20, 0, 5}}) {
      SDL_FillRect(bySdl, &area, 0xFF123456u);
      tavrenix::FillPixels(byUs, area, 0xFF123456u);
      EXPECT_TRUE(Same(bySdl, byUs));
    }
  }
  SDL_FreeSurface(bySdl);
  SDL_FreeSurface(byUs);
}

}  // namespace
