/*
 * Plays one headless game session through its menus with simulated mouse moves, clicks and key
 * presses, while a GameRunRecorder installed as the game's tape cuts each game into a recorded
 * run. Session owns the test game, the recorder and the pointer position; every input helper
 * advances time only through frame(), so the frame cap and the end of the game apply to all of
 * them. play() and playWholeCourse() script fixed sequences of menu clicks, riding and typed
 * names, check that the expected number of runs came out, and encode them to file bytes. The
 * results are built once per test program through function-local statics.
 */
#include "server/game_runs.h"

#include <cmath>
#include <cstdio>
#include <functional>

#include "app/main_loop.h"
#include "replay/run_tape.h"
#include "support/autopilot.h"
#include "support/test_game.h"

namespace kivora::test {

namespace {

// Cap on frames for a whole session, so a script that misses a button ends instead of running
// forever.
constexpr int frameLimit = 40000;
// Screen positions of the menu buttons and options the scripts click.
constexpr int startButtonY = 246, exitButtonY = 546, hiscoreDoneY = 533;
constexpr int playersOptionX = 440, timeOptionX = 602, optionY = 293;

class Session {
 public:
  Session() : t(true) {
    t.useRealLevels();
    t.platform.recording = false;
    t.game.tape = &recorder;
    t.platform.advanceClock(4242);
    std::string error;
    ok = startGame(t.game, error);
  }

  bool frame() {
    // Once ok is false or the game has ended, every later call returns false without running a
    // frame, so the loops in the helpers stop.
    if (!ok || ended || ++frames_ > frameLimit) return ok = false;
    // The recorder also gets the frame on which the game ended.
    ended = !runFrame(t.game);
    recorder.frameDone(frameResult(t.game));
    return !ended;
  }
  void frames(int n) {
    for (int i = 0; i < n && frame(); ++i) {
    }
  }
  void moveTo(int x, int y) {
    int fromX = pointerX, fromY = pointerY;
    // Twelve frames per move with integer steps: from (0,0) to (512,246) the sixth step puts the
    // pointer at (256,123).
    for (int i = 1; i <= 12; ++i) {
      pointerX = fromX + (x - fromX) * i / 12;
      pointerY = fromY + (y - fromY) * i / 12;
      t.platform.setMouse(pointerX, pointerY);
      frame();
    }
  }
  void click(int x, int y) {
    moveTo(x, y);
    t.platform.setMouseButton(1, true);
    // The button stays down for 4 frames and up for 10, so the menu sees a press and a release.
    frames(4);
    t.platform.setMouseButton(1, false);
    frames(10);
  }
  void press(int key) {
    t.platform.setKey(key, true);
    frames(5);
    t.platform.setKey(key, false);
    frames(6);
  }
  // Rides a while with the autopilot's hands, then lets go until the game is over.
  void playGame(int riding) {
    Autopilot pilot(t.game, t.platform, 200);
    for (int i = 0; i < riding && frame(); ++i) pilot.steer();
    t.platform.releaseAllKeys();
    // After the hands let go, frames run until the game is back in the menus, then 40 more so the
    // name entry is on screen.
    while (t.game.frame.gameMode != modeMenus && frame()) {
    }
    frames(40);
  }
  void typeNames(const std::string& first, const std::string& second) {
    for (const std::string& name : {first, second}) {
      // Row 0 means no name is being asked for, so the empty second name of a one-player game is
      // never typed.
      if (t.game.menu.entryRow == 0) break;
      // A space is sent as keySpace; every other character as its own code.
      for (char c : name) press(c == ' ' ? int(keySpace) : int(c));
      press(keyEnter);
      frames(20);
    }
  }

  TestGame t;
  GameRunRecorder recorder;
  bool ok = false, ended = false;
  int pointerX = 0, pointerY = 0, frames_ = 0;
};

constexpr int onePlayerGames = 6;

PlayedRuns play() {
  PlayedRuns played;
  Session s;
  s.frames(30);
  for (int game = 1; game <= onePlayerGames; ++game) {
    s.click(512, startButtonY);
    // Each game rides longer than the last: 160 frames for game 1 up to 460 for game 6.
    s.playGame(100 + 60 * game);
    // The score is taken before names are typed, from the finished game's world.
    played.onePlayerScores.push_back(s.t.game.world.finalScore[playerIndex(1)]);
    s.typeNames("RUN" + std::to_string(game), "");
    s.click(512, hiscoreDoneY);
  }
  // The two option clicks set the next game to two players and change the time of day.
  s.click(playersOptionX, optionY);
  s.click(timeOptionX, optionY);
  s.click(512, startButtonY);
  s.playGame(700);
  played.twoPlayerScores[0] = s.t.game.world.finalScore[playerIndex(1)];
  played.twoPlayerScores[1] = s.t.game.world.finalScore[playerIndex(2)];
  s.typeNames("ONE", "TWO 2");
  s.click(512, hiscoreDoneY);
  s.click(512, exitButtonY);
  std::vector<RecordedRun> runs = s.recorder.takeRuns();
  // Seven runs are expected and the session must have ended through the exit button; otherwise an
  // empty PlayedRuns tells the tests to fail.
  if (!s.ended || runs.size() != onePlayerGames + 1) {
    std::fprintf(stderr, "the session went astray: %zu runs, %s\n", runs.size(), s.ended ? "ended" : "not ended");
    return PlayedRuns{};
  }
  for (int game = 0; game < onePlayerGames; ++game)
    played.onePlayer.push_back(encodeRecording(runs[std::size_t(game)]));
  played.twoPlayers = encodeRecording(runs.back());
  return played;
}

}  // namespace

WholeCourseRuns playWholeCourse() {
  Session s;
  s.frames(30);
  s.click(512, startButtonY);
  Autopilot pilot(s.t.game, s.t.platform, 220);
  while (s.t.game.frame.gameMode != modeMenus && s.frame()) pilot.steer();
  s.t.platform.releaseAllKeys();
  s.frames(40);
  s.typeNames("AUTO ONE", "");
  s.click(512, hiscoreDoneY);
  s.click(512, startButtonY);
  s.playGame(200);
  s.typeNames("AFTER", "");
  std::vector<RecordedRun> runs = s.recorder.takeRuns();
  if (runs.size() != 2) {
    std::fprintf(stderr, "the whole-course session went astray: %zu runs\n", runs.size());
    return {};
  }
  return {encodeRecording(runs[0]), encodeRecording(runs[1])};
}

const WholeCourseRuns& wholeCourseRuns() {
  // A function-local static is built on first use only, so the session is played once however many
  // tests ask.
  static const WholeCourseRuns runs = playWholeCourse();
  return runs;
}

const PlayedRuns& playedRuns() {
  static const PlayedRuns runs = play();
  return runs;
}

}  // namespace kivora::test
