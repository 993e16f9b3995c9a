// Binary file streams for the game's data files, by integer handle.
// Reads stop quietly at the end of a file (missing bytes read as zero).
// A file opened for writing goes to a fresh temporary file beside the target and
// is renamed over it on close, so a failed or interrupted save never loses the
// old file. A file that is there but cannot be read is never written over.
#pragma once

#include <cstdint>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace kivora {

class FileStore {
 public:
  explicit FileStore(std::string root);
  ~FileStore();
  FileStore(const FileStore&) = delete;
  FileStore& operator=(const FileStore&) = delete;

  // The system path of a game path such as "data\keys.dat" in the data folder.
  std::string resolve(const std::string& gamePath) const;
  // Keeps the player's own files (these game paths, and names made from them by a
  // suffix such as ".bad") in `folder` instead of the data folder, which may be
  // read-only. A read takes the player's copy, or the data folder's while the
  // player has none; writes and renames happen in `folder` only (created when
  // first needed), so files beside the data are never changed.
  void keepPlayerFilesIn(std::string folder, std::vector<std::string> gamePaths);
  const std::string& playerFolder() const { return playerFolder_; }
  const std::string& root() const { return root_; }

  // -1 when it cannot be opened. A file that is there but cannot be read (no
  // permission, not a plain file) is kept: see whyKept.
  int openRead(const std::string& gamePath);
  // -1 when it cannot be created, or when the file read or written there is kept.
  int openWrite(const std::string& gamePath);
  std::int32_t readInt32(int file);
  std::string readText(int file, int count);
  std::int64_t bytesLeft(int file);  // of a file opened for reading
  void writeInt32(int file, std::int32_t value);
  void writeText(int file, const std::string& text);
  bool closeFile(int file);

  bool exists(const std::string& gamePath) const;
  // From now on no save replaces the file read for this game path (one that
  // could not be read, or a damaged one that could not be moved aside).
  void keep(const std::string& gamePath, const std::string& why);
  // Why that file is kept; empty when saves may replace it.
  std::string whyKept(const std::string& gamePath) const;
  // Moves a damaged file out of the way of later saves, to the first free name of
  // <file><suffix>, <file><suffix>.1 ... .9 beside it, never replacing anything.
  // Returns the system path it is kept under (its own while saves go to the
  // player folder and never reach it), or empty when it could not be moved.
  std::string moveAside(const std::string& gamePath, const std::string& suffix);

 private:
  struct Stream {
    std::FILE* fp = nullptr;
    bool writing = false;
    bool failed = false;
    std::string target;     // final system path
    std::string temporary;  // where a write goes until close
  };
  // The system path of one of the player's files in the player folder; empty for other paths.
  std::string playerPath(const std::string& gamePath) const;
  std::string readPath(const std::string& gamePath) const;
  std::string targetPath(const std::string& gamePath) const;  // where a save goes
  std::string writePath(const std::string& gamePath) const;   // the same, creating the player folder if needed

  std::string root_;
  std::string playerFolder_;
  std::vector<std::string> playerFiles_;
  std::map<int, Stream> open_;
  std::map<std::string, std::string> kept_;  // system path -> why
  int next_ = 1;
};

}  // namespace kivora
