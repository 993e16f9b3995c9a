// What a window will take that the game can check before it asks the display
// driver: a driver that runs out of address space or threads halfway through
// (Mesa's software OpenGL, for one) crashes or hangs inside itself.
#pragma once

#include <string>

namespace kivora {

// False, with the limit that stands in the way and what to do, when the
// process's limits leave too little room for a window.
bool roomForWindow(std::string& why);

}  // namespace kivora
