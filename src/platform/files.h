// Binary file streams for the game's data files, by integer handle, and the
// one safe writer every file the game writes goes through.
// Reads stop quietly at the end of a file (missing bytes read as zero); they
// open without blocking and take regular files only.
// A file opened for writing is kept in memory and saved on close by saveFile:
// a failed or interrupted save never loses the old file. A file that is there
// but cannot be read is never written over.
#pragma once

#include <cstdint>
#include <cstdio>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace kivora {

// What a save came to. `error` is one line naming the real path when it failed.
struct SaveResult {
  enum Kind { saved, refused, failed } kind = failed;
  std::string error;
  explicit operator bool() const { return kind == saved; }
};

// Writes `bytes` as the file at `path`: into a fresh temporary name beside it
// made with exclusive creation (never through a link), synced, renamed over
// `path`, then the folder synced. Refuses when something other than a regular
// file is at `path` (a link, a folder, a device, a pipe), which stays as it is.
SaveResult saveFile(const std::string& path, const std::string& bytes);
// Whether saveFile could write `path` now: the name fits, its folder takes a
// new file (tried and removed) and nothing but a regular file is there.
SaveResult checkSaveTarget(const std::string& path);
// Removes what interrupted saves of these file names left in `folder` (names
// made by saveFile, and the fixed ".new" of older versions); never follows links.
// A temporary a save in any copy still holds is left alone.
void removeSaveLeftovers(const std::string& folder, const std::vector<std::string>& names);
// A write past the file size limit fails (EFBIG) instead of killing the process.
void ignoreFileSizeSignal();
// A path as a message shows it: control characters and backslashes escaped (\n, \x1b, \\).
std::string shownPath(const std::string& path);

// An advisory lock on a folder, held for the object's life: copies of the game that
// share a folder read, merge and save their files there one at a time.
class FolderLock {
 public:
  FolderLock() = default;
  // Waits up to `patience` seconds; without the lock the save goes ahead anyway (see held).
  explicit FolderLock(const std::string& folder, double patience = 3.0);
  ~FolderLock();
  FolderLock(FolderLock&& other) noexcept : fd_(other.fd_) { other.fd_ = -1; }
  FolderLock& operator=(FolderLock&&) = delete;
  FolderLock(const FolderLock&) = delete;
  bool held() const { return fd_ >= 0; }

 private:
  int fd_ = -1;
};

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
  // At most `limit` bytes of a file as the game would read it; nothing when it cannot be opened.
  std::optional<std::string> readPrefix(const std::string& gamePath, std::size_t limit);
  // -1 when it cannot be created, or when the file read or written there is kept.
  int openWrite(const std::string& gamePath);
  std::int32_t readInt32(int file);
  std::string readText(int file, int count);
  std::int64_t bytesLeft(int file);  // of a file opened for reading
  void writeInt32(int file, std::int32_t value);
  void writeText(int file, const std::string& text);
  // For a file opened for writing: saves it (saveFile); false with lastSaveError set when that failed.
  bool closeFile(int file);
  const std::string& lastSaveError() const { return lastSaveError_; }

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

  // The system path a read of this game path opens, and the one a save goes to (for messages).
  std::string readPath(const std::string& gamePath) const;
  std::string targetPath(const std::string& gamePath) const;
  // The file a read of this game path opens, as a message names it: absolute, the
  // real file behind a replay's link, control characters escaped (shownPath).
  std::string shownName(const std::string& gamePath) const;
  // Locks the folder a save of this game path goes to (FolderLock), creating the player folder if needed.
  FolderLock lockFolder(const std::string& gamePath) const;
  // Removes what interrupted saves of these files left, in the data folder and the player folder.
  void removeSaveLeftovers(const std::vector<std::string>& gamePaths) const;
  // A replay's private copy, removed at exit: messages must not send the player to its paths.
  void setThrowaway() { throwaway_ = true; }
  bool throwaway() const { return throwaway_; }

 private:
  struct Stream {
    std::FILE* fp = nullptr;  // reading
    bool writing = false;
    std::string gamePath;
    std::string bytes;  // written so far
  };
  // The system path of one of the player's files in the player folder; empty for other paths.
  std::string playerPath(const std::string& gamePath) const;
  std::string writePath(const std::string& gamePath) const;  // targetPath, creating the player folder if needed

  std::string root_;
  std::string playerFolder_;
  std::vector<std::string> playerFiles_;
  std::map<int, Stream> open_;
  std::map<std::string, std::string> kept_;  // system path -> why
  int next_ = 1;
  std::string lastSaveError_;
  bool throwaway_ = false;
};

}  // namespace kivora
