// The program as a whole: how it ends when the engine library cannot be used.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace fs = std::filesystem;

namespace {

struct ProgramRun {
  int exitCode = -1;
  std::string standardError;
};

// A temporary directory with a copy of the game and the platform library only:
// no engine library unless a test puts one there.
class EntryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/brisvale2-entry-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    dir_ = pattern;
    const fs::path bin = BRISVALE2_BIN_DIR;
    fs::copy_file(bin / "brisvale2", dir_ / "brisvale2");
    fs::copy_file(bin / "libbvplatform.so", dir_ / "libbvplatform.so");
  }
  void TearDown() override { fs::remove_all(dir_); }

  // Runs `program` with the temporary directory as working directory.
  ProgramRun RunProgram(const fs::path& program, const std::string& environment = "") {
    std::string command = "cd '" + dir_.string() + "' && env TAVRENIX_HEADLESS=1 " + environment + " '" +
                          program.string() + "' >/dev/null 2>stderr.txt";
    int status = std::system(command.c_str());
    ProgramRun run;
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::ifstream in(dir_ / "stderr.txt");
    std::stringstream text;
    text << in.rdbuf();
    run.standardError = text.str();
    return run;
  }
  ProgramRun RunCopy() { return RunProgram(dir_ / "brisvale2"); }

  fs::path dir_;
};

TEST_F(EntryTest, MissingLibraryEndsWithABoxAndExitCodeOne) {
  ProgramRun run = RunCopy();
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_EQ(run.standardError, "exception: Could not find tavrenix.dll\n");
}

TEST_F(EntryTest, LibraryWithoutTheExportEndsWithABoxAndExitCodeOne) {
  // Any library without AcquireEngine will do.
  fs::copy_file(dir_ / "libbvplatform.so", dir_ / "libtavrenix.so");
  ProgramRun run = RunCopy();
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_EQ(run.standardError, "exception: Could not retrive AcquireEngine!tavrenix.dll\n");
}

TEST_F(EntryTest, NormalEndReturnsZeroWithoutABox) {
  ProgramRun run = RunProgram(fs::path(BRISVALE2_BIN_DIR) / "brisvale2", "TAVRENIX_FRAMES=3");
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_EQ(run.standardError.find("exception:"), std::string::npos) << run.standardError;
  EXPECT_EQ(run.standardError.find("com_error:"), std::string::npos) << run.standardError;
}

}  // namespace
