// Translation of the keyboard's events to the Windows virtual-key codes the
// game keeps its bindings and key names in.
#pragma once

namespace kivora {

// scancode and keySymbol as SDL reports them; numLock the lock's state at the press.
// 0 for a key the game has no code for.
int windowsKeyCode(int scancode, int keySymbol, bool numLock);

}  // namespace kivora
