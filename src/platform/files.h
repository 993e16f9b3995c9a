// Binary file streams for the game's data files, by integer handle.
// Reads stop quietly at the end of a file (missing bytes read as zero).
// A file opened for writing goes to a temporary file beside the target and is
// renamed over it on close, so a failed or interrupted save never loses the old file.
#pragma once

#include <cstdint>
#include <cstdio>
#include <map>
#include <string>

namespace kivora {

class FileStore {
 public:
  explicit FileStore(std::string root);
  ~FileStore();
  FileStore(const FileStore&) = delete;
  FileStore& operator=(const FileStore&) = delete;

  // The system path of a game path such as "data\keys.dat".
  std::string resolve(const std::string& gamePath) const;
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
  std::string root_;
  std::map<int, Stream> open_;
  int next_ = 1;
};

}  // namespace kivora
