// ./play.sh run where it cannot tell where to keep the save: it says what to
// set and stops before any set-up.
#include <sys/wait.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "support/game_fixture.h"

namespace fs = std::filesystem;

namespace {

TEST(PlayScript, WithoutHomeOrASaveFolderItSaysWhatToSet) {
  support::TempWorkingDirectory directory;
  // Only bash and dirname on the path: a set-up that ran would fail at once
  // rather than build anything.
  fs::create_directory("bin");
  for (const char* tool : {"bash", "dirname"}) {
    const fs::path found = fs::path("/usr/bin") / tool;
    fs::create_symlink(fs::exists(found) ? found : fs::path("/bin") / tool, fs::path("bin") / tool);
  }
  const fs::path script = fs::path(BRISVALE2_DATA_DIR).parent_path() / "play.sh";
  const std::string command = "env -i PATH='" + (directory.Path() / "bin").string() + "' bash '" + script.string() +
                              "' >stdout.txt 2>stderr.txt";
  const int status = std::system(command.c_str());
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 1);
  std::ifstream in("stderr.txt");
  const std::string errors{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  EXPECT_EQ(errors,
            "play.sh: neither BRISVALE2_SAVE_DIR nor HOME is set: set BRISVALE2_SAVE_DIR to the folder that keeps the "
            "save (or set HOME)\n");
}

}  // namespace
