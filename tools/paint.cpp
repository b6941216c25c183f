#include "paint.h"

#include "characters.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <functional>

namespace dbbuild {

// ---------------------------------------------------------------- text

TextPainter::TextPainter(std::string fontDir) : fontDir_(std::move(fontDir)) {
  if (TTF_WasInit() == 0 && TTF_Init() != 0) throw std::runtime_error(std::string("TTF_Init: ") + TTF_GetError());
}

TextPainter::~TextPainter() {
  for (auto& [key, font] : fonts_) TTF_CloseFont(font);
  TTF_Quit();
}

TTF_Font* TextPainter::Font(FontStyle style, int size) {
  const auto key = std::make_pair(static_cast<int>(style), size);
  if (auto it = fonts_.find(key); it != fonts_.end()) return it->second;
  static const char* const kFiles[] = {"DejaVuSans-Bold.ttf", "DejaVuSerif-Bold.ttf"};
  const std::string path = fontDir_ + "/" + kFiles[static_cast<int>(style)];
  TTF_Font* font = TTF_OpenFont(path.c_str(), size);
  if (!font) throw std::runtime_error("cannot open font " + path + ": " + TTF_GetError());
  fonts_[key] = font;
  return font;
}

namespace {

struct Ink {
  int x0, y0, x1, y1;  // the box of visible pixels, x1 and y1 past the end
  int W() const { return x1 - x0; }
  int H() const { return y1 - y0; }
};

using SurfacePtr = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

uint8_t AlphaAt(const SDL_Surface* s, int x, int y) {
  // TTF's blended output is ARGB8888.
  const auto* row = static_cast<const uint8_t*>(s->pixels) + static_cast<size_t>(y) * s->pitch;
  return static_cast<uint8_t>(reinterpret_cast<const uint32_t*>(row)[x] >> 24);
}

Ink FindInk(const SDL_Surface* s) {
  Ink ink{s->w, s->h, 0, 0};
  for (int y = 0; y < s->h; ++y) {
    for (int x = 0; x < s->w; ++x) {
      if (AlphaAt(s, x, y) == 0) continue;
      ink.x0 = std::min(ink.x0, x), ink.y0 = std::min(ink.y0, y);
      ink.x1 = std::max(ink.x1, x + 1), ink.y1 = std::max(ink.y1, y + 1);
    }
  }
  if (ink.x1 <= ink.x0) ink = {0, 0, s->w, s->h};
  return ink;
}

void Stamp(Canvas& canvas, const SDL_Surface* s, int left, int top, Rgba colour) {
  for (int y = 0; y < s->h; ++y) {
    if (top + y < 0 || top + y >= canvas.H()) continue;
    for (int x = 0; x < s->w; ++x) {
      if (left + x < 0 || left + x >= canvas.W()) continue;
      const uint8_t a = AlphaAt(s, x, y);
      if (a) canvas.Over(left + x, top + y, colour, a / 255.f);
    }
  }
}

int CapHeight(TTF_Font* font) {
  int minx, maxx, miny, maxy, advance;
  return TTF_GlyphMetrics32(font, 'H', &minx, &maxx, &miny, &maxy, &advance) == 0 ? maxy : TTF_FontAscent(font);
}

int OutlinePixels(float outlineWidth) {
  return outlineWidth > 0 ? std::max(1, static_cast<int>(std::lround(outlineWidth))) : 0;
}

// The same, squeezed across by k (< 1): each pixel takes the mean of the
// source columns it covers.
void StampSqueezed(Canvas& canvas, const SDL_Surface* s, float left, int top, float k, Rgba colour) {
  const int x0 = static_cast<int>(std::floor(left)), x1 = static_cast<int>(std::ceil(left + s->w * k));
  for (int y = 0; y < s->h; ++y) {
    if (top + y < 0 || top + y >= canvas.H()) continue;
    for (int x = std::max(x0, 0); x < std::min(x1, canvas.W()); ++x) {
      const float from = (x - left) / k, to = (x + 1 - left) / k;
      float sum = 0;
      for (int sx = std::max(0, static_cast<int>(from)); sx < std::min(s->w, static_cast<int>(std::ceil(to))); ++sx) {
        const float part = std::min(to, sx + 1.f) - std::max(from, static_cast<float>(sx));
        if (part > 0) sum += part * AlphaAt(s, sx, y);
      }
      const float a = sum / (to - from) / 255.f;
      if (a > 0.002f) canvas.Over(x, top + y, colour, std::min(a, 1.f));
    }
  }
}

}  // namespace

void TextPainter::Draw(Canvas& canvas, const std::string& text, float cx, float cy, float maxW, float maxH,
                       Rgba fill, Rgba outline, float outlineWidth, FontStyle style) {
  if (text.empty() || maxW < 2 || maxH < 2) return;
  std::lock_guard lock(mutex_);
  const int ow = OutlinePixels(outlineWidth);
  const SDL_Color white{255, 255, 255, 255};
  // Capitals fill maxH unless the line is too wide: lines of one height then
  // share one size whatever their letters.
  int size = std::clamp(static_cast<int>(maxH / 0.73f), 4, 400);
  SurfacePtr surface(nullptr, SDL_FreeSurface);
  Ink ink{};
  int cap = 0;
  for (int attempt = 0; attempt < 6; ++attempt) {
    TTF_Font* font = Font(style, size);
    surface.reset(TTF_RenderUTF8_Blended(font, text.c_str(), white));
    if (!surface) throw std::runtime_error(std::string("TTF_RenderUTF8_Blended: ") + TTF_GetError());
    ink = FindInk(surface.get());
    cap = CapHeight(font);
    const float k = std::min((maxW - 2 * ow) / ink.W(), (maxH - 2 * ow) / cap);
    if (k >= 1 || size == 4) break;
    size = std::max(4, std::min(size - 1, static_cast<int>(size * k)));
  }
  TTF_Font* font = Font(style, size);
  // Centre the ink across and the capitals' band down, so a line's baseline
  // does not move with its letters; digits and signs sit in the middle.
  const int left = static_cast<int>(std::lround(cx - ink.W() / 2.f)) - ink.x0;
  const int top = static_cast<int>(std::lround(cy + cap / 2.f)) - TTF_FontAscent(font);
  if (ow > 0) {
    TTF_SetFontOutline(font, ow);
    SurfacePtr rim(TTF_RenderUTF8_Blended(font, text.c_str(), white), SDL_FreeSurface);
    TTF_SetFontOutline(font, 0);
    if (rim) Stamp(canvas, rim.get(), left - ow, top - ow, outline);
  }
  Stamp(canvas, surface.get(), left, top, fill);
}

int TextPainter::FitLetters(const std::string& text, float maxW, int letters, int outline, FontStyle style,
                            float& squeeze) {
  const SDL_Color white{255, 255, 255, 255};
  // The largest size whose capitals are no taller than asked.
  int size = std::clamp(static_cast<int>(letters / 0.73f) + 2, 4, 400);
  while (size > 4 && CapHeight(Font(style, size)) > letters) --size;
  for (;;) {
    SurfacePtr surface(TTF_RenderUTF8_Blended(Font(style, size), text.c_str(), white), SDL_FreeSurface);
    if (!surface) throw std::runtime_error(std::string("TTF_RenderUTF8_Blended: ") + TTF_GetError());
    squeeze = std::min(1.f, (maxW - 2 * outline) / FindInk(surface.get()).W());
    if (squeeze >= 0.5f || size == 4) return size;
    --size;
  }
}

float TextPainter::Squeeze(const std::string& text, float maxW, int letters, float outlineWidth, FontStyle style) {
  if (text.empty() || maxW < 2) return 1;
  std::lock_guard lock(mutex_);
  float k = 1;
  FitLetters(text, maxW, letters, OutlinePixels(outlineWidth), style, k);
  return k;
}

void TextPainter::DrawLetters(Canvas& canvas, const std::string& text, float cx, float cy, float maxW, int letters,
                              Rgba fill, Rgba outline, float outlineWidth, FontStyle style) {
  if (text.empty() || maxW < 2) return;
  std::lock_guard lock(mutex_);
  const int ow = OutlinePixels(outlineWidth);
  float k = 1;
  TTF_Font* font = Font(style, FitLetters(text, maxW, letters, ow, style, k));
  const SDL_Color white{255, 255, 255, 255};
  SurfacePtr surface(TTF_RenderUTF8_Blended(font, text.c_str(), white), SDL_FreeSurface);
  if (!surface) throw std::runtime_error(std::string("TTF_RenderUTF8_Blended: ") + TTF_GetError());
  const Ink ink = FindInk(surface.get());
  const float left = cx - ink.W() * k / 2.f - ink.x0 * k;
  const int top = static_cast<int>(std::lround(cy + CapHeight(font) / 2.f)) - TTF_FontAscent(font);
  if (ow > 0) {
    TTF_SetFontOutline(font, ow);
    SurfacePtr rim(TTF_RenderUTF8_Blended(font, text.c_str(), white), SDL_FreeSurface);
    TTF_SetFontOutline(font, 0);
    if (rim) StampSqueezed(canvas, rim.get(), left - ow * k, top - ow, k, outline);
  }
  StampSqueezed(canvas, surface.get(), left, top, k, fill);
}

// ---------------------------------------------------------------- roles

namespace {

const Rgba kWhite{1, 1, 1, 1};
const Rgba kBlack{0, 0, 0, 1};

struct Frame {
  const Entry& e;
  Canvas& c;
  TextPainter& text;
  int index, count;
  Rgba c0, c1, c2;    // main, edge or outline, accent
  std::string label;  // the frame's own label, else the entry's
  float W, H;
  Vec mid;
  bool wrapY = false;  // the picture is one tile of a frame that repeats it downwards
  float Phase() const { return count > 1 ? static_cast<float>(index) / count : 0.f; }
};

// Colours the manifest gives, else a palette of the key's own hue.
void PickColours(Frame& f, Rgba d0, Rgba d1, Rgba d2) {
  const auto& cs = f.e.colours;
  f.c0 = cs.size() > 0 ? ToRgba(cs[0]) : d0;
  f.c1 = cs.size() > 1 ? ToRgba(cs[1]) : d1;
  f.c2 = cs.size() > 2 ? ToRgba(cs[2]) : d2;
}

void KeyPalette(Frame& f) {
  const float hue = static_cast<float>(f.e.seed % 1000) / 1000.f;
  PickColours(f, Hsv(hue, 0.65f, 0.95f), Hsv(hue + 0.05f, 0.8f, 0.35f), Hsv(hue + 0.5f, 0.45f, 1.f));
}

// -------- scenes

void PaintScene(Frame& f, const std::string& scene, bool colouredSky) {
  Canvas& c = f.c;
  Rng rng(f.e.seed ^ 0x5ce9e);
  const float area = f.W * f.H;
  static const std::vector<Colour> none;
  const auto& cs = colouredSky ? f.e.colours : none;
  auto gradient = [&](Rgba top, Rgba bottom) {
    c.VerticalGradient(cs.size() > 0 ? ToRgba(cs[0]) : top, cs.size() > 1 ? ToRgba(cs[1]) : bottom, f.wrapY);
  };
  // Draws a feature at p; in a tile, again one tile up or down where it
  // reaches over the edge, so the copies join without a seam.
  auto wrapped = [&](Vec p, float reach, auto draw) {
    draw(p);
    if (!f.wrapY) return;
    if (p.y - reach < 0) draw(Vec{p.x, p.y + f.H});
    if (p.y + reach > f.H) draw(Vec{p.x, p.y - f.H});
  };
  if (scene == "space" || scene == "staff") {
    if (scene == "space") {
      gradient({0.02f, 0.02f, 0.09f, 1}, {0.08f, 0.04f, 0.18f, 1});
    } else {
      gradient({0.11f, 0.06f, 0.19f, 1}, {0.04f, 0.02f, 0.09f, 1});
    }
    const int nebulae = 2 + static_cast<int>(area / 400000);
    for (int i = 0; i < nebulae; ++i) {
      const Rgba tint = Hsv(rng.Range(0.55f, 0.95f), 0.7f, 0.6f, 0.22f);
      const Vec p{rng.Range(0, f.W), rng.Range(0, f.H)};
      const float r = rng.Range(120, 320);
      wrapped(p, r, [&](Vec q) { c.Glow(q, r, tint, tint, 0, true); });
    }
    const int stars = static_cast<int>(area / 1800);
    for (int i = 0; i < stars; ++i) {
      const Rgba tint = Hsv(rng.Range(0.5f, 0.7f), rng.Range(0, 0.3f), 1, rng.Range(0.4f, 1));
      const float r = rng.Uniform() < 0.9 ? rng.Range(0.8f, 1.6f) : rng.Range(2, 3.5f);
      const Vec p{rng.Range(0, f.W), rng.Range(0, f.H)};
      wrapped(p, r, [&](Vec q) { c.Glow(q, r, tint, kWhite, 0.3f, true); });
    }
    // A planet only on a stage's scrolling sky: on a menu's page it would
    // sit behind words, paths or a faded portrait.
    if (scene == "space" && f.wrapY && f.W >= 300) {
      const Vec p{rng.Range(f.W * 0.6f, f.W * 0.9f), rng.Range(f.H * 0.1f, f.H * 0.3f)};
      const float r = rng.Range(40, 80);
      const Rgba body = Hsv(rng.Range(0, 1), 0.5f, 0.6f);
      wrapped(p, r, [&](Vec p) {
        c.Circle(p, r, body);
        c.Fill(p.x - r, p.y - r, p.x + r, p.y + r, [=](Vec q) { return SdCircle(q, p, r); },
               [=](Vec q) {
                 const float shade = std::clamp((q.x - p.x + q.y - p.y) / (2.2f * r) + 0.3f, 0.f, 1.f);
                 return Rgba{0, 0, 0.05f, shade * 0.8f};
               });
      });
    }
  } else if (scene == "sky") {
    gradient({0.23f, 0.48f, 0.84f, 1}, {0.75f, 0.89f, 1.f, 1});
    const int clouds = 2 + static_cast<int>(area / 110000);
    for (int i = 0; i < clouds; ++i) {
      const Vec p{rng.Range(-40, f.W + 40), rng.Range(0, f.H)};
      const float s = rng.Range(30, 70);
      for (int k = 0; k < 7; ++k) {
        const Vec q{p.x + rng.Range(-2.2f, 2.2f) * s, p.y + rng.Range(-0.5f, 0.5f) * s};
        const float r = s * rng.Range(0.6f, 1.1f);
        wrapped(q, r, [&](Vec q) {
          c.Ellipse({q.x, q.y + r * 0.15f}, r * 1.1f, r * 0.75f, {0.72f, 0.8f, 0.9f, 0.5f});
          c.Ellipse(q, r * 1.1f, r * 0.7f, {1, 1, 1, 0.85f});
        });
      }
    }
  } else if (scene == "ocean") {
    gradient({0.03f, 0.27f, 0.45f, 1}, {0.06f, 0.45f, 0.62f, 1});
    const int waves = static_cast<int>(area / 6000);
    for (int i = 0; i < waves; ++i) {
      const Vec p{rng.Range(0, f.W), rng.Range(0, f.H)};
      const float len = rng.Range(10, 34);
      const float bend = rng.Range(2, 5);
      wrapped(p, bend + 2, [&](Vec p) {
        c.Line({p.x - len, p.y + bend}, {p.x, p.y}, 2, {0.6f, 0.88f, 0.95f, 0.35f});
        c.Line({p.x, p.y}, {p.x + len, p.y + bend}, 2, {0.6f, 0.88f, 0.95f, 0.35f});
      });
    }
    const int glints = static_cast<int>(area / 20000);
    for (int i = 0; i < glints; ++i) {
      const Vec p{rng.Range(0, f.W), rng.Range(0, f.H)};
      const float r = rng.Range(1.5f, 3);
      wrapped(p, r, [&](Vec q) { c.Glow(q, r, {0.9f, 1, 1, 0.8f}, kWhite, 0.3f, true); });
    }
  } else if (scene == "sand") {
    gradient({0.88f, 0.75f, 0.48f, 1}, {0.79f, 0.62f, 0.35f, 1});
    const int dunes = 3 + static_cast<int>(area / 60000);
    for (int i = 0; i < dunes; ++i) {
      const Vec p{rng.Range(0, f.W), rng.Range(0, f.H)};
      const float rx = rng.Range(120, 260), ry = rng.Range(25, 60);
      wrapped(p, ry * 1.4f + 1, [&](Vec p) {
        c.Ellipse({p.x + 6, p.y + ry * 0.35f}, rx, ry, {0.6f, 0.44f, 0.24f, 0.28f});
        c.Ellipse(p, rx, ry, {0.96f, 0.86f, 0.6f, 0.35f});
      });
    }
    const int rocks = static_cast<int>(area / 25000);
    for (int i = 0; i < rocks; ++i) {
      const Vec p{rng.Range(0, f.W), rng.Range(0, f.H)};
      const float r = rng.Range(3, 9);
      wrapped(p, r + 3, [&](Vec p) {
        c.Ellipse({p.x + 2, p.y + 2}, r * 1.3f, r, {0.35f, 0.25f, 0.15f, 0.35f});
        c.Ellipse(p, r * 1.3f, r, {0.55f, 0.45f, 0.35f, 1});
      });
    }
  } else if (scene == "white") {
    gradient({0.97f, 0.97f, 0.99f, 1}, {0.9f, 0.91f, 0.95f, 1});
    for (float x = 32; x < f.W; x += 64) c.Line({x, 0}, {x, f.H}, 1, {0.55f, 0.6f, 0.75f, 0.18f});
    // A tile fits a whole number of rows, so the spacing holds across the join.
    const float row = f.wrapY ? f.H / std::max(1.f, std::round(f.H / 64)) : 64;
    for (float y = row / 2; y < f.H; y += row) c.Line({0, y}, {f.W, y}, 1, {0.55f, 0.6f, 0.75f, 0.18f});
    const int rings = 2 + static_cast<int>(area / 120000);
    for (int i = 0; i < rings; ++i) {
      const Vec p{rng.Range(0, f.W), rng.Range(0, f.H)};
      const float r = rng.Range(40, 140);
      wrapped(p, r + 3, [&](Vec q) { c.Ring(q, r, 3, {0.6f, 0.65f, 0.85f, 0.25f}); });
    }
  } else if (scene == "black") {
    gradient(kBlack, kBlack);
  } else {
    throw ManifestError(f.e.where + ": unknown scene '" + scene + "' (space, sky, ocean, sand, white, staff, black)");
  }
}

// Lines of text stacked in the middle of the picture: the first a heading.
void PaintLines(Frame& f, const std::vector<std::string>& lines, float top, float bottom) {
  if (lines.empty()) return;
  const float slot = std::min((bottom - top) / (lines.size() + 0.6f), f.H * 0.09f);
  float y = (top + bottom) / 2 - slot * (lines.size() + 0.6f) / 2 + slot * 0.8f;
  for (size_t i = 0; i < lines.size(); ++i) {
    const float h = i == 0 ? slot * 1.2f : slot * 0.45f;
    f.text.Draw(f.c, lines[i], f.W / 2, y, f.W * 0.85f, h, i == 0 ? f.c2 : kWhite, {0, 0, 0, 0.8f},
                std::max(1.f, h / 14), i == 0 ? FontStyle::Serif : FontStyle::Bold);
    y += i == 0 ? slot * 1.6f : slot;
  }
}

// A gauge's track: dark inside, a light rim just outside where the gauge
// lies, so that even an empty gauge shows where it runs.
void PaintSlots(Frame& f) {
  for (const Slot& slot : f.e.slots) {
    const Vec mid{f.mid.x + slot.dx + slot.width / 2.f, f.mid.y + slot.dy + slot.height / 2.f};
    f.c.Box(mid, slot.width / 2.f + 2, slot.height / 2.f + 2, 3, {0.75f, 0.8f, 0.95f, 0.9f});
    f.c.Box(mid, slot.width / 2.f, slot.height / 2.f, 2, {0.02f, 0.02f, 0.06f, 0.85f});
  }
}

void PaintCaptions(Frame& f) {
  for (const Caption& cap : f.e.captions) {
    // Words cut by the picture's edge are a fault of the manifest, not a look.
    const float cy = f.mid.y + cap.dy, cx = f.mid.x + cap.dx;
    if (cy - cap.height * 0.6f < 0 || cy + cap.height * 0.8f > f.H || cx < 0 || cx > f.W) {
      throw ManifestError(f.e.where + ": caption '" + cap.text + "' reaches out of the picture");
    }
    f.text.Draw(f.c, cap.text, f.mid.x + cap.dx, f.mid.y + cap.dy, f.W * 0.9f, static_cast<float>(cap.height), kWhite,
                {0, 0, 0, 0.85f}, std::max(1.f, cap.height / 12.f));
  }
}

// -------- roles

void Title(Frame& f) {
  PickColours(f, {0.35f, 0.55f, 1, 1}, {0.05f, 0.05f, 0.2f, 1}, {1, 0.9f, 0.55f, 1});
  PaintScene(f, f.e.scene.empty() ? "space" : f.e.scene, false);
  f.c.Glow({f.W / 2, f.H * 0.38f}, f.W * 0.42f, WithAlpha(f.c0, 0.35f), WithAlpha(f.c0, 0.35f), 0, true);
  f.text.Draw(f.c, f.label, f.W / 2, f.H * 0.38f, f.W * 0.8f, f.H * 0.16f, f.c2, f.c1, f.H / 120.f,
              FontStyle::Serif);
  PaintLines(f, f.e.lines.empty() ? std::vector<std::string>{} : f.e.lines, f.H * 0.6f, f.H * 0.95f);
  PaintCaptions(f);
}

void Scene(Frame& f) {
  PickColours(f, kWhite, kBlack, {1, 0.9f, 0.55f, 1});
  PaintScene(f, f.e.scene.empty() ? "black" : f.e.scene, true);
  // Scenes have no words unless the manifest gives them.
  std::vector<std::string> lines;
  if (!f.e.lines.empty()) {
    lines.push_back(f.label);
    lines.insert(lines.end(), f.e.lines.begin(), f.e.lines.end());
  }
  PaintLines(f, lines, f.H * 0.05f, f.H * 0.95f);
  PaintSlots(f);
  PaintCaptions(f);
}

void Board(Frame& f) {
  PickColours(f, {0.9f, 0.3f, 0.3f, 1}, {0.05f, 0.03f, 0.08f, 0.82f}, {1, 0.85f, 0.4f, 1});
  f.c.Box(f.mid, f.W / 2 - 1, f.H / 2 - 1, std::min(f.W, f.H) * 0.12f, f.c0);
  f.c.Box(f.mid, f.W / 2 - 4, f.H / 2 - 4, std::min(f.W, f.H) * 0.1f, f.c1);
  f.text.Draw(f.c, f.label, f.W / 2, f.H * 0.28f, f.W * 0.85f, f.H * 0.3f, f.c2, f.c0, f.H / 60.f, FontStyle::Serif);
  PaintCaptions(f);
}

void Number(Frame& f) {
  PickColours(f, {1, 0.92f, 0.45f, 1}, {0.25f, 0.12f, 0.02f, 1}, kWhite);
  static const char kGlyphs[] = "0123456789-";
  const std::string glyph(1, kGlyphs[f.index]);
  // Digits are as tall as their cell, all at one capital height (fitted one
  // by one, a wide "0" came out smaller); one drawn wider than a narrow cell
  // is condensed into it.
  const int wide = std::max(f.c.W(), static_cast<int>(std::lround(f.H * 0.75f)));
  Canvas drawn(wide, f.c.H());
  const float outline = std::max(1.f, f.H / 14);
  const int letters = static_cast<int>(f.H) - 1 - 2 * OutlinePixels(outline);
  f.text.DrawLetters(drawn, glyph, wide / 2.f, f.mid.y, wide - 1.f, letters, f.c0, f.c1, outline, FontStyle::Bold);
  const float step = static_cast<float>(wide) / f.c.W();
  for (int y = 0; y < f.c.H(); ++y) {
    for (int x = 0; x < f.c.W(); ++x) {
      // The share of each source column under this pixel, colours weighted by alpha.
      float sum[4] = {0, 0, 0, 0};
      for (float from = x * step, to = (x + 1) * step; from < to - 1e-4f;) {
        const int column = static_cast<int>(from);
        const float next = std::min(to, static_cast<float>(column + 1));
        const uint8_t* px = &drawn.Pixels()[(static_cast<size_t>(y) * wide + std::min(column, wide - 1)) * 4];
        const float w = (next - from) / step, a = px[3] / 255.f;
        for (int k = 0; k < 3; ++k) sum[k] += px[k] / 255.f * a * w;
        sum[3] += a * w;
        from = next;
      }
      if (sum[3] > 0) f.c.Over(x, y, {sum[0] / sum[3], sum[1] / sum[3], sum[2] / sum[3], 1}, sum[3]);
    }
  }
}

void Loading(Frame& f) {
  PickColours(f, {0.55f, 0.8f, 1, 1}, {0.05f, 0.1f, 0.25f, 1}, kWhite);
  const float r = f.H * 0.32f;
  const Vec spin{f.W - r - f.H * 0.2f, f.mid.y};
  f.text.Draw(f.c, f.label, (spin.x - r - 4) / 2, f.mid.y, spin.x - r - 12, f.H * 0.6f, f.c2, f.c1, f.H / 24);
  const int dots = 8;
  for (int i = 0; i < dots; ++i) {
    const float a = 2 * static_cast<float>(M_PI) * i / dots;
    // The bright dot walks round once over all frames.
    float lag = f.Phase() * dots - i;
    lag -= std::floor(lag / dots) * dots;
    const float bright = 1 - lag / dots;
    f.c.Glow({spin.x + r * std::sin(a), spin.y - r * std::cos(a)}, f.H * 0.1f + f.H * 0.04f * bright,
             Mix(f.c1, f.c0, bright), kWhite, 0.25f * bright);
  }
}

// A soft streak through c at angle a: brightest in the middle, fading along
// its length and across its width, no hard edge anywhere.
void SoftRay(Canvas& c, Vec m, float a, float length, float width, Rgba colour) {
  const Vec d{std::cos(a) * length, std::sin(a) * length};
  const float w = std::max(0.6f, width);
  c.Fill(
      m.x - std::fabs(d.x) - 3 * w, m.y - std::fabs(d.y) - 3 * w, m.x + std::fabs(d.x) + 3 * w,
      m.y + std::fabs(d.y) + 3 * w, [=](Vec p) { return SdSegment(p, {m.x - d.x, m.y - d.y}, {m.x + d.x, m.y + d.y}, 2.5f * w); },
      [=](Vec p) {
        const Vec q{p.x - m.x, p.y - m.y};
        const float along = std::fabs(q.x * d.x + q.y * d.y) / (length * length);
        const float across = std::fabs(q.x * d.y - q.y * d.x) / length;
        const float fade = (1 - std::min(along, 1.f)) * (1 - std::min(along, 1.f));
        return WithAlpha(colour, colour.a * fade * std::exp(-across * across / (w * w)));
      });
}

void Particle(Frame& f) {
  PickColours(f, {1, 0.75f, 0.35f, 1}, {1, 0.4f, 0.1f, 1}, kWhite);
  const float r = std::min(f.W, f.H) / 2 - 0.5f;
  const std::string shape = f.e.shape.empty() ? "dot" : f.e.shape;
  if (shape == "dot") {
    f.c.Glow(f.mid, r, f.c0, f.c2, 0.35f);
  } else if (shape == "ring") {
    f.c.Glow(f.mid, r, WithAlpha(f.c0, 0.35f), WithAlpha(f.c0, 0.35f), 0);
    f.c.Ring(f.mid, r * 0.72f, r * 0.22f, f.c0);
    f.c.Ring(f.mid, r * 0.72f, r * 0.08f, Mix(f.c0, f.c2, 0.7f));
  } else if (shape == "spark") {
    f.c.Glow(f.mid, r * 0.6f, WithAlpha(f.c0, 0.6f), f.c2, 0.3f);
    for (float a : {0.f, 0.5f}) SoftRay(f.c, f.mid, a * static_cast<float>(M_PI), r, r * 0.12f, f.c0);
    f.c.Glow(f.mid, r * 0.3f, f.c2, f.c2, 1);
  } else if (shape == "star") {
    f.c.Glow(f.mid, r, WithAlpha(f.c0, 0.45f), f.c0, 0);
    f.c.Polygon(StarPoints(f.mid, r * 0.9f, r * 0.4f, 5), f.c0);
    f.c.Polygon(StarPoints(f.mid, r * 0.45f, r * 0.2f, 5), f.c2);
  } else if (shape == "shard") {
    Rng rng(f.e.seed);
    std::vector<Vec> v;
    for (int i = 0; i < 5; ++i) {
      const float a = 2 * static_cast<float>(M_PI) * i / 5 + rng.Range(-0.3f, 0.3f);
      const float d = r * rng.Range(0.5f, 0.95f);
      v.push_back({f.mid.x + d * std::cos(a), f.mid.y + d * std::sin(a)});
    }
    f.c.Polygon(v, f.c1);
    for (Vec& q : v) q = {f.mid.x + (q.x - f.mid.x) * 0.55f, f.mid.y + (q.y - f.mid.y) * 0.55f};
    f.c.Polygon(v, f.c0);
  } else if (shape == "smoke") {
    f.c.Glow(f.mid, r, WithAlpha(f.c0, 0.55f), WithAlpha(f.c0, 0.55f), 0);
  } else if (shape == "flare") {
    // A soft glow with a faint glint: many are drawn at once, grown.
    f.c.Glow(f.mid, r, WithAlpha(f.c0, 0.7f), f.c2, 0.25f);
    for (float a : {0.f, 0.5f}) SoftRay(f.c, f.mid, a * static_cast<float>(M_PI), r, r * 0.06f, WithAlpha(f.c2, 0.35f));
  } else if (shape == "hit") {
    // A shot's spark on what it hits: a thin ring and four short rays round
    // a clear middle, faint alone, so that a stream of them lights the
    // target without burying it.
    f.c.Ring(f.mid, r * 0.55f, std::max(0.8f, r * 0.06f), WithAlpha(f.c0, 0.45f));
    for (float a : {0.25f, 0.75f, 1.25f, 1.75f}) {
      const Vec at{f.mid.x + std::cos(a * static_cast<float>(M_PI)) * r * 0.75f,
                   f.mid.y + std::sin(a * static_cast<float>(M_PI)) * r * 0.75f};
      SoftRay(f.c, at, a * static_cast<float>(M_PI), r * 0.22f, r * 0.05f, WithAlpha(f.c2, 0.6f));
    }
  } else if (shape == "blast") {
    // A ragged burst of flame tongues drawn over, not added to, what is
    // behind: the dark smoky rim along its edge keeps it apart from a pale
    // sky, the hot core from dark space, and the ragged outline from any
    // round bullet.
    Rng rng(f.e.seed);
    constexpr int kTongues = 9;
    std::vector<Vec> edge;
    for (int i = 0; i < 2 * kTongues; ++i) {
      const float a = static_cast<float>(M_PI) * i / kTongues + rng.Range(-0.1f, 0.1f);
      const float d = r * (i % 2 == 0 ? rng.Range(0.88f, 1.f) : rng.Range(0.42f, 0.52f));
      edge.push_back({std::cos(a) * d, std::sin(a) * d});
    }
    auto burst = [&](float k) {
      std::vector<Vec> v;
      for (const Vec& q : edge) v.push_back({f.mid.x + q.x * k, f.mid.y + q.y * k});
      return v;
    };
    f.c.Polygon(burst(1.f), WithAlpha(Scale(f.c1, 0.25f), 0.9f));
    f.c.Polygon(burst(0.8f), f.c1);
    f.c.Polygon(burst(0.6f), f.c0);
    f.c.Glow(f.mid, r * 0.42f, f.c2, f.c2, 0.4f);
  } else if (shape == "ember") {
    // A flying chip of an explosion: hot inside, a dark rim round it, so it
    // shows over clouds as over space.
    Rng rng(f.e.seed);
    std::vector<Vec> v;
    for (int i = 0; i < 5; ++i) {
      const float a = 2 * static_cast<float>(M_PI) * i / 5 + rng.Range(-0.25f, 0.25f);
      const float d = r * (i % 2 == 0 ? 0.95f : 0.7f);
      v.push_back({f.mid.x + d * std::cos(a), f.mid.y + d * std::sin(a)});
    }
    f.c.Polygon(v, Scale(f.c1, 0.25f));
    for (Vec& q : v) q = {f.mid.x + (q.x - f.mid.x) * 0.62f, f.mid.y + (q.y - f.mid.y) * 0.62f};
    f.c.Polygon(v, f.c0);
    f.c.Circle(f.mid, r * 0.2f, f.c2);
  } else if (shape == "rays") {
    // Speed lines closing in on the middle, which they leave clear.
    Rng rng(f.e.seed);
    for (int i = 0; i < 48; ++i) {
      const float a = 2 * static_cast<float>(M_PI) * (i + rng.Range(-0.3f, 0.3f)) / 48;
      const float from = r * rng.Range(0.55f, 0.8f);
      const Vec dir{std::cos(a), std::sin(a)};
      const float w = r * rng.Range(0.006f, 0.014f);
      const Rgba colour = WithAlpha(i % 3 == 0 ? f.c2 : f.c0, rng.Range(0.25f, 0.6f));
      f.c.Fill(0, 0, f.W, f.H,
               [=](Vec p) { return SdSegment(p, {f.mid.x + dir.x * from, f.mid.y + dir.y * from}, {f.mid.x + dir.x * r, f.mid.y + dir.y * r}, w); },
               [=](Vec p) {
                 const float t = (std::hypot(p.x - f.mid.x, p.y - f.mid.y) - from) / (r - from);
                 return WithAlpha(colour, colour.a * std::clamp(t * 2, 0.f, 1.f));
               });
    }
  } else {
    throw ManifestError(f.e.where + ": unknown particle shape '" + shape +
                        "' (dot, ring, spark, star, shard, smoke, flare, hit, blast, ember, rays)");
  }
}

void Banner(Frame& f) {
  PickColours(f, {1, 0.85f, 0.3f, 1}, {0.1f, 0.05f, 0.2f, 0.7f}, {0.2f, 0.05f, 0.05f, 1});
  f.c.Box(f.mid, f.W / 2, f.H * 0.36f, 0, f.c1);
  f.c.Line({0, f.H * 0.14f}, {f.W, f.H * 0.14f}, std::max(1.f, f.H / 30), f.c0);
  f.c.Line({0, f.H * 0.86f}, {f.W, f.H * 0.86f}, std::max(1.f, f.H / 30), f.c0);
  f.text.Draw(f.c, f.label, f.mid.x, f.mid.y, f.W * 0.92f, f.H * 0.5f, f.c0, f.c2, f.H / 24, FontStyle::Serif);
}

// A band that sweeps in from the left: solid, with bright edges, its right
// end fading out over the last third.
void Band(Frame& f) {
  PickColours(f, {0.1f, 0.19f, 0.42f, 0.8f}, {1, 0.9f, 0.5f, 1}, kWhite);
  const float edge = std::max(1.f, f.H / 22);
  for (int x = 0; x < f.c.W(); ++x) {
    const float fade = std::clamp((f.W - x - 0.5f) / (f.W / 3), 0.f, 1.f);
    for (int y = 0; y < f.c.H(); ++y) {
      const float fy = y + 0.5f;
      if (fy < f.H * 0.08f || fy > f.H * 0.92f) continue;
      const bool rim = fy < f.H * 0.08f + edge || fy > f.H * 0.92f - edge;
      const Rgba colour = rim ? f.c1 : f.c0;
      f.c.Over(x, y, colour, fade);
    }
  }
}

void Plate(Frame& f) {
  PickColours(f, {0.95f, 0.8f, 0.4f, 1}, {0.12f, 0.1f, 0.3f, 0.92f}, kWhite);
  const float radius = f.H * 0.3f;
  f.c.Box(f.mid, f.W / 2 - 0.5f, f.H / 2 - 0.5f, radius, f.c0);
  const float inset = std::max(2.f, f.H / 16);
  const Rgba top = Scale(f.c1, 1.6f), bottom = f.c1;
  f.c.Fill(inset, inset, f.W - inset, f.H - inset,
           [&](Vec p) { return SdBox(p, f.mid, f.W / 2 - inset, f.H / 2 - inset, radius - inset); },
           [&](Vec p) { return Mix(top, bottom, p.y / f.H); });
  f.text.Draw(f.c, f.label, f.mid.x, f.mid.y, f.W - 4 * inset - radius, f.H * 0.5f, f.c2, kBlack, f.H / 28);
}

// A face and its colours: the character's own where the key names one, else
// drawn from the key.
using Face = Person;

Face FaceOf(Frame& f, const CharacterLook* look) {
  if (look != nullptr) {
    return {look->hair, look->skin, look->eyes, look->outfit, look->accent, look->hairLength,
            look->style,  look->headwear, look->dress};
  }
  Rng rng(f.e.seed);
  Face face;
  face.hair = Hsv(rng.Range(0, 1), rng.Range(0.3f, 0.8f), rng.Range(0.25f, 0.95f));
  face.skin = Hsv(rng.Range(0.05f, 0.09f), rng.Range(0.2f, 0.45f), rng.Range(0.75f, 0.98f));
  face.hairLength = rng.Range(0.9f, 2.4f);
  face.eyes = Hsv(rng.Range(0, 1), 0.7f, 0.7f);
  face.outfit = f.c0;
  face.accent = f.c2;
  return face;
}

// Head of radius hr at `head`, shoulders down to `bottom`.
void DrawFigure(Canvas& c, Vec head, float hr, float shoulders, float bottom, const Face& face) {
  DrawPerson(c, head, hr, shoulders, bottom, face);
}

// The status panel in the screen's top-left corner: a badge with the face and
// the name, and under it a dark slot where the game writes the score (its
// digits, 32 px tall, end 85 px right of and 65 px below the panel's corner).
constexpr float kPanelHeight = 72;
void StatusPanel(Frame& f, const Face& face) {
  Canvas& c = f.c;
  const float h = std::min(f.H, kPanelHeight);
  const Vec mid{f.mid.x, h / 2};
  c.Box(mid, f.W / 2 - 0.5f, h / 2 - 0.5f, 6, Scale(f.c1, 2.4f));
  c.Fill(0, 0, f.W, h, [&](Vec p) { return SdBox(p, mid, f.W / 2 - 2, h / 2 - 2, 5); },
         [&](Vec p) { return Mix(Scale(f.c1, 1.6f), f.c1, p.y / h); });
  // The badge: the face cut out by a circle.
  const Vec badge{19, 18};
  const float r = 14;
  c.Circle(badge, r + 1.5f, f.c2);
  Canvas head(static_cast<int>(2 * r), static_cast<int>(2 * r));
  head.Clear(Scale(face.outfit, 0.45f));
  DrawFigure(head, {r, r * 0.95f}, r * 0.55f, r * 1.2f, 2 * r + 2, face);
  for (int y = 0; y < head.H(); ++y) {
    for (int x = 0; x < head.W(); ++x) {
      const float cover = std::clamp(0.5f - SdCircle({x + 0.5f, y + 0.5f}, {r, r}, r), 0.f, 1.f);
      const uint8_t* px = &head.Pixels()[(static_cast<size_t>(y) * head.W() + x) * 4];
      const Rgba colour{px[0] / 255.f, px[1] / 255.f, px[2] / 255.f, px[3] / 255.f};
      c.Over(static_cast<int>(badge.x - r) + x, static_cast<int>(badge.y - r) + y, colour, cover);
    }
  }
  const float textLeft = badge.x + r + 4, textW = f.W - textLeft - 4;
  f.text.Draw(c, f.label, textLeft + textW / 2, 13, textW, 10, kWhite, kBlack, 1);
  // As tall as the gauges' labels, between the name and the slot.
  f.text.DrawLetters(c, "SCORE", textLeft + textW / 2, 26, textW, 9, f.c2, kBlack, 1);
  // The score's slot.
  c.Box({mid.x, 49}, f.W / 2 - 4, 17, 3, {0, 0, 0, 0.6f});
}

void Portrait(Frame& f) {
  const CharacterLook* look = CharacterOfKey(f.e.key);
  KeyPalette(f);
  if (look != nullptr) PickColours(f, look->outfit, Scale(look->outfit, 0.35f), look->accent);
  const Face face = FaceOf(f, look);
  const std::string& key = f.e.key;
  if (key.size() > 3 && key.compare(key.size() - 3, 3, "_ui") == 0) return StatusPanel(f, face);
  Canvas& c = f.c;
  // A card, then the figure: hair, face, eyes, clothes.
  c.Box(f.mid, f.W / 2 - 0.5f, f.H / 2 - 0.5f, f.W * 0.06f, Scale(f.c1, 1.8f));
  c.Fill(0, 0, f.W, f.H, [&](Vec p) { return SdBox(p, f.mid, f.W / 2 - 3, f.H / 2 - 3, f.W * 0.05f); },
         [&](Vec p) { return Mix(Scale(f.c1, 2.2f), f.c1, p.y / f.H); });
  const float u = std::min(f.W, f.H * 0.8f);
  DrawFigure(c, {f.mid.x, f.H * 0.36f}, u * 0.2f, u * 0.42f, f.H, face);
  // The name on a strip across the bottom.
  const float strip = std::max(14.f, f.H * 0.14f);
  c.Box({f.mid.x, f.H - strip / 2 - 3}, f.W / 2 - 3, strip / 2, 0, {0, 0, 0, 0.7f});
  f.text.Draw(c, f.label, f.mid.x, f.H - strip / 2 - 3, f.W * 0.9f, strip * 0.6f, kWhite, kBlack, 0);
}

// A lens standing upright: half width hw at the middle, narrowing to a
// point half length hl above and below.
std::vector<Vec> Lens(Vec m, float hw, float hl) {
  std::vector<Vec> v;
  constexpr int kSteps = 12;
  for (int i = 0; i <= 2 * kSteps; ++i) {
    const float t = static_cast<float>(i) / kSteps - 1;  // -1 top to 1 bottom
    v.push_back({m.x + hw * (1 - t * t), m.y + hl * t});
  }
  for (int i = 2 * kSteps - 1; i > 0; --i) {
    const float t = static_cast<float>(i) / kSteps - 1;
    v.push_back({m.x - hw * (1 - t * t), m.y + hl * t});
  }
  return v;
}

// Every bullet: a soft halo, then its body with a dark rim, then a bright
// core. The rim keeps it apart from pale skies and clouds, the halo and core
// from dark space.
void Bullet(Frame& f) {
  PickColours(f, {1, 0.3f, 0.35f, 1}, {1, 0.3f, 0.35f, 1}, kWhite);
  const std::string shape = f.e.shape.empty() ? "round" : f.e.shape;
  const float pulse = 1 - 0.08f * std::sin(2 * static_cast<float>(M_PI) * f.Phase());
  const float rx = (f.W / 2 - 0.5f) * pulse, ry = (f.H / 2 - 0.5f) * pulse;
  const float r = std::min(rx, ry);
  // The player's bolt is flown at half its size: a rim twice as wide stays
  // a full pixel on screen.
  const float rimW = shape == "bolt" ? 2.5f : std::max(1.5f, r * 0.16f);
  const Vec m = f.mid;
  Canvas& c = f.c;
  std::function<float(Vec)> body;
  std::function<float(Vec)> edge;  // the rim's outline, if not the body's grown by the rim
  std::function<void()> core;
  auto polygon = [](std::vector<Vec> v) { return [v](Vec p) { return SdPolygon(p, v); }; };
  if (shape == "round") {
    body = [=](Vec p) { return SdCircle(p, m, r * 0.62f); };
    core = [&] { c.Glow(m, r * 0.5f, f.c2, f.c2, 1); };
  } else if (shape == "ring") {
    body = [=](Vec p) { return std::fabs(SdCircle(p, m, r * 0.6f)) - r * 0.15f; };
    core = [&] { c.Ring(m, r * 0.6f, r * 0.1f, f.c2); };
  } else if (shape == "star") {
    const float turn = f.Phase() * 1.2566f;
    body = polygon(StarPoints(m, r * 0.95f - rimW, r * 0.45f, 5, turn));
    core = [&, turn] { c.Polygon(StarPoints(m, r * 0.45f, r * 0.22f, 5, turn), f.c2); };
  } else if (shape == "rice" || shape == "needle") {
    // Pointed at both ends: only the player's own shot is a round-ended
    // capsule.
    const float k = shape == "rice" ? 0.5f : 0.3f;
    body = polygon(Lens(m, rx * k, ry * 0.9f - 2 * rimW));
    edge = polygon(Lens(m, rx * k + rimW, ry * 0.9f));
    core = [&, k] { c.Polygon(Lens(m, rx * k * 0.45f, ry * 0.6f), f.c2); };
  } else if (shape == "bolt") {
    // The player's own shot: a wide capsule, straight-sided and round-ended,
    // with a white-hot middle, filling its frame so that, flown at half
    // size, it still reads on any background.
    const float hw = rx * 0.85f, reach = ry * 0.95f - hw;
    body = [=](Vec p) { return SdSegment(p, {m.x, m.y - reach}, {m.x, m.y + reach}, hw); };
    core = [&, reach] {
      const float cw = rx * 0.35f;
      c.Fill(0, 0, f.W, f.H, [=](Vec p) { return SdSegment(p, {m.x, m.y - reach}, {m.x, m.y + reach}, cw); }, f.c2);
    };
  } else if (shape == "diamond") {
    body = polygon({{m.x, m.y - ry + rimW}, {m.x + rx * 0.6f, m.y}, {m.x, m.y + ry - rimW}, {m.x - rx * 0.6f, m.y}});
    core = [&] {
      c.Polygon({{m.x, m.y - ry * 0.5f}, {m.x + rx * 0.25f, m.y}, {m.x, m.y + ry * 0.5f}, {m.x - rx * 0.25f, m.y}},
                f.c2);
    };
  } else if (shape == "arrow") {
    // Points up the picture.
    body = polygon({{m.x, m.y - ry + rimW},
                    {m.x + rx * 0.7f, m.y + ry * 0.6f},
                    {m.x, m.y + ry * 0.25f},
                    {m.x - rx * 0.7f, m.y + ry * 0.6f}});
    core = [&] { c.Ellipse({m.x, m.y - ry * 0.1f}, rx * 0.15f, ry * 0.45f, f.c2); };
  } else if (shape == "square") {
    body = [=](Vec p) { return SdBox(p, m, rx * 0.6f, ry * 0.6f, r * 0.1f); };
    core = [&] { c.Box(m, rx * 0.3f, ry * 0.3f, 0, f.c2); };
  } else if (shape == "cross") {
    body = [=](Vec p) {
      return std::min(SdSegment(p, {m.x - rx * 0.75f, m.y}, {m.x + rx * 0.75f, m.y}, r * 0.2f),
                      SdSegment(p, {m.x, m.y - ry * 0.75f}, {m.x, m.y + ry * 0.75f}, r * 0.2f));
    };
    core = [&] { c.Circle(m, r * 0.2f, f.c2); };
  } else {
    throw ManifestError(f.e.where + ": unknown bullet shape '" + shape +
                        "' (round, ring, star, rice, needle, bolt, diamond, arrow, square, cross)");
  }
  const Rgba halo = WithAlpha(f.c1, 0.55f);
  const Rgba rim = WithAlpha(Mix(f.c1, kBlack, 0.8f), 1);
  c.Glow(m, r, halo, halo, 0);
  c.Fill(0, 0, f.W, f.H, edge ? edge : [&](Vec p) { return body(p) - rimW; }, rim);
  c.Fill(0, 0, f.W, f.H, body, f.c0);
  core();
}

void Item(Frame& f) {
  KeyPalette(f);
  if (f.e.colours.empty()) f.c2 = kWhite;
  // Frames turn the token about its upright axis.
  const float turn = std::fabs(std::cos(static_cast<float>(M_PI) * f.Phase()));
  const float squash = 0.25f + 0.75f * turn;
  const float rx = (f.W / 2 - 1) * squash, ry = f.H / 2 - 1;
  f.c.Glow(f.mid, std::min(f.W, f.H) / 2, WithAlpha(f.c0, 0.35f), WithAlpha(f.c0, 0.35f), 0);
  f.c.Ellipse(f.mid, rx, ry, f.c1);
  f.c.Fill(f.mid.x - rx, f.mid.y - ry, f.mid.x + rx, f.mid.y + ry,
           [&](Vec p) { return SdEllipse(p, f.mid, rx * 0.82f, ry * 0.82f); },
           [&](Vec p) { return Mix(Scale(f.c0, 1.3f), f.c0, (p.y - f.mid.y + ry) / (2 * ry)); });
  f.c.Ellipse({f.mid.x - rx * 0.3f, f.mid.y - ry * 0.4f}, rx * 0.2f, ry * 0.12f, {1, 1, 1, 0.6f});
  if (squash > 0.6f) {
    f.text.Draw(f.c, f.label, f.mid.x, f.mid.y, rx * 1.3f, ry * 0.9f, f.c2, f.c1, std::max(1.f, ry / 10));
  }
}

// Enemies and bosses: a symmetric figure whose build follows from the key, so
// every kind looks different; the frames flap its wings or move its legs.
void Figure(Frame& f, bool boss) {
  KeyPalette(f);
  Rng rng(f.e.seed);
  Canvas& c = f.c;
  // No words on a figure: the game names its bosses on their own plates.
  const Vec mid = f.mid;
  const float u = std::min(f.W, f.H) / 2 - 1;
  const float wave = std::sin(2 * static_cast<float>(M_PI) * f.Phase());
  const int build = rng.Int(6);
  if (boss) c.Glow(mid, u, WithAlpha(f.c2, 0.4f), WithAlpha(f.c2, 0.4f), 0);
  const Rgba rim = f.c1, body = f.c0, light = f.c2;
  auto mirror = [&](const std::vector<Vec>& half, Rgba colour) {
    c.Polygon(half, colour);
    std::vector<Vec> other;
    for (const Vec& p : half) other.push_back({2 * mid.x - p.x, p.y});
    c.Polygon(other, colour);
  };
  switch (build) {
    case 0: {  // winged orb
      const float flap = wave * u * 0.15f;
      mirror({{mid.x - u * 0.3f, mid.y}, {mid.x - u * 0.98f, mid.y - u * 0.5f + flap}, {mid.x - u * 0.8f, mid.y + u * 0.2f + flap},
              {mid.x - u * 0.3f, mid.y + u * 0.3f}},
             Scale(body, 0.75f));
      c.Circle(mid, u * 0.52f, rim);
      c.Circle(mid, u * 0.46f, body);
      break;
    }
    case 1: {  // dart pointing down the screen
      mirror({{mid.x, mid.y + u * 0.95f}, {mid.x - u * 0.9f, mid.y - u * 0.55f}, {mid.x - u * 0.35f, mid.y - u * 0.35f},
              {mid.x, mid.y - u * 0.8f}},
             rim);
      mirror({{mid.x, mid.y + u * 0.75f}, {mid.x - u * 0.72f, mid.y - u * 0.45f}, {mid.x - u * 0.3f, mid.y - u * 0.28f},
              {mid.x, mid.y - u * 0.62f}},
             body);
      c.Glow({mid.x, mid.y - u * 0.75f}, u * (0.25f + 0.05f * wave), light, kWhite, 0.3f);
      break;
    }
    case 2: {  // crab: wide shell on legs
      for (int i = 0; i < 3; ++i) {
        const float y = mid.y - u * 0.2f + i * u * 0.25f;
        const float step = (i % 2 ? wave : -wave) * u * 0.1f;
        for (float side : {-1.f, 1.f}) {
          c.Line({mid.x + side * u * 0.4f, y}, {mid.x + side * u * 0.95f, y + u * 0.2f + step}, u * 0.1f, rim);
        }
      }
      c.Ellipse(mid, u * 0.7f, u * 0.5f, rim);
      c.Ellipse(mid, u * 0.62f, u * 0.42f, body);
      break;
    }
    case 3: {  // spiked star
      const int points = 5 + rng.Int(4);
      const float turn = wave * 0.12f;
      c.Polygon(StarPoints(mid, u * 0.98f, u * 0.5f, points, turn), rim);
      c.Polygon(StarPoints(mid, u * 0.85f, u * 0.42f, points, turn), body);
      break;
    }
    case 4: {  // jelly: a dome trailing tentacles
      const int arms = 3 + rng.Int(3);
      for (int i = 0; i < arms; ++i) {
        const float x = mid.x + u * 0.6f * (2.f * i / (arms - 1) - 1);
        const float sway = (i % 2 ? wave : -wave) * u * 0.12f;
        c.Line({x, mid.y}, {x + sway, mid.y + u * 0.95f}, u * 0.12f, rim);
      }
      c.Fill(mid.x - u, mid.y - u, mid.x + u, mid.y + u * 0.3f,
             [&](Vec p) { return std::max(SdEllipse(p, {mid.x, mid.y + u * 0.1f}, u * 0.8f, u * 0.85f), p.y - mid.y - u * 0.2f); },
             body);
      c.Ellipse({mid.x, mid.y - u * 0.35f}, u * 0.4f, u * 0.2f, WithAlpha(light, 0.5f));
      break;
    }
    default: {  // saucer with a dome
      c.Ellipse({mid.x, mid.y - u * 0.2f}, u * 0.42f, u * 0.4f, WithAlpha(light, 0.85f));
      c.Ellipse({mid.x, mid.y + u * 0.12f}, u * 0.98f, u * 0.36f, rim);
      c.Ellipse({mid.x, mid.y + u * 0.08f}, u * 0.9f, u * 0.28f, body);
      for (int i = -2; i <= 2; ++i) {
        const bool lit = (i + 2 + static_cast<int>(f.Phase() * 5)) % 2 == 0;
        c.Circle({mid.x + i * u * 0.32f, mid.y + u * 0.16f}, u * 0.07f, lit ? light : rim);
      }
      break;
    }
  }
  if (rng.Int(2) == 0 && build != 5) {
    // Markings: a band across the body.
    c.Ellipse({mid.x, mid.y + u * 0.3f}, u * 0.32f, u * 0.06f, WithAlpha(light, 0.7f));
  }
  // Eyes, or one eye for the round builds.
  const bool cyclops = rng.Int(2) == 0;
  const float er = u * (cyclops ? 0.2f : 0.13f);
  const float ey = mid.y + (build == 1 ? -u * 0.1f : 0);
  if (boss) {
    // A dark mask round a boss's eyes: the hit sparks and the pulse add
    // light, and light added to a pale body washes it white; added to the
    // mask it leaves the face showing.
    const float rx = er * 1.7f + (cyclops ? 0 : u * 0.2f), ry = er * 1.6f;
    c.Ellipse({mid.x, ey}, rx + u * 0.03f, ry + u * 0.03f, Scale(light, 0.9f));
    c.Ellipse({mid.x, ey}, rx, ry, Mix(rim, kBlack, 0.7f));
  }
  for (float dx : cyclops ? std::vector<float>{0} : std::vector<float>{-u * 0.2f, u * 0.2f}) {
    c.Circle({mid.x + dx, ey}, er, kWhite);
    c.Circle({mid.x + dx, ey + er * 0.25f}, er * 0.55f, {0.1f, 0.05f, 0.1f, 1});
  }
  if (boss) {
    // A crown of lights marks the boss.
    for (int i = -2; i <= 2; ++i) c.Glow({mid.x + i * u * 0.22f, mid.y - u * 0.62f}, u * 0.1f, light, kWhite, 0.4f);
  }
}

void Enemy(Frame& f) { Figure(f, false); }
void Boss(Frame& f) {
  // A stage's preview in free battle is that stage's own boss, drawn larger.
  const std::string preview = "freebattle_enemy_";
  if (f.e.key.rfind(preview, 0) != 0) return Figure(f, true);
  Entry boss = f.e;
  boss.key = "enemy_boss_" + f.e.key.substr(preview.size());
  boss.seed = HashKey(boss.key);
  Frame g{boss, f.c, f.text, f.index, f.count, {}, {}, {}, f.label, f.W, f.H, f.mid, f.wrapY};
  Figure(g, true);
}

void Ship(Frame& f) {
  PickColours(f, {0.85f, 0.88f, 0.95f, 1}, {0.2f, 0.3f, 0.6f, 1}, {0.4f, 0.9f, 1, 1});
  if (const CharacterLook* look = CharacterOfKey(f.e.key)) {
    f.c0 = look->light;
    f.c1 = look->outfit;
    f.c2 = look->accent;
  }
  const Vec m = f.mid;
  const float w = f.W / 2 - 1, h = f.H / 2 - 1;
  f.c.Glow({m.x, m.y + h * 0.8f}, h * (0.35f + 0.08f * std::sin(2 * static_cast<float>(M_PI) * f.Phase())),
           {1, 0.6f, 0.2f, 0.9f}, kWhite, 0.4f);
  f.c.Polygon({{m.x, m.y - h}, {m.x + w, m.y + h * 0.6f}, {m.x + w * 0.3f, m.y + h * 0.45f}, {m.x, m.y + h * 0.75f},
               {m.x - w * 0.3f, m.y + h * 0.45f}, {m.x - w, m.y + h * 0.6f}},
              f.c1);
  f.c.Polygon({{m.x, m.y - h * 0.8f}, {m.x + w * 0.75f, m.y + h * 0.45f}, {m.x, m.y + h * 0.55f},
               {m.x - w * 0.75f, m.y + h * 0.45f}},
              f.c0);
  f.c.Ellipse({m.x, m.y - h * 0.1f}, w * 0.16f, h * 0.3f, f.c2);
}

void Filter(Frame& f) {
  const auto& cs = f.e.colours;
  f.c.Clear(cs.empty() ? Rgba{0, 0, 0, 0.5f} : ToRgba(cs[f.index % cs.size()]));
}

void Beam(Frame& f) {
  PickColours(f, {0.4f, 0.7f, 1, 1}, kWhite, kWhite);
  const float width = 0.85f + 0.15f * std::sin(2 * static_cast<float>(M_PI) * f.Phase());
  for (int y = 0; y < f.c.H(); ++y) {
    for (int x = 0; x < f.c.W(); ++x) {
      const float t = std::fabs(x + 0.5f - f.mid.x) / (f.W / 2 * width);
      if (t >= 1) continue;
      const float a = std::pow(1 - t * t, 1.5f);
      Rgba col = Mix(f.c1, f.c0, std::clamp(t * 2.5f, 0.f, 1.f));
      col.a = a * f.c0.a;
      f.c.Over(x, y, col, 1);
    }
  }
}

// The frame's label: as large as fits, or with capitals as tall as the
// entry's `letters` asks: two words that would be squeezed hard go on two
// lines where the picture has room for them.
void LabelWords(Frame& f, float cx, float cy, float maxW, float maxH, Rgba fill, Rgba outline, float outlineWidth) {
  const int letters = f.e.letters;
  if (letters == 0) return f.text.Draw(f.c, f.label, cx, cy, maxW, maxH, fill, outline, outlineWidth);
  const size_t space = f.label.find(' ');
  if (space != std::string::npos && f.H >= 2 * letters + 8 &&
      f.text.Squeeze(f.label, maxW, letters, outlineWidth) < 0.6f) {
    const float step = letters / 2.f + 1.5f;
    f.text.DrawLetters(f.c, f.label.substr(0, space), cx, cy - step, maxW, letters, fill, outline, outlineWidth);
    f.text.DrawLetters(f.c, f.label.substr(space + 1), cx, cy + step, maxW, letters, fill, outline, outlineWidth);
    return;
  }
  f.text.DrawLetters(f.c, f.label, cx, cy, maxW, letters, fill, outline, outlineWidth);
}

void Menu(Frame& f) {
  PickColours(f, {0.55f, 0.75f, 1, 1}, {0.06f, 0.08f, 0.2f, 0.88f}, kWhite);
  const float radius = std::min(f.W, f.H) * 0.12f;
  f.c.Box(f.mid, f.W / 2 - 0.5f, f.H / 2 - 0.5f, radius, f.c0);
  f.c.Box(f.mid, f.W / 2 - 3, f.H / 2 - 3, radius - 2, f.c1);
  PaintCaptions(f);
  LabelWords(f, f.mid.x, f.e.captions.empty() ? f.mid.y : f.H * 0.25f, f.W * 0.88f, std::min(f.H * 0.5f, 36.f), f.c2,
             kBlack, std::max(1.f, f.H / 40));
}

void Text(Frame& f) {
  PickColours(f, kWhite, kBlack, kWhite);
  LabelWords(f, f.mid.x, f.mid.y, f.W - 2, f.H * 0.62f, f.c0, f.c1, std::max(1.f, f.H / 16));
}

void Picture_(Frame& f) {
  KeyPalette(f);
  if (f.e.colours.size() < 3) f.c2 = kWhite;
  const float radius = std::min(f.W, f.H) * 0.1f;
  f.c.Box(f.mid, f.W / 2 - 0.5f, f.H / 2 - 0.5f, radius, f.c0);
  f.c.Fill(0, 0, f.W, f.H, [&](Vec p) { return SdBox(p, f.mid, f.W / 2 - 3, f.H / 2 - 3, radius - 2); },
           [&](Vec p) { return Mix(Scale(f.c1, 1.8f), f.c1, p.y / f.H); });
  LabelWords(f, f.mid.x, f.mid.y, f.W * 0.9f, std::min(f.H * 0.4f, 32.f), f.c2, kBlack, std::max(1.f, f.H / 40));
  PaintCaptions(f);
}

struct Role {
  const char* name;
  void (*paint)(Frame&);
  bool circle;      // collision shape unless the manifest says
  int fixedFrames;  // 0: as the manifest says
};

const Role kRoles[] = {
    {"title", Title, false, 0},      {"scene", Scene, false, 0},     {"board", Board, false, 0},
    {"number", Number, false, 11},   {"loading", Loading, false, 0}, {"particle", Particle, true, 0},
    {"banner", Banner, false, 0},    {"band", Band, false, 0},       {"plate", Plate, false, 0},     {"portrait", Portrait, false, 0},
    {"bullet", Bullet, true, 0},     {"item", Item, true, 0},        {"enemy", Enemy, false, 0},
    {"boss", Boss, false, 0},        {"ship", Ship, false, 0},       {"filter", Filter, false, 0},
    {"beam", Beam, false, 0},        {"menu", Menu, false, 0},       {"text", Text, false, 0},
    {"picture", Picture_, false, 0},
};

}  // namespace

Painter::Painter(std::string fontDir) : text_(std::move(fontDir)) {
  // Before any thread encodes: SDL_image may load its PNG library lazily.
  if ((IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG) == 0) throw std::runtime_error(std::string("IMG_Init: ") + IMG_GetError());
}

const std::vector<std::string>& Painter::Roles() {
  static const std::vector<std::string> names = [] {
    std::vector<std::string> v;
    for (const Role& r : kRoles) v.push_back(r.name);
    return v;
  }();
  return names;
}

Picture Painter::Paint(const Entry& e) {
  const Role* role = nullptr;
  for (const Role& r : kRoles) {
    if (e.role == r.name) role = &r;
  }
  if (!role) {
    std::string all;
    for (const auto& n : Roles()) all += (all.empty() ? "" : ", ") + n;
    throw ManifestError(e.where + ": " + (e.role.empty() ? "no role" : "unknown role '" + e.role + "'") + " (" +
                        all + ")");
  }
  if (e.width == 0) throw ManifestError(e.where + ": no size");
  int count = e.FrameCount();
  if (role->fixedFrames) {
    if (e.frames && e.frames != role->fixedFrames) {
      throw ManifestError(e.where + ": a " + e.role + " has " + std::to_string(role->fixedFrames) + " frames");
    }
    count = role->fixedFrames;
  }
  const bool corner = e.layout == "corner";
  if (!corner && (e.offsetX != 0 || e.offsetY != 0)) throw ManifestError(e.where + ": offset needs layout corner");
  if (e.tile > 0 && corner) throw ManifestError(e.where + ": a tiled picture has layout centre");
  if (e.tile > e.height) throw ManifestError(e.where + ": tile taller than the frame");
  // A tiled frame is stored as one tile; the engine repeats it down the frame.
  const int paintHeight = e.tile > 0 ? e.tile : e.height;
  // The sprite's position is the frame's centre; the picture's top-left
  // stands the offset away from it (left of or above it when negative).
  const int right = std::max(std::abs(e.offsetX), std::abs(e.width + e.offsetX));
  const int down = std::max(std::abs(e.offsetY), std::abs(e.height + e.offsetY));
  Picture pic;
  pic.frameWidth = corner ? 2 * right : e.width;
  pic.frameHeight = corner ? 2 * down : e.height;
  pic.frameCount = count;
  pic.tileHeight = e.tile;
  pic.circle = e.circle < 0 ? role->circle : e.circle == 1;
  // A corner picture's frame is clear but for the painted part, which alone
  // is stored: the game decodes no more than it draws.
  if (corner) {
    pic.inkX = right + e.offsetX;
    pic.inkY = down + e.offsetY;
    pic.inkWidth = e.width;
    pic.inkHeight = e.height;
  }
  const int storedWidth = corner ? e.width : pic.frameWidth;
  pic.strip = Canvas(storedWidth * count, e.tile > 0 ? e.tile : corner ? e.height : pic.frameHeight);
  for (int i = 0; i < count; ++i) {
    Canvas canvas(e.width, paintHeight);
    std::string label = e.FrameLabel(i);
    if (label.empty()) label = e.label.empty() ? e.key : e.label;
    Frame f{e, canvas, text_, i, count, {}, {}, {}, label, static_cast<float>(e.width), static_cast<float>(paintHeight),
            {e.width / 2.f, paintHeight / 2.f}, e.tile > 0};
    role->paint(f);
    // "corner": the game puts this picture's centre at the screen's top-left
    // corner, so the picture fills the bottom-right quarter of its frame
    // (moved on by the offset).
    pic.strip.Put(canvas, i * storedWidth, 0);
  }
  return pic;
}

// ---------------------------------------------------------------- PNG

namespace {

struct MemoryFile {
  std::vector<uint8_t>* bytes;
  Sint64 pos = 0;
};
MemoryFile& File(SDL_RWops* rw) { return *static_cast<MemoryFile*>(rw->hidden.unknown.data1); }
Sint64 MemSize(SDL_RWops* rw) { return static_cast<Sint64>(File(rw).bytes->size()); }
Sint64 MemSeek(SDL_RWops* rw, Sint64 offset, int whence) {
  MemoryFile& f = File(rw);
  const Sint64 base = whence == RW_SEEK_SET ? 0 : whence == RW_SEEK_CUR ? f.pos : MemSize(rw);
  if (base + offset < 0) return -1;
  return f.pos = base + offset;
}
size_t MemWrite(SDL_RWops* rw, const void* data, size_t size, size_t num) {
  MemoryFile& f = File(rw);
  const size_t bytes = size * num;
  const size_t end = static_cast<size_t>(f.pos) + bytes;
  if (f.bytes->size() < end) f.bytes->resize(end);
  std::copy_n(static_cast<const uint8_t*>(data), bytes, f.bytes->data() + f.pos);
  f.pos = static_cast<Sint64>(end);
  return num;
}
size_t MemRead(SDL_RWops*, void*, size_t, size_t) { return 0; }
int MemClose(SDL_RWops* rw) {
  SDL_FreeRW(rw);
  return 0;
}

}  // namespace

std::vector<uint8_t> EncodePng(const Canvas& canvas) {
  std::vector<uint8_t> out;
  // Opaque pictures (scenes) are stored without alpha: a quarter smaller.
  const auto& px = canvas.Pixels();
  bool opaque = true;
  for (size_t i = 3; i < px.size() && opaque; i += 4) opaque = px[i] == 255;
  std::vector<uint8_t> rgb;
  if (opaque) {
    rgb.reserve(px.size() / 4 * 3);
    for (size_t i = 0; i < px.size(); i += 4) rgb.insert(rgb.end(), {px[i], px[i + 1], px[i + 2]});
  }
  SDL_Surface* surface =
      opaque ? SDL_CreateRGBSurfaceWithFormatFrom(rgb.data(), canvas.W(), canvas.H(), 24, canvas.W() * 3,
                                                  SDL_PIXELFORMAT_RGB24)
             : SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(px.data()), canvas.W(), canvas.H(), 32,
                                                  canvas.W() * 4, SDL_PIXELFORMAT_RGBA32);
  if (!surface) throw std::runtime_error(std::string("SDL_CreateRGBSurface: ") + SDL_GetError());
  // SDL has no growing memory stream, so a small one of our own.
  SDL_RWops* rw = SDL_AllocRW();
  MemoryFile file{&out};
  rw->size = MemSize;
  rw->seek = MemSeek;
  rw->read = MemRead;
  rw->write = MemWrite;
  rw->close = MemClose;
  rw->type = SDL_RWOPS_UNKNOWN;
  rw->hidden.unknown.data1 = &file;
  const int rc = IMG_SavePNG_RW(surface, rw, 1);
  SDL_FreeSurface(surface);
  if (rc != 0) throw std::runtime_error(std::string("IMG_SavePNG_RW: ") + IMG_GetError());
  return out;
}

}  // namespace dbbuild
