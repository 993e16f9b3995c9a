/*
 * Turns level source text into the row table of a level file, and converts that table to and from
 * its bytes. parseLevelSource reads one obstacle per line, finds the kind's row by matching its
 * name against placedKinds, and fills that row's columns from 1 upward in the order the lines
 * appear. The first bad line stops the parse with a "file:line: what" message. encodeLevelFile
 * writes rows 1..10, columns 0..50, each value as four little-endian bytes, and decodeLevelFile
 * reads them back in the same order.
 */
#include "level_source.h"

#include <cstdlib>
#include <sstream>

namespace kivora::course {

namespace {

// The level file's row for a kind's name (the row is the kind's value), or 0.
int rowFromName(const std::string& name) {
  for (ObjectKind kind : placedKinds)
    if (name == kindName(kind)) return int(kind);
  return 0;
}

// A whole-token decimal number in 1..limit, or 0.
long parseOffset(const std::string& token, long limit) {
  // Tokens over nine digits are refused before strtol, so the value always fits a long. For
  // example, "30001" passes the digit check but fails the limit.
  if (token.empty() || token.size() > 9) return 0;
  for (char c : token)
    if (c < '0' || c > '9') return 0;
  long value = std::strtol(token.c_str(), nullptr, 10);
  return value >= 1 && value <= limit ? value : 0;
}

}  // namespace

SourceResult parseLevelSource(const std::string& text, const std::string& fileName) {
  SourceResult result;
  // used[kind] counts that kind's lines so far, and the count is the column the next offset lands
  // in, so the parser never writes column 0.
  std::array<int, 11> used{};
  std::istringstream in(text);
  std::string line;
  int lineNo = 0;
  auto fail = [&](const std::string& what) {
    result.ok = false;
    result.error = fileName + ":" + std::to_string(lineNo) + ": " + what;
    return result;
  };
  while (std::getline(in, line)) {
    ++lineNo;
    if (auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
    std::istringstream words(line);
    std::string kindWord, offsetWord, extra;
    if (!(words >> kindWord)) continue;  // blank or comment only
    int kind = rowFromName(kindWord);
    if (kind == 0) return fail("unknown obstacle '" + kindWord + "' (rock, flatrock, tree, log, thornup or thorndown)");
    if (!(words >> offsetWord)) return fail("'" + kindWord + "' needs a distance from the level's start");
    // Positive and well inside the level: 0 or less would be an empty slot.
    long offset = parseOffset(offsetWord, 30000);
    if (offset == 0) return fail("distance '" + offsetWord + "' is not a whole number from 1 to 30000");
    if (words >> extra) return fail("unexpected '" + extra + "' after the distance");
    int& count = used[std::size_t(kind)];
    if (count == 50) return fail("more than 50 of kind '" + kindWord + "' in one level");
    ++count;
    result.rows[std::size_t(kind)][std::size_t(count)] = std::int32_t(offset);
  }
  result.ok = true;
  return result;
}

std::string encodeLevelFile(const LevelRows& rows) {
  std::string out;
  out.reserve(levelFileBytes);
  for (int row = 1; row <= 10; ++row)
    for (int column = 0; column <= 50; ++column) {
      auto v = std::uint32_t(rows[std::size_t(row)][std::size_t(column)]);
      for (int byte = 0; byte < 4; ++byte) out.push_back(char((v >> (8 * byte)) & 0xff));
    }
  return out;
}

LevelRows decodeLevelFile(const std::string& bytes) {
  LevelRows rows{};
  std::size_t at = 0;
  for (int row = 1; row <= 10; ++row)
    for (int column = 0; column <= 50; ++column) {
      std::uint32_t v = 0;
      for (int byte = 0; byte < 4; ++byte, ++at)
        if (at < bytes.size()) v |= std::uint32_t(std::uint8_t(bytes[at])) << (8 * byte);
      rows[std::size_t(row)][std::size_t(column)] = std::int32_t(v);
    }
  return rows;
}

}  // namespace kivora::course
