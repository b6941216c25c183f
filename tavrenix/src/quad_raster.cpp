#include "quad_raster.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace tavrenix {

namespace {

struct Channels {
  int r, g, b, a;
};

struct Shifts {
  int r, g, b, a;
  explicit Shifts(const SDL_PixelFormat* f) : r(f->Rshift), g(f->Gshift), b(f->Bshift), a(f->Ashift) {}
  Channels Split(uint32_t p) const {
    return {static_cast<int>((p >> r) & 0xFF), static_cast<int>((p >> g) & 0xFF), static_cast<int>((p >> b) & 0xFF),
            static_cast<int>((p >> a) & 0xFF)};
  }
  uint32_t Join(Channels c) const {
    return uint32_t(c.r) << r | uint32_t(c.g) << g | uint32_t(c.b) << b | uint32_t(c.a) << a;
  }
};

const uint32_t* Row(const SDL_Surface* s, int y) {
  return reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) + ptrdiff_t(y) * s->pitch);
}

// The texel under 16.16 texture coordinates, or the four around them weighed.
template <bool kSmooth>
[[gnu::always_inline]] inline Channels Sample(const SDL_Surface* p, const SDL_Rect& src, const Shifts& in, int u, int v) {
  if constexpr (!kSmooth) {
    const int x = std::clamp(u >> 16, 0, src.w - 1), y = std::clamp(v >> 16, 0, src.h - 1);
    return in.Split(Row(p, src.y + y)[src.x + x]);
  } else {
    u -= 1 << 15;
    v -= 1 << 15;
    const int fx = (u >> 8) & 0xFF, fy = (v >> 8) & 0xFF;
    const int x0 = std::clamp(u >> 16, 0, src.w - 1), x1 = std::clamp((u >> 16) + 1, 0, src.w - 1);
    const int y0 = std::clamp(v >> 16, 0, src.h - 1), y1 = std::clamp((v >> 16) + 1, 0, src.h - 1);
    const uint32_t* top = Row(p, src.y + y0) + src.x;
    const uint32_t* bottom = Row(p, src.y + y1) + src.x;
    const Channels c00 = in.Split(top[x0]), c01 = in.Split(top[x1]);
    const Channels c10 = in.Split(bottom[x0]), c11 = in.Split(bottom[x1]);
    const auto mix = [fx, fy](int a, int b, int c, int d) {
      const int upper = a * (256 - fx) + b * fx, lower = c * (256 - fx) + d * fx;
      return (upper * (256 - fy) + lower * fy + (1 << 15)) >> 16;
    };
    return {mix(c00.r, c01.r, c10.r, c11.r), mix(c00.g, c01.g, c10.g, c11.g), mix(c00.b, c01.b, c10.b, c11.b),
            mix(c00.a, c01.a, c10.a, c11.a)};
  }
}

// std::lround for values within int, without the call: halves away from zero.
[[gnu::always_inline]] inline int Round(float x) {
  const int whole = static_cast<int>(x);
  const float rest = x - static_cast<float>(whole);  // exact
  return whole + (rest >= 0.5f) - (rest <= -0.5f);
}

// The quad's rows on the target, each as the span of pixels whose centres
// fall inside it and the 16.16 texture coordinates at its first pixel and
// their step along the row.
class SpanWalker {
 public:
  SpanWalker(const SDL_Rect& clip, const SDL_Rect& src, const TexturedQuad& q) : clip_(clip), q_(q) {
    c_ = q.cosA;
    s_ = q.sinA;
    // Texels per pixel along the quad's own axes, mirrored as asked.
    su_ = static_cast<float>(src.w) / (2 * q.halfW) * (q.flipX ? -1.0f : 1.0f);
    sv_ = static_cast<float>(src.h) / (2 * q.halfH) * (q.flipY ? -1.0f : 1.0f);
    u0_ = q.flipX ? static_cast<float>(src.w) : 0.0f;
    v0_ = q.flipY ? static_cast<float>(src.h) : 0.0f;
    du = static_cast<int>(std::lround(c_ * su_ * 65536));
    dv = static_cast<int>(std::lround(s_ * sv_ * 65536));
    const float ry = std::fabs(q.halfW * s_) + std::fabs(q.halfH * c_);
    yFirst = std::max(clip.y, static_cast<int>(std::ceil(q.cy - ry - 0.5f)));
    yLast = std::min(clip.y + clip.h - 1, static_cast<int>(std::floor(q.cy + ry - 0.5f)));
  }

