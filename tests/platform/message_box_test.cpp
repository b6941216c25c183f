// The message box's window lives in a helper process that never outlives the
// program: killed or terminated, the program takes the box (and whatever the
// box started) with it; a quit request ends the box and stays queued.
#include <SDL.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "platform/com.h"
#include "support/game_fixture.h"
#include "tavrenix/testing.h"

namespace fs = std::filesystem;

namespace {

using namespace std::chrono_literals;

// Stands in for bvmessagebox: a box that waits, with a child of its own (as
// SDL's forked box), and that ends its group on SIGTERM as the real one does.
constexpr const char* kFakeBox =
    "#!/bin/sh\n"
    "trap 'kill -KILL 0' TERM\n"
    "sleep 600 &\n"
    "echo $! > \"$(dirname \"$0\")/child.pid\"\n"
    "echo $$ > \"$(dirname \"$0\")/box.pid\"\n"
    "wait\n";

void WriteFakeBox(const fs::path& path) {
  std::ofstream(path) << kFakeBox;
  fs::permissions(path, fs::perms::owner_all);
}

// The pid in the file, once the file is written (0 after a few seconds).
pid_t WaitForPid(const fs::path& file) {
  for (int i = 0; i < 250; ++i) {
    std::ifstream in(file);
    pid_t pid = 0;
    if (in >> pid && pid > 0) return pid;
    std::this_thread::sleep_for(20ms);
  }
  return 0;
}

// Running: neither gone nor a zombie.
bool Running(pid_t pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string line;
  if (!std::getline(stat, line)) return false;
  const size_t close = line.rfind(')');
  return close != std::string::npos && close + 2 < line.size() && line[close + 2] != 'Z';
}

bool EndsSoon(pid_t pid) {
  for (int i = 0; i < 250; ++i) {
    if (!Running(pid)) return true;
    std::this_thread::sleep_for(20ms);
  }
  return false;
}

// The game without its engine library shows "Could not find tavrenix.dll"
// and waits in the box; the box and its child end with the game however the
// game ends.
TEST(MessageBoxWindow, TheBoxEndsWithTheProgramWhenItIsKilledOrTerminated) {
  for (int signal : {SIGKILL, SIGTERM}) {
    SCOPED_TRACE(strsignal(signal));
    support::TempWorkingDirectory directory;
    const fs::path bin = BRISVALE2_BIN_DIR;
    fs::copy_file(bin / "brisvale2", "brisvale2");
    fs::copy_file(bin / "libbvplatform.so", "libbvplatform.so");
    WriteFakeBox("bvmessagebox");
    const std::string game = (directory.Path() / "brisvale2").string();
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      setenv("DISPLAY", ":97", 1);
      unsetenv("TAVRENIX_HEADLESS");
      freopen("/dev/null", "w", stderr);
      execl(game.c_str(), game.c_str(), static_cast<char*>(nullptr));
      _exit(127);
    }
    const pid_t box = WaitForPid("box.pid");
    const pid_t child = WaitForPid("child.pid");
    ASSERT_GT(box, 0) << "no box was shown";
    ASSERT_GT(child, 0);
    EXPECT_TRUE(Running(pid)) << "the game waits in the box";
    kill(pid, signal);
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    EXPECT_TRUE(EndsSoon(box)) << "the box outlived the game";
    EXPECT_TRUE(EndsSoon(child)) << "what the box started outlived the game";
    if (Running(box)) kill(box, SIGKILL);
    if (Running(child)) kill(child, SIGKILL);
  }
}

// A quit request while the box is up (SIGTERM or the window closed, which SDL
// turns into SDL_QUIT) takes the box down at once and leaves the request for
// the engine, so the game ends normally.
TEST(MessageBoxWindow, AQuitRequestEndsTheBoxAndStaysQueued) {
  support::TempWorkingDirectory directory;
  WriteFakeBox(directory.Path() / "fake_box");
  tavrenix::testing::Reset();  // no recording hook: the window path
  SetMessageBoxProgram((directory.Path() / "fake_box").string());
  // A Wayland display only: with an X display D-Bus, which SDL starts, tries
  // to launch a session bus and leaks.
  support::ScopedEnvironment environment(
      {{"DISPLAY", ""}, {"WAYLAND_DISPLAY", "brisvale2-no-display"}, {"TAVRENIX_HEADLESS", "0"}});
  ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0) << SDL_GetError();
  SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);

  std::thread quit([] {
    const fs::path file = "box.pid";
    for (int i = 0; i < 250 && !fs::exists(file); ++i) std::this_thread::sleep_for(20ms);
    std::this_thread::sleep_for(100ms);
    SDL_Event event{};
    event.type = SDL_QUIT;
    SDL_PushEvent(&event);
  });
  const auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(MessageBoxA(nullptr, "System Error", "exception", MB_OK), IDOK);
  const auto waited = std::chrono::steady_clock::now() - start;
  quit.join();
  SetMessageBoxProgram("");

  EXPECT_LT(waited, 4s);
  const pid_t box = WaitForPid("box.pid");
  const pid_t child = WaitForPid("child.pid");
  ASSERT_GT(box, 0) << "the box was never shown";
  EXPECT_FALSE(Running(box));
  EXPECT_TRUE(EndsSoon(child));
  EXPECT_EQ(SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, SDL_QUIT, SDL_QUIT), 1) << "the quit is left for the engine";
  SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
  SDL_QuitSubSystem(SDL_INIT_EVENTS);
}

}  // namespace
