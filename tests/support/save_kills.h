// Kills at every step of a save: an operation run in child processes, the
// n-th killed at the n-th step of the save (each write and each step of the
// commit) after it arms the count. And games saving at once: an operation
// run in a child process that is held just before its save's rename.
#pragma once

#include <sys/types.h>

#include <functional>
#include <vector>

namespace support {

// Starts counting the save's steps in the child; what came before is set-up.
void ArmSaveKill();

// Runs `operation` in children from the save file as it is now, killing the
// n-th at save step n, until one runs to its end. The file each left behind,
// in order (the last is the whole operation's); the file is put back after.
std::vector<std::vector<unsigned char>> SaveFilesAfterKills(const std::function<void()>& operation);

// Every kill left the file from before the operation (that of the first kill)
// until one left the whole operation's; none left anything else. At least
// `leastSteps` kills come before the end.
void ExpectSavedWholeOrNotAtAll(const std::vector<std::vector<unsigned char>>& files, size_t leastSteps);

// `operation` in a child process, from the save file as it is then, held
// before the rename of its first save until Release. The child's status is 0
// when it ran to its end with no test failure.
class HeldSave {
 public:
  // Returns once the child is held (or has ended without saving).
  explicit HeldSave(const std::function<void()>& operation);
  ~HeldSave();
  HeldSave(const HeldSave&) = delete;
  HeldSave& operator=(const HeldSave&) = delete;

  bool Held() const { return held_; }
  // Lets the child rename and go on; true when it then ended with status 0.
  bool Release();

 private:
  pid_t child_ = -1;
  int go_ = -1;
  bool held_ = false;
};

}  // namespace support
