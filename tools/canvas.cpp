/*
 * Implements the colour helpers, signed-distance shapes and pixel blending declared in canvas.h.
 * Each shape method turns its geometry into a bounding box plus a distance lambda and hands both
 * to the Fill template. Fill samples pixel centres and passes the resulting coverage to Over, or
 * to Add for additive glows. Over and Add blend into the shared RGBA byte buffer, four bytes per
 * pixel in row order, while Clear, VerticalGradient and Put write bytes directly with no blending.
 * Over and Add index the buffer unchecked, so callers must keep coordinates inside the canvas, as
 * Fill's clamped loop does.
 */
#include "canvas.h"

namespace dbbuild {

// Standard HSV to RGB conversion: h wraps into [0,1), hp picks one of six sectors, c is the chroma
// and x the middle component, and m lifts all three so the largest equals v. For example h=0.25,
// s=1, v=1 gives hp=1.5, sector 1 and x=0.5, so the result is (0.5, 1, 0, a).
Rgba Hsv(float h, float s, float v, float a) {
  h = h - std::floor(h);
  const float c = v * s;
  const float hp = h * 6;
  const float x = c * (1 - std::fabs(std::fmod(hp, 2.f) - 1));
  float r = 0, g = 0, b = 0;
  switch (static_cast<int>(hp) % 6) {
    case 0: r = c, g = x; break;
    case 1: r = x, g = c; break;
    case 2: g = c, b = x; break;
    case 3: g = x, b = c; break;
    case 4: r = x, b = c; break;
    default: r = c, b = x; break;
  }
  const float m = v - c;
  return {r + m, g + m, b + m, a};
}

float SdCircle(Vec p, Vec c, float r) { return std::hypot(p.x - c.x, p.y - c.y) - r; }

float SdEllipse(Vec p, Vec c, float rx, float ry) {
  // Scaled-circle approximation: exact enough for edges a pixel wide.
  const float dx = (p.x - c.x) / rx, dy = (p.y - c.y) / ry;
  const float k = std::hypot(dx, dy);
  // At the exact centre the general formula would give zero, so the smaller radius is returned as
  // the inward depth.
  if (k == 0) return -std::min(rx, ry);
  const float grad = std::hypot(dx / rx, dy / ry);
  // Dividing by the gradient length turns the unit-circle excess back into pixels: with rx=ry=10
  // and a point 15 away, k=1.5 and grad=0.15, giving 0.5*1.5/0.15=5.
  return (k - 1) * k / std::max(grad, 1e-6f);
}

float SdBox(Vec p, Vec c, float halfW, float halfH, float radius) {
  // q measures from the corner circles, whose centres sit radius inside each edge; a positive
  // component means the point lies beyond that side.
  const float qx = std::fabs(p.x - c.x) - halfW + radius;
  const float qy = std::fabs(p.y - c.y) - halfH + radius;
  const float outside = std::hypot(std::max(qx, 0.f), std::max(qy, 0.f));
  // Outside points take their distance to the nearest corner centre, inside points the negative
  // distance to the nearest side, and subtracting radius rounds the corners. With half sizes 10 by
  // 5, radius 2 and offset (12, 0): q=(4,-3), outside=4, result 2.
  return outside + std::min(std::max(qx, qy), 0.f) - radius;
}

float SdSegment(Vec p, Vec a, Vec b, float halfWidth) {
  const float px = p.x - a.x, py = p.y - a.y, bx = b.x - a.x, by = b.y - a.y;
  const float len2 = bx * bx + by * by;
  // h is p's projection onto the segment, clamped to its endpoints; a zero-length segment uses the
  // distance to a, which draws a round dot.
  const float h = len2 > 0 ? std::clamp((px * bx + py * by) / len2, 0.f, 1.f) : 0.f;
  return std::hypot(px - bx * h, py - by * h) - halfWidth;
}

float SdPolygon(Vec p, const std::vector<Vec>& v) {
  // Keeps the squared distance to the nearest edge while an even-odd crossing test flips s, so
  // inside points come out negative.
  float d = (p.x - v[0].x) * (p.x - v[0].x) + (p.y - v[0].y) * (p.y - v[0].y);
  float s = 1;
  // j starts at the last vertex so the closing edge back to the first vertex is included.
  for (size_t i = 0, j = v.size() - 1; i < v.size(); j = i, ++i) {
    const float ex = v[j].x - v[i].x, ey = v[j].y - v[i].y;
    const float wx = p.x - v[i].x, wy = p.y - v[i].y;
    const float h = std::clamp((wx * ex + wy * ey) / (ex * ex + ey * ey), 0.f, 1.f);
    const float bx = wx - ex * h, by = wy - ey * h;
    d = std::min(d, bx * bx + by * by);
    // An edge flips the sign only when it straddles p's row and p lies on the matching side of it,
    // which covers both crossing directions.
    const bool c1 = p.y >= v[i].y, c2 = p.y < v[j].y, c3 = ex * wy > ey * wx;
    if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) s = -s;
  }
  return s * std::sqrt(d);
}

