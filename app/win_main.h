// The program's entry: COM, the engine library, the main routine and the two
// message boxes that end it after a failure.
#pragma once

#include <stdexcept>
#include <string>

#include "engine/tavrenix.h"

namespace Tavrenix {

// The engine loader's failure.
class microcom_error : public std::runtime_error {
 public:
  explicit microcom_error(const char* text) : std::runtime_error(text != nullptr ? text : "microcom_error") {}
};

// The engine's acquisition failed with a status.
class microcom_hresult : public microcom_error {
 public:
  microcom_hresult(HRESULT status, const char* text);
  virtual HRESULT hresult() const noexcept { return status_; }

 private:
  HRESULT status_;
};

}  // namespace Tavrenix

// Loads "tavrenix.dll" (from `directory` when given) and acquires the engine.
EnginePtr<SpriteEngine> LoadEngine(const char* directory);

// printf-style formatting cut at 4095 characters.
std::string FormatText(const char* format, ...) __attribute__((format(printf, 1, 2)));
// The same into one shared buffer, overwritten by the next call.
const char* FormatToSharedBuffer(const char* format, ...) __attribute__((format(printf, 1, 2)));

// The "com_error" box's text: status, its system text, and the description and
// source of the failure's error information.
std::string FormatComErrorText(const _com_error& error);

// The program's exit statuses.
constexpr int kExitNormal = 0;
constexpr int kExitFatal = 1;           // ended by a failure shown in a message box
constexpr int kExitShutdownFailed = 2;  // the run ended, but the screenshot could not be written

// Whole life of the program; returns its exit status.
int WinMain(HINSTANCE instance, HINSTANCE previous, char* commandLine, int show);
