// Writes runs of real games for the server benchmark: the test session's
// one-player games and two-player game, and the autopilot's whole course.
//   kivora_record_runs OUTPUT_FOLDER
#include <cstdio>
#include <string>

#include "platform/files.h"
#include "server/game_runs.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s OUTPUT_FOLDER\n", argv[0]);
    return 2;
  }
  using namespace kivora::test;
  std::string out = argv[1];
  const PlayedRuns& played = playedRuns();
  if (played.onePlayer.empty() || wholeCourseRuns().wholeCourse.empty()) return 1;
  bool ok = true;
  auto write = [&](const std::string& name, const std::string& bytes) {
    kivora::SaveResult saved = kivora::saveFile(out + "/" + name, bytes);
    if (!saved) std::fprintf(stderr, "%s\n", saved.error.c_str());
    ok = ok && saved;
  };
  for (std::size_t i = 0; i < played.onePlayer.size(); ++i)
    write("one-player-" + std::to_string(i + 1) + ".krun", played.onePlayer[i]);
  write("two-players.krun", played.twoPlayers);
  write("whole-course.krun", wholeCourseRuns().wholeCourse);
  write("after-the-finish.krun", wholeCourseRuns().after);
  return ok ? 0 : 1;
}