// Alternates outer and inner radii over 2*points vertices spaced pi/points apart; the minus pi/2
// puts the first outer tip at smaller y than the centre, and turn rotates from there.
std::vector<Vec> StarPoints(Vec c, float outer, float inner, int points, float turn) {
  std::vector<Vec> v;
  for (int i = 0; i < points * 2; ++i) {
    const float r = i % 2 ? inner : outer;
    const float a = turn + static_cast<float>(M_PI) * i / points - static_cast<float>(M_PI) / 2;
    v.push_back({c.x + r * std::cos(a), c.y + r * std::sin(a)});
  }
  return v;
}

// Blends non-premultiplied source-over: output alpha is sa+da(1-sa), and each channel is the
// alpha-weighted sum divided by it. Coverage scales sa, so half-covered edge pixels blend at half
// strength.
void Canvas::Over(int x, int y, Rgba c, float cover) {
  uint8_t* d = &px_[(static_cast<size_t>(y) * w_ + x) * 4];
  const float sa = std::clamp(c.a * cover, 0.f, 1.f);
  // Leaving early also guarantees oa is positive in the division below.
  if (sa <= 0) return;
  const float da = d[3] / 255.f;
  const float oa = sa + da * (1 - sa);
  auto channel = [&](uint8_t dc, float sc) {
    const float v = (std::clamp(sc, 0.f, 1.f) * sa + dc / 255.f * da * (1 - sa)) / oa;
    return static_cast<uint8_t>(std::lround(std::clamp(v, 0.f, 1.f) * 255));
  };
  d[0] = channel(d[0], c.r);
  d[1] = channel(d[1], c.g);
  d[2] = channel(d[2], c.b);
  d[3] = static_cast<uint8_t>(std::lround(oa * 255));
}

void Canvas::Add(int x, int y, Rgba c, float amount) {
  uint8_t* d = &px_[(static_cast<size_t>(y) * w_ + x) * 4];
  const float k = std::clamp(c.a * amount, 0.f, 1.f);
  if (k <= 0) return;
  const float da = d[3] / 255.f;
  // On a transparent pixel the light is the colour itself; on a coloured one
  // it brightens what is there.
  auto channel = [&](uint8_t dc, float sc) {
    const float base = dc / 255.f * da;
    // Adds sc*k to the premultiplied destination, then divides by the new alpha. On a transparent
    // pixel with k=0.5 and sc=0.8, v=0.4/0.5=0.8 and alpha becomes 0.5.
    const float v = (base + sc * k) / std::max(da + k * (1 - da), 1e-6f);
    return static_cast<uint8_t>(std::lround(std::clamp(v, 0.f, 1.f) * 255));
  };
  d[0] = channel(d[0], c.r);
  d[1] = channel(d[1], c.g);
  d[2] = channel(d[2], c.b);
  d[3] = static_cast<uint8_t>(std::lround(std::clamp(da + k * (1 - da), 0.f, 1.f) * 255));
}

// Overwrites every pixel including alpha, with no blending.
void Canvas::Clear(Rgba c) {
  const uint8_t v[4] = {static_cast<uint8_t>(std::lround(c.r * 255)), static_cast<uint8_t>(std::lround(c.g * 255)),
                        static_cast<uint8_t>(std::lround(c.b * 255)), static_cast<uint8_t>(std::lround(c.a * 255))};
  for (size_t i = 0; i < px_.size(); i += 4) std::copy(v, v + 4, &px_[i]);
}

