#include "platform/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <random>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace kivora {

namespace {

// A name no one can have planted in advance: made fresh for every save.
std::string freshSuffix() {
  static std::mt19937_64 random{std::random_device{}() ^ (std::uint64_t(getpid()) << 32)};
  char text[17];
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(random()));
  return text;
}

std::string folderOf(const std::string& path) {
  std::size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

// So that a rename survives a power cut; nothing is lost if this fails.
void syncFolder(const std::string& path) {
  int fd = ::open(folderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

#ifdef __EMSCRIPTEN__
// A page's files live in memory; the page copies its stored folder to the browser's
// storage after each save and reports a refusal as a failed save.
EM_JS(void, storeSavedFile, (const char* path), {
  if (Module.kivoraStoreSave) Module.kivoraStoreSave(UTF8ToString(path));
});
#endif

bool renameWithoutReplacing(const std::string& from, const std::string& to) {
#ifdef __EMSCRIPTEN__
  // The browser's file system has neither the flag nor second names, and it is this page's
  // alone, on one thread: nothing can take the name between the look and the rename.
  struct stat info;
  if (::lstat(to.c_str(), &info) == 0) {
    errno = EEXIST;
    return false;
  }
  return std::rename(from.c_str(), to.c_str()) == 0;
#else
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
  if (errno != EINVAL && errno != ENOSYS) return false;
  // A file system without the flag: a second name first (fails if taken), then drop the first.
  if (::link(from.c_str(), to.c_str()) != 0) return false;
  ::unlink(from.c_str());
  return true;
#endif
}

}  // namespace

FileStore::FileStore(std::string root) : root_(std::move(root)) {}

FileStore::~FileStore() {
  for (auto& [handle, stream] : open_) {
    std::fclose(stream.fp);
    if (stream.writing) ::unlink(stream.temporary.c_str());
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

std::string FileStore::targetPath(const std::string& gamePath) const {
  std::string own = playerPath(gamePath);
  return own.empty() ? resolve(gamePath) : own;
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
  // Non-blocking, so that a pipe at the name cannot stall the game.
  int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    int error = errno;
    // Nothing there: the caller may create it. Anything else is there and must survive.
    if (error != ENOENT && error != ENOTDIR) keep(gamePath, std::strerror(error));
    return -1;
  }
  struct stat info;
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    ::close(fd);
    keep(gamePath, "not a plain file");
    return -1;
  }
  std::FILE* fp = ::fdopen(fd, "rb");
  if (!fp) {
    int error = errno;
    ::close(fd);
    keep(gamePath, std::strerror(error));
    return -1;
  }
  int handle = next_++;
  open_[handle] = Stream{fp, false, false, path, ""};
  return handle;
}

int FileStore::openWrite(const std::string& gamePath) {
  // Whatever could not be read, or could not be moved out of the way, is never written over.
  if (kept_.count(readPath(gamePath)) || kept_.count(targetPath(gamePath))) return -1;
  std::string path = writePath(gamePath);
  // The fixed temporary name of older saves: unlink removes an entry, never what a link points to.
  std::string leftover = path + ".new";
  struct stat info;
  if (::lstat(leftover.c_str(), &info) == 0 && !S_ISDIR(info.st_mode)) ::unlink(leftover.c_str());
  for (int attempt = 0; attempt < 8; ++attempt) {
    std::string temporary = path + ".new." + freshSuffix();
    // Exclusive creation never follows or reuses an entry that is already there.
    int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd < 0) {
      if (errno == EEXIST) continue;
      return -1;
    }
    std::FILE* fp = ::fdopen(fd, "wb");
    if (!fp) {
      ::close(fd);
      ::unlink(temporary.c_str());
      return -1;
    }
    int handle = next_++;
    open_[handle] = Stream{fp, true, false, path, temporary};
    return handle;
  }
  return -1;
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
  // On the disk before it takes the old file's name.
  if (ok && ::fsync(::fileno(stream.fp)) != 0) ok = false;
  if (std::fclose(stream.fp) != 0) ok = false;
  if (ok) ok = std::rename(stream.temporary.c_str(), stream.target.c_str()) == 0;
  if (ok) {
    syncFolder(stream.target);
#ifdef __EMSCRIPTEN__
    storeSavedFile(stream.target.c_str());
#endif
  } else
    ::unlink(stream.temporary.c_str());
  return ok;
}

bool FileStore::exists(const std::string& gamePath) const {
  std::error_code ec;
  return std::filesystem::exists(readPath(gamePath), ec);
}

void FileStore::keep(const std::string& gamePath, const std::string& why) { kept_[readPath(gamePath)] = why; }

std::string FileStore::whyKept(const std::string& gamePath) const {
  auto it = kept_.find(readPath(gamePath));
  return it == kept_.end() ? std::string{} : it->second;
}

std::string FileStore::moveAside(const std::string& gamePath, const std::string& suffix) {
  std::string from = readPath(gamePath);
  // The data folder's copy while saves go to the player's folder: out of their way where it is.
  if (from != targetPath(gamePath)) return from;
  for (int n = 0; n <= 9; ++n) {
    std::string aside = from + suffix + (n == 0 ? std::string{} : "." + std::to_string(n));
    if (renameWithoutReplacing(from, aside)) {
      syncFolder(from);
      return aside;
    }
    if (errno != EEXIST) break;  // only a taken name is worth another try
  }
  return {};
}

}  // namespace kivora
