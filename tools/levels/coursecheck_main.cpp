// Checks the nine generated level files: kivora_coursecheck <data folder>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

#include "course_check.h"
#include "level_source.h"

namespace fs = std::filesystem;
using namespace kivora::course;

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: kivora_coursecheck <data folder>\n";
    return 2;
  }
  // Ten entries so that rows[level] indexes directly for levels 1..9; entry 0 stays zero.
  std::array<LevelRows, 10> rows{};
  for (int level = 1; level <= 9; ++level) {
    fs::path path = fs::path(argv[1]) / ("level" + std::to_string(level) + ".map");
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    if (in) bytes << in.rdbuf();
    // Any other length is refused before decoding, even though decodeLevelFile would zero-fill a
    // short file, so a truncated map fails here instead of checking as a near-empty level.
    if (!in || bytes.str().size() != levelFileBytes) {
      std::cerr << path.string() << ": missing or not " << levelFileBytes << " bytes long\n";
      return 1;
    }
    rows[std::size_t(level)] = decodeLevelFile(bytes.str());
  }
  CourseReport report = checkCourse(rows);
  std::cout << formatReport(report);
  // Exit 1 when any problem is listed, 1 for an unreadable file, 2 for bad usage.
  return report.problems.empty() ? 0 : 1;
}
