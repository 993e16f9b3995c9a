// State of the menu frame and its three screens, the key bindings and the hiscore table.
#pragma once

#include <array>
#include <cstddef>
#include <string>

#include "core/input.h"
#include "core/record_list.h"
#include "core/text.h"
#include "core/time_of_day.h"

namespace kivora {

// MenuState::menuScreen.
enum class MenuScreen : int { screenMainMenu = 1, screenKeys = 2, screenHiscores = 3 };
using enum MenuScreen;

// One row of the hiscore table: the name and the score as the file holds it, a text.
struct HiscoreEntry {
  std::string name;
  std::string score;
  bool operator==(const HiscoreEntry&) const = default;
};
constexpr int hiscoreRows = 9;
// Best first. MenuState::entryRow counts rows from 1 (0: none open): hiscoreRow() turns it into an index.
using HiscoreTable = std::array<HiscoreEntry, hiscoreRows>;
constexpr std::size_t hiscoreRow(int rowNo) { return std::size_t(rowNo - 1); }

// The main menu's buttons, from the top; a sub-screen's one button is its first.
enum MenuButton : std::size_t { startButton, hiscoresButton, keysButton, exitButton, doneButton = startButton };

struct MenuState {
  MenuScreen menuScreen = screenMainMenu;
  // The screen's text lines, built by its first frame. The main menu's stay while a game is played
  // (nothing shows them), as they always have: the recorded digests hold them.
  RecordList<TextLabel> labels;
  bool labelsBuilt = false;
  // By button, from the top: the main menu's four, or a sub-screen's DONE (doneButton).
  std::array<int, 4> buttonGlow{};
  bool escapeLatch = false;
  bool skipFlip = false;
  bool keysLoaded = false;
  bool scoresLoaded = false;
  int playerCount = 0;  // 1 or 2 once the main menu is built
  TimeOfDay timeOfDay = TimeOfDay::none;

  // Key configuration.
  KeyBindings keyBindings{};
  int captureSlot = 0;
  int hoverSlot = 0;

  // Hiscores.
  HiscoreTable hiscoreTable;  // no {}, which crashes clang 14
  bool scoreCheckPending = false;
  int askPlayer = 1;
  int entryRow = 0;  // 1..9, 0: no name being entered
  std::string nameBuffer;
  int entryPulse = 50;
  bool entryPulseFalling = false;
  bool enterLatch = false;
  std::array<bool, 251> nameKeyWasDown{};

  // Menu frames left in which a click does not act: the second click of a
  // double click must not land on the screen the first one opened.
  int clickGuard = 0;

  // Set when the menu ends the program (exit button or Escape).
  bool exitRequested = false;

  // A save the player made that failed, told on the menu screens for a few
  // seconds. Kept out of the state digest: whether a save works depends on the
  // machine, not on the input, and a replay must not part over it.
  std::string saveNotice;
  int saveNoticeFrames = 0;
  // What became of the last run sent to a hiscore server, told the same way on a line of its own.
  // Kept out of the digest too: the network is not the input.
  std::string sendNotice;
  int sendNoticeFrames = 0;

  // The bindings and the table as the files held them when read (or as first
  // written): a save merges what this copy changed since into the file as it is
  // then, so that another copy's saves meanwhile are kept. Left out of the
  // digest: another copy's saves depend on the machine, not on the input.
  KeyBindings keysAsLoaded{};
  HiscoreTable hiscoresAsLoaded;
  HiscoreTable hiscoresSaved;  // the table as this copy last saved it
};

}  // namespace kivora
