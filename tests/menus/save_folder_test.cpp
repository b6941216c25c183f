// The save file's folder: two games saving in it at once leave one whole
// save, the later rename's; a save writes through no link it did not make;
// a folder that refuses new files, holding a save that can be written, takes
// the save in place.
#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "menus/save_file.h"
#include "screen_scenario.h"
#include "support/save_kills.h"

namespace fs = std::filesystem;

namespace menus_test {
namespace {

using support::ReadBytes;
using support::SavedField;
using support::WriteBytes;

// Names in the working directory that start with "system.dat".
std::vector<std::string> SaveNames() {
  std::vector<std::string> names;
  for (const fs::directory_entry& entry : fs::directory_iterator(".")) {
    const std::string name = entry.path().filename().string();
    if (name.rfind(kSaveFileName, 0) == 0) names.push_back(name);
  }
  return names;
}

class SaveFolderTest : public ScreenTest {
 protected:
  // One purchase in the shop from the title: the upgrade `row` rows down.
  void Buy(int row) {
    KeyPlan keys = Open(kShopRoute);
    for (int r = 0; r < row; ++r) keys.Tap("down");
    keys.Tap("z");
    keys.Wait(2);
    RunGameUntil(keys.Next());
    EXPECT_TRUE(tt::MessageBoxes().empty()) << tt::MessageBoxes().front().text;
  }
};

// Two games in one folder, each buying from the same save: one buys hp, the
// other mp. Both are held before their rename and let go in turn; the file
// is then the one let go last, whole, and neither game reports a failure.
TEST_F(SaveFolderTest, TwoGamesSavingAtOnceLeaveTheLaterRenamesWholeSave) {
  for (const bool hpLast : {true, false}) {
    SCOPED_TRACE(hpLast ? "hp renamed last" : "mp renamed last");
    support::WriteSave({{kSavePoints, 100}});
    support::HeldSave hp([this] { Buy(0); });
    ASSERT_TRUE(hp.Held());
    support::HeldSave mp([this] { Buy(1); });
    ASSERT_TRUE(mp.Held());
    support::HeldSave& first = hpLast ? mp : hp;
    support::HeldSave& last = hpLast ? hp : mp;
    EXPECT_TRUE(first.Release());
    EXPECT_TRUE(last.Release());
    EXPECT_EQ(fs::file_size(kSaveFileName), 2012u);
    EXPECT_EQ(SavedField(kSavePoints), 70);
    EXPECT_EQ(SavedField(kSaveLevelHp), hpLast ? 1 : 0);
    EXPECT_EQ(SavedField(kSaveLevelMp), hpLast ? 0 : 1);
    EXPECT_EQ(SaveNames(), std::vector<std::string>{kSaveFileName}) << "no temporary file is left";
  }
}

// The old fixed name of the temporary file, made a link to another file: the
// save goes neither through it nor into it.
TEST_F(SaveFolderTest, ASaveWritesThroughNoLinkBesideIt) {
  const std::vector<unsigned char> other = {'k', 'e', 'e', 'p'};
  WriteBytes("other.dat", other);
  fs::create_symlink("other.dat", "system.dat.new");
  support::WriteSave({});
  {
    SaveFile file;
    EXPECT_TRUE(file.Write(kSavePoints, 9));
  }
  EXPECT_EQ(ReadBytes("other.dat"), other);
  EXPECT_TRUE(fs::is_symlink("system.dat.new"));
  EXPECT_EQ(fs::read_symlink("system.dat.new"), "other.dat");
  EXPECT_FALSE(fs::is_symlink(kSaveFileName));
  EXPECT_EQ(SavedField(kSavePoints), 9);
  EXPECT_EQ(fs::file_size(kSaveFileName), 2012u);
  EXPECT_TRUE(tt::MessageBoxes().empty());
}

// As another user than root, whom no folder's mode refuses.
constexpr uid_t kNobody = 65534;

// The folder's mode lets no one add a file, while "system.dat" can be
// written by all: the save is written into the file itself.
TEST_F(SaveFolderTest, AFolderThatRefusesNewFilesTakesTheSaveInPlace) {
  support::WriteSave({{kSavePoints, 5}, {kSaveLevelShot, 1}});
  ASSERT_EQ(::chmod(kSaveFileName, 0666), 0);
  struct stat before {};
  ASSERT_EQ(::stat(kSaveFileName, &before), 0);
  ASSERT_EQ(::chmod(".", 0555), 0);
  std::fflush(nullptr);
  const pid_t child = ::fork();
  if (child == 0) {
    if (::geteuid() == 0 && (::setgroups(0, nullptr) != 0 || ::setgid(kNobody) != 0 || ::setuid(kNobody) != 0)) {
      ::_exit(4);
    }
    {
      SaveFile file;
      file.Write(kSavePoints, 321);
      file.Write(kSaveLevelHp, 2);
    }
    ::_exit(tt::MessageBoxes().empty() ? 0 : 3);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_EQ(::chmod(".", 0700), 0);
  ASSERT_TRUE(WIFEXITED(status));
  if (WEXITSTATUS(status) == 4) GTEST_SKIP() << "cannot act as another user than root here";
  EXPECT_EQ(WEXITSTATUS(status), 0) << "the save is reported as failed";
  EXPECT_EQ(SavedField(kSavePoints), 321);
  EXPECT_EQ(SavedField(kSaveLevelHp), 2);
  EXPECT_EQ(SavedField(kSaveLevelShot), 1);
  struct stat after {};
  ASSERT_EQ(::stat(kSaveFileName, &after), 0);
  EXPECT_EQ(after.st_ino, before.st_ino) << "the same file, written in place";
  EXPECT_EQ(SaveNames(), std::vector<std::string>{kSaveFileName});
}

}  // namespace
}  // namespace menus_test
