/*
 * Draws 32-bit SDL surfaces onto an ARGB8888 target with SSE2 code that reproduces SDL's own
 * blending bit for bit. ExactBlit picks a Rule from the formats, modulation, blend mode and call
 * kind, accepts it only if Trusted approved it, clips the rectangles with ClipBlit as SDL does,
 * then Draw runs a Blender over each row. Trusted runs once, on first need, blitting the same
 * noise through SDL and through Draw and keeping a rule only when every byte matches. A false
 * return means nothing was drawn here, and without SSE2 the answer is always false. FillPixels is
 * a separate row-by-row 32-bit fill.
 */
#include "exact_blit.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <random>
#include <vector>
#include <cwchar>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace tavrenix {

namespace {

// SDL's three ways of blending, and a plain copy.
enum Rule {
  kArgbQuick,   // unmodulated BLEND from ARGB8888: (s * a >> 8) + (d * (255 - a) >> 8), alpha as if s were 255
  kOtherQuick,  // unmodulated BLEND from another layout: d + ((s - d) * a >> 8), alpha a + (dA * (255 - a) >> 8)
  kDivide,      // modulated, added or scaled: every product divided by 255, truncated
  kCopy,        // unmodulated NONE between like formats
  // The count of rules, used both to size Trusted's table and as the answer "no rule applies".
  kRules
};

// pitch is in bytes, so the offset is taken on a byte pointer before it is cast to 32-bit pixels.
uint32_t* RowOf(const SDL_Surface* s, int y) {
  return reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + ptrdiff_t(y) * s->pitch);
}

#if defined(__SSE2__)

// x / 255 truncated, for every x up to 255 * 255.
__m128i Div255(__m128i x) {
  // (x + 1 + (x >> 8)) >> 8: x = 509 gives 511 >> 8 = 1, x = 510 gives 512 >> 8 = 2, and x = 255 *
  // 255 gives 65280 >> 8 = 255, which still fits in 16 bits.
  return _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(x, _mm_set1_epi16(1)), _mm_srli_epi16(x, 8)), 8);
}

// ABGR into ARGB: red and blue trade places.
__m128i SwapRedBlue(__m128i p) {
  // Bytes 0 and 2 of each pixel are kept from the rotated value, where they have traded places;
  // bytes 1 and 3 come from the original.
  const __m128i rb = _mm_set1_epi32(0x00FF00FF);
  return _mm_or_si128(_mm_andnot_si128(rb, p),
                      _mm_and_si128(_mm_or_si128(_mm_srli_epi32(p, 16), _mm_slli_epi32(p, 16)), rb));
}

// Each pixel's alpha in all four of its 16-bit lanes: pixels 0 and 1, 2 and 3.
void SpreadAlpha(__m128i alpha32, __m128i& low, __m128i& high) {
  // The alpha sits in the low 16 bits of each 32-bit lane; OR-ing in a copy shifted by 16 fills
  // both halves, and unpacking doubles each pixel's pair to four lanes.
  const __m128i twice = _mm_or_si128(alpha32, _mm_slli_epi32(alpha32, 16));
  low = _mm_unpacklo_epi32(twice, twice);
  high = _mm_unpackhi_epi32(twice, twice);
}

// One blending rule and modulation, applied to row after row with the same settings.
class Blender {
 public:
  Blender(Rule rule, bool swap, SDL_Color m, bool add) : rule_(rule), swap_(swap), add_(add) {
    // Lanes run b, g, r, a from low to high, matching the ARGB8888 byte order in memory after
    // widening.
    modulation_ = _mm_set_epi16(m.a, m.r, m.g, m.b, m.a, m.r, m.g, m.b);
  }

