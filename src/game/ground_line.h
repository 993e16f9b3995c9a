// The ground the riders roll on, as the height of a rider at world x: flat
// ground, the hill of level 4 up to the high ground, the downhill of level 6
// back down, the two banks of the lake and the cave floor.
#pragma once

#include "game/world.h"

namespace kivora {

constexpr float flatGroundY = 540;
constexpr float highGroundY = -8265;
constexpr float caveGroundY = 510;

constexpr float hillFootX = float(levelBase(4)) + 1600;
constexpr float hillTopX = float(levelBase(4)) + 19210;
constexpr float downhillTopX = float(levelBase(6)) + 1048;
constexpr float downhillFootX = 85900;

// The slopes' pieces are drawn turned by these (degrees, clockwise on screen).
constexpr float uphillTurn = 333.5f;
constexpr float downhillTurn = 26.5f;

// Both climb at half a pixel per pixel.
inline bool onHillSlope(float x) { return x > hillFootX && x < hillTopX; }
inline float hillSlopeY(float x) { return flatGroundY - (x - hillFootX) / 2; }

// The top of a view on the high ground, and the view climbing the hill with it.
constexpr float highViewY = -8505;
constexpr float hillViewFromX = float(levelBase(4)) + 1280;
constexpr float hillViewToX = float(levelBase(4)) + 18300;
inline bool viewOnHill(float camX) { return camX > hillViewFromX && camX < hillViewToX; }
inline float hillViewY(float camX) { return 0 - (camX - hillViewFromX) / 2; }
inline bool onDownhill(float x) { return x > downhillTopX && x < downhillFootX; }
inline float downhillY(float x) { return highGroundY + (x - downhillTopX) / 2; }

// The near bank rises to the lake, the far bank falls from it; where they
// meet, the far bank wins.
inline bool onLakeBankUp(float x) { return x > 87264 && x < 87807; }
inline float lakeBankUpY(float x) { return flatGroundY - (x - 87264) / 6; }
inline bool onLakeBankDown(float x) { return x > 87800 && x < 87983; }
inline float lakeBankDownY(float x) { return 513 + (x - 87800) / 6; }

// Where the ground holds a rider riding along the course at world x.
inline float groundLine(float x) {
  if (x >= float(levelBase(9))) return caveGroundY;
  float y = flatGroundY;
  if (onHillSlope(x)) y = hillSlopeY(x);
  if (x >= hillTopX && x <= downhillTopX) y = highGroundY;
  if (onDownhill(x)) y = downhillY(x);
  if (onLakeBankUp(x)) y = lakeBankUpY(x);
  if (onLakeBankDown(x)) y = lakeBankDownY(x);
  return y;
}

}  // namespace kivora
