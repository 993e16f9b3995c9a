// Binary file streams for the game's data files, by integer handle.
// Reads stop quietly at the end of a file (missing bytes read as zero).
// A file opened for writing goes to a temporary file beside the target and is
// renamed over it on close, so a failed or interrupted save never loses the old file.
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

  int openRead(const std::string& gamePath);   // -1 when it cannot be opened
  int openWrite(const std::string& gamePath);  // -1 when it cannot be created
  std::int32_t readInt32(int file);
  std::string readText(int file, int count);
  std::int64_t bytesLeft(int file);  // of a file opened for reading
  void writeInt32(int file, std::int32_t value);
  void writeText(int file, const std::string& text);
  bool closeFile(int file);

  bool exists(const std::string& gamePath) const;
  bool rename(const std::string& fromGamePath, const std::string& toGamePath);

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
  std::string writePath(const std::string& gamePath) const;  // creates the player folder if needed

  std::string root_;
  std::string playerFolder_;
  std::vector<std::string> playerFiles_;
  std::map<int, Stream> open_;
  int next_ = 1;
};

}  // namespace kivora