  // Four pixels of the picture over four of the target.
  [[gnu::always_inline]] __m128i Four(__m128i s, __m128i d) const {
    const __m128i zero = _mm_setzero_si128();
    // The swap comes first so that every rule below sees ARGB; the alpha byte is in the same place
    // in both formats.
    if (swap_) s = SwapRedBlue(s);
    const __m128i alpha = _mm_srli_epi32(s, 24);
    // Divided takes no shortcut for alpha 0 or 255, since modulation and adding change even those
    // pixels.
    if (rule_ == kDivide) return Divided(s, d, zero);
    const __m128i clear = _mm_cmpeq_epi32(alpha, zero), full = _mm_cmpeq_epi32(alpha, _mm_set1_epi32(255));
    __m128i out = rule_ == kArgbQuick ? ArgbQuick(s, d, alpha, zero) : OtherQuick(s, d, alpha, zero);
    // Pixels with alpha 0 take the target unchanged and pixels with alpha 255 take the source
    // unchanged, overriding the arithmetic for those lanes.
    out = _mm_andnot_si128(_mm_or_si128(clear, full), out);
    return _mm_or_si128(out, _mm_or_si128(_mm_and_si128(full, s), _mm_and_si128(clear, d)));
  }

  void Row(const uint32_t* from, uint32_t* to, int n) const {
    int x = 0;
    // Four pixels at a time with unaligned loads and stores, so rows need no particular alignment.
    for (; x + 4 <= n; x += 4) {
      const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + x));
      // Clear pixels change nothing, whichever way they are blended.
      if (_mm_movemask_epi8(_mm_cmpeq_epi32(_mm_srli_epi32(s, 24), _mm_setzero_si128())) == 0xFFFF) continue;
      auto* at = reinterpret_cast<__m128i*>(to + x);
      _mm_storeu_si128(at, Four(s, _mm_loadu_si128(at)));
    }
    // For example n = 67 leaves 3 pixels after 64; those go through the same Four call in
    // zero-padded buffers, and only the 3 real pixels are written back.
    if (x == n) return;
    uint32_t s[4] = {}, d[4] = {};
    std::memcpy(s, from + x, sizeof(uint32_t) * (n - x));
    std::memcpy(d, to + x, sizeof(uint32_t) * (n - x));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(d), Four(_mm_loadu_si128(reinterpret_cast<const __m128i*>(s)),
                                                         _mm_loadu_si128(reinterpret_cast<const __m128i*>(d))));
    std::memcpy(to + x, d, sizeof(uint32_t) * (n - x));
  }

 private:
  static __m128i ArgbQuick(__m128i s, __m128i d, __m128i alpha, __m128i zero) {
    __m128i lowA, highA;
    SpreadAlpha(alpha, lowA, highA);
    // Colour lanes are multiplied by the source alpha and the alpha lane by 255, as the rule
    // needs.
    const __m128i colours = _mm_set_epi16(0, -1, -1, -1, 0, -1, -1, -1);
    const __m128i opaque = _mm_set_epi16(255, 0, 0, 0, 255, 0, 0, 0);
    const __m128i full = _mm_set1_epi16(255);
    // Each product is shifted separately before the sum; with a = 128, s = 200 and d = 100 that is
    // 25600 >> 8 = 100 plus 12700 >> 8 = 49, giving 149.
    const auto half = [&](__m128i s16, __m128i d16, __m128i a) {
      const __m128i sm = _mm_or_si128(_mm_and_si128(a, colours), opaque);
      return _mm_add_epi16(_mm_srli_epi16(_mm_mullo_epi16(s16, sm), 8),
                           _mm_srli_epi16(_mm_mullo_epi16(d16, _mm_sub_epi16(full, a)), 8));
    };
    // Sums stay within 0 to 255, so the unsigned saturating pack loses nothing.
    return _mm_packus_epi16(half(_mm_unpacklo_epi8(s, zero), _mm_unpacklo_epi8(d, zero), lowA),
                            half(_mm_unpackhi_epi8(s, zero), _mm_unpackhi_epi8(d, zero), highA));
  }

  // (s * a + d * (256 - a)) >> 8 per colour, (a * 256 + dA * (255 - a)) >> 8
  // for alpha: each a pair of products summed in 32 bits.
  static __m128i OtherQuick(__m128i s, __m128i d, __m128i alpha, __m128i zero) {
    __m128i lowA, highA;
    SpreadAlpha(alpha, lowA, highA);
    // Together with plus and minus this gives weights a, 256 - a for each colour channel and 256,
    // 255 - a for alpha, lined up with interleaved source and target values.
    const __m128i base = _mm_set_epi16(255, 256, 256, 0, 256, 0, 256, 0);
    const __m128i plus = _mm_set_epi16(0, 0, 0, -1, 0, -1, 0, -1);
    const __m128i minus = _mm_set_epi16(-1, 0, -1, 0, -1, 0, -1, 0);
    const auto weights = [&](__m128i a) {
      return _mm_add_epi16(base, _mm_sub_epi16(_mm_and_si128(a, plus), _mm_and_si128(a, minus)));
    };
    const auto pixel = [&](__m128i s16, __m128i d16, __m128i a, bool upper) {
      const __m128i pairs = upper ? _mm_unpackhi_epi16(s16, d16) : _mm_unpacklo_epi16(s16, d16);
      // Repeats one pixel's alpha across all eight lanes: the low half for the first pixel of the
      // pair, the high half for the second.
      const __m128i w = weights(upper ? _mm_unpackhi_epi64(a, a) : _mm_unpacklo_epi64(a, a));
      // madd multiplies source and target by their weights and sums each pair in 32 bits; with s =
      // 200, d = 100 and a = 128 that is (25600 + 12800) >> 8 = 150.
      return _mm_srli_epi32(_mm_madd_epi16(pairs, w), 8);
    };
    const __m128i sLow = _mm_unpacklo_epi8(s, zero), dLow = _mm_unpacklo_epi8(d, zero);
    const __m128i sHigh = _mm_unpackhi_epi8(s, zero), dHigh = _mm_unpackhi_epi8(d, zero);
    // The results lie within 0 to 255, so the signed pack to 16 bits is exact.
    const __m128i low = _mm_packs_epi32(pixel(sLow, dLow, lowA, false), pixel(sLow, dLow, lowA, true));
    const __m128i high = _mm_packs_epi32(pixel(sHigh, dHigh, highA, false), pixel(sHigh, dHigh, highA, true));
    return _mm_packus_epi16(low, high);
  }

  // Every multiplication is followed by Div255, which keeps the result within 8 bits before the
  // next product.
  __m128i Divided(__m128i s, __m128i d, __m128i zero) const {
    const __m128i colours = _mm_set_epi16(0, -1, -1, -1, 0, -1, -1, -1);
    const __m128i opaque = _mm_set_epi16(255, 0, 0, 0, 255, 0, 0, 0);
    const __m128i full = _mm_set1_epi16(255);
    const auto half = [&](__m128i s16, __m128i d16) {
      // Colour and alpha modulation is applied before anything else, so the alpha used below is
      // the already modulated one.
      s16 = Div255(_mm_mullo_epi16(s16, modulation_));
      // Copies each pixel's alpha lane to all four of its lanes.
      const __m128i a = _mm_shufflehi_epi16(_mm_shufflelo_epi16(s16, _MM_SHUFFLE(3, 3, 3, 3)), _MM_SHUFFLE(3, 3, 3, 3));
      // Times its own alpha; the alpha itself times 255 / 255 stays.
      s16 = Div255(_mm_mullo_epi16(s16, _mm_or_si128(_mm_and_si128(a, colours), opaque)));
      // The alpha lane of the source is masked out, so the target keeps its own alpha and only
      // colours add.
      if (add_) return _mm_add_epi16(_mm_and_si128(s16, colours), d16);  // packed with saturation
      // With a = 128, s = 200 and d = 100: 25600 / 255 gives 100 and 12700 / 255 gives 49, for
      // 149.
      return _mm_add_epi16(s16, Div255(_mm_mullo_epi16(d16, _mm_sub_epi16(full, a))));
    };
    return _mm_packus_epi16(half(_mm_unpacklo_epi8(s, zero), _mm_unpacklo_epi8(d, zero)),
                            half(_mm_unpackhi_epi8(s, zero), _mm_unpackhi_epi8(d, zero)));
  }

  Rule rule_;
  bool swap_, add_;
  __m128i modulation_;
};

