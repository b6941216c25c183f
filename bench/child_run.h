// Runs a program of build/bin as its own process, as a player starts it, and
// times it by the wall clock.
#pragma once

#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

namespace bench {

// The directory of the running benchmark, where the game and its database are.
inline std::filesystem::path BinDir() { return std::filesystem::read_symlink("/proc/self/exe").parent_path(); }

// A fresh working directory with a blank save, as on a first start.
inline std::filesystem::path FreshDir(const std::string& name) {
  namespace fs = std::filesystem;
  const fs::path dir = fs::temp_directory_path() / (name + "_" + std::to_string(getpid()));
  std::error_code ignored;
  fs::remove_all(dir, ignored);
  fs::create_directories(dir);
  std::ofstream(dir / "system.dat", std::ios::binary) << std::string(2012, '\0');
  return dir;
}

// Seconds `program` takes from fork to exit in `dir`, with `env` set (an
// empty value unsets the variable); negative when it did not exit cleanly.
inline double RunTimed(const std::filesystem::path& program, const std::filesystem::path& dir,
                       const std::vector<std::pair<std::string, std::string>>& env) {
  const auto start = std::chrono::steady_clock::now();
  const pid_t child = fork();
  if (child == 0) {
    if (chdir(dir.c_str()) != 0) _exit(127);
    for (const auto& [name, value] : env) {
      if (value.empty()) unsetenv(name.c_str());
      else setenv(name.c_str(), value.c_str(), 1);
    }
    if (!freopen("/dev/null", "w", stdout) || !freopen("/dev/null", "w", stderr)) _exit(127);
    execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  int status = 0;
  const bool ran = child > 0 && waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  if (!ran) std::fprintf(stderr, "%s: status %d\n", program.c_str(), status);
  return ran ? seconds : -1;
}

}  // namespace bench
