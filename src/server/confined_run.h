// A program run in a child process that cannot hurt its parent: its own
// private temporary folder as working directory, limits on processor time,
// memory, file size and open files, killed (with anything it started) when
// the wall clock runs out. What it prints is kept up to a limit.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace kivora::server {

struct RunLimits {
  int cpuSeconds = 20;
  std::size_t memoryBytes = std::size_t(1) << 30;
  int wallSeconds = 30;
  std::size_t fileBytes = std::size_t(16) << 20;  // the largest file it may write
  std::size_t outputBytes = std::size_t(1) << 20;  // of stdout and of stderr kept
};

struct ChildOutcome {
  std::string startError;  // the child could not be started: why
  bool exited = false;     // on its own, with `exitCode`
  int exitCode = 0;
  int signal = 0;  // what ended it, when not its own exit
  bool timedOut = false;
  std::string out, err;
};

// Runs `argv` (argv[0]: the program's path) with `input` on its standard input.
ChildOutcome runConfined(const std::vector<std::string>& argv, const std::string& input, const RunLimits& limits);

// One line on what ended a child, for a rejection: "killed after 30 s on the wall clock", "crashed (signal 11)".
std::string describeEnd(const ChildOutcome& outcome, const RunLimits& limits);

// Inside a child: from now on files can be opened only below `privateFolder`
// (any access) and `readOnlyFolder` (reading). Needs Landlock (Linux 5.13+);
// false with the reason where the kernel has none.
bool confineFiles(const std::string& privateFolder, const std::string& readOnlyFolder, std::string& why);

}  // namespace kivora::server
