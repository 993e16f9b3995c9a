#include "menus/unsaved_file.h"

#include <cstdio>
#include <string>

#include "platform/platform.h"

namespace kivora {

void reportUnsavedFile(Platform& platform, const char* path, const char* keptWhat) {
  const FileStore& files = platform.files();
  std::string why = files.whyKept(path);
  // The real path, wherever the file is kept, never the game's name for it.
  if (!why.empty())
    std::fprintf(stderr, "kivora: %s is left as it is (%s); %s kept for this run only\n", files.shownName(path).c_str(),
                 why.c_str(), keptWhat);
  else
    std::fprintf(stderr, "kivora: %s; %s kept for this run only\n", files.lastSaveError().c_str(), keptWhat);
}

}  // namespace kivora
