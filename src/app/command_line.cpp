#include "app/command_line.h"

#include <string_view>

#include "app/version.h"

namespace kivora {

CommandLine parseCommandLine(int argc, const char* const* argv) {
  CommandLine line;
  for (int i = 1; i < argc && line.error.empty(); ++i) {
    std::string_view arg = argv[i] ? argv[i] : "";
    if (arg == "--help" || arg == "-h")
      line.showHelp = true;
    else if (arg == "--version")
      line.showVersion = true;
    else if (arg == "--window")
      line.windowed = true;
    else if (arg == "--record" || arg == "--replay") {
      if (i + 1 >= argc || !argv[i + 1] || !*argv[i + 1])
        line.error = "option '" + std::string(arg) + "' needs a file";
      else
        (arg == "--record" ? line.recordFile : line.replayFile) = argv[++i];
    } else if (arg == "--headless")
      line.headless = true;
    else if (!arg.empty() && arg[0] == '-')
      line.error = "unknown option '" + std::string(arg) + "'";
    else
      line.error = "unexpected argument '" + std::string(arg) + "'";
  }
  if (line.error.empty() && !line.recordFile.empty() && !line.replayFile.empty())
    line.error = "--record and --replay cannot be used together";
  if (line.error.empty() && line.headless && line.replayFile.empty()) line.error = "--headless needs --replay FILE";
  return line;
}

std::string usageText() {
  return "Usage: kivora [OPTION]...\n"
         "A side-scrolling arcade game for one player, or two on a split screen.\n"
         "\n"
         "  --window        play in a 1024x768 window instead of full screen\n"
         "                  (Alt+Enter switches between the two while playing)\n"
         "  --record FILE   play, and write the session to FILE\n"
         "  --replay FILE   play a recorded session again, frame for frame\n"
         "  --headless      with --replay: no window, as fast as possible, and print\n"
         "                  replay: <frames> frames, score1 <n>, score2 <n>, digest <hex>\n"
         "  --help          show this help and exit\n"
         "  --version       show the version and exit\n";
}

std::string versionText() { return std::string("kivora ") + KIVORA_VERSION; }

}  // namespace kivora
