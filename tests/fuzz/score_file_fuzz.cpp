// The score file reader against arbitrary bytes: never a crash, never a character without a glyph in the
// table, and a damaged file is kept aside rather than lost.
#include <cstdlib>
#include <filesystem>

#include "fuzz_support.h"
#include "menus/menu_frame.h"
#include "menus/score_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace kivora;
  fuzz::writeDataFile("scores.dat", data, size);
  HeadlessPlatform platform(fuzz::folder().string());
  MenuState menu;
  setDefaultHiscores(menu);
  loadScoreFile(platform, menu);
  for (int row = 1; row <= 9; ++row)
    for (int column = 1; column <= 2; ++column)
      for (unsigned char c : menu.hiscoreTable[std::size_t(row)][std::size_t(column)])
        if (c < 32) std::abort();
  // Either the file was read as it is, or it was moved aside whole.
  auto bad = fuzz::folder() / "data" / "scores.dat.bad";
  if (std::filesystem::exists(bad) && std::filesystem::file_size(bad) != size) std::abort();
  return 0;
}
