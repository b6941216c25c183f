// The built game run headless with an input script: title, Enter, clean end.
#include <sys/wait.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "support/game_fixture.h"

namespace fs = std::filesystem;

namespace {

TEST(Executable, RunsHeadlessThroughTheTitleAndEndsWithoutError) {
  support::TempWorkingDirectory directory;
  {
    std::ofstream script("input.txt");
    script << "# the title waits for Enter\n5 tap enter\n";
  }
  const std::string command = std::string("env TAVRENIX_HEADLESS=1 TAVRENIX_FRAMES=30 TAVRENIX_INPUT=input.txt '") +
                              BRISVALE2_BIN_DIR + "/brisvale2' >stdout.txt 2>stderr.txt";
  const int status = std::system(command.c_str());
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_TRUE(fs::exists("tavrenix.log"));
  EXPECT_EQ(fs::file_size("stderr.txt"), 0u) << "no message box";
}

}  // namespace
