/*
 * Draws a stylised head-and-shoulders figure onto a Canvas from a Person's colours and style
 * choices. DrawPerson is the only entry point. It calls the helpers in a fixed back-to-front
 * order, because each shape simply paints over what was drawn before it. Every size is a multiple
 * of the head radius r or the shoulder half-width s, so one Person scales to any picture. y grows
 * downward, so h.y - r is the top of the head.
 */
#include "person.h"

#include <vector>

namespace dbbuild {
namespace {

const Rgba kWhite{1, 1, 1, 1};
const Rgba kInk{0.1f, 0.06f, 0.1f, 1};

// Reflects points across the vertical line through axis.x and keeps y, so one side's ear or horn
// gives the other. With axis.x = 10, a point at x = 7 lands at x = 13.
std::vector<Vec> Mirrored(Vec axis, const std::vector<Vec>& v) {
  std::vector<Vec> out;
  for (const Vec& p : v) out.push_back({2 * axis.x - p.x, p.y});
  return out;
}

// Hair behind the head: its outline is what tells the styles apart.
void BackHair(Canvas& c, Vec h, float r, const Person& p) {
  // With the default hairLength of 1.5, end is h.y + 1.65r, well below the chin at h.y + r.
  const float end = h.y + r * (0.3f + p.hairLength * 0.9f);  // where long hair ends
  switch (p.style) {
    case Hair::Long: {
      // The box is centred midway between the crown and end, with half that span as its height, so
      // it reaches from top down to end.
      const float top = h.y - r * 1.05f;
      c.Box({h.x, (top + end) / 2}, r * 1.25f, (end - top) / 2, r * 0.9f, p.hair);
      break;
    }
    case Hair::Wavy:
      c.Circle({h.x, h.y - r * 0.1f}, r * 1.12f, p.hair);
      // Rows of paired curls are placed every 0.42r down to end. With hairLength 1.5 the rows fall
      // at -0.3r, 0.12r, 0.54r, 0.96r and 1.38r from h.y, which is five rows or ten circles. A
      // sine pushes each row sideways so the edge waves.
      for (float y = h.y - r * 0.3f; y < end; y += r * 0.42f) {
        const float sway = r * 0.2f * std::sin((y - h.y) / r * 3.2f);
        for (float side : {-1.f, 1.f}) c.Circle({h.x + side * (r * 1.05f + sway), y}, r * 0.42f, p.hair);
      }
      break;
    case Hair::Bob:
      c.Ellipse({h.x, h.y}, r * 1.3f, r * 1.12f, p.hair);
      c.Box({h.x, h.y + r * 0.5f}, r * 1.3f, r * 0.5f, r * 0.1f, p.hair);
      break;
    case Hair::TwinTails:
      c.Circle({h.x, h.y - r * 0.05f}, r * 1.08f, p.hair);
      for (float side : {-1.f, 1.f}) {
        // Each tail hangs 1.5r out to the side; a larger hairLength both lowers its centre and
        // stretches it, so the tail grows downward.
        c.Ellipse({h.x + side * r * 1.5f, h.y + r * 0.2f + r * 0.5f * p.hairLength}, r * 0.42f,
                  r * (0.7f + 0.55f * p.hairLength), p.hair);
      }
      break;
    case Hair::Spiky:
      c.Polygon(StarPoints({h.x, h.y - r * 0.2f}, r * 1.6f, r * 1.05f, 11, 0.15f), p.hair);
      break;
    case Hair::Crop:
      c.Circle({h.x, h.y - r * 0.14f}, r * 1.04f, p.hair);
      break;
    case Hair::Ponytail:
      c.Circle({h.x, h.y - r * 0.05f}, r * 1.08f, p.hair);
      c.Polygon({{h.x + r * 0.5f, h.y - r * 1.0f},
                 {h.x + r * 1.6f, h.y - r * 0.8f},
                 {h.x + r * 2.0f, h.y + r * 0.3f},
                 {h.x + r * 1.7f, h.y + r * 1.7f},
                 {h.x + r * 1.35f, h.y + r * 0.4f},
                 {h.x + r * 0.9f, h.y - r * 0.3f}},
                p.hair);
      break;
    case Hair::Buns:
      c.Circle({h.x, h.y - r * 0.05f}, r * 1.08f, p.hair);
      for (float side : {-1.f, 1.f}) c.Circle({h.x + side * r * 0.8f, h.y - r * 0.95f}, r * 0.45f, p.hair);
      break;
  }
}

// Hair over the forehead, never over the eyes.
void Fringe(Canvas& c, Vec h, float r, const Person& p) {
  switch (p.style) {
    case Hair::Bob:
      c.Box({h.x, h.y - r * 0.64f}, r * 0.96f, r * 0.4f, r * 0.35f, p.hair);
      break;
    case Hair::Long:
      c.Ellipse({h.x - r * 0.3f, h.y - r * 0.6f}, r * 0.8f, r * 0.45f, p.hair);
      c.Ellipse({h.x + r * 0.45f, h.y - r * 0.62f}, r * 0.6f, r * 0.42f, p.hair);
      break;
    case Hair::Spiky: {
      // The outline starts as the left edge, crown and right edge of a band. The loop below then
      // adds the jagged lower edge from right to left, so the polygon closes without crossing
      // itself.
      std::vector<Vec> v{{h.x - r * 1.0f, h.y - r * 0.3f}, {h.x - r * 0.9f, h.y - r * 1.0f}, {h.x + r * 0.9f, h.y - r * 1.0f},
                         {h.x + r * 1.0f, h.y - r * 0.3f}};
      // For i from 4 down to 0, x steps from h.x + 0.8r to h.x - 0.8r by 0.4r. Each step adds a
      // notch at x + 0.2r and a spike tip at x, and odd i give a higher notch and a longer tip.
      // That makes 14 vertices in all.
      for (int i = 4; i >= 0; --i) {
        const float x = h.x - r * 0.8f + i * r * 0.4f;
        v.push_back({x + r * 0.2f, h.y - r * (i % 2 ? 0.62f : 0.5f)});
        v.push_back({x, h.y - r * (i % 2 ? 0.15f : 0.25f)});
      }
      c.Polygon(v, p.hair);
      break;
    }
    case Hair::Ponytail:
      c.Ellipse({h.x + r * 0.2f, h.y - r * 0.62f}, r * 0.9f, r * 0.42f, p.hair);
      break;
    case Hair::Buns:
      for (float side : {-1.f, 1.f}) c.Ellipse({h.x + side * r * 0.45f, h.y - r * 0.58f}, r * 0.6f, r * 0.45f, p.hair);
      break;
    case Hair::Crop:
      c.Ellipse({h.x, h.y - r * 0.66f}, r * 0.95f, r * 0.4f, p.hair);
      break;
    // Wavy and TwinTails fall through to this plain fringe.
    default:
      c.Ellipse({h.x, h.y - r * 0.55f}, r * 1.0f, r * 0.5f, p.hair);
      break;
  }
}

void Headwear_(Canvas& c, Vec h, float r, const Person& p) {
  // The hats take a shade of the outfit colour from Scale, so they go with the clothes.
  const Rgba dark = Scale(p.outfit, 0.55f);
  switch (p.headwear) {
    case Headwear::None:
      break;
    case Headwear::Ribbon: {
      // The knot sits up and to the right of the crown. Both triangles start at it and open left
      // and right as the bow's loops.
      const Vec k{h.x + r * 0.75f, h.y - r * 0.85f};
      c.Polygon({{k.x, k.y}, {k.x - r * 0.55f, k.y - r * 0.35f}, {k.x - r * 0.5f, k.y + r * 0.3f}}, p.accent);
      c.Polygon({{k.x, k.y}, {k.x + r * 0.55f, k.y - r * 0.35f}, {k.x + r * 0.5f, k.y + r * 0.3f}}, p.accent);
      c.Circle(k, r * 0.13f, Scale(p.accent, 0.7f));
      break;
    }
    case Headwear::Beret:
      c.Ellipse({h.x + r * 0.2f, h.y - r * 0.98f}, r * 1.2f, r * 0.4f, dark);
      c.Circle({h.x + r * 0.2f, h.y - r * 1.4f}, r * 0.1f, dark);
      break;
    case Headwear::Tiara:
      c.Polygon({{h.x - r * 0.55f, h.y - r * 0.88f}, {h.x - r * 0.35f, h.y - r * 1.25f}, {h.x - r * 0.15f, h.y - r * 1.0f},
                 {h.x, h.y - r * 1.45f}, {h.x + r * 0.15f, h.y - r * 1.0f}, {h.x + r * 0.35f, h.y - r * 1.25f},
                 {h.x + r * 0.55f, h.y - r * 0.88f}},
                p.accent);
      c.Circle({h.x, h.y - r * 1.0f}, r * 0.1f, p.eyes);
      break;
    case Headwear::Ears: {
      const std::vector<Vec> outer{{h.x - r * 0.95f, h.y - r * 0.55f}, {h.x - r * 0.95f, h.y - r * 1.65f}, {h.x - r * 0.3f, h.y - r * 0.95f}};
      const std::vector<Vec> inner{{h.x - r * 0.82f, h.y - r * 0.8f}, {h.x - r * 0.85f, h.y - r * 1.38f}, {h.x - r * 0.5f, h.y - r * 1.0f}};
      // The outer triangle is in hair colour and the inner one is pink; each is drawn once as
      // given and once mirrored about the head's centre.
      for (const auto& v : {outer, Mirrored(h, outer)}) c.Polygon(v, p.hair);
      for (const auto& v : {inner, Mirrored(h, inner)}) c.Polygon(v, {0.95f, 0.62f, 0.7f, 1});
      break;
    }
    case Headwear::PointedHat:
      c.Polygon({{h.x - r * 0.8f, h.y - r * 0.85f}, {h.x + r * 0.55f, h.y - r * 2.0f}, {h.x + r * 0.8f, h.y - r * 0.85f}}, dark);
      c.Ellipse({h.x, h.y - r * 0.82f}, r * 1.65f, r * 0.26f, dark);
      c.Box({h.x, h.y - r * 1.0f}, r * 0.72f, r * 0.09f, 0, p.accent);
      break;
    case Headwear::Headband:
      c.Box({h.x, h.y - r * 0.55f}, r * 0.98f, r * 0.12f, r * 0.05f, p.accent);
      break;
    case Headwear::Flower: {
      const Vec k{h.x - r * 0.85f, h.y - r * 0.65f};
      for (int i = 0; i < 5; ++i) {
        // Five petals sit 72 degrees apart on a circle of radius 0.2r about k, and a yellow centre
        // is drawn over them.
        const float a = 2 * static_cast<float>(M_PI) * i / 5;
        c.Circle({k.x + std::cos(a) * r * 0.2f, k.y + std::sin(a) * r * 0.2f}, r * 0.16f, p.accent);
      }
      c.Circle(k, r * 0.11f, {1, 0.85f, 0.3f, 1});
      break;
    }
    case Headwear::Horns: {
      const std::vector<Vec> horn{{h.x - r * 0.45f, h.y - r * 0.8f}, {h.x - r * 0.75f, h.y - r * 1.15f},
                                  {h.x - r * 1.25f, h.y - r * 1.7f}, {h.x - r * 0.95f, h.y - r * 1.05f},
                                  {h.x - r * 0.7f, h.y - r * 0.65f}};
      for (const auto& v : {horn, Mirrored(h, horn)}) c.Polygon(v, {0.95f, 0.9f, 0.78f, 1});
      break;
    }
    case Headwear::Goggles:
      // A strap runs across the forehead. Each lens is an ink disc with a smaller accent disc on
      // it, leaving a 0.08r rim.
      c.Box({h.x, h.y - r * 0.88f}, r * 1.05f, r * 0.1f, 0, kInk);
      for (float side : {-1.f, 1.f}) {
        c.Circle({h.x + side * r * 0.35f, h.y - r * 0.88f}, r * 0.26f, kInk);
        c.Circle({h.x + side * r * 0.35f, h.y - r * 0.88f}, r * 0.18f, p.accent);
      }
      break;
  }
}

// Behind the head and hair: a hood or a cape's high back.
void BackDress(Canvas& c, Vec h, float r, float s, float bottom, const Person& p) {
  const Rgba dark = Scale(p.outfit, 0.6f);
  // Only Hood and Cape draw here. They come first so the hair, head and dress are painted over
  // them and only their edges show.
  if (p.dress == Dress::Hood) c.Ellipse({h.x, h.y + r * 0.15f}, r * 1.55f, r * 1.45f, dark);
  if (p.dress == Dress::Cape) {
    // The cape's back runs from 1.3s either side at bottom up to 0.35s at h.y + 1.1r, above the
    // neckline, so it stands out past the shoulders and behind the neck.
    c.Polygon({{h.x - s * 1.3f, bottom}, {h.x - s * 0.35f, h.y + r * 1.1f}, {h.x + s * 0.35f, h.y + r * 1.1f},
               {h.x + s * 1.3f, bottom}},
              dark);
  }
}

void Dress_(Canvas& c, Vec h, float r, float s, float bottom, const Person& p) {
  const float n = h.y + r * 1.3f;  // the neckline
  const Rgba dark = Scale(p.outfit, 0.6f);
  const float x = h.x;
  // Coat has squarer shoulders that reach the full width s at 0.35r below the neckline. Every
  // other dress is a trapezoid starting 0.48s wide at the neck.
  if (p.dress == Dress::Coat) {
    c.Polygon({{x - s, bottom}, {x - s * 0.98f, n + r * 0.35f}, {x - s * 0.72f, n}, {x + s * 0.72f, n},
               {x + s * 0.98f, n + r * 0.35f}, {x + s, bottom}},
              p.outfit);
  } else {
    // The cape's front narrows to 0.8s at the bottom, so the darker 1.3s-wide back from BackDress
    // shows on both sides.
    const float k = p.dress == Dress::Cape ? 0.8f : 1.f;
    c.Polygon({{x - s * k, bottom}, {x - s * 0.48f, n}, {x + s * 0.48f, n}, {x + s * k, bottom}}, p.outfit);
  }
  switch (p.dress) {
    case Dress::Collar:
      // A white V-collar whose outer edge reaches n + 0.75r and inner edge n + 0.35r, leaving the
      // body colour inside the V.
      c.Polygon({{x - r * 0.55f, n - r * 0.05f}, {x, n + r * 0.75f}, {x + r * 0.55f, n - r * 0.05f}, {x + r * 0.3f, n},
                 {x, n + r * 0.35f}, {x - r * 0.3f, n}},
                kWhite);
      // Three buttons run down the front at n + r, n + 1.4r and n + 1.8r.
      for (int i = 0; i < 3; ++i) c.Circle({x, n + r * (1.0f + 0.4f * i)}, r * 0.08f, p.accent);
      break;
    case Dress::Cape:
      c.Circle({x, n + r * 0.15f}, r * 0.18f, p.accent);
      break;
    case Dress::Armour:
      for (float side : {-1.f, 1.f}) {
        // Each shoulder plate is an ink ellipse with a lighter one 0.04s smaller on top, which
        // leaves a thin dark rim.
        c.Ellipse({x + side * s * 0.62f, n + r * 0.4f}, s * 0.34f, s * 0.22f, kInk);
        c.Ellipse({x + side * s * 0.62f, n + r * 0.4f}, s * 0.3f, s * 0.18f, Mix(p.outfit, kWhite, 0.45f));
      }
      c.Polygon({{x - r * 0.5f, n + r * 0.3f}, {x + r * 0.5f, n + r * 0.3f}, {x, n + r * 1.1f}}, p.accent);
      break;
    case Dress::Sailor:
      c.Polygon({{x - s * 0.5f, n}, {x + s * 0.5f, n}, {x + s * 0.6f, n + r * 0.7f}, {x, n + r * 1.45f},
                 {x - s * 0.6f, n + r * 0.7f}},
                kWhite);
      // The outfit-coloured triangle cut into the white collar makes its V opening; the accent
      // triangle below it is the tie.
      c.Polygon({{x - s * 0.25f, n}, {x + s * 0.25f, n}, {x, n + r * 1.05f}}, p.outfit);
      c.Polygon({{x - r * 0.3f, n + r * 1.3f}, {x + r * 0.3f, n + r * 1.3f}, {x, n + r * 1.9f}}, p.accent);
      break;
    case Dress::Scarf:
      c.Polygon({{x + r * 0.2f, n}, {x + r * 0.6f, n}, {x + r * 0.8f, n + r * 1.7f}, {x + r * 0.35f, n + r * 1.75f}},
                Scale(p.accent, 0.8f));
      c.Box({x, n + r * 0.1f}, s * 0.5f, r * 0.25f, r * 0.2f, p.accent);
      break;
    case Dress::Robe:
      // A skin-coloured V at the neck, then a sash from upper left to lower right, then darker
      // side panels down to bottom.
      c.Polygon({{x - r * 0.35f, n}, {x + r * 0.35f, n}, {x, n + r * 1.0f}}, p.skin);
      c.Line({x - s * 0.5f, n + r * 0.2f}, {x + s * 0.55f, n + r * 1.6f}, r * 0.16f, p.accent);
      for (float side : {-1.f, 1.f}) {
        c.Polygon({{x + side * s * 0.55f, n + r * 0.3f}, {x + side * s * 1.15f, bottom}, {x + side * s * 0.6f, bottom}}, dark);
      }
      break;
    case Dress::Hood:
      for (float side : {-1.f, 1.f}) c.Line({x + side * r * 0.3f, n}, {x + side * r * 0.35f, n + r * 1.2f}, r * 0.08f, kWhite);
      break;
    case Dress::Coat:
      for (float side : {-1.f, 1.f}) {
        c.Polygon({{x + side * r * 0.2f, n}, {x + side * s * 0.6f, n}, {x + side * r * 0.1f, n + r * 1.5f}}, dark);
      }
      c.Line({x, n + r * 0.2f}, {x, n + r * 1.5f}, r * 0.12f, p.accent);
      break;
  }
}

}  // namespace

// Draws back to front: cape or hood back, back hair, dress, neck, head, fringe, eyes, mouth, and
// headwear last. So headwear covers the fringe and the fringe covers the head, and moving a call
// changes what covers what.
void DrawPerson(Canvas& c, Vec head, float hr, float shoulders, float bottom, const Person& p) {
  BackDress(c, head, hr, shoulders, bottom, p);
  BackHair(c, head, hr, p);
  Dress_(c, head, hr, shoulders, bottom, p);
  // The neck is centred at head.y + 1.1hr, between the chin at head.y + hr and the neckline at
  // head.y + 1.3hr.
  c.Box({head.x, head.y + hr * 1.1f}, hr * 0.3f, hr * 0.4f, hr * 0.1f, p.skin);
  c.Ellipse(head, hr * 0.9f, hr, p.skin);
  Fringe(c, head, hr, p);
  for (float side : {-1.f, 1.f}) {
    c.Ellipse({head.x + side * hr * 0.38f, head.y + hr * 0.1f}, hr * 0.14f, hr * 0.2f, p.eyes);
    // The white highlight sits a little inward of and above each eye's centre: 0.35hr out against
    // 0.38hr, and 0.03hr down against 0.1hr.
    c.Circle({head.x + side * hr * 0.35f, head.y + hr * 0.03f}, hr * 0.06f, kWhite);
  }
  // The mouth is at least one unit thick so it still shows on small heads. With hr = 10, 0.06hr is
  // 0.6 and the width becomes 1.
  c.Line({head.x - hr * 0.15f, head.y + hr * 0.55f}, {head.x + hr * 0.15f, head.y + hr * 0.55f},
         std::max(1.f, hr * 0.06f), {0.6f, 0.25f, 0.25f, 1});
  Headwear_(c, head, hr, p);
}

}  // namespace dbbuild
