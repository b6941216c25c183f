// Message boxes: standard error always, then the hook or a window. The window
// is shown by a helper process tied to ours, never by a fork that could
// outlive us.
#include <SDL.h>
#include <dlfcn.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>
#include <utility>

#include "platform/com.h"

namespace {

constexpr const char* kBoxProgram = "bvmessagebox";
constexpr useconds_t kPollMicroseconds = 20000;

std::mutex g_hookMutex;
MessageBoxHook g_hook;
std::string g_program;

bool DisplayAvailable() {
  const char* headless = std::getenv("TAVRENIX_HEADLESS");
  if (headless != nullptr && std::strcmp(headless, "1") == 0) return false;
  const char* x11 = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  return (x11 != nullptr && *x11 != 0) || (wayland != nullptr && *wayland != 0);
}

std::string BoxProgram() {
  {
    std::lock_guard<std::mutex> lock(g_hookMutex);
    if (!g_program.empty()) return g_program;
  }
  Dl_info info{};
  if (dladdr(reinterpret_cast<void*>(&MessageBoxA), &info) == 0 || info.dli_fname == nullptr) return kBoxProgram;
  std::string path = info.dli_fname;
  const size_t slash = path.rfind('/');
  return (slash == std::string::npos ? std::string() : path.substr(0, slash + 1)) + kBoxProgram;
}

// A quit the program has been asked for (SIGTERM, its window closed), left
// queued for the engine to see.
bool QuitRequested() {
  if (SDL_WasInit(SDL_INIT_EVENTS) == 0) return false;
  SDL_PumpEvents();
  return SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, SDL_QUIT, SDL_QUIT) > 0;
}

// Waits until the user closes the box or the program is asked to quit.
void ShowWindow(const char* caption, const char* text) {
  const std::string program = BoxProgram();
  if (::access(program.c_str(), X_OK) != 0) return;  // the line on standard error stays
  char* const argv[] = {const_cast<char*>(program.c_str()), const_cast<char*>(caption), const_cast<char*>(text),
                        nullptr};
  const pid_t parent = ::getpid();
  const pid_t child = ::fork();
  if (child < 0) return;
  if (child == 0) {
    // Only async-signal-safe calls until exec.
    ::setpgid(0, 0);
    ::prctl(PR_SET_PDEATHSIG, SIGTERM);
    if (::getppid() != parent) ::_exit(0);
    ::execv(argv[0], argv);
    ::_exit(127);
  }
  ::setpgid(child, child);
  for (;;) {
    int status = 0;
    const pid_t done = ::waitpid(child, &status, WNOHANG);
    if (done == child || (done < 0 && errno != EINTR)) return;
    if (QuitRequested()) {
      ::kill(-child, SIGKILL);
      while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
      }
      return;
    }
    ::usleep(kPollMicroseconds);
  }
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
    ShowWindow(shownCaption, shownText);
  }
  return IDOK;
}

void SetMessageBoxHook(MessageBoxHook hook) {
  std::lock_guard<std::mutex> lock(g_hookMutex);
  g_hook = std::move(hook);
}

void SetMessageBoxProgram(const std::string& path) {
  std::lock_guard<std::mutex> lock(g_hookMutex);
  g_program = path;
}
