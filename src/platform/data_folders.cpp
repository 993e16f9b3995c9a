/*
 * Picks the data root and the player's folder: the executable's folder wins when it holds data/,
 * the installed share folder is used only when it alone does, and a player folder is found for an
 * installed game or an unwritable data folder. The note is left empty when the installed game has
 * a player folder, since that is the expected case.
 */
#include "platform/data_folders.h"

#include <unistd.h>

#include <filesystem>

namespace kivora {

namespace {

// Any error, such as a missing path, counts as not a folder.
bool isFolder(const std::string& path) {
  std::error_code ec;
  return std::filesystem::is_directory(path, ec);
}

std::string joined(const std::string& folder, const std::string& name) {
  if (folder.empty()) return name;
  // Avoids a doubled slash when the folder already ends in one.
  return folder.back() == '/' ? folder + name : folder + "/" + name;
}

}  // namespace

std::string playerDataFolder(const char* xdgDataHome, const char* home) {
  // A relative XDG path is invalid and ignored, as the base-directory rules say.
  if (xdgDataHome && xdgDataHome[0] == '/') return joined(xdgDataHome, "kivora");
  if (home && home[0] == '/') return joined(home, ".local/share/kivora");
  return {};
}

DataFolders findDataFolders(const std::string& exeDir, const std::string& installedRoot, const char* xdgDataHome,
                            const char* home) {
  DataFolders folders;
  folders.root = exeDir.empty() ? "." : exeDir;
  std::string installed = joined(folders.root, installedRoot);
  if (!isFolder(joined(folders.root, "data")) && !installedRoot.empty() && isFolder(joined(installed, "data"))) {
    // Normalised, so "/opt/k/bin" joined with "../share/kivora" becomes "/opt/k/share/kivora".
    folders.root = std::filesystem::path(installed).lexically_normal().string();
    folders.installed = true;
  }
  // access() answers for this user and for read-only file systems alike.
  bool writable = ::access(joined(folders.root, "data").c_str(), W_OK) == 0;
  // Only a portable copy with writable data keeps player files beside it, leaving playerFolder
  // empty.
  if (!folders.installed && writable) return folders;
  folders.playerFolder = playerDataFolder(xdgDataHome, home);
  if (folders.playerFolder.empty())
    folders.note = "no home folder is set (HOME), so keys and scores are kept for this run only";
  else if (!folders.installed)
    folders.note =
        joined(folders.root, "data") + " cannot be written; keys and scores are kept in " + folders.playerFolder;
  return folders;
}

}  // namespace kivora
