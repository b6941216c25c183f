/*
 * Turns key names, event codes and key scripts into key actions and plays them into a per-frame
 * keyboard state. ParseKeyScript reads script text into KeyActions; Input::Schedule files them by
 * frame, and BeginFrame applies the due ones through Press and Release, then takes one queued
 * press as the frame's event and copies down_ into held_. IsDown reads only that copy, so a press
 * or release made between frames shows in IsDown from the next BeginFrame.
 */
#include "input.h"

#include <algorithm>
#include <cctype>
#include <charconv>

namespace tavrenix {

namespace {

struct KeyRow {
  Key key;
  const char* name;
  int eventCode;
  int codes[2];  // codes IsKeyDown answers for it (0: none)
};

// Rows follow Key's order, so kKeys[Index(key)] is that key's row. Each arrow answers two codes,
// so IsDown(200) and IsDown(301) both mean up.
constexpr KeyRow kKeys[kKeyCount] = {
    {Key::kEnter, "enter", 10, {10, 0}},    {Key::kZ, "z", 90, {90, 0}},
    {Key::kX, "x", 88, {88, 0}},            {Key::kC, "c", 67, {67, 0}},
    {Key::kV, "v", 86, {86, 0}},            {Key::kUp, "up", 200, {200, 301}},
    {Key::kDown, "down", 202, {202, 302}},  {Key::kLeft, "left", 203, {203, 303}},
    {Key::kRight, "right", 201, {201, 304}}, {Key::kEscape, "escape", 0, {0, 0}},
};

constexpr size_t Index(Key key) { return static_cast<size_t>(key); }

std::string Lower(std::string_view text) {
  std::string out(text);
  std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
  return out;
}

// Splits on runs of whitespace and drops empty words: "  5  tap\tz " gives "5", "tap" and "z".
std::vector<std::string_view> Words(std::string_view line) {
  std::vector<std::string_view> words;
  size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && std::isspace(static_cast<unsigned char>(line[i]))) ++i;
    size_t start = i;
    while (i < line.size() && !std::isspace(static_cast<unsigned char>(line[i]))) ++i;
    if (i > start) words.push_back(line.substr(start, i - start));
  }
  return words;
}

}  // namespace

std::optional<Key> KeyFromName(std::string_view name) {
  const std::string lower = Lower(name);
  for (const KeyRow& row : kKeys)
    if (lower == row.name) return row.key;
  return std::nullopt;
}

int EventCode(Key key) { return kKeys[Index(key)].eventCode; }

std::optional<Key> KeyFromCode(int code) {
  // 0 fills the unused slot of a row's codes, so without this check a 0 would match enter's second
  // slot.
  if (code == 0) return std::nullopt;
  for (const KeyRow& row : kKeys)
    if (row.codes[0] == code || row.codes[1] == code) return row.key;
  return std::nullopt;
}

bool ParseKeyScript(std::string_view text, std::vector<KeyAction>& actions, std::string& error) {
  int lineNumber = 0;
  while (!text.empty()) {
    const size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    // The last line empties text whether or not a newline ends it, so "a\n" yields one line and no
    // trailing empty one.
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    ++lineNumber;
    if (const size_t hash = line.find('#'); hash != std::string_view::npos) line = line.substr(0, hash);
    const auto words = Words(line);
    if (words.empty()) continue;

    auto bad = [&](const std::string& why) {
      error = "line " + std::to_string(lineNumber) + ": " + why + " in \"" + std::string(line) + "\"";
      return false;
    };
    if (words.size() != 3) return bad("expected FRAME press|release|tap KEY");
    int frame = 0;
    // from_chars must use the whole word, so "12x" is a bad frame number. An over-long number
    // parses with result_out_of_range and is reported below as out of range. A leading minus
    // parses, and "-1" then fails the frame < 0 test.
    const auto [ptr, ec] = std::from_chars(words[0].data(), words[0].data() + words[0].size(), frame);
    if (ptr != words[0].data() + words[0].size() || (ec != std::errc() && ec != std::errc::result_out_of_range))
      return bad("bad frame number");
    // A tap releases one frame later, so the last frame must leave room.
    if (ec == std::errc::result_out_of_range || frame < 0 || frame > kLastScriptFrame)
      return bad("frame number out of range (0 to " + std::to_string(kLastScriptFrame) + ")");
    const auto key = KeyFromName(words[2]);
    if (!key) return bad("unknown key '" + std::string(words[2]) + "'");
    const std::string action = Lower(words[1]);
    if (action == "press") {
      actions.push_back({frame, true, *key});
    } else if (action == "release") {
      actions.push_back({frame, false, *key});
    } else if (action == "tap") {
      // A tap at frame 10 gives a press at 10 and a release at 11; kLastScriptFrame keeps frame +
      // 1 from overflowing int.
      actions.push_back({frame, true, *key});
      actions.push_back({frame + 1, false, *key});
    } else {
      return bad("unknown action '" + std::string(words[1]) + "'");
    }
  }
  return true;
}

void Input::Schedule(const KeyAction& action) { scheduled_.emplace(action.frame, action); }

void Input::Press(Key key) {
  bool& down = down_[Index(key)];
  // Pressing a held key queues nothing, so a press and a tap of the same key at one frame give a
  // single key event.
  if (down) return;  // held already: not a fresh press
  down = true;
  if (key == Key::kEscape)
    quit_ = true;
  else
    presses_.push_back(EventCode(key));
}

void Input::Release(Key key) { down_[Index(key)] = false; }

void Input::BeginFrame(int frame) {
  // The multimap yields due actions by frame and, within a frame, in the order scheduled. An
  // action for a frame already passed is applied at the next BeginFrame.
  while (!scheduled_.empty() && scheduled_.begin()->first <= frame) {
    const KeyAction action = scheduled_.begin()->second;
    scheduled_.erase(scheduled_.begin());
    if (action.press)
      Press(action.key);
    else
      Release(action.key);
  }
  // Only one press becomes the event per frame: two presses at frame 3 give the first to frame 3
  // and the second to frame 4.
  eventKey_ = 0;
  if (!presses_.empty()) {
    eventKey_ = presses_.front();
    presses_.pop_front();
  }
  held_ = down_;
}

bool Input::IsDown(int code) const {
  const auto key = KeyFromCode(code);
  return key && held_[Index(*key)];
}

}  // namespace tavrenix
