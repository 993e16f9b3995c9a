// Which boxes meet when an obstacle is tested against a rider: by the
// obstacle's kind, the rider's stage and pose. The play step, the course
// checker and the test autopilot all ask here.
#pragma once

#include <array>
#include <optional>

#include "game/world.h"

namespace kivora {

// Corners are worked out in floats and cut toward zero. A corner far outside
// the world (a damaged level file) is held to a range an int can take;
// nothing can meet it there anyway.
inline int boxCorner(float v) {
  constexpr float far = 1e9f;
  return int(v < -far ? -far : (v > far ? far : v));
}

inline Box boxAt(float left, float top, int width, int height) {
  return Box{boxCorner(left), boxCorner(top), width, height};
}

// The wheel's box, which the ground obstacles meet.
inline Box riderWheelBox(float x, float y) { return boxAt(x - 56, y + 58, 64, 64); }

struct HitBoxes {
  Box rider, object;
};

// The rider's box and the object's for a rider at (x, y) and an object of
// this kind at (ox, oy); nothing when the pose passes this kind safely or the
// kind never hits here. Falling boulders have their own pair of rider boxes
// below; a rolling rock that has begun to fade is the caller's to skip.
inline std::optional<HitBoxes> obstacleHitBoxes(ObjectKind kind, Stage stage, Pose pose, float x, float y, float ox,
                                                float oy) {
  const bool jumping = pose == poseJumping, crouching = pose == poseCrouching;
  switch (kind) {
    case kindRock:
    case kindFlatRock:
      if (jumping) return std::nullopt;
      // The hill and the downhill tilt the rocks, so their boxes are smaller.
      if (stage == stageHill) return HitBoxes{riderWheelBox(x, y), boxAt(ox - 14, oy - 14, 16, 16)};
      if (stage == stageDownhill) return HitBoxes{riderWheelBox(x, y), boxAt(ox, oy, 8, 8)};
      return HitBoxes{riderWheelBox(x, y), boxAt(ox - 14, oy - 14, 20, 28)};
    case kindRollingRock:
      if (jumping || stage != stageHill) return std::nullopt;
      return HitBoxes{riderWheelBox(x, y), boxAt(ox - 20, oy - 20, 20, 20)};
    case kindTree:
      if (crouching) return std::nullopt;
      return HitBoxes{boxAt(x - 16, y - 85, 68, 38), boxAt(ox + 64, oy - 64, 26, 84)};
    case kindLog:
      if (jumping) return std::nullopt;
      return HitBoxes{riderWheelBox(x, y), boxAt(ox - 16, oy - 6, 8, 23)};
    // The thorns hang and stand at fixed heights, whatever their y.
    case kindThornUp:
      if (crouching) return std::nullopt;
      return HitBoxes{boxAt(x - 16, y - 85, 64, 64), boxAt(ox - 6, 396, 12, 40)};
    case kindThornDown:
      if (jumping) return std::nullopt;
      return HitBoxes{riderWheelBox(x, y), boxAt(ox - 10, 600, 14, 40)};
    default:
      return std::nullopt;
  }
}

// True when an object of this kind at (ox, oy) hits a rider at (x, y).
inline bool obstacleHitsRider(ObjectKind kind, Stage stage, Pose pose, float x, float y, float ox, float oy) {
  const std::optional<HitBoxes> boxes = obstacleHitBoxes(kind, stage, pose, x, y, ox, oy);
  return boxes && boxesMeet(boxes->rider, boxes->object);
}

// The rider's two boxes against falling boulders, by pose: body and wheel,
// then head.
inline std::array<Box, 2> boulderRiderBoxes(Pose pose, float x, float y) {
  if (pose == poseJumping) return {boxAt(x - 60, y - 44, 70, 120), boxAt(x - 18, y - 94, 72, 30)};
  if (pose == poseCrouching) return {boxAt(x - 60, y - 20, 80, 140), boxAt(x - 18, y - 70, 60, 42)};
  return {boxAt(x - 60, y - 20, 80, 140), boxAt(x - 18, y - 85, 72, 42)};
}

inline Box boulderBox(float ox, float oy) { return boxAt(ox - 18, oy - 16, 33, 35); }

// Only boulders inside a rider's view can hit it.
inline bool boulderInView(float ox, float camX) { return camX < ox && ox < camX + 1024; }

}  // namespace kivora
