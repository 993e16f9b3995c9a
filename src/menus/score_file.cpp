#include "menus/score_file.h"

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

using Table = std::array<std::array<std::string, 3>, 10>;

// Reads one block of nine lengths and the nine texts after it into column `column`.
// False when a length cannot be right (negative, past the end of the file or
// beyond longestScoreText) or a text holds a character without a glyph.
bool readBlock(Platform& platform, int file, Table& table, int column) {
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

}  // namespace

void loadScoreFile(Platform& platform, MenuState& menu) {
  int file = platform.openRead(scoreFilePath);
  if (file < 0) {
    // A file that is there but cannot be read may hold the hiscores: never replace it.
    std::string why = platform.files().whyKept(scoreFilePath);
    if (!why.empty()) {
      std::fprintf(stderr, "kivora: %s cannot be read (%s); using the default hiscores and saving nothing over it\n",
                   platform.files().readPath(scoreFilePath).c_str(), why.c_str());
      return;
    }
    saveScoreFile(platform, menu);
    return;
  }
  Table table = menu.hiscoreTable;
  bool sound = readBlock(platform, file, table, 1) && readBlock(platform, file, table, 2);
  platform.closeFile(file);
  if (sound) {
    menu.hiscoreTable = table;
    return;
  }
  // Keep the damaged file for the player to look at; only then write a fresh one over its name.
  setDefaultHiscores(menu);
  std::string where = platform.files().readPath(scoreFilePath);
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
                 aside.c_str());
  saveScoreFile(platform, menu);
}

bool saveScoreFile(Platform& platform, const MenuState& menu) {
  int file = platform.openWrite(scoreFilePath);
  bool ok = file >= 0;
  if (ok) {
    for (int column = 1; column <= 2; ++column) {
      for (int row = 1; row <= 9; ++row) platform.writeInt32(file, std::int32_t(menu.hiscoreTable[row][column].size()));
      for (int row = 1; row <= 9; ++row) platform.writeText(file, menu.hiscoreTable[row][column]);
    }
    ok = platform.closeFile(file);
  }
  // The table in memory stays valid for this run.
  if (ok) return true;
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
