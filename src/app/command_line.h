// The game's command line: a plain function from argv to options, and the
// texts it prints. No window is opened for --help or --version.
#pragma once

#include <string>

namespace kivora {

struct CommandLine {
  bool showHelp = false;     // --help: print the usage, exit 0
  bool showVersion = false;  // --version: print the version, exit 0
  bool windowed = false;     // --window: a 1024 x 768 window instead of the full screen
  std::string recordFile;    // --record FILE: play and write the session to FILE
  std::string replayFile;    // --replay FILE: play a recorded session again
  bool headless = false;     // --headless (with --replay): no window, as fast as possible, one result line
  std::string error;         // set when the line cannot be used: print it and the usage, exit 2
};

// Exit code for a command line that cannot be used.
constexpr int commandLineErrorExit = 2;

CommandLine parseCommandLine(int argc, const char* const* argv);
std::string usageText();
std::string versionText();  // "kivora 1.2.3"

}  // namespace kivora
