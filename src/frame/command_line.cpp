/*
 * Turns the program's arguments into a CommandLine of flags, or an error message for the first
 * argument it cannot place, and supplies the fixed help and version texts that the caller prints.
 */
#include "frame/command_line.h"

#include <string_view>

#include "frame/version.h"

namespace kivora {

CommandLine parseCommandLine(int argc, const char* const* argv) {
  CommandLine line;
  // The loop stops at the first error, so later arguments are never read: "--window -x --help"
  // sets windowed, records "unknown option '-x'", and leaves showHelp false.
  for (int i = 1; i < argc && line.error.empty(); ++i) {
    // A null entry reads as empty and ends in "unexpected argument ''"; a lone "-" counts as an
    // unknown option.
    std::string_view arg = argv[i] ? argv[i] : "";
    if (arg == "--help" || arg == "-h")
      line.showHelp = true;
    else if (arg == "--version")
      line.showVersion = true;
    else if (arg == "--window")
      line.windowed = true;
    else if (!arg.empty() && arg[0] == '-')
      line.error = "unknown option '" + std::string(arg) + "'";
    else
      line.error = "unexpected argument '" + std::string(arg) + "'";
  }
  return line;
}

std::string usageText() {
  return "Usage: kivora [OPTION]...\n"
         "A side-scrolling arcade game for one player, or two on a split screen.\n"
         "\n"
         "  --window    play in a 1024x768 window instead of full screen\n"
         "              (Alt+Enter switches between the two while playing)\n"
         "  --help      show this help and exit\n"
         "  --version   show the version and exit\n";
}

std::string versionText() { return std::string("kivora ") + KIVORA_VERSION; }

}  // namespace kivora
