// Draws the pictures of image entries by the rules of their role.
#pragma once

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "canvas.h"
#include "manifest.h"

typedef struct _TTF_Font TTF_Font;

namespace dbbuild {

// Faces of Debian's fonts-dejavu-core.
enum class FontStyle { Bold, Serif };

// DejaVu faces opened on demand and kept by size. One FreeType instance serves
// them all, so drawing text takes turns; everything else is drawn in parallel.
class TextPainter {
 public:
  explicit TextPainter(std::string fontDir);
  ~TextPainter();
  TextPainter(const TextPainter&) = delete;
  TextPainter& operator=(const TextPainter&) = delete;

  // Writes one line centred on (cx, cy): capitals maxH high (descenders reach
  // below), smaller when the line would be wider than maxW.
  void Draw(Canvas& canvas, const std::string& text, float cx, float cy, float maxW, float maxH, Rgba fill,
            Rgba outline, float outlineWidth = 0, FontStyle style = FontStyle::Bold);
  // The same with capitals `letters` high whatever the line's width: a line
  // wider than maxW is squeezed across (to half its width at most, then made
  // smaller), so labels of one picture keep one height.
  void DrawLetters(Canvas& canvas, const std::string& text, float cx, float cy, float maxW, int letters, Rgba fill,
                   Rgba outline, float outlineWidth = 0, FontStyle style = FontStyle::Bold);
  // How far DrawLetters would squeeze the line across (1: not at all).
  float Squeeze(const std::string& text, float maxW, int letters, float outlineWidth = 0,
                FontStyle style = FontStyle::Bold);

 private:
  TTF_Font* Font(FontStyle style, int size);
  // The font size and squeeze of a DrawLetters line; the caller holds mutex_.
  int FitLetters(const std::string& text, float maxW, int letters, int outline, FontStyle style, float& squeeze);
  std::string fontDir_;
  std::map<std::pair<int, int>, TTF_Font*> fonts_;
  std::mutex mutex_;
};

struct Picture {
  int frameWidth = 0, frameHeight = 0, frameCount = 0;
  int tileHeight = 0;  // > 0: the strip holds one tile of each frame, repeated down it when drawn
  bool circle = false;
  // inkWidth > 0: the strip holds of each frame only this part, at (inkX,
  // inkY) in it; the rest of the frame is clear.
  int inkX = 0, inkY = 0, inkWidth = 0, inkHeight = 0;
  Canvas strip{1, 1};  // the frames left to right
};

class Painter {
 public:
  explicit Painter(std::string fontDir);
  Picture Paint(const Entry& entry);  // throws ManifestError for a bad entry
  static const std::vector<std::string>& Roles();

 private:
  TextPainter text_;
};

// PNG bytes of a picture's strip.
std::vector<uint8_t> EncodePng(const Canvas& canvas);

}  // namespace dbbuild
