#include "quad_raster.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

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
    const auto within = [&](float k, float offset, float half) {
      if (std::fabs(k) < kFlat) {
        if (std::fabs(offset) >= half) hi = lo - 1;
        return;
      }
      const float a = (-half - offset) / k, b = (half - offset) / k;
      lo = std::max(lo, std::min(a, b));
      hi = std::min(hi, std::max(a, b));
    };
    within(c_, -yr * s_, q_.halfW);
    within(s_, yr * c_, q_.halfH);
    if (!(lo <= hi)) return false;
    xFirst = std::max(clip_.x, static_cast<int>(std::ceil(q_.cx + lo - 0.5f)));
    xLast = std::min(clip_.x + clip_.w - 1, static_cast<int>(std::floor(q_.cx + hi - 0.5f)));
    if (xFirst > xLast) return false;
    const float xr = static_cast<float>(xFirst) + 0.5f - q_.cx;
    const float lx = xr * c_ - yr * s_, ly = xr * s_ + yr * c_;
    u = static_cast<int>(std::lround((u0_ + (lx + q_.halfW) * su_) * 65536));
    v = static_cast<int>(std::lround((v0_ + (ly + q_.halfH) * sv_) * 65536));
    return true;
  }

  int du = 0, dv = 0;
  int yFirst = 0, yLast = -1;

 private:
  static constexpr float kFlat = 1e-6f;
  SDL_Rect clip_;
  TexturedQuad q_;
  float c_ = 1, s_ = 0, su_ = 1, sv_ = 1, u0_ = 0, v0_ = 0;
};

uint32_t* TargetRow(SDL_Surface* s, int y) {
  return reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + ptrdiff_t(y) * s->pitch);
}

