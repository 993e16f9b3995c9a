#include "platform/temporary_folders.h"

#include <cstdlib>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace kivora {

#ifdef __EMSCRIPTEN__
// JavaScript inside: clang-format would break it.
// clang-format off
// Emscripten's environment is its own; node's TMPDIR is read from node.
EM_JS(char*, nodeTemporaryFolder, (), {
  if (typeof process === 'undefined' || !process.env || !process.env.TMPDIR) return 0;
  return allocateUTF8(process.env.TMPDIR);
});

// The watcher is node again, in a session of its own (a Ctrl+C or a hang-up of the
// terminal does not reach it). It waits for the end of a pipe from this process,
// which comes when this process closes it or ends.
EM_JS(int, startFolderWatch, (const char* path), {
  if (typeof process === 'undefined' || !process.versions || !process.versions.node) return 0;
  const watcher = "process.stdin.on('data', () => {});" +
    "process.stdin.on('error', () => {});" +
    "process.stdin.on('close', () => {" +
    "  try { require('fs').rmSync(process.argv[1], {recursive: true, force: true}); } catch (e) {}" +
    "});";
  try {
    const child = require('child_process').spawn(process.execPath, ['-e', watcher, UTF8ToString(path)],
                                                 {detached: true, stdio: ['pipe', 'ignore', 'ignore']});
    child.on('error', () => {});
    child.stdin.on('error', () => {});
    child.unref();
    Module.kivoraFolderWatches = Module.kivoraFolderWatches || [];
    Module.kivoraFolderWatches.push(child);
    return Module.kivoraFolderWatches.length;
  } catch (e) {
    return 0;
  }
});

EM_JS(void, endFolderWatch, (int watcher), {
  const child = Module.kivoraFolderWatches && Module.kivoraFolderWatches[watcher - 1];
  if (!child) return;
  Module.kivoraFolderWatches[watcher - 1] = null;
  child.stdin.destroy();
});
// clang-format on
#endif

std::vector<std::string> temporaryBases() {
  std::vector<std::string> bases;
#ifdef __EMSCRIPTEN__
  if (char* tmpdir = nodeTemporaryFolder()) {
    if (tmpdir[0] == '/') bases.push_back(tmpdir);
    std::free(tmpdir);
  }
#else
  const char* tmpdir = std::getenv("TMPDIR");
  if (tmpdir && tmpdir[0] == '/') bases.push_back(tmpdir);
#endif
  bases.push_back("/tmp");
  bases.push_back("/var/tmp");
  return bases;
}

#ifdef __EMSCRIPTEN__
FolderWatch::FolderWatch(const std::string& folder) : watcher_(startFolderWatch(folder.c_str())) {}
FolderWatch::~FolderWatch() {
  if (watcher_) endFolderWatch(watcher_);
}
#else
FolderWatch::FolderWatch(const std::string&) {}
FolderWatch::~FolderWatch() = default;
#endif

}  // namespace kivora