// The rule SDL follows for a blit, or kRules for none taken here.
Rule RuleFor(uint32_t from, SDL_Color m, SDL_BlendMode blend, BlitCall call) {
  // Modulated unless all four of colour and alpha modulation are 255.
  const bool modulated = (m.r & m.g & m.b & m.a) != 255;
  // A plain copy only when nothing would change the bytes: unmodulated, through SDL_BlitSurface,
  // from ARGB8888.
  if (blend == SDL_BLENDMODE_NONE)
    return !modulated && call == BlitCall::kBlitSurface && from == SDL_PIXELFORMAT_ARGB8888 ? kCopy : kRules;
  // Unmodulated blending through the scaler is not taken here; it falls to kDivide below.
  if (blend == SDL_BLENDMODE_BLEND && !modulated && call == BlitCall::kBlitSurface)
    return from == SDL_PIXELFORMAT_ARGB8888 ? kArgbQuick : kOtherQuick;
  // For example alpha modulation 128 with BLEND is modulated, so it takes kDivide; other blend
  // modes get no rule.
  if (blend == SDL_BLENDMODE_BLEND || blend == SDL_BLENDMODE_ADD) return kDivide;
  return kRules;
}

// Draws rows already clipped: w x h from (sx, sy) to (x, y).
void Draw(Rule rule, const SDL_Surface* picture, int sx, int sy, int w, int h, SDL_Surface* target, int x, int y,
          SDL_Color m, SDL_BlendMode blend) {
  // Straight row copies, since source and target share a format here.
  if (rule == kCopy) {
    for (int row = 0; row < h; ++row)
      std::memcpy(RowOf(target, y + row) + x, RowOf(picture, sy + row) + sx, sizeof(uint32_t) * w);
    return;
  }
  // ExactBlit only lets ARGB8888 and ABGR8888 pictures reach here, so any picture not in ARGB8888
  // is one that needs its red and blue swapped.
  const Blender blender(rule, picture->format->format != SDL_PIXELFORMAT_ARGB8888, m, blend == SDL_BLENDMODE_ADD);
  for (int row = 0; row < h; ++row) blender.Row(RowOf(picture, sy + row) + sx, RowOf(target, y + row) + x, w);
}

