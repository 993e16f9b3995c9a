// The score file "data\scores.dat": nine name lengths, nine names, nine score
// text lengths, nine score texts (int32 little-endian, one Latin-1 byte per character).
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "menus/menu_state.h"

namespace kivora {

// The longest name or score text a score file may claim: far above any the
// game writes, far below what could strain memory. More counts as damage.
constexpr std::int32_t longestScoreText = 4096;
// The most of a score file the game can read: 18 lengths and 18 texts at the cap; more is ignored.
constexpr std::int32_t longestScoreFile = 18 * 4 + 18 * longestScoreText;

class Platform;

inline constexpr const char* scoreFilePath = "data\\scores.dat";

// Reads the hiscore table. A missing file is created from the table in memory.
// A damaged file (negative length, length past the end or over longestScoreText, a
// character below 32) is moved to the first free name of scores.dat.bad beside it,
// .bad.1, ... and replaced by the default table; if it cannot be moved, it is
// left as it is and no save replaces it. A file that cannot be read is never replaced.
void loadScoreFile(Platform& platform, MenuState& menu);
// Writes the whole table; false (old file intact) when it cannot be written.
// Under a lock on the folder it reads the file first: rows another copy of the
// game saved since this one read it are kept, and this copy's rows merged in.
bool saveScoreFile(Platform& platform, MenuState& menu);

// The file's table `now` with the rows it lacks entered by score, as a new score
// would be: those it held when this copy read it (`asLoaded`), this copy's own
// new rows (`mine` beyond `asLoaded`), and another copy's (`now` beyond `asLoaded`
// and the rows of `mine` already saved, `lastSaved`). The same name and score
// from two games are two rows.
HiscoreTable mergeHiscores(const HiscoreTable& now, const HiscoreTable& asLoaded, const HiscoreTable& lastSaved,
                           const HiscoreTable& mine);

// Enters a row below every row whose score is not smaller, the last row dropping
// out; not at all when its score is not above 0 or no row is smaller. The row
// entered, 1..9, or 0 for none.
int enterScore(HiscoreTable& table, const HiscoreEntry& entry);

// A score text as an integer: leading blanks, an optional sign, digits up to the
// first other character; no digits gives 0, values past the int range are clamped.
int scoreTextValue(const std::string& text);

}  // namespace kivora