  // False when row y has no pixel of the quad.
  bool Row(int y, int& xFirst, int& xLast, int& u, int& v) const {
    const float yr = static_cast<float>(y) + 0.5f - q_.cy;
    // The quad's x (X c - yr s) within its half width, its y (X s + yr c)
    // within its half height, X being a pixel centre's offset from the centre.
    float lo = -1e9f, hi = 1e9f;
    const float offsetX = -yr * s_, offsetY = yr * c_;
    // The four quotients at once (each as a division of its own gives it).
    float ends[4];
#if defined(__SSE2__)
    _mm_storeu_ps(ends, _mm_div_ps(_mm_set_ps(q_.halfH - offsetY, -q_.halfH - offsetY, q_.halfW - offsetX,
                                              -q_.halfW - offsetX),
                                   _mm_set_ps(s_, s_, c_, c_)));
#else
    ends[0] = (-q_.halfW - offsetX) / c_;
    ends[1] = (q_.halfW - offsetX) / c_;
    ends[2] = (-q_.halfH - offsetY) / s_;
    ends[3] = (q_.halfH - offsetY) / s_;
#endif
    const auto within = [&](float k, float offset, float half, float a, float b) {
      if (std::fabs(k) < kFlat) {
        if (std::fabs(offset) >= half) hi = lo - 1;
        return;
      }
      lo = std::max(lo, std::min(a, b));
      hi = std::min(hi, std::max(a, b));
    };
    within(c_, offsetX, q_.halfW, ends[0], ends[1]);
    within(s_, offsetY, q_.halfH, ends[2], ends[3]);
    if (!(lo <= hi)) return false;
    xFirst = std::max(clip_.x, static_cast<int>(std::ceil(q_.cx + lo - 0.5f)));
    xLast = std::min(clip_.x + clip_.w - 1, static_cast<int>(std::floor(q_.cx + hi - 0.5f)));
    if (xFirst > xLast) return false;
    const float xr = static_cast<float>(xFirst) + 0.5f - q_.cx;
    const float lx = xr * c_ - yr * s_, ly = xr * s_ + yr * c_;
    u = Round((u0_ + (lx + q_.halfW) * su_) * 65536);
    v = Round((v0_ + (ly + q_.halfH) * sv_) * 65536);
    return true;
  }

  // Calls draw(y, xFirst, xLast, u, v) for each row from `first` to `last`
  // that has pixels of the quad. The rows are worked out a batch ahead of
  // their drawing: each stands alone, so their long chains of arithmetic
  // overlap.
  template <typename Draw>
  [[gnu::always_inline]] void EachRow(int first, int last, Draw&& draw) const {
    constexpr int kBatch = 16;
    struct Span {
      int xFirst, xLast, u, v;
      bool shows;
    } spans[kBatch];
    for (int y0 = first; y0 <= last; y0 += kBatch) {
      const int n = std::min(kBatch, last - y0 + 1);
      for (int i = 0; i < n; ++i) {
        Span& s = spans[i];
        s.shows = Row(y0 + i, s.xFirst, s.xLast, s.u, s.v);
      }
      for (int i = 0; i < n; ++i)
        if (spans[i].shows) draw(y0 + i, spans[i].xFirst, spans[i].xLast, spans[i].u, spans[i].v);
    }
  }

  int du = 0, dv = 0;
  int yFirst = 0, yLast = -1;

 private:
  static constexpr float kFlat = 1e-6f;
  SDL_Rect clip_;
  TexturedQuad q_;
  float c_ = 1, s_ = 0, su_ = 1, sv_ = 1, u0_ = 0, v0_ = 0;
};

