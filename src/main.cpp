#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <new>

#include "app/command_line.h"
#include "app/game.h"
#include "app/program.h"
#include "app/recorded_sessions.h"
#include "menus/key_file.h"
#include "menus/score_file.h"
#include "platform/files.h"
#include "platform/stop_signals.h"
#include "platform/sdl/sdl_platform.h"
#ifndef __EMSCRIPTEN__
#include "send/hiscore_sending.h"
#endif

namespace {

// --replay FILE: read first, so a damaged recording never opens a window.
int replay(const kivora::CommandLine& line) {
  kivora::RecordedRun run;
  std::string error;
  if (!kivora::readRecordingFile(line.replayFile, run, error)) {
    std::fprintf(stderr, "kivora: %s\n", error.c_str());
    return kivora::damagedRecordingExit;
  }
  std::string dataRoot = kivora::gameDataRoot();
  if (line.headless) return kivora::reportReplay(kivora::replayHeadless(run, dataRoot));
  kivora::ReplayFolder folder(run, dataRoot);
  if (!folder.ready()) {
    std::fprintf(stderr, "kivora: %s\n", folder.error().c_str());
    return 1;
  }
  kivora::SdlOptions options;
  options.windowed = line.windowed;
  options.fileRoot = folder.root();
  std::unique_ptr<kivora::Platform> platform = kivora::makeSdlPlatform(options);
  if (!platform) return 1;
  kivora::Game game(*platform);
  return kivora::reportReplay(kivora::replayRun(game, run));
}

int run(int argc, char** argv) {
  // A save past the file size limit fails like any other, instead of ending the game.
  kivora::ignoreFileSizeSignal();
  kivora::CommandLine line = kivora::parseCommandLine(argc, argv);
  if (!line.error.empty()) {
    std::fprintf(stderr, "kivora: %s\n%s", line.error.c_str(), kivora::usageText().c_str());
    return kivora::commandLineErrorExit;
  }
  if (line.showHelp) {
    std::fputs(kivora::usageText().c_str(), stdout);
    return 0;
  }
  if (line.showVersion) {
    std::printf("%s\n", kivora::versionText().c_str());
    return 0;
  }
  if (!line.replayFile.empty()) return replay(line);
  // A hiscore server from the environment, checked as the command line's is.
  const char* fromEnvironment = std::getenv(kivora::hiscoreServerVariable);
  if (line.hiscoreServer.empty() && fromEnvironment && *fromEnvironment) {
    std::string why = kivora::checkServerUrl(fromEnvironment);
    if (!why.empty()) {
      std::fprintf(stderr, "kivora: %s: %s\n", kivora::hiscoreServerVariable, why.c_str());
      return kivora::commandLineErrorExit;
    }
    line.hiscoreServer = fromEnvironment;
  }
  if (!line.hiscoreServer.empty() && !line.recordFile.empty()) {
    std::fprintf(stderr, "kivora: a hiscore server and --record cannot be used together\n");
    return kivora::commandLineErrorExit;
  }
  // The game changes to its data folder; a recording named here stays where it was meant.
  std::error_code ec;
  std::string recordFile = line.recordFile.empty() ? "" : std::filesystem::absolute(line.recordFile, ec).string();
  if (!recordFile.empty()) {
    // Known before any window opens: a session that could never be written is not played.
    kivora::SaveResult target = kivora::checkSaveTarget(recordFile);
    if (!target) {
      std::fprintf(stderr, "kivora: --record: %s\n", target.error.c_str());
      return kivora::commandLineErrorExit;
    }
    kivora::removeSaveLeftovers(std::filesystem::path(recordFile).parent_path().string(),
                                {std::filesystem::path(recordFile).filename().string()});
  }
  kivora::SdlOptions options;
  options.windowed = line.windowed;
  options.playerFiles = {kivora::keyFilePath, kivora::scoreFilePath};
  std::unique_ptr<kivora::Platform> platform = kivora::makeSdlPlatform(options);
  if (!platform) return 1;
  // What saves cut short by a crash or a kill left beside the player's files.
  platform->files().removeSaveLeftovers(options.playerFiles);
  kivora::Game game(*platform);
  if (!recordFile.empty()) return kivora::recordProgram(game, recordFile);
#ifdef __EMSCRIPTEN__
  // The node build replays; the page sends through the browser.
  if (!line.hiscoreServer.empty()) {
    std::fprintf(stderr, "kivora: this build does not send to a hiscore server\n");
    return kivora::commandLineErrorExit;
  }
  return kivora::runProgram(game);
#else
  std::unique_ptr<kivora::HiscoreSending> sending;
  if (!line.hiscoreServer.empty()) sending = std::make_unique<kivora::HiscoreSending>(game, line.hiscoreServer);
  kivora::Program program(game);
  while (kivora::stepProgram(program)) {
    if (sending) sending->afterFrame();
  }
  return program.exitCode;
#endif
}

// Started with standard streams closed, the display's connection would take
// their numbers and the game's messages would go into it.
void openClosedStandardStreams() {
  for (int fd = 0; fd <= 2; ++fd) {
    if (::fcntl(fd, F_GETFD) != -1) continue;
    int opened = ::open("/dev/null", fd == 0 ? O_RDONLY : O_WRONLY);
    if (opened >= 0 && opened != fd) ::close(opened);  // a lower number was free after all
  }
}

}  // namespace

int main(int argc, char** argv) {
  openClosedStandardStreams();
  // Every terminating signal ends a recording with its file written, a replay with its folder gone.
  kivora::catchStopSignals();
  // Nothing escapes as an abort: one line, exit 1.
  try {
    int code = run(argc, argv);
    kivora::endByStopSignal();
    return code;
  } catch (const std::bad_alloc&) {
    std::fprintf(stderr, "kivora: out of memory\n");
  } catch (const std::exception& e) {
    std::fprintf(stderr, "kivora: %s\n", e.what());
  } catch (...) {
    std::fprintf(stderr, "kivora: stopped by an unexpected error\n");
  }
  return 1;
}
