// Level files: read once at start-up into the level table; turned into world objects at every new game.
#pragma once

namespace kivora {

struct Game;

void readLevelFiles(Game& game);
void buildWorldObjects(Game& game);

}  // namespace kivora
