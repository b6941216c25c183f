#include "support/save_kills.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "menus/save_file.h"
#include "support/game_fixture.h"

namespace support {

namespace {

bool g_armed = false;
int g_steps = 0;
int g_killAt = 0;

void KillAtStep() {
  if (g_armed && ++g_steps == g_killAt) ::kill(::getpid(), SIGKILL);
}

}  // namespace

void ArmSaveKill() { g_armed = true; }

std::vector<std::vector<unsigned char>> SaveFilesAfterKills(const std::function<void()>& operation) {
  const std::vector<unsigned char> start = ReadBytes(kSaveFileName);
  std::vector<std::vector<unsigned char>> files;
  for (int n = 1; n <= 64; ++n) {
    WriteBytes(kSaveFileName, start);
    std::fflush(nullptr);
    const pid_t child = ::fork();
    if (child == 0) {
      g_killAt = n;
      SetSaveStepHook(KillAtStep);
      operation();
      ::_exit(::testing::Test::HasFailure() ? 3 : 0);
    }
    int status = 0;
    EXPECT_EQ(::waitpid(child, &status, 0), child);
    files.push_back(ReadBytes(kSaveFileName));
    if (!WIFSIGNALED(status)) {
      EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the run failed on its own";
      break;
    }
  }
  WriteBytes(kSaveFileName, start);
  return files;
}

void ExpectSavedWholeOrNotAtAll(const std::vector<std::vector<unsigned char>>& files, size_t leastSteps) {
  ASSERT_GT(files.size(), leastSteps) << "each write and the commit are steps";
  const std::vector<unsigned char>& before = files.front();
  const std::vector<unsigned char>& after = files.back();
  ASSERT_NE(before, after) << "the operation changes the file";
  bool saved = false;
  for (size_t n = 0; n < files.size(); ++n) {
    SCOPED_TRACE("killed at step " + std::to_string(n + 1));
    if (files[n] == after) {
      saved = true;
      continue;
    }
    EXPECT_FALSE(saved) << "once saved, it stays saved";
    EXPECT_EQ(files[n], before) << "a mixed save";
  }
}

}  // namespace support
