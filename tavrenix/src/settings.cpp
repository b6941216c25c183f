/*
 * Reads the engine's settings from environment variables into a fresh Settings. That Settings
 * replaces the caller's only when every variable reads well, so a failure leaves the caller's
 * settings as they were. Read checks the variables one at a time and stops at the first bad one,
 * with a message naming it. Numbers go through ReadNumber, the screenshot path is made absolute,
 * and the key script file is read whole and handed to ParseKeyScript.
 */
#include "settings.h"

#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>

namespace tavrenix {

namespace {

// A whole-number variable within low..high; nullopt when unset, false when
// malformed or out of range.
template <class T>
bool ReadNumber(const char* name, T low, T high, std::optional<T>& value, std::string& error) {
  const char* text = std::getenv(name);
  // An unset or empty variable leaves `value` as it was and is not an error.
  if (text == nullptr || *text == 0) return true;
  // Read wide, so that a number too large for the setting is told from one
  // that is no number at all.
  long long number = 0;
  const char* end = text + std::strlen(text);
  // from_chars takes no leading blanks or plus sign, so " 12" and "+12" are rejected as not whole
  // numbers.
  const auto [ptr, ec] = std::from_chars(text, end, number);
  // A partial parse also fails: for "12x", ptr stops at 'x' and is not end.
  if ((ec != std::errc() && ec != std::errc::result_out_of_range) || ptr != end) {
    error = std::string(name) + " is not a whole number: \"" + text + "\"";
    return false;
  }
  // For example, "99999999999999999999" overflows long long and is reported as out of range. For
  // the seed, "-1" parses but falls below the low bound of 0.
  if (ec == std::errc::result_out_of_range || number < static_cast<long long>(low) ||
      number > static_cast<long long>(high)) {
    error = std::string(name) + " is out of range (" + std::to_string(low) + " to " + std::to_string(high) +
            "): \"" + text + "\"";
    return false;
  }
  value = static_cast<T>(number);
  return true;
}

bool Read(Settings& s, std::string& error) {
  const char* headless = std::getenv("TAVRENIX_HEADLESS");
  s.headless = headless != nullptr && std::strcmp(headless, "1") == 0;
  // Only "1" turns headless on, and "0" or an empty value leaves it off; "yes" or "true" is an
  // error.
  if (headless != nullptr && *headless != 0 && !s.headless && std::strcmp(headless, "0") != 0) {
    error = std::string("TAVRENIX_HEADLESS must be 1 or 0: \"") + headless + "\"";
    return false;
  }

  constexpr int kMaxInt = std::numeric_limits<int>::max();
  std::optional<int> frameMs, frames;
  std::optional<uint32_t> seed;
  // The checks stop at the first failure. A frame step of 0 ms is rejected, but a frame limit of 0
  // is accepted.
  if (!ReadNumber("TAVRENIX_FRAME_MS", 1, kMaxInt, frameMs, error) ||
      !ReadNumber("TAVRENIX_SEED", uint32_t{0}, std::numeric_limits<uint32_t>::max(), seed, error) ||
      !ReadNumber("TAVRENIX_FRAMES", 0, kMaxInt, frames, error))
    return false;
  if (frameMs) s.frameMs = *frameMs;
  s.seed = seed;
  // A headless run without TAVRENIX_SEED gets seed 1, not a seed from the time.
  if (s.headless && !s.seed) s.seed = 1;
  if (frames) s.quitAtFrame = *frames;

  if (const char* path = std::getenv("TAVRENIX_SCREENSHOT"); path != nullptr && *path != 0) {
    // Held as it was meant at start, whatever the working directory is later.
    std::error_code ignored;
    s.screenshot = std::filesystem::absolute(path, ignored).string();
    // absolute() returns an empty path when it fails, and the text is then kept as given.
    if (s.screenshot.empty()) s.screenshot = path;
    s.drawing = true;
  }

  if (const char* path = std::getenv("TAVRENIX_INPUT"); path != nullptr && *path != 0) {
    std::error_code ignored;
    // This is checked before opening, so a directory is reported with EISDIR rather than with
    // whatever errno the open leaves.
    if (std::filesystem::is_directory(path, ignored)) {
      error = std::string("TAVRENIX_INPUT: cannot read the key script ") + path + ": " + std::strerror(EISDIR);
      return false;
    }
    std::ifstream file(path, std::ios::binary);
    if (!file) {
      error = std::string("TAVRENIX_INPUT: cannot read the key script ") + path + ": " + std::strerror(errno);
      return false;
    }
    std::stringstream text;
    text << file.rdbuf();
    // bad() catches a read error part way through the copy into the string stream.
    if (file.bad()) {
      error = std::string("TAVRENIX_INPUT: cannot read the key script ") + path;
      return false;
    }
    if (!ParseKeyScript(text.str(), s.script, error)) {
      // The parser's message is wrapped with the variable's name and the path.
      error = "TAVRENIX_INPUT " + error + " (" + path + ")";
      return false;
    }
  }
  return true;
}

}  // namespace

bool SettingsFromEnvironment(Settings& settings, std::string& error) {
  // Read afresh at each acquisition: the environment of that moment holds.
  Settings read;
  // Read fills only the local copy, so a failure at any step leaves `settings` unchanged.
  if (!Read(read, error)) return false;
  settings = std::move(read);
  return true;
}

}  // namespace tavrenix
