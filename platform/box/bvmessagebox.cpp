// Shows one message box in a process of its own, so that the program that
// asked for it can take it down:  bvmessagebox CAPTION TEXT
// It runs in a process group of its own. SDL may show the box from a forked
// child; when the program ends (its death sends SIGTERM here) or asks us to
// end, the whole group goes, so no box outlives the program.
#include <SDL.h>
#include <signal.h>
#include <unistd.h>

namespace {

void EndGroup(int) { ::kill(0, SIGKILL); }

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) return 2;
  struct sigaction action {};
  action.sa_handler = EndGroup;
  sigaction(SIGTERM, &action, nullptr);
  sigaction(SIGHUP, &action, nullptr);
  return SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, argv[1], argv[2], nullptr) == 0 ? 0 : 1;
}