// Whether SDL as loaded blends by each rule as above: once, on noise with
// every alpha, through both (a build of SDL with other rounding is left to
// draw for itself).
const std::array<bool, kRules>& Trusted() {
  // Built once, under the language's guarantee for static local initialisation, and reused by
  // every later call.
  static const std::array<bool, kRules> trusted = [] {
    std::array<bool, kRules> ok{};
    // The odd width makes every row end in the three-pixel tail path.
    constexpr int kW = 67, kH = 64;  // not a multiple of four wide
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Surface* mine = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_ARGB8888);
    std::vector<uint32_t> noise(static_cast<size_t>(kW) * kH), back(noise.size());
    std::mt19937 rng(46);
    for (size_t i = 0; i < noise.size(); ++i) {
      // Every fifth pixel is clear and every fifth after that opaque, so both shortcut paths in
      // Four are checked as well as the blended ones.
      const uint32_t alpha = i % 5 == 0 ? 0 : i % 5 == 1 ? 255 : rng() & 0xFF;
      noise[i] = alpha << 24 | (rng() & 0xFFFFFF);
      back[i] = rng();
    }
    struct Case {
      Rule rule;
      uint32_t format;
      SDL_Color m;
      SDL_BlendMode blend;
      BlitCall call;
    };
    // A rule stays trusted only if every case that uses it matches, across both picture formats,
    // modulations, blend modes and both blit calls.
    const Case cases[] = {
        {kArgbQuick, SDL_PIXELFORMAT_ARGB8888, {255, 255, 255, 255}, SDL_BLENDMODE_BLEND, BlitCall::kBlitSurface},
        {kOtherQuick, SDL_PIXELFORMAT_ABGR8888, {255, 255, 255, 255}, SDL_BLENDMODE_BLEND, BlitCall::kBlitSurface},
        {kDivide, SDL_PIXELFORMAT_ARGB8888, {200, 90, 255, 140}, SDL_BLENDMODE_BLEND, BlitCall::kBlitSurface},
        {kDivide, SDL_PIXELFORMAT_ABGR8888, {255, 255, 255, 30}, SDL_BLENDMODE_BLEND, BlitCall::kBlitSurface},
        {kDivide, SDL_PIXELFORMAT_ABGR8888, {60, 255, 7, 255}, SDL_BLENDMODE_ADD, BlitCall::kBlitSurface},
        {kDivide, SDL_PIXELFORMAT_ARGB8888, {255, 255, 255, 255}, SDL_BLENDMODE_ADD, BlitCall::kBlitSurface},
        {kDivide, SDL_PIXELFORMAT_ARGB8888, {255, 255, 255, 255}, SDL_BLENDMODE_BLEND, BlitCall::kScaledSame},
        {kDivide, SDL_PIXELFORMAT_ABGR8888, {10, 20, 250, 200}, SDL_BLENDMODE_ADD, BlitCall::kScaledSame},
        {kCopy, SDL_PIXELFORMAT_ARGB8888, {255, 255, 255, 255}, SDL_BLENDMODE_NONE, BlitCall::kBlitSurface},
    };
    // If either test surface could not be made, no rule is trusted.
    for (bool& rule : ok) rule = target != nullptr && mine != nullptr;
    for (const Case& c : cases) {
      // All three surfaces are refilled from the same noise and background for each case, so
      // earlier cases do not affect later ones.
      SDL_Surface* picture = target != nullptr ? SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, c.format) : nullptr;
      if (picture == nullptr) {
        ok[c.rule] = false;
        continue;
      }
      for (int y = 0; y < kH; ++y) {
        std::memcpy(RowOf(picture, y), &noise[static_cast<size_t>(y) * kW], sizeof(uint32_t) * kW);
        std::memcpy(RowOf(target, y), &back[static_cast<size_t>(y) * kW], sizeof(uint32_t) * kW);
        std::memcpy(RowOf(mine, y), &back[static_cast<size_t>(y) * kW], sizeof(uint32_t) * kW);
      }
      SDL_SetSurfaceColorMod(picture, c.m.r, c.m.g, c.m.b);
      SDL_SetSurfaceAlphaMod(picture, c.m.a);
      SDL_SetSurfaceBlendMode(picture, c.blend);
      SDL_Rect all{0, 0, kW, kH}, to{0, 0, kW, kH};
      // A failed SDL blit counts against the rule just as a pixel mismatch does.
      const int failed = c.call == BlitCall::kScaledSame ? SDL_LowerBlitScaled(picture, &all, target, &to)
                                                         : SDL_BlitSurface(picture, nullptr, target, &to);
      Draw(c.rule, picture, 0, 0, kW, kH, mine, 0, 0, c.m, c.blend);
      // The loop stops at the first mismatching row, and a rule set false by an earlier case is
      // not checked again.
      for (int y = 0; y < kH && ok[c.rule]; ++y)
        ok[c.rule] = failed == 0 && std::memcmp(RowOf(target, y), RowOf(mine, y), sizeof(uint32_t) * kW) == 0;
      SDL_FreeSurface(picture);
    }
    SDL_FreeSurface(target);
    SDL_FreeSurface(mine);
    return ok;
  }();
  return trusted;
}