// The quad's pixels that may read a showing texel: a ring about its centre
// on the screen, widened for the texels a pixel may read around its own
// point. Pieces of a span keep the span's own texture steps, so what is drawn
// is what the whole span would draw.
class ReachClip {
 public:
  ReachClip(const SDL_Rect& src, const TexturedQuad& q, const Reach& reach, bool smooth) : cx_(q.cx), cy_(q.cy) {
    if (!(reach.outer < 1e29f)) return;
    on_ = true;
    // Texels per pixel along the quad's axes: a texel distance d lies between
    // d / most and d / least pixels from the centre.
    const float su = static_cast<float>(src.w) / (2 * q.halfW), sv = static_cast<float>(src.h) / (2 * q.halfH);
    const float least = std::min(su, sv), most = std::max(su, sv);
    // A pixel reads the texel under its point (a clamped one at the edge), or
    // the four around it.
    const float margin = smooth ? 2.0f : 1.5f;
    const float outer = (reach.outer + margin) / least + 1;
    const float inner = (reach.inner - margin) / most - 1;
    outer2_ = outer * outer;
    inner2_ = inner > 0 ? inner * inner : -1;
    yFirst_ = static_cast<int>(std::ceil(cy_ - outer - 0.5f));
    yLast_ = static_cast<int>(std::floor(cy_ + outer - 0.5f));
  }

  void Rows(int& yFirst, int& yLast) const {
    if (!on_) return;
    yFirst = std::max(yFirst, yFirst_);
    yLast = std::min(yLast, yLast_);
  }

  // Calls run(first, last, u, v) for each piece of the span that may show.
  template <typename Run>
  [[gnu::always_inline]] void Pieces(int y, int xFirst, int xLast, int u, int v, int du, int dv, Run&& run) const {
    if (!on_) {
      run(xFirst, xLast, u, v);
      return;
    }
    const float dy = static_cast<float>(y) + 0.5f - cy_, dy2 = dy * dy;
    if (dy2 > outer2_) return;
    const float reach = std::sqrt(outer2_ - dy2);
    const int a = std::max(xFirst, static_cast<int>(std::ceil(cx_ - reach - 0.5f)));
    const int b = std::min(xLast, static_cast<int>(std::floor(cx_ + reach - 0.5f)));
    if (a > b) return;
    const auto piece = [&](int from, int to) {
      if (from <= to) run(from, to, u + (from - xFirst) * du, v + (from - xFirst) * dv);
    };
    if (dy2 >= inner2_) {
      piece(a, b);
      return;
    }
    const float hole = std::sqrt(inner2_ - dy2);
    const int left = static_cast<int>(std::ceil(cx_ - hole - 0.5f));
    const int right = static_cast<int>(std::floor(cx_ + hole - 0.5f));
    if (right - left < 2) {
      piece(a, b);
      return;
    }
    piece(a, std::min(b, left));
    piece(std::max(a, right), b);
  }

 private:
  bool on_ = false;
  float cx_, cy_;
  float outer2_ = 0, inner2_ = -1;
  int yFirst_ = 0, yLast_ = -1;
};

// Narrows [lo, hi] to the steps k at which a + k * d lies within [0, limit].
[[gnu::always_inline]] inline void Inside(int a, int d, int limit, int& lo, int& hi) {
  // Both ends within: so is every step between them, with no division.
  const int64_t first = a + int64_t{lo} * d, last = a + int64_t{hi} * d;
  if (lo > hi || (first >= 0 && first <= limit && last >= 0 && last <= limit)) return;
  const auto floorDiv = [](int64_t n, int64_t m) { return n / m - ((n % m != 0) && ((n < 0) != (m < 0))); };
  const auto ceilDiv = [&](int64_t n, int64_t m) { return -floorDiv(-n, m); };
  int64_t from = lo, to = hi;
  if (d == 0) {
    if (a < 0 || a > limit) to = from - 1;
  } else if (d > 0) {
    from = std::max<int64_t>(from, ceilDiv(-int64_t{a}, d));
    to = std::min<int64_t>(to, floorDiv(int64_t{limit} - a, d));
  } else {
    from = std::max<int64_t>(from, ceilDiv(int64_t{limit} - a, d));
    to = std::min<int64_t>(to, floorDiv(-int64_t{a}, d));
  }
  lo = static_cast<int>(from);
  hi = static_cast<int>(std::max(to, from - 1));
}

