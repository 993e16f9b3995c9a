// Where a private temporary folder is made, and its removal when the process
// is ended before it could remove the folder itself.
#pragma once

#include <string>
#include <vector>

namespace kivora {

// The folders a temporary one may go in, in order: $TMPDIR when it is an
// absolute path (under node, node's own environment), then /tmp, then /var/tmp.
std::vector<std::string> temporaryBases();

// Under node a signal ends the program at once: a handler of its own would run
// only after a replay, which holds the event loop, had finished. So while this
// object lives, a watcher process of its own session removes `folder` as soon
// as this process ends, however it ends. Nothing on the desktop, where the stop
// signals end a replay and its folder goes on the way out.
class FolderWatch {
 public:
  explicit FolderWatch(const std::string& folder);
  ~FolderWatch();
  FolderWatch(const FolderWatch&) = delete;
  FolderWatch& operator=(const FolderWatch&) = delete;

 private:
  [[maybe_unused]] int watcher_ = 0;  // the node build's watcher process; none on the desktop
};

}  // namespace kivora