template <bool kSmooth, SDL_BlendMode kBlend>
void Spans(SDL_Surface* target, const SDL_Rect& clip, const SDL_Surface* picture, const SDL_Rect& src,
           const TexturedQuad& q, SDL_Color m) {
  const Shifts in(picture->format), out(target->format);
  const bool modulated = (m.r & m.g & m.b & m.a) != 255;
  const SpanWalker walk(clip, src, q);
  for (int y = walk.yFirst; y <= walk.yLast; ++y) {
    int xFirst, xLast, u, v;
    if (!walk.Row(y, xFirst, xLast, u, v)) continue;
    uint32_t* row = TargetRow(target, y);
    for (int x = xFirst; x <= xLast; ++x, u += walk.du, v += walk.dv) {
      Channels t = Sample<kSmooth>(picture, src, in, u, v);
      if (modulated) {
        t = {t.r * m.r / 255, t.g * m.g / 255, t.b * m.b / 255, t.a * m.a / 255};
      }
      if constexpr (kBlend == SDL_BLENDMODE_BLEND || kBlend == SDL_BLENDMODE_ADD) {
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
  }
}

// A premultiplied ARGB8888 picture at the nearest texel onto ARGB8888:
// particles, whose pictures are made ready so once.
template <SDL_BlendMode kBlend>
void PremultipliedSpans(SDL_Surface* target, const SDL_Rect& clip, const SDL_Surface* picture, const SDL_Rect& src,
                        const TexturedQuad& q, SDL_Color m) {
  // Colour times alpha modulation, and alpha modulation, in 16.16.
  const uint32_t kr = m.r * m.a * 65536u / (255 * 255), kg = m.g * m.a * 65536u / (255 * 255);
  const uint32_t kb = m.b * m.a * 65536u / (255 * 255), ka = m.a * 65536u / 255;
  const int maxU = src.w - 1, maxV = src.h - 1;
  const SpanWalker walk(clip, src, q);
  for (int y = walk.yFirst; y <= walk.yLast; ++y) {
    int xFirst, xLast, u, v;
    if (!walk.Row(y, xFirst, xLast, u, v)) continue;
    uint32_t* out = TargetRow(target, y);
    const auto* base = static_cast<const uint8_t*>(picture->pixels) + ptrdiff_t(src.y) * picture->pitch + src.x * 4;
    for (int x = xFirst; x <= xLast; ++x, u += walk.du, v += walk.dv) {
      const int tx = std::clamp(u >> 16, 0, maxU), ty = std::clamp(v >> 16, 0, maxV);
      const uint32_t p = reinterpret_cast<const uint32_t*>(base + ptrdiff_t(ty) * picture->pitch)[tx];
      if (p == 0) continue;
      const uint32_t r = ((p >> 16) & 0xFF) * kr >> 16, g = ((p >> 8) & 0xFF) * kg >> 16, b = (p & 0xFF) * kb >> 16;
      const uint32_t d = out[x];
      if constexpr (kBlend == SDL_BLENDMODE_ADD) {
        out[x] = (d & 0xFF000000u) | std::min(255u, r + ((d >> 16) & 0xFF)) << 16 |
                 std::min(255u, g + ((d >> 8) & 0xFF)) << 8 | std::min(255u, b + (d & 0xFF));
      } else {
        const uint32_t a = (p >> 24) * ka >> 16, k = 255 - a;
        out[x] = (a + k * (d >> 24) / 255) << 24 | (r + k * ((d >> 16) & 0xFF) / 255) << 16 |
                 (g + k * ((d >> 8) & 0xFF) / 255) << 8 | (b + k * (d & 0xFF) / 255);
      }
    }
  }
}

template <bool kSmooth>
void Draw(SDL_Surface* target, const SDL_Rect& clip, const SDL_Surface* picture, const SDL_Rect& src,
          const TexturedQuad& q, SDL_Color m, SDL_BlendMode blend) {
  if (blend == SDL_BLENDMODE_BLEND) {
    Spans<kSmooth, SDL_BLENDMODE_BLEND>(target, clip, picture, src, q, m);
  } else if (blend == SDL_BLENDMODE_ADD) {
    Spans<kSmooth, SDL_BLENDMODE_ADD>(target, clip, picture, src, q, m);
  } else {
    Spans<kSmooth, SDL_BLENDMODE_NONE>(target, clip, picture, src, q, m);
  }
}

}  // namespace

void DrawTexturedQuad(SDL_Surface* target, const SDL_Rect& clip, const SDL_Surface* picture, const SDL_Rect& source,
                      const TexturedQuad& quad, SDL_Color modulation, SDL_BlendMode blend, bool smooth) {
  if (!(quad.halfW > 0 && quad.halfH > 0) || source.w <= 0 || source.h <= 0) return;
  if (picture->format->BytesPerPixel != 4 || target->format->BytesPerPixel != 4) return;
  SDL_Rect within{};
  const SDL_Rect whole{0, 0, target->w, target->h};
  if (!SDL_IntersectRect(&clip, &whole, &within)) return;
  if (smooth) {
    Draw<true>(target, within, picture, source, quad, modulation, blend);
  } else {
    Draw<false>(target, within, picture, source, quad, modulation, blend);
  }
}

}  // namespace tavrenix

namespace tavrenix {

void DrawPremultipliedQuad(SDL_Surface* target, const SDL_Rect& clip, const SDL_Surface* picture, const SDL_Rect& source,
                           const TexturedQuad& quad, SDL_Color modulation, SDL_BlendMode blend) {
  if (!(quad.halfW > 0 && quad.halfH > 0) || source.w <= 0 || source.h <= 0) return;
  if (picture->format->format != SDL_PIXELFORMAT_ARGB8888 || target->format->format != SDL_PIXELFORMAT_ARGB8888) return;
  SDL_Rect within{};
  const SDL_Rect whole{0, 0, target->w, target->h};
  if (!SDL_IntersectRect(&clip, &whole, &within)) return;
  if (blend == SDL_BLENDMODE_ADD) {
    PremultipliedSpans<SDL_BLENDMODE_ADD>(target, within, picture, source, quad, modulation);
  } else {
    PremultipliedSpans<SDL_BLENDMODE_BLEND>(target, within, picture, source, quad, modulation);
  }
}

}  // namespace tavrenix