void Canvas::VerticalGradient(Rgba top, Rgba bottom, bool wrap) {
  for (int y = 0; y < h_; ++y) {
    // Linear t runs from 0 on the first row to 1 on the last. With wrap, a raised cosine sampled
    // at row centres peaks near the middle and returns close to 0 at the bottom, matching the next
    // copy's top row.
    const float t = wrap ? 0.5f - 0.5f * std::cos(2 * static_cast<float>(M_PI) * (y + 0.5f) / h_)
                         : (h_ > 1 ? static_cast<float>(y) / (h_ - 1) : 0.f);
    const Rgba c = Mix(top, bottom, t);
    const uint8_t v[4] = {static_cast<uint8_t>(std::lround(c.r * 255)), static_cast<uint8_t>(std::lround(c.g * 255)),
                          static_cast<uint8_t>(std::lround(c.b * 255)), static_cast<uint8_t>(std::lround(c.a * 255))};
    for (int x = 0; x < w_; ++x) std::copy(v, v + 4, &px_[(static_cast<size_t>(y) * w_ + x) * 4]);
  }
}

void Canvas::Circle(Vec c, float r, Rgba colour) {
  Fill(c.x - r, c.y - r, c.x + r, c.y + r, [=](Vec p) { return SdCircle(p, c, r); }, colour);
}

void Canvas::Ellipse(Vec c, float rx, float ry, Rgba colour) {
  Fill(c.x - rx, c.y - ry, c.x + rx, c.y + ry, [=](Vec p) { return SdEllipse(p, c, rx, ry); }, colour);
}

void Canvas::Box(Vec c, float halfW, float halfH, float radius, Rgba colour) {
  Fill(c.x - halfW, c.y - halfH, c.x + halfW, c.y + halfH, [=](Vec p) { return SdBox(p, c, halfW, halfH, radius); },
       colour);
}

void Canvas::Line(Vec a, Vec b, float width, Rgba colour) {
  const float h = width / 2;
  Fill(std::min(a.x, b.x) - h, std::min(a.y, b.y) - h, std::max(a.x, b.x) + h, std::max(a.y, b.y) + h,
       [=](Vec p) { return SdSegment(p, a, b, h); }, colour);
}

void Canvas::Polygon(const std::vector<Vec>& v, Rgba colour) {
  float x0 = v[0].x, y0 = v[0].y, x1 = x0, y1 = y0;
  for (const Vec& q : v) {
    x0 = std::min(x0, q.x), y0 = std::min(y0, q.y), x1 = std::max(x1, q.x), y1 = std::max(y1, q.y);
  }
  // The lambda captures v by reference; Fill calls it only within this call, while v is alive.
  Fill(x0, y0, x1, y1, [&v](Vec p) { return SdPolygon(p, v); }, colour);
}

void Canvas::Ring(Vec c, float r, float width, Rgba colour) {
  const float o = r + width / 2;
  // Taking the absolute distance to the outline and subtracting half the width gives a band of
  // that width centred on radius r.
  Fill(c.x - o, c.y - o, c.x + o, c.y + o, [=](Vec p) { return std::fabs(SdCircle(p, c, r)) - width / 2; }, colour);
}

// The disc supplies coverage and the paint lambda the colour: t is the distance as a fraction of
// r, core blends into colour over the first coreShare of that, and alpha is colour.a times
// (1-t)^2*1.6 capped at 1. At t=0.5 that is 0.4 of colour.a.
void Canvas::Glow(Vec c, float r, Rgba colour, Rgba core, float coreShare, bool additive) {
  Fill(
      c.x - r, c.y - r, c.x + r, c.y + r, [=](Vec p) { return SdCircle(p, c, r); },
      [=](Vec p) {
        const float t = std::clamp(std::hypot(p.x - c.x, p.y - c.y) / r, 0.f, 1.f);
        const float fall = (1 - t) * (1 - t);
        Rgba out = t < coreShare ? Mix(core, colour, t / std::max(coreShare, 1e-6f)) : colour;
        out.a = colour.a * std::min(1.f, fall * 1.6f);
        return out;
      },
      additive);
}

// Copies raw bytes, replacing destination alpha too; rows or columns landing outside this canvas
// are skipped, so src may overhang any edge.
void Canvas::Put(const Canvas& src, int dx, int dy) {
  for (int y = 0; y < src.h_; ++y) {
    if (y + dy < 0 || y + dy >= h_) continue;
    for (int x = 0; x < src.w_; ++x) {
      if (x + dx < 0 || x + dx >= w_) continue;
      std::copy_n(&src.px_[(static_cast<size_t>(y) * src.w_ + x) * 4], 4,
                  &px_[(static_cast<size_t>(y + dy) * w_ + x + dx) * 4]);
    }
  }
}

}  // namespace dbbuild
