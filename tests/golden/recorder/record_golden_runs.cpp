// Records the golden runs kept in tests/golden: the autopilot finishing the
// course alone and with two players, and a short session through the menus as a
// person would play it (a key rebound, a game, a name typed). Each is played on
// the headless platform from the first main-loop frame through real input only,
// so what is written is exactly what a recording of the same play would hold.
//
//   kivora_record_golden_runs OUTPUT_FOLDER
#include <cmath>
#include <cstdio>
#include <functional>
#include <string>

#include "app/main_loop.h"
#include "replay/run_tape.h"
#include "support/autopilot.h"
#include "support/test_game.h"

namespace kivora::test {
namespace {

constexpr int frameLimit = 40000;

// Main menu buttons (centres) and the option plates.
constexpr int startButtonY = 246, keysButtonY = 446, exitButtonY = 546;
constexpr int hiscoreDoneY = 533, keysDoneY = 625;
constexpr int playersOptionX = 440, optionY = 293;
constexpr int jumpRowY = 292;  // player 1's jump on the key screen

class Session {
 public:
  explicit Session(std::uint32_t clockAtStart) : t(true) {
    t.useRealLevels();
    t.platform.recording = false;
    t.game.tape = &recorder;
    // The seed the game draws is the clock reading after loading.
    t.platform.advanceClock(clockAtStart);
    std::string error;
    if (!startGame(t.game, error)) {
      std::fprintf(stderr, "cannot start the game: %s\n", error.c_str());
      std::exit(1);
    }
    pointerX = t.platform.mouseX(), pointerY = t.platform.mouseY();
  }

  Game& game() { return t.game; }

  // One main-loop frame, recorded.
  bool frame() {
    if (ended) return false;
    ended = !runFrame(t.game);
    recorder.frameDone(frameResult(t.game));
    if (recorder.run().frameCount > frameLimit) {
      std::fprintf(stderr, "the session did not end within %d frames\n", frameLimit);
      std::exit(1);
    }
    return !ended;
  }
  void frames(int n) {
    for (int i = 0; i < n && frame(); ++i) {
    }
  }
  void until(const std::function<bool()>& done) {
    while (!done() && frame()) {
    }
  }

  // A hand on a mouse: an eased path over some frames, never a jump.
  void moveTo(int x, int y, int steps = 18) {
    int fromX = pointerX, fromY = pointerY;
    for (int i = 1; i <= steps; ++i) {
      double s = 0.5 - 0.5 * std::cos(3.14159265 * i / steps);
      pointerX = fromX + int(std::lround((x - fromX) * s));
      pointerY = fromY + int(std::lround((y - fromY) * s + 6 * std::sin(3.14159265 * i / steps)));
      t.platform.setMouse(pointerX, pointerY);
      frame();
    }
    frames(6);
  }
  void click(int x, int y) {
    moveTo(x, y);
    t.platform.setMouseButton(1, true);
    frames(5);
    t.platform.setMouseButton(1, false);
    frames(12);
  }
  void press(int key, int held = 6) {
    t.platform.setKey(key, true);
    frames(held);
    t.platform.setKey(key, false);
    frames(8);
  }
  // Types a hiscore name, then Enter.
  void typeName(const std::string& name) {
    for (char c : name) press(c == ' ' ? int(keySpace) : int(c), 5);
    press(keyEnter);
  }
  // On the hiscore screen: names for every row that asks for one, then DONE.
  void enterNamesAndLeave(const std::string& first, const std::string& second) {
    frames(60);
    for (const std::string& name : {first, second}) {
      if (t.game.menu.menuScreen != screenHiscores || t.game.menu.entryRow == 0) break;
      typeName(name);
      frames(30);
    }
    click(512, hiscoreDoneY);
  }

  bool write(const std::string& path) {
    std::string error;
    if (!writeRecordingFile(path, recorder.run(), error)) {
      std::fprintf(stderr, "%s\n", error.c_str());
      return false;
    }
    const RecordedRun& run = recorder.run();
    std::printf("%s: %lld frames, score1 %d, score2 %d\n", path.c_str(), static_cast<long long>(run.frameCount),
                run.finalScore1, run.finalScore2);
    return true;
  }

  TestGame t;
  RunRecorder recorder;
  int pointerX = 0, pointerY = 0;
  bool ended = false;
};

bool inMenus(Game& game) { return game.frame.gameMode == modeMenus; }

// The script must have done what it says, or the recording would guard something else.
bool expect(bool holds, const char* what) {
  if (!holds) std::fprintf(stderr, "the session went astray: %s\n", what);
  return holds;
}

bool hiscoreNamed(Game& game, const std::string& name) {
  for (const HiscoreEntry& row : game.menu.hiscoreTable)
    if (row.name == name) return true;
  return false;
}

// The autopilot rides from START to the hiscore screen; names are typed and the program left.
bool autopilotRun(const std::string& path, int players, std::uint32_t seed, float cruise2) {
  Session s(seed);
  if (players == 2) s.click(playersOptionX, optionY);
  s.click(512, startButtonY);
  Autopilot pilot(s.game(), s.t.platform, 220);
  if (cruise2 > 0) pilot.setCruiseSpeed(2, cruise2);
  bool finished = false;
  while (!inMenus(s.game()) && !s.ended) {
    pilot.steer();
    s.frame();
    finished = finished || s.game().frame.gameMode == modeEnding;
  }
  s.t.platform.releaseAllKeys();
  s.enterNamesAndLeave("AUTO ONE", "AUTO TWO");
  s.click(512, exitButtonY);
  return expect(finished, "the autopilot did not reach the finish") &&
         expect(hiscoreNamed(s.game(), "AUTO ONE") && (players == 1 || hiscoreNamed(s.game(), "AUTO TWO")),
                "the names were not entered") &&
         expect(s.ended, "the program did not end") && s.write(path);
}

// A person: rebinds jump to Space, rides a while with the autopilot's hands,
// pauses and goes on, then lets go until the game is over, and types a name.
bool menusSession(const std::string& path) {
  Session s(31337);
  s.frames(40);
  s.moveTo(700, 420, 30);
  s.click(512, keysButtonY);
  s.click(520, jumpRowY);
  s.press(keySpace);
  s.click(512, keysDoneY);
  if (!expect(s.game().menu.keyBindings[playerIndex(1)][Action::jump] == keySpace, "jump was not rebound to Space"))
    return false;
  s.click(602, optionY);  // evening
  s.click(512, startButtonY);
  Autopilot pilot(s.game(), s.t.platform, 200);
  for (int i = 0; i < 900 && !s.ended; ++i) {
    pilot.steer();
    s.frame();
  }
  s.t.platform.releaseAllKeys();
  s.press(keyEscape);
  s.frames(40);
  s.press(keyN);
  s.until([&] { return inMenus(s.game()); });
  s.enterNamesAndLeave("RIVA", "");
  s.frames(30);
  s.click(512, exitButtonY);
  return expect(hiscoreNamed(s.game(), "RIVA"), "the name was not entered") &&
         expect(s.ended, "the program did not end") && s.write(path);
}

}  // namespace
}  // namespace kivora::test

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s OUTPUT_FOLDER\n", argv[0]);
    return 2;
  }
  using namespace kivora::test;
  std::string folder = argv[1];
  bool ok = autopilotRun(folder + "/one_player.krec", 1, 1, 0) &&
            autopilotRun(folder + "/two_players.krec", 2, 4242, 200) && menusSession(folder + "/menus_session.krec");
  return ok ? 0 : 1;
}
