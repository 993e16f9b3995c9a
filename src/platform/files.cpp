#include "platform/files.h"

#include <sys/stat.h>

#include <cstdio>
#include <filesystem>

namespace kivora {

FileStore::FileStore(std::string root) : root_(std::move(root)) {}

FileStore::~FileStore() {
  for (auto& [handle, stream] : open_) {
    std::fclose(stream.fp);
    if (stream.writing) std::remove(stream.temporary.c_str());
  }
}

std::string FileStore::resolve(const std::string& gamePath) const {
  std::string path = gamePath;
  for (char& c : path)
    if (c == '\\') c = '/';
  if (root_.empty() || (!path.empty() && path[0] == '/')) return path;
  return root_ + "/" + path;
}

void FileStore::keepPlayerFilesIn(std::string folder, std::vector<std::string> gamePaths) {
  playerFolder_ = std::move(folder);
  playerFiles_ = std::move(gamePaths);
}

std::string FileStore::playerPath(const std::string& gamePath) const {
  if (playerFolder_.empty()) return {};
  for (const std::string& name : playerFiles_) {
    bool derived = gamePath.size() > name.size() && gamePath.compare(0, name.size(), name) == 0 &&
                   gamePath[name.size()] == '.';
    if (gamePath == name || derived) {
      std::size_t slash = gamePath.find_last_of("\\/");
      return playerFolder_ + "/" + gamePath.substr(slash == std::string::npos ? 0 : slash + 1);
    }
  }
  return {};
}

std::string FileStore::readPath(const std::string& gamePath) const {
  std::string own = playerPath(gamePath);
  std::error_code ec;
  // Any entry counts, even one that cannot be read: the data folder's copy must not stand in for it.
  if (!own.empty() && std::filesystem::symlink_status(own, ec).type() != std::filesystem::file_type::not_found)
    return own;
  return resolve(gamePath);
}

std::string FileStore::writePath(const std::string& gamePath) const {
  std::string own = playerPath(gamePath);
  if (own.empty()) return resolve(gamePath);
  // Folders made here are the player's alone, as the XDG base directories ask.
  std::filesystem::path made;
  for (const auto& part : std::filesystem::path(playerFolder_)) {
    made /= part;
    ::mkdir(made.c_str(), 0700);
  }
  return own;
}

int FileStore::openRead(const std::string& gamePath) {
  std::string path = readPath(gamePath);
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) return -1;
  std::FILE* fp = std::fopen(path.c_str(), "rb");
  if (!fp) return -1;
  int handle = next_++;
  open_[handle] = Stream{fp, false, false, path, ""};
  return handle;
}

int FileStore::openWrite(const std::string& gamePath) {
  std::string path = writePath(gamePath);
  std::string temporary = path + ".new";
  std::FILE* fp = std::fopen(temporary.c_str(), "wb");
  if (!fp) return -1;
  int handle = next_++;
  open_[handle] = Stream{fp, true, false, path, temporary};
  return handle;
}

std::int32_t FileStore::readInt32(int file) {
  auto it = open_.find(file);
  if (it == open_.end() || it->second.writing) return 0;
  unsigned char bytes[4] = {0, 0, 0, 0};
  std::fread(bytes, 1, 4, it->second.fp);
  std::uint32_t value = std::uint32_t(bytes[0]) | std::uint32_t(bytes[1]) << 8 |
                        std::uint32_t(bytes[2]) << 16 | std::uint32_t(bytes[3]) << 24;
  return static_cast<std::int32_t>(value);
}

std::string FileStore::readText(int file, int count) {
  std::string text;
  if (count <= 0) return text;
  auto it = open_.find(file);
  if (it == open_.end() || it->second.writing) return std::string(std::size_t(count), '\0');
  // Never allocate more than the file still holds; the rest reads as zero bytes.
  std::int64_t left = bytesLeft(file);
  std::int64_t present = left < count ? left : count;
  text.assign(std::size_t(present), '\0');
  if (present > 0) std::fread(text.data(), 1, std::size_t(present), it->second.fp);
  if (present < count) text.append(std::size_t(count - present), '\0');
  return text;
}

std::int64_t FileStore::bytesLeft(int file) {
  auto it = open_.find(file);
  if (it == open_.end() || it->second.writing) return 0;
  std::FILE* fp = it->second.fp;
  long here = std::ftell(fp);
  std::fseek(fp, 0, SEEK_END);
  long end = std::ftell(fp);
  std::fseek(fp, here, SEEK_SET);
  return end > here ? end - here : 0;
}

void FileStore::writeInt32(int file, std::int32_t value) {
  auto it = open_.find(file);
  if (it == open_.end() || !it->second.writing) return;
  auto v = static_cast<std::uint32_t>(value);
  unsigned char bytes[4] = {static_cast<unsigned char>(v), static_cast<unsigned char>(v >> 8),
                            static_cast<unsigned char>(v >> 16), static_cast<unsigned char>(v >> 24)};
  if (std::fwrite(bytes, 1, 4, it->second.fp) != 4) it->second.failed = true;
}

void FileStore::writeText(int file, const std::string& text) {
  auto it = open_.find(file);
  if (it == open_.end() || !it->second.writing || text.empty()) return;
  if (std::fwrite(text.data(), 1, text.size(), it->second.fp) != text.size()) it->second.failed = true;
}

bool FileStore::closeFile(int file) {
  auto it = open_.find(file);
  if (it == open_.end()) return false;
  Stream stream = it->second;
  open_.erase(it);
  if (!stream.writing) return std::fclose(stream.fp) == 0;
  bool ok = !stream.failed;
  if (std::fflush(stream.fp) != 0) ok = false;
  if (std::fclose(stream.fp) != 0) ok = false;
  if (ok) ok = std::rename(stream.temporary.c_str(), stream.target.c_str()) == 0;
  if (!ok) std::remove(stream.temporary.c_str());
  return ok;
}

bool FileStore::exists(const std::string& gamePath) const {
  std::error_code ec;
  return std::filesystem::exists(readPath(gamePath), ec);
}

bool FileStore::rename(const std::string& fromGamePath, const std::string& toGamePath) {
  // A player's file is moved only within the player folder; the data folder's copy stays put.
  std::string from = playerPath(fromGamePath);
  if (from.empty()) from = resolve(fromGamePath);
  return std::rename(from.c_str(), writePath(toGamePath).c_str()) == 0;
}

}  // namespace kivora
