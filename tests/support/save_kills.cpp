/*
 * Forks child processes that run a save operation. In one mode the n-th child is killed at save
 * step n, and the save file each kill leaves is collected. In the other mode a child is held just
 * before its save's rename until the parent lets it go. Children learn their role through
 * file-scope globals and a save-step hook, both set only after the fork, so the parent's copies
 * stay untouched. The held child and its parent talk over two pipes, and
 * ExpectSavedWholeOrNotAtAll then judges the collected files.
 */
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

// Stays false until the operation calls ArmSaveKill inside the child, so the set-up steps before
// that are not counted toward g_killAt.
bool g_armed = false;
int g_steps = 0;
int g_killAt = 0;

// SIGKILL stops the child at once, so no destructors, exit handlers or buffered writes run after
// the chosen step; the file is left just as that step left it.
void KillAtStep(SaveStep) {
  if (g_armed && ++g_steps == g_killAt) ::kill(::getpid(), SIGKILL);
}

// The held child's ends of its two pipes.
int g_heldReady = -1;
int g_heldGo = -1;

// The byte tells the parent the temporary file is written, and closing the ready end makes its
// read return. The blocking read of g_heldGo then waits until the parent writes its byte or the go
// pipe closes.
void HoldBeforeRename(SaveStep step) {
  if (step != SaveStep::kTemporaryWritten || g_heldReady < 0) return;
  const char byte = 'h';
  (void)!::write(g_heldReady, &byte, 1);
  ::close(g_heldReady);
  // With the ready end marked closed, any later save in the same child passes straight through, so
  // only the first save is held.
  g_heldReady = -1;
  char go = 0;
  (void)!::read(g_heldGo, &go, 1);
}

bool EndedWell(pid_t child) {
  int status = 0;
  if (::waitpid(child, &status, 0) != child) return false;
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace

void ArmSaveKill() { g_armed = true; }

std::vector<std::vector<unsigned char>> SaveFilesAfterKills(const std::function<void()>& operation) {
  const std::vector<unsigned char> start = ReadBytes(kSaveFileName);
  std::vector<std::vector<unsigned char>> files;
  // Child 1 dies at the first step, child 2 at the second, and so on. The loop stops at the first
  // child that no signal ended, which means the operation finished before reaching step n.
  for (int n = 1; n <= 64; ++n) {
    // Every child starts from the same bytes, so each kill is judged against the same starting
    // file.
    WriteBytes(kSaveFileName, start);
    // Flushing before fork keeps stdio buffers from being written out twice, once by the parent
    // and once by the child.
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
    // A child that was not signalled ran to its end, so its file, pushed above, is the whole
    // operation's and is the last entry.
    if (!WIFSIGNALED(status)) {
      EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the run failed on its own";
      break;
    }
  }
  WriteBytes(kSaveFileName, start);
  return files;
}

HeldSave::HeldSave(const std::function<void()>& operation) {
  int ready[2];
  int go[2];
  if (::pipe(ready) != 0) return;
  // If either pipe fails, child_ stays -1 and held_ false, so Held() is false and Release returns
  // false.
  if (::pipe(go) != 0) {
    ::close(ready[0]);
    ::close(ready[1]);
    return;
  }
  std::fflush(nullptr);
  child_ = ::fork();
  if (child_ == 0) {
    ::close(ready[0]);
    ::close(go[1]);
    g_heldReady = ready[1];
    g_heldGo = go[0];
    SetSaveStepHook(HoldBeforeRename);
    operation();
    ::_exit(::testing::Test::HasFailure() ? 3 : 0);
  }
  ::close(ready[1]);
  ::close(go[0]);
  go_ = go[1];
  // A byte when the child is held; the end of the pipe when it ended first.
  char byte = 0;
  // The read gets the child's byte when it is held, or 0 at end of file when the child exited
  // without reaching the step, because its write end closed with it. If fork failed, child_ is
  // negative and the read is skipped.
  held_ = child_ > 0 && ::read(ready[0], &byte, 1) == 1;
  ::close(ready[0]);
}

HeldSave::~HeldSave() {
  // A child that was never released is killed and reaped here, so no held process outlives the
  // object.
  if (go_ >= 0) ::close(go_);
  if (child_ > 0) {
    ::kill(child_, SIGKILL);
    ::waitpid(child_, nullptr, 0);
  }
}

bool HeldSave::Release() {
  if (child_ <= 0) return false;
  // A byte, not the pipe's end: a later child holds this end too.
  const char byte = 'g';
  (void)!::write(go_, &byte, 1);
  ::close(go_);
  go_ = -1;
  // EndedWell reaps the child, so child_ is cleared after it and the destructor does not wait on
  // it again.
  const bool well = EndedWell(child_);
  child_ = -1;
  return well;
}

void ExpectSavedWholeOrNotAtAll(const std::vector<std::vector<unsigned char>>& files, size_t leastSteps) {
  // One file per kill plus the final run, so more than leastSteps files are needed.
  ASSERT_GT(files.size(), leastSteps) << "each write and the commit are steps";
  // The first child died at step 1, before anything was written, so its file is the one from
  // before the operation.
  const std::vector<unsigned char>& before = files.front();
  const std::vector<unsigned char>& after = files.back();
  ASSERT_NE(before, after) << "the operation changes the file";
  bool saved = false;
  // For example, files B, B, A, A pass. Files B, A, B, A fail because B follows a saved A. Files
  // B, X, A fail as a mixed save.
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