// Smooth texels (ARGB8888 or ABGR8888) blended onto ARGB8888, a pixel's
// four channels at once in 16-bit lanes, each step exact: the weighed sums
// in 32 bits, and x / 255 truncated as (x + 1 + (x >> 8)) >> 8 gives it for
// every x up to 255 * 255.
class SmoothBlend {
 public:
#if defined(__SSE2__)
  static constexpr bool kOn = true;
  SmoothBlend(const SDL_Surface* picture, const SDL_Rect& src, SDL_Color m)
      : picture_(picture), src_(src), swap_(picture->format->format == SDL_PIXELFORMAT_ABGR8888) {
    modulation_ = _mm_set_epi16(0, 0, 0, 0, m.a, m.r, m.g, m.b);
  }
  // Whether it draws `picture` onto `target`: ARGB8888 or ABGR8888 onto ARGB8888.
  static bool Takes(const SDL_Surface* picture, const SDL_Surface* target) {
    const uint32_t from = picture->format->format;
    return target->format->format == SDL_PIXELFORMAT_ARGB8888 &&
           (from == SDL_PIXELFORMAT_ARGB8888 || from == SDL_PIXELFORMAT_ABGR8888);
  }

  [[gnu::always_inline]] void Run(uint32_t* row, int first, int last, int u, int v, int du, int dv) const {
    // Where all four texels lie inside the picture no clamping is needed.
    int lo = 0, hi = last - first;
    if (src_.w < 2 || src_.h < 2) hi = -1;
    Inside(u - (1 << 15), du, ((src_.w - 1) << 16) - 1, lo, hi);
    Inside(v - (1 << 15), dv, ((src_.h - 1) << 16) - 1, lo, hi);
    if (lo > hi) {
      Pixels<true>(row, first, last, u, v, du, dv);
      return;
    }
    Pixels<true>(row, first, first + lo - 1, u, v, du, dv);
    Pixels<false>(row, first + lo, first + hi, u + lo * du, v + lo * dv, du, dv);
    Pixels<true>(row, first + hi + 1, last, u + (hi + 1) * du, v + (hi + 1) * dv, du, dv);
  }

 private:
  template <bool kClamp>
  [[gnu::always_inline]] void Pixels(uint32_t* row, int first, int last, int u, int v, int du, int dv) const {
    // Read once: the pixels stored below might alias them as far as the compiler knows.
    const ptrdiff_t pitch = picture_->pitch;
    const auto* base = static_cast<const uint8_t*>(picture_->pixels) + ptrdiff_t(src_.y) * pitch + src_.x * 4;
    const int maxX = src_.w - 1, maxY = src_.h - 1;
    const bool swap = swap_;
    const __m128i modulation = modulation_;
    const __m128i zero = _mm_setzero_si128();
    const __m128i colours = _mm_set_epi16(0, 0, 0, 0, 0, -1, -1, -1);
    const __m128i opaque = _mm_set_epi16(0, 0, 0, 0, 255, 0, 0, 0);
    const __m128i full = _mm_set1_epi16(255);
    const __m128i half = _mm_set1_epi32(1 << 15);
    for (int x = first; x <= last; ++x, u += du, v += dv) {
      const int su = u - (1 << 15), sv = v - (1 << 15);
      int x0 = su >> 16, x1 = x0 + 1, y0 = sv >> 16, y1 = y0 + 1;
      if constexpr (kClamp) {
        x0 = std::clamp(x0, 0, maxX);
        x1 = std::clamp(x1, 0, maxX);
        y0 = std::clamp(y0, 0, maxY);
        y1 = std::clamp(y1, 0, maxY);
      }
      const auto* top = reinterpret_cast<const uint32_t*>(base + ptrdiff_t(y0) * pitch);
      const auto* bottom = reinterpret_cast<const uint32_t*>(base + ptrdiff_t(y1) * pitch);
      const uint32_t c00 = top[x0], c01 = top[x1], c10 = bottom[x0], c11 = bottom[x1];
      if (((c00 | c01 | c10 | c11) >> 24) == 0) continue;  // all clear
      const short fx = static_cast<short>((su >> 8) & 0xFF), fy = static_cast<short>((sv >> 8) & 0xFF);
      // Left texels of both rows, right texels of both rows: the upper and
      // lower sums side by side, each below 2^16.
      const __m128i left = _mm_unpacklo_epi8(Pair(c00, c10), zero), right = _mm_unpacklo_epi8(Pair(c01, c11), zero);
      const __m128i rows = _mm_add_epi16(_mm_mullo_epi16(left, _mm_set1_epi16(static_cast<short>(256 - fx))),
                                         _mm_mullo_epi16(right, _mm_set1_epi16(fx)));
      const __m128i weights = _mm_set_epi16(fy, fy, fy, fy, static_cast<short>(256 - fy), static_cast<short>(256 - fy),
                                            static_cast<short>(256 - fy), static_cast<short>(256 - fy));
      const __m128i low = _mm_mullo_epi16(rows, weights), high = _mm_mulhi_epu16(rows, weights);
      const __m128i sum = _mm_add_epi32(_mm_add_epi32(_mm_unpacklo_epi16(low, high), _mm_unpackhi_epi16(low, high)),
                                        half);
      __m128i t = _mm_srli_epi32(sum, 16);
      t = _mm_packs_epi32(t, t);
      if (swap) t = _mm_shufflelo_epi16(t, _MM_SHUFFLE(3, 0, 1, 2));  // into the target's order
      t = Div255(_mm_mullo_epi16(t, modulation));
      // A clear result is not tested for: it leaves the pixel as it was.
      const __m128i alpha = _mm_shufflelo_epi16(t, _MM_SHUFFLE(3, 3, 3, 3));
      t = Div255(_mm_mullo_epi16(t, _mm_or_si128(_mm_and_si128(alpha, colours), opaque)));
      const __m128i back = _mm_unpacklo_epi8(_mm_cvtsi32_si128(static_cast<int>(row[x])), zero);
      const __m128i out = _mm_add_epi16(t, Div255(_mm_mullo_epi16(back, _mm_sub_epi16(full, alpha))));
      row[x] = static_cast<uint32_t>(_mm_cvtsi128_si32(_mm_packus_epi16(out, out)));
    }
  }

