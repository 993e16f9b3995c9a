#include "menus/score_file.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cstdint>
#include <cstdio>

#include "menus/menu_frame.h"
#include "menus/menu_state.h"
#include "menus/unsaved_file.h"
#include "platform/platform.h"

namespace kivora {

namespace {

// Reads one block of nine lengths and the nine texts after it into column `column`.
// False when a length cannot be right (negative, past the end of the file or
// beyond longestScoreText) or a text holds a character without a glyph.
bool readBlock(Platform& platform, int file, HiscoreTable& table, int column) {
  std::array<std::int32_t, 10> lengths{};
  for (int row = 1; row <= 9; ++row) lengths[row] = platform.readInt32(file);
  for (int row = 1; row <= 9; ++row) {
    // Checked before reading so that a damaged length never sizes an allocation.
    if (lengths[row] < 0 || lengths[row] > longestScoreText || lengths[row] > platform.files().bytesLeft(file))
      return false;
    table[row][column] = platform.readText(file, lengths[row]);
    for (unsigned char c : table[row][column])
      if (c < 32) return false;
  }
  return true;
}

// What a read of the score file came to.
enum class ScoreRead { sound, missing, kept, damaged };

ScoreRead readScoreTable(Platform& platform, HiscoreTable& table) {
  int file = platform.openRead(scoreFilePath);
  // A file that is there but cannot be read may hold the hiscores: it is kept, never replaced.
  if (file < 0) return platform.files().whyKept(scoreFilePath).empty() ? ScoreRead::missing : ScoreRead::kept;
  bool sound = readBlock(platform, file, table, 1) && readBlock(platform, file, table, 2);
  platform.closeFile(file);
  return sound ? ScoreRead::sound : ScoreRead::damaged;
}

// Keeps a damaged score file for the player to look at, out of the way of the next save.
void setAsideDamaged(Platform& platform) {
  std::string where = platform.files().shownName(scoreFilePath);
  std::string aside = platform.files().moveAside(scoreFilePath, ".bad");
  if (aside.empty()) {
    platform.files().keep(scoreFilePath, "damaged, and it cannot be moved aside");
    std::fprintf(stderr,
                 "kivora: %s is damaged and cannot be moved aside; using the default hiscores and saving nothing "
                 "over it\n",
                 where.c_str());
    return;
  }
  if (platform.files().throwaway())
    // A replay's copy, gone at exit: nothing there to point the player at.
    std::fprintf(
        stderr,
        "kivora: the recording's scores.dat is damaged; using the default hiscores, as the recorded session did\n");
  else
    std::fprintf(stderr, "kivora: %s is damaged; kept as %s, using the default hiscores\n", where.c_str(),
                 shownPath(aside).c_str());
}

bool writeScoreTable(Platform& platform, const HiscoreTable& table) {
  int file = platform.openWrite(scoreFilePath);
  if (file < 0) return false;
  for (int column = 1; column <= 2; ++column) {
    for (int row = 1; row <= 9; ++row) platform.writeInt32(file, std::int32_t(table[row][column].size()));
    for (int row = 1; row <= 9; ++row) platform.writeText(file, table[row][column]);
  }
  return platform.closeFile(file);
}

bool sameEntry(const std::array<std::string, 3>& a, const std::array<std::string, 3>& b) {
  return a[1] == b[1] && a[2] == b[2];
}

int copiesIn(const HiscoreTable& table, const std::array<std::string, 3>& entry) {
  int n = 0;
  for (int row = 1; row <= 9; ++row) n += sameEntry(table[row], entry) ? 1 : 0;
  return n;
}

// Enters a row as a new score enters: below every row that is not smaller; not at all when none is.
void placeEntry(HiscoreTable& table, const std::array<std::string, 3>& entry) {
  int s = scoreTextValue(entry[2]);
  if (s <= 0) return;
  for (int row = 1; row <= 9; ++row) {
    if (scoreTextValue(table[row][2]) >= s) continue;
    for (int r = 9; r > row; --r) table[r] = table[r - 1];
    table[row] = entry;
    return;
  }
}

}  // namespace

HiscoreTable mergeHiscores(const HiscoreTable& now, const HiscoreTable& asLoaded, const HiscoreTable& lastSaved,
                           const HiscoreTable& mine) {
  HiscoreTable merged = now;
  // Per row, as many copies as the file held when read, plus this copy's own new
  // ones, plus those another copy added (what the file holds beyond the first two).
  // Rows are only ever added: a row another copy pushed out stays out, since
  // everything above it is at least as high.
  for (const HiscoreTable* from : {&mine, &asLoaded}) {
    for (int row = 1; row <= 9; ++row) {
      const auto& entry = (*from)[row];
      int loaded = copiesIn(asLoaded, entry);
      int ours = std::max(copiesIn(mine, entry) - loaded, 0);
      int oursSaved = std::max(copiesIn(lastSaved, entry) - loaded, 0);
      int theirs = std::max(copiesIn(now, entry) - loaded - oursSaved, 0);
      for (int n = copiesIn(merged, entry); n < loaded + ours + theirs; ++n) placeEntry(merged, entry);
    }
  }
  return merged;
}

void loadScoreFile(Platform& platform, MenuState& menu) {
  // A copy that finds no file must not write the defaults over one another copy has just saved.
  FolderLock lock = platform.files().lockFolder(scoreFilePath);
  HiscoreTable table = menu.hiscoreTable;
  switch (readScoreTable(platform, table)) {
    case ScoreRead::sound:
      menu.hiscoreTable = table;
      break;
    case ScoreRead::kept:
      std::fprintf(stderr, "kivora: %s cannot be read (%s); using the default hiscores and saving nothing over it\n",
                   platform.files().shownName(scoreFilePath).c_str(),
                   platform.files().whyKept(scoreFilePath).c_str());
      break;
    case ScoreRead::damaged:
      // Keep the damaged file for the player to look at; only then write a fresh one over its name.
      setDefaultHiscores(menu);
      setAsideDamaged(platform);
      [[fallthrough]];
    case ScoreRead::missing:
      if (!platform.files().whyKept(scoreFilePath).empty()) break;
      if (!writeScoreTable(platform, menu.hiscoreTable)) reportUnsavedFile(platform, scoreFilePath, "the hiscores are");
      break;
  }
  menu.hiscoresAsLoaded = menu.hiscoresSaved = menu.hiscoreTable;
}

bool saveScoreFile(Platform& platform, MenuState& menu) {
  // Another copy of the game may have saved since this one read the file: what it
  // saved stays, and this copy's new rows go in among it.
  FolderLock lock = platform.files().lockFolder(scoreFilePath);
  HiscoreTable table = menu.hiscoreTable;
  HiscoreTable now;
  ScoreRead read = readScoreTable(platform, now);
  if (read == ScoreRead::sound)
    table = mergeHiscores(now, menu.hiscoresAsLoaded, menu.hiscoresSaved, menu.hiscoreTable);
  if (read == ScoreRead::damaged) setAsideDamaged(platform);
  // The table in memory stays valid for this run.
  if (writeScoreTable(platform, table)) {
    menu.hiscoresSaved = menu.hiscoreTable;
    return true;
  }
  reportUnsavedFile(platform, scoreFilePath, "the hiscores are");
  return false;
}

int scoreTextValue(const std::string& text) {
  std::size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
  std::int64_t value = 0;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
    value = value * 10 + (text[i] - '0');
    if (value > std::int64_t(INT_MAX) + 1) value = std::int64_t(INT_MAX) + 1;
  }
  if (negative) return value > INT_MAX ? INT_MIN : -int(value);
  return value > INT_MAX ? INT_MAX : int(value);
}

}  // namespace kivora
