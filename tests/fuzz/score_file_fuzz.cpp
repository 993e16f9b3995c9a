// The score file reader against arbitrary bytes, as they are and followed by a
// sparse 2 GiB of zeros: never a crash, never a character without a glyph or a
// text over the length cap in the table, and a damaged file is kept aside rather than lost.
#include <cstdlib>
#include <filesystem>

#include "fuzz_support.h"
#include "menus/menu_frame.h"
#include "menus/score_file.h"

namespace {

void readScoreFile(const std::uint8_t* data, std::size_t size, std::uintmax_t hole) {
  using namespace kivora;
  fuzz::writeDataFile("scores.dat", data, size, hole);
  HeadlessPlatform platform(fuzz::folder().string());
  MenuState menu;
  setDefaultHiscores(menu);
  loadScoreFile(platform, menu);
  for (const HiscoreEntry& row : menu.hiscoreTable)
    for (const std::string* field : {&row.name, &row.score}) {
      const std::string& text = *field;
      // No claimed length, however large the file, becomes an allocation past the cap.
      if (text.size() > std::size_t(longestScoreText)) std::abort();
      for (unsigned char c : text)
        if (c < 32) std::abort();
    }
  // Either the file was read as it is, or it was moved aside whole.
  auto bad = fuzz::folder() / "data" / "scores.dat.bad";
  if (std::filesystem::exists(bad) && std::filesystem::file_size(bad) != size + hole) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  readScoreFile(data, size, 0);
  // Again with 2 GiB of zeros after the input, so that huge lengths are really there to read.
  readScoreFile(data, size, std::uintmax_t(1) << 31);
  return 0;
}
