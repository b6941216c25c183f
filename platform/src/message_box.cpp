// Message boxes: standard error always, then the hook or a window.
#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <utility>

#include "platform/com.h"

namespace {

std::mutex g_hookMutex;
MessageBoxHook g_hook;

bool DisplayAvailable() {
  const char* headless = std::getenv("TAVRENIX_HEADLESS");
  if (headless != nullptr && std::strcmp(headless, "1") == 0) return false;
  const char* x11 = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  return (x11 != nullptr && *x11 != 0) || (wayland != nullptr && *wayland != 0);
}

}  // namespace

extern "C" int MessageBoxA(HWND, const char* text, const char* caption, UINT) {
  const char* shownText = text != nullptr ? text : "";
  const char* shownCaption = caption != nullptr ? caption : "Error";
  std::fprintf(stderr, "%s: %s\n", shownCaption, shownText);
  std::fflush(stderr);

  MessageBoxHook hook;
  {
    std::lock_guard<std::mutex> lock(g_hookMutex);
    hook = g_hook;
  }
  if (hook) {
    hook(shownText, shownCaption);
  } else if (DisplayAvailable()) {
    // Waits until the user closes it; a failure to show it leaves the line above.
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, shownCaption, shownText, nullptr);
  }
  return IDOK;
}

void SetMessageBoxHook(MessageBoxHook hook) {
  std::lock_guard<std::mutex> lock(g_hookMutex);
  g_hook = std::move(hook);
}
