#include "menus/unsaved_file.h"

#include <cstdio>
#include <string>

#include "platform/platform.h"

namespace kivora {

void reportUnsavedFile(Platform& platform, const char* path, const char* keptWhat) {
  std::string why = platform.files().whyKept(path);
  if (!why.empty())
    std::fprintf(stderr, "kivora: %s is left as it is (%s); %s kept for this run only\n", path, why.c_str(), keptWhat);
  else
    std::fprintf(stderr, "kivora: cannot write %s; %s kept for this run only\n", path, keptWhat);
}

}  // namespace kivora
