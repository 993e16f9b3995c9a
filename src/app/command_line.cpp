/*
 * Turns the program's arguments into a CommandLine and supplies the help text, the version line
 * and the check on a hiscore server URL. parseCommandLine walks the arguments once, stopping at
 * the first problem, and fills flags and file names. After that it checks which options may not be
 * combined. It calls checkServerUrl for --hiscore-server. An empty error string means the line was
 * accepted.
 */
#include "app/command_line.h"

#include <string_view>

#include "app/version.h"

namespace kivora {

// Starts at 1 to skip the program name. The loop ends as soon as an error is set, so only the
// first problem is reported.
CommandLine parseCommandLine(int argc, const char* const* argv) {
  CommandLine line;
  for (int i = 1; i < argc && line.error.empty(); ++i) {
    // A null entry becomes empty, so it ends up as "unexpected argument ''" rather than being read
    // as an option.
    std::string_view arg = argv[i] ? argv[i] : "";
    if (arg == "--help" || arg == "-h")
      line.showHelp = true;
    else if (arg == "--version")
      line.showVersion = true;
    else if (arg == "--window")
      line.windowed = true;
    else if (arg == "--record" || arg == "--replay") {
      // The value must exist and be non-empty. ++i consumes it, so a file named "--help" is taken
      // as a file name, not as an option. A repeated --record keeps the last file.
      if (i + 1 >= argc || !argv[i + 1] || !*argv[i + 1])
        line.error = "option '" + std::string(arg) + "' needs a file";
      else
        (arg == "--record" ? line.recordFile : line.replayFile) = argv[++i];
    } else if (arg == "--hiscore-server") {
      // The URL is stored only after checkServerUrl returns an empty reason.
      if (i + 1 >= argc || !argv[i + 1] || !*argv[i + 1])
        line.error = "option '--hiscore-server' needs a URL";
      else if (std::string why = checkServerUrl(argv[i + 1]); !why.empty())
        line.error = "--hiscore-server: " + why;
      else
        line.hiscoreServer = argv[++i];
    } else if (arg == "--headless")
      line.headless = true;
    else if (!arg.empty() && arg[0] == '-')
      line.error = "unknown option '" + std::string(arg) + "'";
    else
      line.error = "unexpected argument '" + std::string(arg) + "'";
  }
  // Combinations are checked only after every argument has been read. Each check runs only while
  // no error is set, so at most one message is kept.
  if (line.error.empty() && !line.recordFile.empty() && !line.replayFile.empty())
    line.error = "--record and --replay cannot be used together";
  if (line.error.empty() && line.headless && line.replayFile.empty()) line.error = "--headless needs --replay FILE";
  if (line.error.empty() && !line.hiscoreServer.empty() && !line.replayFile.empty())
    line.error = "--hiscore-server and --replay cannot be used together";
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
         "  --hiscore-server URL\n"
         "                  send each game that enters a name in the hiscores to the\n"
         "                  hiscore server at URL (http or https); also from the\n"
         "                  environment variable KIVORA_HISCORE_SERVER. Nothing is\n"
         "                  sent without one\n"
         "  --help          show this help and exit\n"
         "  --version       show the version and exit\n";
}

std::string checkServerUrl(const std::string& url) {
  std::string_view rest = url;
  if (rest.starts_with("https://"))
    rest.remove_prefix(8);
  else if (rest.starts_with("http://"))
    rest.remove_prefix(7);
  else
    return "'" + url + "' is no http:// or https:// URL";
  // This scans the whole URL, scheme included, byte by byte.
  for (unsigned char c : url)
    if (c <= ' ' || c >= 127) return "a URL has no blanks, control or non-ASCII characters";
  std::string_view host = rest.substr(0, rest.find_first_of("/?#"));
  if (host.empty() || host.starts_with(':')) return "the URL names no host";
  // Sent in the clear with every run and kept in process lists: a password has no place here.
  if (host.find('@') != std::string_view::npos) return "a hiscore server's URL holds no user or password";
  // Any '?' or '#' after the scheme is refused, even one inside the path.
  if (rest.find_first_of("?#") != std::string_view::npos) return "a hiscore server's URL has no query or fragment";
  return "";
}

std::string versionText() { return std::string("kivora ") + KIVORA_VERSION; }

}  // namespace kivora
