/*
 * Joins a game to the background sender: a recorder set as the game's tape collects finished runs,
 * and after each frame their encoded bytes go to the sender and any notice it returned is shown on
 * the menu.
 */
#include "send/hiscore_sending.h"

#include <cstdio>
#include <filesystem>

#include "app/game.h"
#include "menus/menu_screens.h"
#include "menus/score_file.h"
#include "replay/recording_file.h"

namespace kivora {

std::string unsentRunsFolder(Game& game) {
  return std::filesystem::path(game.platform.files().targetPath(scoreFilePath)).parent_path().string();
}

HiscoreSending::HiscoreSending(Game& game, const std::string& server, SenderLimits limits)
    : game_(game), sender_(std::make_unique<HiscoreSender>(server, unsentRunsFolder(game), limits)) {
  game_.tape = &recorder_;
}

HiscoreSending::~HiscoreSending() {
  // Clears the tape only while it is still this recorder, so a tape set later by other code is
  // left alone.
  if (game_.tape == &recorder_) game_.tape = nullptr;
}

void HiscoreSending::afterFrame() {
  for (const RecordedRun& run : recorder_.takeRuns()) sender_->send(encodeRecording(run));
  std::string notice = sender_->takeNotice();
  if (notice.empty()) return;
  showSendNotice(game_.menu, notice);
  // Also for a player who started the game from a terminal, and for the tests.
  std::fprintf(stderr, "kivora: hiscore server: %s\n", notice.c_str());
}

}  // namespace kivora
