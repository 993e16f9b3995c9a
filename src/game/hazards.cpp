/*
 * Spawns, moves and retires rolling rocks and falling boulders, all kept in world.worldObjects and
 * told apart by kind.
 */
#include "game/hazards.h"

#include "game/play_context.h"

namespace kivora {

void updateRollingRocks(PlayContext& game) {
  World& w = game.world;

  if (w.pieces.rockEventTimer > 0) w.pieces.rockEventTimer -= 1;
  // While the timer rests at 0, every call draws again, so a rock becomes pending only on a draw
  // below 10 and then waits 400 calls before the next draw.
  if (w.pieces.rockEventTimer == 0 && game.randomInt(1, 100) < 10) {
    w.pieces.rockPending = true;
    w.pieces.rockEventTimer = 400;
  }

  if (w.pieces.rockPending) {
    const float nearFrom = float(levelBase(5) - 2088);
    const float nearTo = float(levelBase(5) - 464);
    bool riderNear = false;
    for (const Player& p : w.players)
      if (p.x > nearFrom && p.x < nearTo) riderNear = true;
    // The spawn x lies inside the window checked above, so a pending rock waits, across as many
    // calls as needed, until no rider is inside it.
    if (!riderNear) {
      w.pieces.rockPending = false;
      WorldObject& rock = w.worldObjects.append();
      rock.kind = kindRollingRock;
      rock.x = float(levelBase(5) - 1064);
      rock.y = -8140;
      rock.fallSpeed = game.randomInt(4, 6);
    }
  }

  w.worldObjects.visit([&](WorldObject& o) {
    // Removing the visited record during visit is allowed by RecordList; rollRock returning true
    // ends the rock.
    if (o.kind == kindRollingRock && rollRock(o)) w.worldObjects.remove(o);
  });
}

void updateFallingBoulders(PlayContext& game) {
  World& w = game.world;
  const bool twoPlayers = game.playerCount == 2;

  for (std::size_t i = 0; i < w.boulderSlots.size(); ++i) {
    auto& slot = w.boulderSlots[i];
    if (slot.countdown > 0) slot.countdown -= 1;
    // As with the rocks, a slot resting at 0 draws on every call until a draw below 15 queues a
    // drop and restarts its countdown at boulderSlotPause.
    if (slot.countdown == 0) {
      slot.lastDraw = game.randomInt(1, 100);
      if (slot.lastDraw < 15) {
        slot.dropRequest = true;
        slot.countdown = boulderSlotPause;
      }
    }
    if (slot.dropRequest) {
      slot.dropRequest = false;
      WorldObject& boulder = w.worldObjects.append();
      boulder.kind = kindBoulder;
      // Each slot drops within its own 1024-wide span starting at boulderSlotFromX.
      boulder.x = float(game.randomInt(boulderSlotFromX(i), boulderSlotFromX(i) + 1024));
      boulder.y = boulderDropY;
      // Two riders share a screen split in two: slower boulders give them time.
      boulder.fallSpeed = twoPlayers ? game.randomInt(5, 7) : game.randomInt(8, 10);
    }
  }

  w.worldObjects.visit([&](WorldObject& o) {
    if (o.kind == kindBoulder && dropBoulder(o)) w.worldObjects.remove(o);
  });
}

}  // namespace kivora