#endif

}  // namespace

// Returns the clipped source position, target position and size; w or h can come out zero or
// negative, which callers treat as nothing to draw.
BlitArea ClipBlit(const SDL_Surface* picture, const SDL_Rect* source, const SDL_Surface* target, int x, int y,
                  BlitCall call) {
  // Clipped as SDL clips: to the picture, then to the target's clip
  // rectangle (the scaler's caller keeps within the target itself).
  int sx = 0, sy = 0, w = picture->w, h = picture->h;
  if (source != nullptr) {
    sx = source->x;
    sy = source->y;
    w = source->w;
    h = source->h;
    // A negative source corner cuts that much from the size and moves the destination on, for
    // example x = -3 with destination x 5 gives w - 3, destination 8 and source 0.
    if (sx < 0) {
      w += sx;
      x -= sx;
      sx = 0;
    }
    if (sy < 0) {
      h += sy;
      y -= sy;
      sy = 0;
    }
    // The size is cut so the source stays inside the picture.
    w = std::min(w, picture->w - sx);
    h = std::min(h, picture->h - sy);
  }
  // SDL_BlitSurface honours the target's clip rectangle; the other calls clip only to the whole
  // target.
  const SDL_Rect clip = call == BlitCall::kBlitSurface ? target->clip_rect : SDL_Rect{0, 0, target->w, target->h};
  // Continuing the example with clip.x = 10 and destination 8: dx = 2, so w drops by 2 and both
  // positions move on by 2.
  if (const int dx = clip.x - x; dx > 0) {
    w -= dx;
    x += dx;
    sx += dx;
  }
  // Cuts at the clip's right edge; a destination already past it makes w zero or negative.
  w = std::min(w, clip.x + clip.w - x);
  if (const int dy = clip.y - y; dy > 0) {
    h -= dy;
    y += dy;
    sy += dy;
  }
  h = std::min(h, clip.y + clip.h - y);
  return BlitArea{sx, sy, x, y, w, h};
}

