#include "replay/state_digest.h"

#include <optional>
#include <vector>

#include "game/views.h"
#include "game/world.h"
#include "menus/menu_state.h"

namespace kivora {

namespace {

// The hiscore table's names and score texts, row by row, after the empty row 0
// the table once had (the recorded digests hold it).
struct NamesAndScores {
  const HiscoreTable& table;
};

StateDigest& operator<<(StateDigest& d, const NamesAndScores& h) {
  d << std::string() << std::string();
  for (const HiscoreEntry& row : h.table) d << row.name << row.score;
  return d;
}

}  // namespace

DIGEST_FIELDS(MenuState, m, m.menuScreen, m.labelsBuilt, AfterFormerRow{m.buttonGlow}, m.escapeLatch, m.skipFlip, m.keysLoaded,
              m.scoresLoaded, m.playerCount, m.timeOfDay, m.captureSlot, m.hoverSlot, m.scoreCheckPending, m.askPlayer,
              m.entryRow, m.nameBuffer, m.entryPulse, m.entryPulseFalling, m.enterLatch, m.exitRequested,
              m.nameKeyWasDown, AfterFormerRow{m.keyBindings}, NamesAndScores{m.hiscoreTable})
// The labels are hashed with the world, where the list they once shared with the HUD stood.
// Whether a save works or a run reaches a server depends on the machine, not on the input: a replay
// must not part over it.
// The click guard only drops clicks, and a dropped click shows in the fields it would have set (the
// recordings were made before it). What the files held at load only steers how saves merge with another copy's.
DIGEST_FIELDS_LEFT_OUT(MenuState, m, m.labels, m.saveNotice, m.saveNoticeFrames, m.sendNotice, m.sendNoticeFrames, m.clickGuard, m.keysAsLoaded,
                       m.hiscoresAsLoaded, m.hiscoresSaved)

// The rider's fields in the order they were hashed before they were grouped into records: the
// crash and the sink are hashed apart, field by field, where each field stood.
DIGEST_FIELDS(Player, p, p.x, p.y, p.speed, p.crash.state, p.jumpState, p.jumpTimer, p.rollSoundTimer, p.help,
              p.playerNo, p.stage, p.crash.timer, p.crash.dying, p.lane, p.wheelAngle, p.score, p.checkpointScore,
              p.hop, p.secondCrossing, p.crossingSinkTimer, p.flight, p.step, p.camera, p.controlsLocked,
              p.jumpCooldown, p.banner, p.looseWheel, p.sink.depth, p.lives, p.onBird, p.sink.phase, p.birdCalled,
              p.crash.fadeOut, p.viewShift, p.speedTick)

// Sub-records hashed in the place their fields once had in the rider's and the world's lists.
DIGEST_FIELDS(HelpHint, h, h.timer, h.showTimer)
DIGEST_FIELDS(Hop, h, h.active, h.step, h.dir, h.vel, float(h.falling), h.frame)
DIGEST_FIELDS(Flight, f, f.active, f.vel, f.phase)
DIGEST_FIELDS(Camera, c, c.x, c.y, c.locked)
DIGEST_FIELDS(Banner, b, b.alpha, b.phase, b.level)
DIGEST_FIELDS(LooseWheel, l, l.x, l.y, l.bob, l.vel, float(l.falling))
DIGEST_FIELDS(Crash, c, c.state, c.timer, c.dying, c.fadeOut)
DIGEST_FIELDS(Sink, s, s.depth, s.phase)

DIGEST_FIELDS(SetPieceState, s, AfterFormerRow{s.birdRequest}, s.dinoPhase, s.dinoCounter, s.rockEventTimer, s.rockPending)

DIGEST_FIELDS(WorldObject, o, o.x, o.y, o.kind, o.column, o.angle, o.fallSpeed, o.fade, o.rest)

DIGEST_FIELDS(Bird, b, b.x, b.y, b.owner, b.tick, b.frame, b.used)

DIGEST_FIELDS(CrashStar, s, s.x, s.y, s.size, s.shrinking, s.owner)

DIGEST_FIELDS(TextLabel, l, l.x, l.y, l.text, l.r, l.g, l.b, l.slot, l.group)

// A tortoise and a boulder slot were table rows whose column 0 went unused:
// the recorded digests hold that column, so a zero of its type stands in. Both
// tables were indexed from 1 too: their empty row 0 comes first.
DIGEST_FIELDS(TortoiseBob, b, FormerColumn<float>{}, b.depth, b.rate, float(b.rising))

DIGEST_FIELDS(BoulderSlot, s, FormerColumn<int>{}, s.countdown, s.lastDraw, s.dropRequest)

DIGEST_FIELDS(Box, b, b.x, b.y, b.w, b.h)

DIGEST_FIELDS(World, w, w.players, w.worldObjects, w.birds, w.crashStars, w.shownHud, w.newGame,
              AfterFormerRow{w.playerOut}, AfterFormerRow{w.finalScore}, w.pieces, w.boulderBoxA, w.boulderBoxB, w.duskStep, w.duskCounter, w.heartX, w.heartY,
              w.heartAngle, AfterFormerRow{w.playerInput}, AfterFormerRow{w.tortoiseBob}, AfterFormerRow{w.boulderSlots})
// The level data is read once from the level files; the view fields only place the drawing; the
// random generator's draws show in the fields they set (the recordings were made before it moved here).
DIGEST_FIELDS_LEFT_OUT(World, w, w.levelTable, w.viewX, w.lastViewX, w.random)

DIGEST_TAKES_EVERY_FIELD(MenuState);
DIGEST_TAKES_EVERY_FIELD(World);
DIGEST_TAKES_EVERY_FIELD(Player);
DIGEST_TAKES_EVERY_FIELD(WorldObject);
DIGEST_TAKES_EVERY_FIELD(Bird);
DIGEST_TAKES_EVERY_FIELD(CrashStar);
DIGEST_TAKES_EVERY_FIELD(TextLabel);
DIGEST_TAKES_EVERY_FIELD(TortoiseBob);
DIGEST_TAKES_EVERY_FIELD(BoulderSlot);
DIGEST_TAKES_EVERY_FIELD(Box);
DIGEST_TAKES_EVERY_FIELD(LooseWheel);
DIGEST_TAKES_EVERY_FIELD(HelpHint);
DIGEST_TAKES_EVERY_FIELD(Hop);
DIGEST_TAKES_EVERY_FIELD(Flight);
DIGEST_TAKES_EVERY_FIELD(Camera);
DIGEST_TAKES_EVERY_FIELD(Banner);
DIGEST_TAKES_EVERY_FIELD(Crash);
DIGEST_TAKES_EVERY_FIELD(Sink);
DIGEST_HASHES_APART(Player, crash);
DIGEST_HASHES_APART(Player, sink);
DIGEST_TAKES_EVERY_FIELD(SetPieceState);

void digestMenus(StateDigest& d, const MenuState& menu) { d << menu; }

namespace {

// The text list the menus and the heads-up display once shared, as it stood: the menu's labels (in
// a game the main menu's, left from the START click), then each view's speed and score line. The
// lines were found by slot number, and the view update wrote them into every label of that
// number, the menu's too; a view whose rider left kept its last lines. The recorded digests hold
// all of it.
struct FormerTextList {
  const RecordList<TextLabel>& menuLabels;
  const ShownHud& hud;
};

// The slots the lines had: 1 and 3 for one view, the view's number and two more for each of two.
struct FormerHudSlots {
  int speed;
  int score;
};
FormerHudSlots formerHudSlots(int view, bool twoViews) {
  return twoViews ? FormerHudSlots{view, view + 2} : FormerHudSlots{1, 3};
}

void writeLine(std::vector<TextLabel>& list, int slot, const TextLabel& line) {
  for (TextLabel& label : list)
    if (label.slot == slot) {
      label.text = line.text;
      label.x = line.x;
      label.y = line.y;
    }
}

StateDigest& operator<<(StateDigest& d, const FormerTextList& t) {
  std::vector<TextLabel> list(t.menuLabels.begin(), t.menuLabels.end());
  const bool twoViews = t.hud.views == 2;
  // Set up empty and green; the first view update fills them.
  for (int view = 1; view <= t.hud.views; ++view) {
    const FormerHudSlots slots = formerHudSlots(view, twoViews);
    for (int slot : {slots.speed, slots.score}) list.push_back(TextLabel{0, 0, "", 0, 255, 0, slot, 0});
  }
  for (int view = 1; view <= t.hud.views; ++view) {
    const std::optional<HudReading>& read = t.hud.lastRead[playerIndex(view)];
    if (!read) continue;
    const FormerHudSlots slots = formerHudSlots(view, twoViews);
    const HudLines lines = hudLines(*read, view, twoViews);
    writeLine(list, slots.speed, lines.speed);
    writeLine(list, slots.score, lines.score);
  }
  d << int(list.size());
  for (const TextLabel& label : list) d << label;
  return d;
}

template <class T>
void hashWorldField(StateDigest& d, const T& field, const RecordList<TextLabel>&) {
  d << field;
}
void hashWorldField(StateDigest& d, const ShownHud& hud, const RecordList<TextLabel>& menuLabels) {
  d << FormerTextList{menuLabels, hud};
}

}  // namespace

void digestWorld(StateDigest& d, const World& world, const RecordList<TextLabel>& menuLabels) {
  fields(world, [&](const auto&... field) {
    (hashWorldField(d, field, menuLabels), ...);
    return 0;
  });
}

}  // namespace kivora
