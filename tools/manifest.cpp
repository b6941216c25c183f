/*
 * Turns manifest text files into Entry records that the builder then paints, synthesises or
 * stores. Each unindented line opens a new entry as "kind key", and each indented line after it is
 * a field. A field is first checked against the fields that kind allows and then parsed by
 * ApplyField. A LineReader is made for each line and carries its "file:line", so every parse error
 * names where it happened, and the first error ends the read. The key's hash becomes the seed when
 * the entry opens, so a later seed field replaces it.
 */
#include "manifest.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <fstream>
#include <set>
#include <sstream>

namespace dbbuild {

// Folds in each byte with an xor and then a multiply that wraps modulo 2^64, so the result depends
// only on the bytes of text and never on the run.
uint64_t HashKey(const std::string& text) {
  uint64_t h = 1469598103934665603ull;
  for (unsigned char c : text) {
    h ^= c;
    h *= 1099511628211ull;
  }
  return h;
}

int Entry::FrameCount() const {
  int n = std::max(frames, 1);
  // The map is ordered, so rbegin is the highest labelled index. Example: frames 2 with labels at
  // 0 and 4 gives 5, and frames 8 with a label at 2 gives 8.
  if (!frameLabels.empty()) n = std::max(n, frameLabels.rbegin()->first + 1);
  return n;
}

std::string Entry::FrameLabel(int frame) const {
  auto it = frameLabels.find(frame);
  return it == frameLabels.end() ? std::string() : it->second;
}

namespace {

std::string Trim(const std::string& s) {
  // Carriage returns count as space, so files with CRLF line endings parse the same way; an
  // all-blank string gives an empty one.
  const auto first = s.find_first_not_of(" \t\r");
  if (first == std::string::npos) return {};
  const auto last = s.find_last_not_of(" \t\r");
  return s.substr(first, last - first + 1);
}

// Splits off the first word; the rest keeps its inner spaces.
std::pair<std::string, std::string> FirstWord(const std::string& s) {
  const auto space = s.find_first_of(" \t");
  if (space == std::string::npos) return {s, {}};
  // Example: "3  go  left" gives "3" and "go  left".
  return {s.substr(0, space), Trim(s.substr(space))};
}

class LineReader {
 public:
  // One reader is made per manifest line, and where_ is the "file:line" put in front of its
  // errors.
  LineReader(std::string where) : where_(std::move(where)) {}

  [[noreturn]] void Fail(const std::string& what) const { throw ManifestError(where_ + ": " + what); }

  template <typename T>
  T Number(const std::string& word) const {
    T value{};
    const auto* end = word.data() + word.size();
    // The whole word must convert: "12px", an empty word, a value outside T's range and a leading
    // '+' (which from_chars does not accept) all fail.
    const auto [ptr, ec] = std::from_chars(word.data(), end, value);
    if (ec != std::errc() || ptr != end) Fail("not a number: '" + word + "'");
    return value;
  }

  std::vector<std::string> Words(const std::string& s, size_t min, size_t max) const {
    std::istringstream in(s);
    std::vector<std::string> words;
    // Splits on any whitespace, so repeated spaces never make empty words; min and max bound the
    // count.
    for (std::string w; in >> w;) words.push_back(w);
    if (words.size() < min || words.size() > max) Fail("wrong number of values: '" + s + "'");
    return words;
  }

  Colour ParseColour(const std::string& word) const {
    // #rrggbb or #rrggbbaa
    if (word.size() != 7 && word.size() != 9) Fail("colour must be #rrggbb or #rrggbbaa: '" + word + "'");
    if (word[0] != '#') Fail("colour must start with '#': '" + word + "'");
    auto byte = [&](size_t at) {
      unsigned v = 0;
      // Each pair of hex digits starting at at must convert fully, in either letter case. Example:
      // "#ff8000" gives 255, 128, 0 with alpha 255, and "#ff800080" sets alpha to 128.
      const auto [ptr, ec] = std::from_chars(word.data() + at, word.data() + at + 2, v, 16);
      if (ec != std::errc() || ptr != word.data() + at + 2) Fail("bad colour: '" + word + "'");
      return static_cast<uint8_t>(v);
    };
    Colour c{byte(1), byte(3), byte(5), 255};
    if (word.size() == 9) c.a = byte(7);
    return c;
  }

