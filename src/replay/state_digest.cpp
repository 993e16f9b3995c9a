#include "replay/state_digest.h"

#include "game/world.h"
#include "menus/menu_state.h"

namespace kivora {

namespace {

void addPlayer(StateDigest& d, const Player& p) {
  d << p.x << p.y << p.speed << p.crashState << p.jumpState << p.jumpTimer << p.rollSoundTimer << p.helpTimer
    << p.helpShowTimer << p.playerNo << p.stage << p.deathTimer << p.dying << p.lane << p.wheelAngle << p.score
    << p.checkpointScore << p.hopping << p.hopStep << p.hopDir << p.hopVel << p.hopFalling << p.hopFrame
    << p.secondCrossing << p.sinkTimer << p.bigJump << p.bigJumpVel << p.bigJumpPhase << p.step << p.camX << p.camY
    << p.camLocked << p.controlsLocked << p.jumpCooldown << p.bannerAlpha << p.bannerPhase << p.shownLevel
    << p.looseWheelX << p.looseWheelY << p.looseWheelBob << p.looseWheelVel << p.looseWheelFalling << p.sinkDepth
    << p.lives << p.onBird << p.sinkPhase << p.birdCalled << p.fadeOut << p.viewShift << p.speedTick;
}

}  // namespace

void digestMenus(StateDigest& d, const MenuState& m) {
  d << m.menuScreen << m.labelsBuilt << m.buttonGlow << m.escapeLatch << m.skipFlip << m.keysLoaded << m.scoresLoaded
    << m.playerCount << m.timeOfDay << m.captureSlot << m.hoverSlot << m.scoreCheckPending << m.askPlayer << m.entryRow
    << m.nameBuffer << m.entryPulse << m.entryPulseFalling << m.enterLatch << m.exitRequested << m.nameKeyWasDown;
  for (const auto& row : m.keyBindings) d << row;
  for (const auto& row : m.hiscoreTable) d << row[1] << row[2];
}

void digestWorld(StateDigest& d, const World& w) {
  d << int(w.players.size());
  for (const Player& p : w.players) addPlayer(d, p);
  d << int(w.worldObjects.size());
  for (const WorldObject& o : w.worldObjects)
    d << o.x << o.y << o.kind << o.column << o.angle << o.fallSpeed << o.fade << o.rest;
  d << int(w.birds.size());
  for (const Bird& b : w.birds) d << b.x << b.y << b.owner << b.tick << b.frame << b.used;
  d << int(w.crashStars.size());
  for (const CrashStar& s : w.crashStars) d << s.x << s.y << s.size << s.shrinking << s.owner;
  d << int(w.textLabels.size());
  for (const TextLabel& l : w.textLabels) d << l.x << l.y << l.text << l.r << l.g << l.b << l.slot << l.group;

  d << w.newGame << w.playerOut << w.finalScore << w.birdRequest << w.dinoPhase << w.dinoCounter << w.rockEventTimer
    << w.rockPending << w.boulderBoxA << w.boulderBoxB << w.duskStep << w.duskCounter << w.heartX << w.heartY
    << w.heartAngle;
  for (const auto& row : w.playerInput) d << row;
  for (const auto& row : w.tortoiseBob) d << row;
  for (const auto& row : w.boulderSlots) d << row;
}

}  // namespace kivora