  static __m128i Pair(uint32_t a, uint32_t b) {
    return _mm_unpacklo_epi32(_mm_cvtsi32_si128(static_cast<int>(a)), _mm_cvtsi32_si128(static_cast<int>(b)));
  }
  static __m128i Div255(__m128i x) {
    return _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(x, _mm_set1_epi16(1)), _mm_srli_epi16(x, 8)), 8);
  }
  const SDL_Surface* picture_;
  SDL_Rect src_;
  bool swap_;  // red and blue trade places
  __m128i modulation_;
#else
  static constexpr bool kOn = false;
  SmoothBlend(const SDL_Surface*, const SDL_Rect&, SDL_Color) {}
  static bool Takes(const SDL_Surface*, const SDL_Surface*) { return false; }
  void Run(uint32_t*, int, int, int, int, int, int) const {}
#endif
};

uint32_t* TargetRow(SDL_Surface* s, int y) {
  return reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + ptrdiff_t(y) * s->pitch);
}

template <bool kSmooth, SDL_BlendMode kBlend>
void Spans(SDL_Surface* target, const SDL_Rect& clip, const SDL_Surface* picture, const SDL_Rect& src,
           const TexturedQuad& q, SDL_Color m, const Reach& reach) {
  const Shifts in(picture->format), out(target->format);
  const bool modulated = (m.r & m.g & m.b & m.a) != 255;
  const SpanWalker walk(clip, src, q);
  constexpr bool kSkipsClear = kBlend == SDL_BLENDMODE_BLEND || kBlend == SDL_BLENDMODE_ADD;
  const ReachClip within(src, q, kSkipsClear ? reach : Reach{}, kSmooth);
  const bool quick = SmoothBlend::Takes(picture, target);
  const SmoothBlend smoothBlend(picture, src, m);
  int yFirst = walk.yFirst, yLast = walk.yLast;
  within.Rows(yFirst, yLast);
  walk.EachRow(yFirst, yLast, [&](int y, int xFirst, int xLast, int u0, int v0) {
    uint32_t* row = TargetRow(target, y);
    within.Pieces(y, xFirst, xLast, u0, v0, walk.du, walk.dv, [&](int first, int last, int u, int v) {
      if constexpr (kSmooth && kBlend == SDL_BLENDMODE_BLEND && SmoothBlend::kOn) {
        if (quick) {
          smoothBlend.Run(row, first, last, u, v, walk.du, walk.dv);
          return;
        }
      }
      for (int x = first; x <= last; ++x, u += walk.du, v += walk.dv) {
        Channels t = Sample<kSmooth>(picture, src, in, u, v);
        if (modulated) {
          t = {t.r * m.r / 255, t.g * m.g / 255, t.b * m.b / 255, t.a * m.a / 255};
        }
        if constexpr (kSkipsClear) {
          if (t.a == 0) continue;
          if (t.a < 255) t = {t.r * t.a / 255, t.g * t.a / 255, t.b * t.a / 255, t.a};
        }
        uint32_t& pixel = row[x];
        if constexpr (kBlend == SDL_BLENDMODE_BLEND) {
          const Channels d = out.Split(pixel);
          const int k = 255 - t.a;
          pixel = out.Join({t.r + k * d.r / 255, t.g + k * d.g / 255, t.b + k * d.b / 255, t.a + k * d.a / 255});
        } else if constexpr (kBlend == SDL_BLENDMODE_ADD) {
          const Channels d = out.Split(pixel);
          pixel = out.Join({std::min(255, t.r + d.r), std::min(255, t.g + d.g), std::min(255, t.b + d.b), d.a});
        } else {
          pixel = out.Join(t);
        }
      }
    });
  });
}

