#include "platform/files.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <random>
#include <thread>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace kivora {

namespace {

constexpr std::size_t suffixDigits = 16;

// A name no one can have planted in advance: made fresh for every save.
std::string freshSuffix() {
  static std::mt19937_64 random{std::random_device{}() ^ (std::uint64_t(getpid()) << 32)};
  char text[suffixDigits + 1];
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(random()));
  return text;
}

std::string folderOf(const std::string& path) {
  std::size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

std::string nameOf(const std::string& path) {
  std::size_t slash = path.find_last_of("\\/");
  return slash == std::string::npos ? path : path.substr(slash + 1);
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
// JavaScript inside: clang-format would break it.
// clang-format off
EM_JS(void, storeSavedFile, (const char* path), {
  if (Module.kivoraStoreSave) Module.kivoraStoreSave(UTF8ToString(path));
});
// clang-format on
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

// What is at `path` when it is something a save must not replace; empty otherwise.
std::string notARegularFile(const std::string& path) {
  struct stat info;
  if (::lstat(path.c_str(), &info) != 0 || S_ISREG(info.st_mode)) return {};
  if (S_ISLNK(info.st_mode)) return "a link";
  if (S_ISDIR(info.st_mode)) return "a folder";
  if (S_ISCHR(info.st_mode) || S_ISBLK(info.st_mode)) return "a device";
  if (S_ISFIFO(info.st_mode)) return "a pipe";
  return "not a regular file";
}

std::string whyNot(int error) {
  if (error == ENAMETOOLONG) return "the name is too long (a save needs room for a temporary name beside it)";
  if (error == ENOENT) return "its folder does not exist";
  return std::strerror(error);
}

// Held while a save's temporary exists, so that a cleaner in another copy leaves it alone.
void holdTemporary(int fd) {
#ifndef __EMSCRIPTEN__
  ::flock(fd, LOCK_EX | LOCK_NB);
#else
  (void)fd;
#endif
}

// Whether a file a save left can go: no copy holds it, and it is not so fresh that
// its maker may not have taken hold of it yet.
bool abandoned(const std::string& path) {
  int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return errno == ELOOP;  // a planted link: never anyone's temporary
  bool free = true;
#ifndef __EMSCRIPTEN__
  free = ::flock(fd, LOCK_EX | LOCK_NB) == 0;
#endif
  struct stat opened, named;
  free = free && ::fstat(fd, &opened) == 0 && ::lstat(path.c_str(), &named) == 0 && opened.st_ino == named.st_ino &&
         opened.st_dev == named.st_dev && S_ISREG(opened.st_mode) && std::time(nullptr) - opened.st_mtime > 10;
  ::close(fd);
  return free;
}

SaveResult outcome(SaveResult::Kind kind, std::string error = {}) {
  SaveResult result;
  result.kind = kind;
  result.error = std::move(error);
  return result;
}

// A fresh, empty temporary file beside `path`, made by exclusive creation; -1 with errno set.
int createTemporary(const std::string& path, std::string& temporary) {
  for (int attempt = 0; attempt < 8; ++attempt) {
    temporary = path + ".new." + freshSuffix();
    int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  return -1;
}

bool writeAll(int fd, const std::string& bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      if (n == 0) errno = EIO;
      return false;
    }
    done += std::size_t(n);
  }
  return true;
}

bool isHex(const std::string& text) {
  return std::all_of(text.begin(), text.end(), [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

}  // namespace

SaveResult saveFile(const std::string& path, const std::string& bytes) {
  std::string what = notARegularFile(path);
  if (!what.empty())
    return outcome(SaveResult::refused,
                   shownPath(path) + " is " + what + ", not a regular file; nothing saved over it");
  // The fixed temporary name of older versions: unlink removes an entry, never what a link points to.
  std::string old = path + ".new";
  struct stat info;
  if (::lstat(old.c_str(), &info) == 0 && !S_ISDIR(info.st_mode)) ::unlink(old.c_str());

  std::string temporary;
  int fd = createTemporary(path, temporary);
  if (fd < 0) return outcome(SaveResult::failed, "cannot save " + shownPath(path) + ": " + whyNot(errno));
  holdTemporary(fd);
  // On the disk before it takes the old file's name.
  bool ok = writeAll(fd, bytes) && ::fsync(fd) == 0;
  int error = errno;
  if (ok) {
    // Checked again at the last moment: what was planted meanwhile stays too.
    what = notARegularFile(path);
    if (!what.empty()) {
      ::unlink(temporary.c_str());
      ::close(fd);
      return outcome(SaveResult::refused,
                     shownPath(path) + " is " + what + ", not a regular file; nothing saved over it");
    }
    ok = std::rename(temporary.c_str(), path.c_str()) == 0;
    error = errno;
    if (!ok && error == ENOENT && ::access(folderOf(path).c_str(), F_OK) == 0) {
      ::close(fd);
      return outcome(SaveResult::failed, "cannot save " + shownPath(path) + ": its temporary file " +
                                             shownPath(temporary) + " was removed by something else meanwhile");
    }
  }
  // Closed only now: the temporary is held until it has taken the name.
  if (::close(fd) != 0 && ok) ok = false, error = errno;
  if (!ok) {
    ::unlink(temporary.c_str());
    return outcome(SaveResult::failed, "cannot save " + shownPath(path) + ": " + whyNot(error));
  }
  syncFolder(path);
  return outcome(SaveResult::saved);
}

SaveResult checkSaveTarget(const std::string& path) {
  std::string what = notARegularFile(path);
  if (!what.empty()) return outcome(SaveResult::refused, shownPath(path) + " is " + what + ", not a regular file");
  std::string temporary;
  int fd = createTemporary(path, temporary);
  if (fd < 0) return outcome(SaveResult::failed, "cannot save " + shownPath(path) + ": " + whyNot(errno));
  ::close(fd);
  ::unlink(temporary.c_str());
  // In a sticky folder (/tmp) only the owner of a file, or of the folder, may rename over it.
  struct stat file, folder;
  if (::lstat(path.c_str(), &file) == 0 && ::stat(folderOf(path).c_str(), &folder) == 0 &&
      (folder.st_mode & S_ISVTX) && ::geteuid() != 0 && file.st_uid != ::geteuid() && folder.st_uid != ::geteuid())
    return outcome(SaveResult::failed, "cannot save " + shownPath(path) +
                                           ": it is another user's, in a folder where only its owner may replace it");
  return outcome(SaveResult::saved);
}

std::string shownPath(const std::string& path) {
  std::string shown;
  for (unsigned char c : path) {
    if (c == '\\') {
      shown += "\\\\";
    } else if (c == '\n') {
      shown += "\\n";
    } else if (c == '\t') {
      shown += "\\t";
    } else if (c < 32 || c == 127) {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\x%02x", c);
      shown += escaped;
    } else {
      shown += char(c);
    }
  }
  return shown;
}

void removeSaveLeftovers(const std::string& folder, const std::vector<std::string>& names) {
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
    std::string entryName = entry.path().filename().string();
    for (const std::string& name : names) {
      std::string stem = name + ".new";
      bool ours = entryName == stem ||
                  (entryName.size() == stem.size() + 1 + suffixDigits &&
                   entryName.compare(0, stem.size() + 1, stem + ".") == 0 && isHex(entryName.substr(stem.size() + 1)));
      if (!ours) continue;
      if (abandoned(entry.path().string())) ::unlink(entry.path().c_str());
    }
  }
}

void ignoreFileSizeSignal() { std::signal(SIGXFSZ, SIG_IGN); }

FolderLock::FolderLock(const std::string& folder, double patience) {
#ifndef __EMSCRIPTEN__
  // The browser's folder is one page's alone; the page keeps its tabs apart.
  fd_ = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd_ < 0) return;
  auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(patience);
  while (::flock(fd_, LOCK_EX | LOCK_NB) != 0) {
    if ((errno != EWOULDBLOCK && errno != EINTR) || std::chrono::steady_clock::now() >= until) {
      ::close(fd_);
      fd_ = -1;
      return;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
#else
  (void)folder;
  (void)patience;
#endif
}

FolderLock::~FolderLock() {
  if (fd_ >= 0) ::close(fd_);
}

FileStore::FileStore(std::string root) : root_(std::move(root)) {}

FileStore::~FileStore() {
  for (auto& [handle, stream] : open_)
    if (stream.fp) std::fclose(stream.fp);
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
    bool derived =
        gamePath.size() > name.size() && gamePath.compare(0, name.size(), name) == 0 && gamePath[name.size()] == '.';
    if (gamePath == name || derived) return playerFolder_ + "/" + nameOf(gamePath);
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

std::string FileStore::shownName(const std::string& gamePath) const {
  std::error_code ec;
  std::filesystem::path shown = std::filesystem::absolute(readPath(gamePath), ec);
  // A replay's private folder links to the game's own files, and is gone at exit.
  if (throwaway_ && std::filesystem::is_symlink(shown, ec)) {
    std::filesystem::path target = std::filesystem::read_symlink(shown, ec);
    if (!ec) shown = shown.parent_path() / target;
  }
  return shownPath(shown.lexically_normal().string());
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

FolderLock FileStore::lockFolder(const std::string& gamePath) const { return FolderLock(folderOf(writePath(gamePath))); }

void FileStore::removeSaveLeftovers(const std::vector<std::string>& gamePaths) const {
  for (const std::string& gamePath : gamePaths) {
    std::vector<std::string> name = {nameOf(gamePath)};
    kivora::removeSaveLeftovers(folderOf(resolve(gamePath)), name);
    std::string own = playerPath(gamePath);
    if (!own.empty()) kivora::removeSaveLeftovers(playerFolder_, name);
  }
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
  open_[handle] = Stream{fp, false, gamePath, {}};
  return handle;
}

std::optional<std::string> FileStore::readPrefix(const std::string& gamePath, std::size_t limit) {
  int file = openRead(gamePath);
  if (file < 0) return std::nullopt;
  std::int64_t left = bytesLeft(file);
  std::string bytes = readText(file, int(std::min<std::int64_t>(left, std::int64_t(limit))));
  closeFile(file);
  return bytes;
}

int FileStore::openWrite(const std::string& gamePath) {
  // Whatever could not be read, or could not be moved out of the way, is never written over.
  if (kept_.count(readPath(gamePath)) || kept_.count(targetPath(gamePath))) return -1;
  int handle = next_++;
  open_[handle] = Stream{nullptr, true, gamePath, {}};
  return handle;
}

std::int32_t FileStore::readInt32(int file) {
  auto it = open_.find(file);
  if (it == open_.end() || it->second.writing) return 0;
  unsigned char bytes[4] = {0, 0, 0, 0};
  std::fread(bytes, 1, 4, it->second.fp);
  std::uint32_t value = std::uint32_t(bytes[0]) | std::uint32_t(bytes[1]) << 8 | std::uint32_t(bytes[2]) << 16 |
                        std::uint32_t(bytes[3]) << 24;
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
  for (int i = 0; i < 4; ++i) it->second.bytes.push_back(char(v >> (8 * i)));
}

void FileStore::writeText(int file, const std::string& text) {
  auto it = open_.find(file);
  if (it == open_.end() || !it->second.writing) return;
  it->second.bytes += text;
}

bool FileStore::closeFile(int file) {
  auto it = open_.find(file);
  if (it == open_.end()) return false;
  Stream stream = std::move(it->second);
  open_.erase(it);
  if (!stream.writing) return std::fclose(stream.fp) == 0;
  const std::string target = writePath(stream.gamePath);
  SaveResult saved = saveFile(target, stream.bytes);
  lastSaveError_ = saved.error;
  // What is there instead of a file stays, and so does the refusal.
  if (saved.kind == SaveResult::refused) keep(stream.gamePath, "not a regular file");
#ifdef __EMSCRIPTEN__
  if (saved) storeSavedFile(target.c_str());
#endif
  return bool(saved);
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