bool ExactBlit(const SDL_Surface* picture, const SDL_Rect* source, SDL_Surface* target, int x, int y,
               SDL_Color modulation, SDL_BlendMode blend, BlitCall call) {
#if defined(__SSE2__)
  const uint32_t from = picture->format->format;
  // Only an ARGB8888 target and ARGB8888 or ABGR8888 pictures are handled, and surfaces that must
  // be locked are left to SDL, since Draw reads their pixels directly.
  if (target->format->format != SDL_PIXELFORMAT_ARGB8888 ||
      (from != SDL_PIXELFORMAT_ARGB8888 && from != SDL_PIXELFORMAT_ABGR8888) || SDL_MUSTLOCK(picture) ||
      SDL_MUSTLOCK(target))
    return false;
  const Rule rule = RuleFor(from, modulation, blend, call);
  // An untrusted rule returns false before any pixel is touched.
  if (rule == kRules || !Trusted()[rule]) return false;
  const BlitArea a = ClipBlit(picture, source, target, x, y, call);
  // An empty clipped area still returns true: the blit is complete with nothing to draw.
  if (a.w > 0 && a.h > 0) Draw(rule, picture, a.sx, a.sy, a.w, a.h, target, a.x, a.y, modulation, blend);
  return true;
#else
  return false;
#endif
}

// Fills `area` inside `within`, or inside the target's clip rectangle when `within` is null,
// always kept within the surface.
void FillPixels(SDL_Surface* target, const SDL_Rect& area, Uint32 pixel, const SDL_Rect* within) {
  const SDL_Rect whole{0, 0, target->w, target->h};
  SDL_Rect clip{}, part{};
  // Nothing is drawn when either intersection is empty.
  if (!SDL_IntersectRect(within != nullptr ? within : &target->clip_rect, &whole, &clip) ||
      !SDL_IntersectRect(&area, &clip, &part))
    return;
  // Surfaces without 4 bytes per pixel, or that must be locked, are filled by SDL_FillRect on the
  // already clipped part.
  if (target->format->BytesPerPixel != 4 || SDL_MUSTLOCK(target)) {
    SDL_FillRect(target, &part, pixel);
    return;
  }
  // wmemset: the C library's quickest 32-bit fill (wchar_t is 32 bits here).
  static_assert(sizeof(wchar_t) == sizeof(Uint32));
  // One fill per row, since rows are pitch bytes apart and need not be contiguous.
  for (int y = part.y; y < part.y + part.h; ++y)
    std::wmemset(reinterpret_cast<wchar_t*>(RowOf(target, y) + part.x), static_cast<wchar_t>(pixel), part.w);
}

}  // namespace tavrenix
