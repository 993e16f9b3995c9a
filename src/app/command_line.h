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
  std::string hiscoreServer;  // --hiscore-server URL: send each game that enters a name there
  std::string error;         // set when the line cannot be used: print it and the usage, exit 2
};

// Exit code for a command line that cannot be used.
constexpr int commandLineErrorExit = 2;

CommandLine parseCommandLine(int argc, const char* const* argv);
std::string usageText();
std::string versionText();  // "kivora 1.2.3"

// The environment variable that names a hiscore server when the command line does not.
inline constexpr const char* hiscoreServerVariable = "KIVORA_HISCORE_SERVER";
// Empty when `url` can be a hiscore server (http:// or https://, a host, no
// blanks or control characters, no user or password in it); else why not.
std::string checkServerUrl(const std::string& url);

}  // namespace kivora
