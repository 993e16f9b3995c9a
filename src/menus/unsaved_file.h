#pragma once

namespace kivora {

class Platform;

// One stderr line when a settings file could not be saved: why it was left
// alone (kept unreadable or damaged) or that the write failed. The game goes
// on with what it has in memory, which `keptWhat` names.
void reportUnsavedFile(Platform& platform, const char* path, const char* keptWhat);

}  // namespace kivora