// Premultiplied texels added onto ARGB8888 four at a time: each colour
// channel times its 16.16 factor, added with saturation, the alpha kept. The
// pixels it leaves (fewer than four) go one by one.
class AddFour {
 public:
#if defined(__SSE2__)
  AddFour(uint32_t kr, uint32_t kg, uint32_t kb) {
    // A factor of one does not fit 16 bits: its channel is taken as it is.
    const auto low = [](uint32_t k) { return static_cast<short>(k & 0xFFFF); };
    const auto one = [](uint32_t k) { return static_cast<short>(k > 0xFFFF ? -1 : 0); };
    factors_ = _mm_set_epi16(0, low(kr), low(kg), low(kb), 0, low(kr), low(kg), low(kb));
    ones_ = _mm_set_epi16(0, one(kr), one(kg), one(kb), 0, one(kr), one(kg), one(kb));
  }

  // Draws from `first` while four pixels are left; returns the next pixel,
  // u and v stepped past the ones drawn.
  template <typename Texel>
  [[gnu::always_inline]] int Run(uint32_t* out, int first, int last, int& u, int& v, int du, int dv,
                                 const Texel& texel) const {
    const __m128i zero = _mm_setzero_si128();
    int x = first;
    for (; x + 3 <= last; x += 4) {
      const uint32_t t0 = texel(u, v), t1 = texel(u + du, v + dv);
      const uint32_t t2 = texel(u + 2 * du, v + 2 * dv), t3 = texel(u + 3 * du, v + 3 * dv);
      u += 4 * du;
      v += 4 * dv;
      if ((t0 | t1 | t2 | t3) == 0) continue;
      // Put together in registers: read back from memory, four small stores
      // would stall the one large load.
      const __m128i texels = _mm_unpacklo_epi64(
          _mm_unpacklo_epi32(_mm_cvtsi32_si128(static_cast<int>(t0)), _mm_cvtsi32_si128(static_cast<int>(t1))),
          _mm_unpacklo_epi32(_mm_cvtsi32_si128(static_cast<int>(t2)), _mm_cvtsi32_si128(static_cast<int>(t3))));
      const __m128i lo = Scale(_mm_unpacklo_epi8(texels, zero)), hi = Scale(_mm_unpackhi_epi8(texels, zero));
      auto* at = reinterpret_cast<__m128i*>(out + x);
      _mm_storeu_si128(at, _mm_adds_epu8(_mm_loadu_si128(at), _mm_packus_epi16(lo, hi)));
    }
    return x;
  }

 private:
  __m128i Scale(__m128i channels) const {
    return _mm_add_epi16(_mm_mulhi_epu16(channels, factors_), _mm_and_si128(channels, ones_));
  }
  __m128i factors_, ones_;
#else
  AddFour(uint32_t, uint32_t, uint32_t) {}
  template <typename Texel>
  int Run(uint32_t*, int first, int, int&, int&, int, int, const Texel&) const {
    return first;
  }
#endif
};


// Premultiplied texels added one by one, from `first` to `last`.
template <typename Texel>
[[gnu::always_inline]] inline void AddOneByOne(uint32_t* out, int first, int last, int u, int v, int du, int dv,
                                               const Texel& texel, uint32_t kr, uint32_t kg, uint32_t kb) {
  for (int x = first; x <= last; ++x, u += du, v += dv) {
    const uint32_t p = texel(u, v);
    if (p == 0) continue;
    const uint32_t r = ((p >> 16) & 0xFF) * kr >> 16, g = ((p >> 8) & 0xFF) * kg >> 16, b = (p & 0xFF) * kb >> 16;
    const uint32_t d = out[x];
    out[x] = (d & 0xFF000000u) | std::min(255u, r + ((d >> 16) & 0xFF)) << 16 |
             std::min(255u, g + ((d >> 8) & 0xFF)) << 8 | std::min(255u, b + (d & 0xFF));
  }
}

