// When the help picture shows: 150 frames up, then 3000 frames hidden.
#pragma once

namespace kivora {

struct Player;

void updateHelpTimer(Player& player);

}  // namespace kivora
