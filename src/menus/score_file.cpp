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

// The file holds the names as one block, then the scores: each block is the nine
// lengths, then the nine texts.
using Column = std::string HiscoreEntry::*;
constexpr Column fileColumns[] = {&HiscoreEntry::name, &HiscoreEntry::score};

// Reads one block into `column`. False when a length cannot be right (negative,
// past the end of the file or beyond longestScoreText) or a text holds a
// character without a glyph.
bool readBlock(Platform& platform, int file, HiscoreTable& table, Column column) {
  std::array<std::int32_t, hiscoreRows> lengths{};
  for (std::int32_t& length : lengths) length = platform.readInt32(file);
  for (std::size_t row = 0; row < table.size(); ++row) {
    // Checked before reading so that a damaged length never sizes an allocation.
    if (lengths[row] < 0 || lengths[row] > longestScoreText || lengths[row] > platform.files().bytesLeft(file))
      return false;
    std::string& text = table[row].*column;
    text = platform.readText(file, lengths[row]);
    for (unsigned char c : text)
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
  bool sound = true;
  for (Column column : fileColumns) sound = sound && readBlock(platform, file, table, column);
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
  for (Column column : fileColumns) {
    for (const HiscoreEntry& entry : table) platform.writeInt32(file, std::int32_t((entry.*column).size()));
    for (const HiscoreEntry& entry : table) platform.writeText(file, entry.*column);
  }
  return platform.closeFile(file);
}

int copiesIn(const HiscoreTable& table, const HiscoreEntry& entry) {
  return int(std::count(table.begin(), table.end(), entry));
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
    for (const HiscoreEntry& entry : *from) {
      int loaded = copiesIn(asLoaded, entry);
      int ours = std::max(copiesIn(mine, entry) - loaded, 0);
      int oursSaved = std::max(copiesIn(lastSaved, entry) - loaded, 0);
      int theirs = std::max(copiesIn(now, entry) - loaded - oursSaved, 0);
      for (int n = copiesIn(merged, entry); n < loaded + ours + theirs; ++n) enterScore(merged, entry);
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

int enterScore(HiscoreTable& table, const HiscoreEntry& entry) {
  int s = scoreTextValue(entry.score);
  if (s <= 0) return 0;
  // Strictly smaller: an equal score goes below the stored one.
  auto row = std::find_if(table.begin(), table.end(), [&](const HiscoreEntry& e) { return scoreTextValue(e.score) < s; });
  if (row == table.end()) return 0;
  std::move_backward(row, table.end() - 1, table.end());
  *row = entry;
  return int(row - table.begin()) + 1;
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
