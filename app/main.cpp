/*
 * Calls WinMain with null instance handles, an empty writable command line and show value 1.
 */
#include "app/win_main.h"

int main() {
  char commandLine[] = "";
  return WinMain(nullptr, nullptr, commandLine, 1);
}
