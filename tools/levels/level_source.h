// Level sources: one obstacle per line ("rock 1200  # why it is there"),
// turned into the rows of a level file.
#pragma once

#include <string>

#include "course_model.h"

namespace kivora::course {

struct SourceResult {
  bool ok = false;
  LevelRows rows{};
  std::string error;  // "<file>:<line>: <what is wrong>" when not ok
};

// Parses the text of one level source; fileName only labels the messages.
SourceResult parseLevelSource(const std::string& text, const std::string& fileName);

// The 2040-byte level file: rows 1..10, 51 little-endian int32 each.
std::string encodeLevelFile(const LevelRows& rows);

// Reads a level file's bytes back; a short file leaves the rest zero, as the game does.
LevelRows decodeLevelFile(const std::string& bytes);

constexpr std::size_t levelFileBytes = 10 * 51 * 4;

}  // namespace kivora::course
