// The resource database "db.qvt": an SQLite file of pictures (PNG strips),
// particle effects and sounds, looked up by key and cached.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// Classes the tests reach inside the engine library.
#ifndef TAVRENIX_INTERNAL_API
#define TAVRENIX_INTERNAL_API __attribute__((visibility("default")))
#endif

struct SDL_Surface;

namespace tavrenix {

struct ImageInfo {
  int frameWidth = 32;
  int frameHeight = 32;
  int frameCount = 1;
  bool circle = false;  // collision shape: circle rather than box
  std::string label;
  // > 0: the strip is this tall and each frame repeats it from top to bottom;
  // the frame keeps its size for geometry and collision.
  int tileHeight = 0;
  // A strip of glyphs (digits and the minus sign): it shows only through a
  // sprite's text, never as a picture of its own.
  bool glyphs = false;
  // inkWidth > 0: the strip holds of each frame only this part, at (inkX,
  // inkY) in it; the rest of the frame is clear. The frame keeps its size for
  // geometry and collision.
  int inkX = 0, inkY = 0, inkWidth = 0, inkHeight = 0;
  bool Inked() const { return inkWidth > 0; }
  // The size of a frame as the strip holds it.
  int StoredWidth() const { return Inked() ? inkWidth : frameWidth; }
  int StoredHeight() const { return Inked() ? inkHeight : frameHeight; }
};

// A strip holding of each frame only its stored part (ImageInfo::Inked) laid
// out as whole frames, clear around each part: the pixels the strip stored
// whole decodes to (an opaque part decodes without alpha, a whole frame with
// its clear margins never does). Null when it cannot be made.
TAVRENIX_INTERNAL_API SDL_Surface* WholeFrames(SDL_Surface* stored, const ImageInfo& info);

struct EffectInfo {
  bool additive = false;  // blend mode: additive glow rather than plain alpha
  std::string label;
};

// Used from one thread at a time.
class TAVRENIX_INTERNAL_API ResourceDb {
 public:
  ResourceDb();
  ~ResourceDb();
  ResourceDb(const ResourceDb&) = delete;
  ResourceDb& operator=(const ResourceDb&) = delete;

  // Opens the database read-only and checks its tables and schema version;
  // false when the file is missing, unreadable, cut short, of another layout
  // or newer than this engine. `why` then says what is wrong.
  bool Open(const std::string& path, std::string* why = nullptr);
  bool IsOpen() const;

  // A picture whose stored strip is not a PNG that decodes, or whose frame or
  // strip sizes are impossible or beyond the limits below, is rejected like a
  // missing one (Fault names the reason).
  std::optional<ImageInfo> Image(const std::string& key);
  // A picture whose data turned out not to decode only when it was drawn:
  // rejected from now on, and listed once by TakeRejected.
  void Reject(const std::string& key, const std::string& fault);
  std::vector<std::string> TakeRejected();
  std::vector<uint8_t> ImagePng(const std::string& key);  // the frame strip; empty when none
  std::optional<EffectInfo> Effect(const std::string& key);
  // WAV or OGG bytes; empty when none, when they are neither, when they
  // cannot be decoded, or when a WAV declares more than its record holds.
  std::vector<uint8_t> Sound(const std::string& key);
  // Why a stored picture or sound was rejected; empty when it was not.
  std::string Fault(const std::string& key) const;

  static constexpr int kMaxFrameCount = 4096;
  // A tiled frame repeats its tile far down (backgrounds of 9920).
  static constexpr int kMaxFrameHeight = 16384;
  // A stored strip is decoded whole (4 bytes a pixel, and as much again in
  // textures): at most 4096 a side and 4 Mpixels, about twice the largest
  // picture the game draws (1600 x 1200 screens, strips up to 3640 wide).
  // So are the frames of a picture stored as its inked parts, laid out whole
  // as it is drawn scaled or turned.
  static constexpr int kMaxStripSide = 4096;
  static constexpr int64_t kMaxStripPixels = int64_t{1} << 22;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace tavrenix
