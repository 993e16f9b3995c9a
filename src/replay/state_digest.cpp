#include "replay/state_digest.h"

#include <cstring>
#include <string>

#include "app/game.h"

namespace kivora {

namespace {

// 64-bit FNV-1a over the values in a fixed order; floats by their bits.
class Digest {
 public:
  void bytes(const void* data, std::size_t size) {
    const auto* p = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < size; ++i) {
      hash_ ^= p[i];
      hash_ *= 1099511628211ull;
    }
  }
  Digest& operator<<(int v) {
    std::int32_t x = v;
    bytes(&x, sizeof x);
    return *this;
  }
  Digest& operator<<(float v) {
    std::uint32_t bits;
    std::memcpy(&bits, &v, sizeof bits);
    bytes(&bits, sizeof bits);
    return *this;
  }
  Digest& operator<<(const std::string& s) {
    *this << int(s.size());
    bytes(s.data(), s.size());
    return *this;
  }
  template <class T, std::size_t N>
  Digest& operator<<(const std::array<T, N>& a) {
    for (const T& v : a) *this << v;
    return *this;
  }
  std::uint64_t value() const { return hash_; }

 private:
  std::uint64_t hash_ = 14695981039346656037ull;
};

void addPlayer(Digest& d, const Player& p) {
  d << p.x << p.y << p.speed << p.crashState << p.jumpState << p.jumpTimer << p.rollSoundTimer << p.helpTimer
    << p.helpShowTimer << p.playerNo << p.stage << p.deathTimer << p.dying << p.lane << p.wheelAngle << p.score
    << p.checkpointScore << p.hopping << p.hopStep << p.hopDir << p.hopVel << p.hopFalling << p.hopFrame
    << p.secondCrossing << p.sinkTimer << p.bigJump << p.bigJumpVel << p.bigJumpPhase << p.step << p.camX << p.camY
    << p.camLocked << p.controlsLocked << p.jumpCooldown << p.bannerAlpha << p.bannerPhase << p.shownLevel
    << p.looseWheelX << p.looseWheelY << p.looseWheelBob << p.looseWheelVel << p.looseWheelFalling << p.sinkDepth
    << p.lives << p.onBird << p.sinkPhase << p.birdCalled << p.fadeOut << p.viewShift << p.speedTick;
}

}  // namespace

std::uint64_t stateDigest(const Game& game) {
  Digest d;
  // The frame counter and the FPS value follow the wall clock, so they stay out.
  const FrameState& f = game.frame;
  d << f.gameMode << f.paused << f.pauseFade << f.sequenceTimer << f.quitRequested << f.showFps << f.winner << f.gfxSet;

  const MenuState& m = game.menu;
  d << m.menuScreen << m.labelsBuilt << m.buttonGlow << m.escapeLatch << m.skipFlip << m.keysLoaded << m.scoresLoaded
    << m.playerCount << m.timeOfDay << m.captureSlot << m.hoverSlot << m.scoreCheckPending << m.askPlayer << m.entryRow
    << m.nameBuffer << m.entryPulse << m.entryPulseFalling << m.enterLatch << m.exitRequested << m.nameKeyWasDown;
  for (const auto& row : m.keyBindings) d << row;
  for (const auto& row : m.hiscoreTable) d << row[1] << row[2];

  const World& w = game.world;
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
  return d.value();
}

}  // namespace kivora
