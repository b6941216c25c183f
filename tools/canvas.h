// A plain RGBA picture in memory with the few anti-aliased drawing operations
// the builder's roles need. Shapes are given as signed distance functions
// (negative inside), which gives smooth edges at any size for free.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "manifest.h"

namespace dbbuild {

struct Rgba {
  float r = 1, g = 1, b = 1, a = 1;
};

inline Rgba ToRgba(Colour c) { return {c.r / 255.f, c.g / 255.f, c.b / 255.f, c.a / 255.f}; }
inline Rgba WithAlpha(Rgba c, float a) { return {c.r, c.g, c.b, a}; }
inline Rgba Mix(Rgba x, Rgba y, float t) {
  return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
}
inline Rgba Scale(Rgba c, float k) {
  return {std::min(c.r * k, 1.f), std::min(c.g * k, 1.f), std::min(c.b * k, 1.f), c.a};
}
Rgba Hsv(float h, float s, float v, float a = 1);

// splitmix64: small, fast and the same everywhere, so pictures and sounds are
// identical on every build.
class Rng {
 public:
  explicit Rng(uint64_t seed) : s_(seed) {}
  uint64_t Next() {
    uint64_t z = (s_ += 0x9e3779b97f4a7c15ull);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    return z ^ (z >> 31);
  }
  double Uniform() { return (Next() >> 11) * (1.0 / 9007199254740992.0); }
  float Range(float lo, float hi) { return lo + static_cast<float>(Uniform()) * (hi - lo); }
  int Int(int n) { return static_cast<int>(Next() % static_cast<uint64_t>(n)); }

 private:
  uint64_t s_;
};

struct Vec {
  float x = 0, y = 0;
};

// Signed distances, in pixels.
float SdCircle(Vec p, Vec c, float r);
float SdEllipse(Vec p, Vec c, float rx, float ry);
float SdBox(Vec p, Vec c, float halfW, float halfH, float radius = 0);
float SdSegment(Vec p, Vec a, Vec b, float halfWidth);
float SdPolygon(Vec p, const std::vector<Vec>& v);
std::vector<Vec> StarPoints(Vec c, float outer, float inner, int points, float turn = 0);

class Canvas {
 public:
  Canvas(int w, int h) : w_(w), h_(h), px_(static_cast<size_t>(w) * h * 4, 0) {}
  int W() const { return w_; }
  int H() const { return h_; }
  const std::vector<uint8_t>& Pixels() const { return px_; }
  std::vector<uint8_t>& Pixels() { return px_; }

  // Source-over with the colour's alpha times cover.
  void Over(int x, int y, Rgba c, float cover);
  // Light added on top (glows): colour brightens, alpha only grows.
  void Add(int x, int y, Rgba c, float amount);

  // Paints every pixel whose centre the shape covers; paint(x, y) gives the
  // colour there (gradients, falloffs).
  template <typename Sdf, typename Paint>
  void Fill(float x0, float y0, float x1, float y1, Sdf sdf, Paint paint, bool additive = false) {
    const int ix0 = std::max(0, static_cast<int>(std::floor(x0)) - 1);
    const int iy0 = std::max(0, static_cast<int>(std::floor(y0)) - 1);
    const int ix1 = std::min(w_, static_cast<int>(std::ceil(x1)) + 1);
    const int iy1 = std::min(h_, static_cast<int>(std::ceil(y1)) + 1);
    for (int y = iy0; y < iy1; ++y) {
      for (int x = ix0; x < ix1; ++x) {
        const Vec p{x + 0.5f, y + 0.5f};
        const float cover = std::clamp(0.5f - sdf(p), 0.f, 1.f);
        if (cover <= 0) continue;
        if (additive) {
          Add(x, y, paint(p), cover);
        } else {
          Over(x, y, paint(p), cover);
        }
      }
    }
  }
  template <typename Sdf>
  void Fill(float x0, float y0, float x1, float y1, Sdf sdf, Rgba colour) {
    Fill(x0, y0, x1, y1, sdf, [colour](Vec) { return colour; });
  }

  void Clear(Rgba c);
  // wrap: for a picture repeated top to bottom, the colour goes from top to
  // bottom and back, smoothly, so the copies join without a seam.
  void VerticalGradient(Rgba top, Rgba bottom, bool wrap = false);
  void Circle(Vec c, float r, Rgba colour);
  void Ellipse(Vec c, float rx, float ry, Rgba colour);
  void Box(Vec c, float halfW, float halfH, float radius, Rgba colour);
  void Line(Vec a, Vec b, float width, Rgba colour);
  void Polygon(const std::vector<Vec>& v, Rgba colour);
  void Ring(Vec c, float r, float width, Rgba colour);
  // A soft round light: full colour at the centre fading out at r; the core
  // colour (usually white) takes the inner part.
  void Glow(Vec c, float r, Rgba colour, Rgba core, float coreShare, bool additive = false);

  // Copies another picture's pixels in unchanged (frames into a strip).
  void Put(const Canvas& src, int dx, int dy);

 private:
  int w_, h_;
  std::vector<uint8_t> px_;
};

}  // namespace dbbuild