// A premultiplied ARGB8888 picture at the nearest texel onto ARGB8888:
// particles, whose pictures are made ready so once.
template <SDL_BlendMode kBlend>
void PremultipliedSpans(SDL_Surface* target, const SDL_Rect& clip, const SDL_Surface* picture, const SDL_Rect& src,
                        const TexturedQuad& q, SDL_Color m, const Reach& reach) {
  // Colour times alpha modulation, and alpha modulation, in 16.16.
  const uint32_t kr = m.r * m.a * 65536u / (255 * 255), kg = m.g * m.a * 65536u / (255 * 255);
  const uint32_t kb = m.b * m.a * 65536u / (255 * 255), ka = m.a * 65536u / 255;
  const int maxU = src.w - 1, maxV = src.h - 1;
  const SpanWalker walk(clip, src, q);
  const ReachClip within(src, q, reach, false);
  const AddFour added(kr, kg, kb);
  const ptrdiff_t pitch = picture->pitch;  // read once: the pixels stored might alias it
  const auto* base = static_cast<const uint8_t*>(picture->pixels) + ptrdiff_t(src.y) * pitch + src.x * 4;
  int yFirst = walk.yFirst, yLast = walk.yLast;
  within.Rows(yFirst, yLast);
  walk.EachRow(yFirst, yLast, [&](int y, int xFirst, int xLast, int u0, int v0) {
    uint32_t* out = TargetRow(target, y);
    within.Pieces(y, xFirst, xLast, u0, v0, walk.du, walk.dv, [&](int first, int last, int u, int v) {
      const auto texel = [&](int tu, int tv) {
        const int tx = std::clamp(tu >> 16, 0, maxU), ty = std::clamp(tv >> 16, 0, maxV);
        return reinterpret_cast<const uint32_t*>(base + ptrdiff_t(ty) * pitch)[tx];
      };
      if constexpr (kBlend == SDL_BLENDMODE_ADD) {
        // Where the texels lie inside the picture no clamping is needed.
        int lo = 0, hi = last - first;
        Inside(u, walk.du, (maxU << 16) | 0xFFFF, lo, hi);
        Inside(v, walk.dv, (maxV << 16) | 0xFFFF, lo, hi);
        if (hi - lo < 3) {
          AddOneByOne(out, first, last, u, v, walk.du, walk.dv, texel, kr, kg, kb);
          return;
        }
        const auto inside = [&](int tu, int tv) {
          return reinterpret_cast<const uint32_t*>(base + ptrdiff_t(tv >> 16) * pitch)[tu >> 16];
        };
        int iu = u + lo * walk.du, iv = v + lo * walk.dv;
        const int next = added.Run(out, first + lo, first + hi, iu, iv, walk.du, walk.dv, inside);
        AddOneByOne(out, first, first + lo - 1, u, v, walk.du, walk.dv, texel, kr, kg, kb);
        AddOneByOne(out, next, last, u + (next - first) * walk.du, v + (next - first) * walk.dv, walk.du, walk.dv,
                    texel, kr, kg, kb);
      } else {
        for (int x = first; x <= last; ++x, u += walk.du, v += walk.dv) {
          const uint32_t p = texel(u, v);
          if (p == 0) continue;
          const uint32_t r = ((p >> 16) & 0xFF) * kr >> 16, g = ((p >> 8) & 0xFF) * kg >> 16, b = (p & 0xFF) * kb >> 16;
          const uint32_t d = out[x];
          const uint32_t a = (p >> 24) * ka >> 16, k = 255 - a;
          out[x] = (a + k * (d >> 24) / 255) << 24 | (r + k * ((d >> 16) & 0xFF) / 255) << 16 |
                   (g + k * ((d >> 8) & 0xFF) / 255) << 8 | (b + k * (d & 0xFF) / 255);
        }
      }
    });
  });
}

