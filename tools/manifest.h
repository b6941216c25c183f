// The resource manifests in data/: what each key of the database is and how
// the builder makes it. Format: data/README.md.
#pragma once

#include <cstdint>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

namespace dbbuild {

struct Colour {
  uint8_t r = 255, g = 255, b = 255, a = 255;
};

// A piece of text placed on a picture, offset from the picture's centre.
struct Caption {
  int dx = 0, dy = 0, height = 20;
  std::string text;
};

// The empty track of a gauge the game fills over it, offset from the
// picture's centre to the track's top-left corner.
struct Slot {
  int dx = 0, dy = 0, width = 0, height = 0;
};

struct Entry {
  std::string kind;  // image | effect | sound | music
  std::string key;
  std::string where;  // "file:line" of the entry, for messages
  std::string label;
  // Fields that only some kinds and roles read; the parser checks their syntax,
  // the painter and the synthesiser their meaning.
  std::string role;
  int width = 0, height = 0;
  int frames = 0;
  int circle = -1;  // -1: the role decides
  std::vector<Colour> colours;
  std::map<int, std::string> frameLabels;
  std::vector<std::string> lines;  // "text" lines
  std::vector<Caption> captions;
  std::vector<Slot> slots;
  std::string scene, shape, synth, layout = "centre";
  int offsetX = 0, offsetY = 0;  // layout corner: the picture's top-left from the sprite's position
  int tile = 0;  // > 0: the frame repeats a picture this tall from top to bottom
  int letters = 0;  // > 0: the role's words have capitals this tall, squeezed across to fit
  bool additive = false;
  double pitch = 0, length = 0, tempo = 0, volume = 100;
  uint64_t seed = 0;  // from the key unless given

  int FrameCount() const;  // frames, or enough for every labelled frame, at least 1
  std::string FrameLabel(int frame) const;  // empty when none
};

struct ManifestError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Reads one manifest file and appends its entries; throws ManifestError naming
// the file and line of the first fault.
void ReadManifest(const std::string& path, std::vector<Entry>& out);

// FNV-1a: stable across runs and machines, so every key keeps its look.
uint64_t HashKey(const std::string& text);

}  // namespace dbbuild