  bool YesNo(const std::string& word) const {
    // Only these exact lowercase words are accepted.
    if (word == "yes") return true;
    if (word == "no") return false;
    Fail("expected yes or no: '" + word + "'");
  }

 private:
  std::string where_;
};

// The words that may begin an unindented line.
const std::set<std::string> kKinds = {"image", "effect", "sound", "music"};

// Which fields each kind reads, so a misplaced field is an error, not ignored.
const std::map<std::string, std::set<std::string>> kFields = {
    {"image",
     {"label", "role", "size", "frames", "frame", "labels", "circle", "colour", "colours", "text", "caption", "slot",
      "scene", "shape", "layout", "offset", "tile", "letters", "seed"}},
    {"effect", {"label", "additive"}},
    {"sound", {"label", "synth", "pitch", "length", "volume", "seed"}},
    {"music", {"label", "tempo", "volume", "seed"}},
};

// Sets one field on e from its trimmed value. Most fields take a fixed number of words and check a
// range, and repeating such a field overwrites it; text, caption and slot instead append one more
// item each time.
void ApplyField(Entry& e, const std::string& field, const std::string& value, const LineReader& r) {
  if (field == "label") {
    e.label = value;
  } else if (field == "role") {
    e.role = r.Words(value, 1, 1)[0];
  } else if (field == "size") {
    const auto w = r.Words(value, 2, 2);
    e.width = r.Number<int>(w[0]);
    e.height = r.Number<int>(w[1]);
    if (e.width < 1 || e.height < 1 || e.width > 4096 || e.height > 16384) r.Fail("size out of range");
  } else if (field == "frames") {
    e.frames = r.Number<int>(r.Words(value, 1, 1)[0]);
    if (e.frames < 1 || e.frames > 256) r.Fail("frames out of range");
  } else if (field == "frame") {
    const auto [index, text] = FirstWord(value);
    const int i = r.Number<int>(index);
    if (i < 0 || i > 255) r.Fail("frame index out of range");
    // A frame index given twice by frame lines is an error, but the labels line below has no such
    // check and overwrites.
    if (e.frameLabels.count(i)) r.Fail("frame " + index + " labelled twice");
    e.frameLabels[i] = text;
  } else if (field == "labels") {
    // All frame labels on one line, separated by '|'.
    std::istringstream in(value);
    int i = 0;
    // Labels are numbered from 0 in order. Example: "go | wait | end" sets frames 0, 1 and 2.
    for (std::string part; std::getline(in, part, '|'); ++i) e.frameLabels[i] = Trim(part);
  } else if (field == "circle") {
    e.circle = r.YesNo(r.Words(value, 1, 1)[0]) ? 1 : 0;
  } else if (field == "colours" || field == "colour") {
    // colour and colours are the same field: a later line replaces the whole list of up to eight
    // colours.
    e.colours.clear();
    for (const auto& w : r.Words(value, 1, 8)) e.colours.push_back(r.ParseColour(w));
  } else if (field == "text") {
    e.lines.push_back(value);
  } else if (field == "caption") {
    // The first three words must be numbers, and the rest, inner spaces kept, is the text.
    // Example: "0 -40 24 Game over" places "Game over" at offset 0, -40 from the centre, 24 tall.
    const auto [dx, rest1] = FirstWord(value);
    const auto [dy, rest2] = FirstWord(rest1);
    const auto [height, text] = FirstWord(rest2);
    if (text.empty()) r.Fail("caption needs: dx dy height text");
    e.captions.push_back({r.Number<int>(dx), r.Number<int>(dy), r.Number<int>(height), text});
  } else if (field == "slot") {
    const auto w = r.Words(value, 4, 4);
    e.slots.push_back({r.Number<int>(w[0]), r.Number<int>(w[1]), r.Number<int>(w[2]), r.Number<int>(w[3])});
    // Checked on the newly pushed slot; its offsets may be negative.
    if (e.slots.back().width < 1 || e.slots.back().height < 1) r.Fail("slot needs: dx dy width height");
  } else if (field == "scene") {
    e.scene = r.Words(value, 1, 1)[0];
  } else if (field == "shape") {
    e.shape = r.Words(value, 1, 1)[0];
  } else if (field == "layout") {
    e.layout = r.Words(value, 1, 1)[0];
    if (e.layout != "centre" && e.layout != "corner") r.Fail("layout is centre or corner");
  } else if (field == "offset") {
    const auto w = r.Words(value, 2, 2);
    e.offsetX = r.Number<int>(w[0]);
    e.offsetY = r.Number<int>(w[1]);
    if (std::abs(e.offsetX) > 2048 || std::abs(e.offsetY) > 2048) r.Fail("offset out of range");
  } else if (field == "tile") {
    e.tile = r.Number<int>(r.Words(value, 1, 1)[0]);
    if (e.tile < 1 || e.tile > 4096) r.Fail("tile out of range");
  } else if (field == "letters") {
    e.letters = r.Number<int>(r.Words(value, 1, 1)[0]);
    if (e.letters < 4 || e.letters > 200) r.Fail("letters out of range");
  } else if (field == "additive") {
    e.additive = r.YesNo(r.Words(value, 1, 1)[0]);
  } else if (field == "synth") {
    e.synth = r.Words(value, 1, 1)[0];
  } else if (field == "pitch") {
    e.pitch = r.Number<double>(r.Words(value, 1, 1)[0]);
  } else if (field == "length") {
    e.length = r.Number<double>(r.Words(value, 1, 1)[0]);
    // In milliseconds: above 0 and at most 20 seconds.
    if (e.length <= 0 || e.length > 20000) r.Fail("length out of range (ms)");
  } else if (field == "tempo") {
    e.tempo = r.Number<double>(r.Words(value, 1, 1)[0]);
    if (e.tempo < 40 || e.tempo > 300) r.Fail("tempo out of range");
  } else if (field == "volume") {
    e.volume = r.Number<double>(r.Words(value, 1, 1)[0]);
    if (e.volume < 0 || e.volume > 100) r.Fail("volume out of range");
  } else if (field == "seed") {
    e.seed = r.Number<uint64_t>(r.Words(value, 1, 1)[0]);
  } else {
    // Every field listed in kFields has a branch above, so this is reached only if a name is added
    // to that table without one.
    r.Fail("unknown field '" + field + "'");
  }
}

}  // namespace

void ReadManifest(const std::string& path, std::vector<Entry>& out) {
  std::ifstream in(path);
  if (!in) throw ManifestError(path + ": cannot open");
  // current points into out. It is set again after every push_back, so a reallocation of out never
  // leaves it stale, and only the newest entry is ever written.
  Entry* current = nullptr;
  int lineNo = 0;
  for (std::string raw; std::getline(in, raw);) {
    ++lineNo;
    const LineReader r(path + ":" + std::to_string(lineNo));
    // Comments: a line whose first mark is '#', or " # ..." after a value.
    // A colour such as #ff0000 is never followed by a space, so it stays.
    std::string line = raw;
    if (Trim(line).starts_with('#')) continue;
    // Starts at 1 because a '#' at the very start was already handled as a whole-line comment.
    // Example: "pitch 440 # high" is cut to "pitch 440 ", while "label A#1" keeps its '#'.
    for (size_t i = 1; i < line.size(); ++i) {
      const bool spaceBefore = line[i - 1] == ' ' || line[i - 1] == '\t';
      const bool spaceAfter = i + 1 == line.size() || line[i + 1] == ' ' || line[i + 1] == '\t';
      if (line[i] == '#' && spaceBefore && spaceAfter) {
        line.resize(i);
        break;
      }
    }
    // Read before trimming, since the leading space is what tells a field apart from an entry.
    const bool indented = !line.empty() && (line[0] == ' ' || line[0] == '\t');
    line = Trim(line);
    // Skips blank lines and lines that held only a trailing comment.
    if (line.empty()) continue;
    const auto [word, rest] = FirstWord(line);
    if (!indented) {
      if (!kKinds.count(word)) r.Fail("expected image, effect, sound or music, found '" + word + "'");
      // The key must be exactly one word.
      const auto key = r.Words(rest, 1, 1)[0];
      out.push_back(Entry{});
      current = &out.back();
      current->kind = word;
      current->key = key;
      current->where = path + ":" + std::to_string(lineNo);
      // Set before any field line is read, so an explicit seed field overrides it.
      current->seed = HashKey(key);
    } else {
      if (!current) r.Fail("field before the first entry");
      // at() cannot throw here: the kind passed the kKinds check, and kFields has an entry for
      // each of the four kinds.
      if (!kFields.at(current->kind).count(word)) {
        r.Fail("unknown field '" + word + "' for " + current->kind + " entries");
      }
      ApplyField(*current, word, rest, r);
    }
  }
}

}  // namespace dbbuild
