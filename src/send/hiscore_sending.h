// The desktop game's side of a hiscore server: each game that ends in a name
// entry is cut from the session and sent in the background, and what came of it
// shows on the menus. Nothing of the game's rules knows of it.
#pragma once

#include <memory>
#include <string>

#include "replay/run_tape.h"
#include "send/hiscore_sender.h"

namespace kivora {

struct Game;

class HiscoreSending {
 public:
  // Follows `game` from its first frame (its tape must be free); unsent runs wait beside the player's files.
  HiscoreSending(Game& game, const std::string& server, SenderLimits limits = {});
  ~HiscoreSending();
  HiscoreSending(const HiscoreSending&) = delete;
  HiscoreSending& operator=(const HiscoreSending&) = delete;

  // After each displayed frame: hands finished runs to the sender, shows what came back. Never waits.
  void afterFrame();

 private:
  Game& game_;
  GameRunRecorder recorder_;
  std::unique_ptr<HiscoreSender> sender_;
};

// The folder unsent runs wait in: beside the score file, where the game saves it.
std::string unsentRunsFolder(Game& game);

}  // namespace kivora
