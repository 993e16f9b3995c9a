// Where the game finds its data and keeps the player's files. A portable copy
// has data/ beside the executable and keeps everything there; an installed
// game reads its data from the share folder and keeps the player's files in
// $XDG_DATA_HOME/kivora (~/.local/share/kivora), as does a portable copy whose
// data folder cannot be written.
#pragma once

#include <string>

namespace kivora {

struct DataFolders {
  std::string root;          // holds data\ (pictures, sounds, levels)
  bool installed = false;    // root is the installed share folder, not the executable's
  std::string playerFolder;  // for the player's files; empty: beside the data
  std::string note;          // a line for stderr when the choice is worth telling
};

// exeDir: the executable's folder. installedRoot: the share folder relative to it
// in an install. xdgDataHome and home: the environment's values (may be null).
DataFolders findDataFolders(const std::string& exeDir, const std::string& installedRoot, const char* xdgDataHome,
                            const char* home);

// $XDG_DATA_HOME/kivora when that is absolute, else $HOME/.local/share/kivora; empty without either.
std::string playerDataFolder(const char* xdgDataHome, const char* home);

}  // namespace kivora
