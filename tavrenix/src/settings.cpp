#include "settings.h"

#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace tavrenix {

namespace {

// A whole-number variable; nullopt when unset, false when malformed.
template <class T>
bool ReadNumber(const char* name, std::optional<T>& value, std::string& error) {
  const char* text = std::getenv(name);
  if (text == nullptr || *text == 0) return true;
  T number{};
  const char* end = text + std::strlen(text);
  const auto [ptr, ec] = std::from_chars(text, end, number);
  if (ec != std::errc() || ptr != end) {
    error = std::string(name) + " is not a whole number: \"" + text + "\"";
    return false;
  }
  value = number;
  return true;
}

bool Read(Settings& s, std::string& error) {
  const char* headless = std::getenv("TAVRENIX_HEADLESS");
  s.headless = headless != nullptr && std::strcmp(headless, "1") == 0;
  if (headless != nullptr && *headless != 0 && !s.headless && std::strcmp(headless, "0") != 0) {
    error = std::string("TAVRENIX_HEADLESS must be 1 or 0: \"") + headless + "\"";
    return false;
  }

  std::optional<int> frameMs, frames;
  std::optional<uint32_t> seed;
  if (!ReadNumber("TAVRENIX_FRAME_MS", frameMs, error) || !ReadNumber("TAVRENIX_SEED", seed, error) ||
      !ReadNumber("TAVRENIX_FRAMES", frames, error))
    return false;
  if (frameMs) {
    if (*frameMs <= 0) {
      error = "TAVRENIX_FRAME_MS must be above 0";
      return false;
    }
    s.frameMs = *frameMs;
  }
  s.seed = seed;
  if (s.headless && !s.seed) s.seed = 1;
  if (frames) {
    if (*frames < 0) {
      error = "TAVRENIX_FRAMES must be 0 or more";
      return false;
    }
    s.quitAtFrame = *frames;
  }

  if (const char* path = std::getenv("TAVRENIX_SCREENSHOT"); path != nullptr && *path != 0) {
    // Held as it was meant at start, whatever the working directory is later.
    std::error_code ignored;
    s.screenshot = std::filesystem::absolute(path, ignored).string();
    if (s.screenshot.empty()) s.screenshot = path;
    s.drawing = true;
  }

  if (const char* path = std::getenv("TAVRENIX_INPUT"); path != nullptr && *path != 0) {
    std::error_code ignored;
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
    if (file.bad()) {
      error = std::string("TAVRENIX_INPUT: cannot read the key script ") + path;
      return false;
    }
    if (!ParseKeyScript(text.str(), s.script, error)) {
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
  if (!Read(read, error)) return false;
  settings = std::move(read);
  return true;
}

}  // namespace tavrenix
