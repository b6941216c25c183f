// The built game run headless with an input script: title, Enter, clean end.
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

// Runs the built binary with no window, a 30-frame limit and a key script. It expects exit status
// 0, a `tavrenix.log` in the working directory and an empty standard error. A message box prints
// its line there, so empty means no box was raised.
TEST(Executable, RunsHeadlessThroughTheTitleAndEndsWithoutError) {
  // The test's files and the game's files are all named by relative path, so both must share the
  // working directory this object provides for the test's scope.
  support::TempWorkingDirectory directory;
  {
    // The stream sits in its own block so it is closed and flushed before the game reads the
    // script.
    std::ofstream script("input.txt");
    // Script lines have the form FRAME press|release|tap KEY, and lines starting with # are
    // skipped; this one taps Enter at frame 5 to leave the title.
    script << "# the title waits for Enter\n5 tap enter\n";
  }
  // Output goes to files in the working directory. The frame limit makes the run end by itself,
  // because nothing in the script quits.
  const std::string command = std::string("env TAVRENIX_HEADLESS=1 TAVRENIX_FRAMES=30 TAVRENIX_INPUT=input.txt '") +
                              BRISVALE2_BIN_DIR + "/brisvale2' >stdout.txt 2>stderr.txt";
  const int status = std::system(command.c_str());
  // A run killed by a signal has no exit status, so the test stops here rather than read a
  // meaningless WEXITSTATUS.
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_TRUE(fs::exists("tavrenix.log"));
  EXPECT_EQ(fs::file_size("stderr.txt"), 0u) << "no message box";
}

// Reads a whole file into a string. A file that cannot be opened yields an empty string, because
// the stream buffer reports end of file at once.
std::string Contents(const char* file) {
  std::ifstream in(file);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A bad engine setting or a broken "db.qvt" in the working directory: the
// box's line on standard error says what and where, and the game ends at once
// with status 1, the save untouched.
TEST(Executable, BadSettingsAndABrokenDatabaseEndWithTheirReason) {
  struct Case {
    const char* settings;
    const char* database;  // written to db.qvt in the working directory; null: none
    // Only needs to appear somewhere in standard error, not match it whole.
    const char* reason;
  };
  // 99999999999 parses as a number but exceeds 2147483647, so it is out of range rather than "not
  // a whole number", and -1 is below 0. An empty database string still creates an empty db.qvt,
  // unlike null, which creates none. Frame 2147483647 in a script is rejected as out of range.
  const Case cases[] = {
      {"TAVRENIX_FRAMES=abc", nullptr, "TAVRENIX_FRAMES is not a whole number: \"abc\""},
      {"TAVRENIX_FRAME_MS=0", nullptr, "TAVRENIX_FRAME_MS is out of range (1 to 2147483647): \"0\""},
      {"TAVRENIX_FRAMES=99999999999", nullptr, "TAVRENIX_FRAMES is out of range (0 to 2147483647): \"99999999999\""},
      {"TAVRENIX_INPUT=missing.txt", nullptr, "TAVRENIX_INPUT: cannot read the key script missing.txt"},
      {"TAVRENIX_INPUT=jump.txt", nullptr, "TAVRENIX_INPUT line 2: unknown key 'jump'"},
      {"TAVRENIX_INPUT=garbled.txt", nullptr, "TAVRENIX_INPUT line 1: expected FRAME press|release|tap KEY"},
      {"TAVRENIX_FRAMES=30", "", "db.qvt: no such table: images"},
      {"TAVRENIX_FRAMES=30", "just some words, no database", "db.qvt: file is not a database"},
      {"TAVRENIX_FRAMES=-1", nullptr, "TAVRENIX_FRAMES is out of range (0 to 2147483647): \"-1\""},
      {"TAVRENIX_HEADLESS=yes", nullptr, "TAVRENIX_HEADLESS must be 1 or 0: \"yes\""},
      {"TAVRENIX_INPUT=.", nullptr, "TAVRENIX_INPUT: cannot read the key script .: Is a directory"},
      {"TAVRENIX_INPUT=huge.txt", nullptr, "TAVRENIX_INPUT line 1: frame number out of range"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.settings);
    support::TempWorkingDirectory directory;
    std::ofstream("jump.txt") << "5 tap enter\n6 tap jump\n";
    std::ofstream("garbled.txt") << "tap enter at 5\n";
    std::ofstream("huge.txt") << "2147483647 tap z\n";
    support::WriteSave({{444, 1234}});
    if (c.database != nullptr) std::ofstream("db.qvt") << c.database;
    const std::string command = std::string("env TAVRENIX_HEADLESS=1 ") + c.settings + " timeout 60 '" +
                                BRISVALE2_BIN_DIR + "/brisvale2' >stdout.txt 2>stderr.txt";
    const int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 1) << "124: it hung";
    const std::string errors = Contents("stderr.txt");
    EXPECT_NE(errors.find(c.reason), std::string::npos) << errors;
    // The reason must be spelled out; a line holding only the exception's status text does not
    // count.
    EXPECT_EQ(errors.find("microcom_hresult 0x80070057\n"), std::string::npos) << "the status alone";
    EXPECT_EQ(support::SavedField(444), 1234);
  }
}

}  // namespace

namespace {

// A screenshot that cannot be written is said on standard error (and in the
// log), and the run ends with status 2 once it is otherwise done.
TEST(Executable, AScreenshotThatCannotBeWrittenEndsWithStatusTwo) {
  struct Case {
    const char* path;
    int status;
    const char* reason;  // on standard error; null: nothing there
  };
  // shot.png succeeds with status 0. /dev/full accepts opening but fails the write. missing/ does
  // not exist, and "." is a directory, so all three end with status 2.
  const Case cases[] = {
      {"shot.png", 0, nullptr},
      {"/dev/full", 2, "cannot write the screenshot /dev/full: No space left on device"},
      {"missing/shot.png", 2, "missing/shot.png: No such file or directory"},
      {".", 2, "cannot write the screenshot"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    support::TempWorkingDirectory directory;
    // Three frames are enough for a run that ends on its own and then writes the screenshot to the
    // given path.
    const std::string command = std::string("env TAVRENIX_HEADLESS=1 TAVRENIX_FRAMES=3 TAVRENIX_SCREENSHOT=") +
                                c.path + " timeout 60 '" + BRISVALE2_BIN_DIR + "/brisvale2' >stdout.txt 2>stderr.txt";
    const int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), c.status);
    const std::string errors = Contents("stderr.txt");
    // On success the file must exist with some bytes, and standard error must stay empty.
    if (c.reason == nullptr) {
      EXPECT_EQ(errors, "");
      EXPECT_GT(fs::file_size(c.path), 0u);
    } else {
      EXPECT_NE(errors.find(c.reason), std::string::npos) << errors;
      // The same reason must also appear in the game's log, not only on standard error.
      EXPECT_NE(Contents("tavrenix.log").find(c.reason), std::string::npos);
    }
  }
}

}  // namespace