template <bool kSmooth>
void Draw(SDL_Surface* target, const SDL_Rect& clip, const SDL_Surface* picture, const SDL_Rect& src,
          const TexturedQuad& q, SDL_Color m, SDL_BlendMode blend, const Reach& reach) {
  if (blend == SDL_BLENDMODE_BLEND) {
    Spans<kSmooth, SDL_BLENDMODE_BLEND>(target, clip, picture, src, q, m, reach);
  } else if (blend == SDL_BLENDMODE_ADD) {
    Spans<kSmooth, SDL_BLENDMODE_ADD>(target, clip, picture, src, q, m, reach);
  } else {
    Spans<kSmooth, SDL_BLENDMODE_NONE>(target, clip, picture, src, q, m, reach);
  }
}

}  // namespace

void DrawTexturedQuad(SDL_Surface* target, const SDL_Rect& clip, const SDL_Surface* picture, const SDL_Rect& source,
                      const TexturedQuad& quad, SDL_Color modulation, SDL_BlendMode blend, bool smooth,
                      const Reach& reach) {
  if (!(quad.halfW > 0 && quad.halfH > 0) || source.w <= 0 || source.h <= 0) return;
  if (picture->format->BytesPerPixel != 4 || target->format->BytesPerPixel != 4) return;
  SDL_Rect within{};
  const SDL_Rect whole{0, 0, target->w, target->h};
  if (!SDL_IntersectRect(&clip, &whole, &within)) return;
  if (smooth) {
    Draw<true>(target, within, picture, source, quad, modulation, blend, reach);
  } else {
    Draw<false>(target, within, picture, source, quad, modulation, blend, reach);
  }
}

}  // namespace tavrenix

namespace tavrenix {

void DrawPremultipliedQuad(SDL_Surface* target, const SDL_Rect& clip, const SDL_Surface* picture, const SDL_Rect& source,
                           const TexturedQuad& quad, SDL_Color modulation, SDL_BlendMode blend, const Reach& reach) {
  if (!(quad.halfW > 0 && quad.halfH > 0) || source.w <= 0 || source.h <= 0) return;
  if (picture->format->format != SDL_PIXELFORMAT_ARGB8888 || target->format->format != SDL_PIXELFORMAT_ARGB8888) return;
  SDL_Rect within{};
  const SDL_Rect whole{0, 0, target->w, target->h};
  if (!SDL_IntersectRect(&clip, &whole, &within)) return;
  if (blend == SDL_BLENDMODE_ADD) {
    PremultipliedSpans<SDL_BLENDMODE_ADD>(target, within, picture, source, quad, modulation, reach);
  } else {
    PremultipliedSpans<SDL_BLENDMODE_BLEND>(target, within, picture, source, quad, modulation, reach);
  }
}

Reach MeasureReach(const SDL_Surface* picture, const SDL_Rect& source) {
  Reach reach;
  if (picture->format->BytesPerPixel != 4 || source.w <= 0 || source.h <= 0) return reach;
  const uint32_t alpha = picture->format->Amask;
  if (alpha == 0) return reach;
  const float cx = static_cast<float>(source.w) / 2, cy = static_cast<float>(source.h) / 2;
  // Per texel square: its farthest and nearest points from the centre.
  const auto far = [](float lo, float centre) { return std::max(std::fabs(lo - centre), std::fabs(lo + 1 - centre)); };
  const auto near = [](float lo, float centre) {
    return centre >= lo && centre <= lo + 1 ? 0.0f : std::min(std::fabs(lo - centre), std::fabs(lo + 1 - centre));
  };
  float outer2 = 0, inner2 = 1e30f;
  for (int y = 0; y < source.h; ++y) {
    const uint32_t* row = Row(picture, source.y + y) + source.x;
    const float fy = far(static_cast<float>(y), cy), ny = near(static_cast<float>(y), cy);
    for (int x = 0; x < source.w; ++x) {
      if ((row[x] & alpha) == 0) continue;
      const float fx = far(static_cast<float>(x), cx), nx = near(static_cast<float>(x), cx);
      outer2 = std::max(outer2, fx * fx + fy * fy);
      inner2 = std::min(inner2, nx * nx + ny * ny);
    }
  }
  reach.outer = std::sqrt(outer2);
  reach.inner = inner2 < 1e29f ? std::sqrt(inner2) : 0;
  return reach;
}

}  // namespace tavrenix
