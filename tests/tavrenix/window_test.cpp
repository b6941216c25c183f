// The engine's window on an X display of its own (Xvfb) that has no window
// manager; skipped where Xvfb is not installed.
#include <SDL.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "tavrenix/engine_fixture.h"

namespace enginetest {
namespace {

// An X server of 1024 x 768 on a display number it picks itself.
class VirtualDisplay {
 public:
  VirtualDisplay() {
    int ready[2];
    if (::pipe(ready) != 0) return;
    pid_ = ::fork();
    if (pid_ == 0) {
      ::close(ready[0]);
      const int quiet = ::open("/dev/null", O_WRONLY);
      ::dup2(quiet, 1);
      ::dup2(quiet, 2);
      const std::string fd = std::to_string(ready[1]);
      ::execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1024x768x24", "-nolisten", "tcp",
               static_cast<char*>(nullptr));
      ::_exit(127);
    }
    ::close(ready[1]);
    // The server writes its number once it takes clients; nothing when it fails.
    std::string number;
    char c = 0;
    while (pid_ > 0 && ::read(ready[0], &c, 1) == 1 && c != '\n') number += c;
    ::close(ready[0]);
    if (!number.empty()) name_ = ":" + number;
  }
  ~VirtualDisplay() {
    if (pid_ <= 0) return;
    ::kill(pid_, SIGTERM);
    ::waitpid(pid_, nullptr, 0);
  }
  VirtualDisplay(const VirtualDisplay&) = delete;
  VirtualDisplay& operator=(const VirtualDisplay&) = delete;

  const std::string& Name() const { return name_; }  // empty: no server

 private:
  pid_t pid_ = -1;
  std::string name_;
};

SDL_Window* EngineWindow() {
  for (Uint32 id = 1; id < 64; ++id)
    if (SDL_Window* window = SDL_GetWindowFromID(id)) return window;
  return nullptr;
}

void PressF11() {
  SDL_Event event{};
  event.type = SDL_KEYDOWN;
  event.key.state = SDL_PRESSED;
  event.key.keysym.sym = SDLK_F11;
  event.key.keysym.scancode = SDL_SCANCODE_F11;
  SDL_PushEvent(&event);
  event.type = SDL_KEYUP;
  event.key.state = SDL_RELEASED;
  SDL_PushEvent(&event);
}

// Run in a process of its own: the window's SDL state stays out of the rest.
void ExpectFullScreenKeepsThePictureFitted(const std::string& display) {
  ::setenv("DISPLAY", display.c_str(), 1);
  ::unsetenv("WAYLAND_DISPLAY");
  ::unsetenv("SDL_VIDEODRIVER");
  ::setenv("TAVRENIX_HEADLESS", "0", 1);
  ::setenv("TAVRENIX_SCREENSHOT", "shot.png", 1);  // keeps each frame's picture
  th::Reset();
  SpriteEngine* engine = nullptr;
  ASSERT_EQ(AcquireEngine(&engine), S_OK);
  g_engine = engine;
  engine->SetResourceFile("db.qvt");
  {
    // Blue in the screen's bottom-right corner.
    EnginePtr<Sprite> corner = engine->CreateNamedSprite("corner", "test_plain", 50, 780, 590);
    corner->SetFrame(3);
    const auto frames = [&](int n) {
      for (int i = 0; i < n; ++i) {
        engine->BeginFrame();
        engine->EndFrame();
      }
    };
    frames(3);
    SDL_Window* window = EngineWindow();
    ASSERT_NE(window, nullptr);
    for (int press = 1; press <= 2; ++press) {
      SCOPED_TRACE("F11 pressed " + std::to_string(press) + " times");
      PressF11();
      frames(10);
      int w = 0, h = 0;
      SDL_GetWindowSize(window, &w, &h);
      EXPECT_EQ(w, 800);
      EXPECT_EQ(h, 600);
      ASSERT_EQ(SDL_GetRendererOutputSize(SDL_GetRenderer(window), &w, &h), 0);
      EXPECT_EQ(w, 800) << "the picture is drawn for the window the display keeps";
      EXPECT_EQ(h, 600);
      EXPECT_EQ(th::PixelAt(790, 595), 0x0000FFu);
    }
  }
  engine->ClearScene();
  g_engine = nullptr;
  engine->Release();
}

// Without a window manager nobody carries out the switch: the window keeps
// its 800 x 600, and so must the picture drawn into it.
TEST(WindowTest, FullScreenOnADisplayWithoutAWindowManagerKeepsThePictureFitted) {
  support::TempWorkingDirectory directory;
  VirtualDisplay display;
  if (display.Name().empty()) GTEST_SKIP() << "no Xvfb to open a window on";
  std::fflush(nullptr);
  const pid_t child = ::fork();
  if (child == 0) {
    ExpectFullScreenKeepsThePictureFitted(display.Name());
    std::fflush(nullptr);
    ::_exit(::testing::Test::HasFailure() ? 3 : 0);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the windowed run failed (its output is above)";
}

}  // namespace
}  // namespace enginetest
