// Composes test scenes from a picture folder, laying the world pictures where the game lays them, so the
// art can be judged as a player sees it. Not part of the game build:
//   g++ -std=c++20 -O1 tools/scene/scene.cpp $(pkg-config --cflags --libs cairo) -o out/scene
//   out/scene build/data/gfx-1 out/scenes-1 1
#include <cairo.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

// One loaded picture and how draw cuts and anchors it: cellW and cellH size one cell of a sheet
// (the whole picture unless set otherwise), centred puts the anchor at the cell's middle, and
// smooth picks bilinear over nearest filtering.
struct Picture {
  cairo_surface_t* surface = nullptr;
  int w = 0, h = 0;
  int cellW = 0, cellH = 0;
  bool centred = false;
  bool smooth = false;
};

// Picture folder from the command line; every picture name is looked up relative to it.
std::string gDir;
// Picture set number from the command line; in this code it only changes where the broad pictures
// are laid.
int gSet = 1;
// Cache filled by pic, keyed by file name, so each file is read and alpha-cut once per run.
std::map<std::string, Picture> gPics;
// Pictures whose given position is the middle of the cell rather than its top-left corner.
const std::set<std::string> kCentred = {
    "Plr.png", "Plr2.png", "Plr_jump.png", "Plr2_jump.png", "Plr_crouch.png", "Plr2_crouch.png",
    "Plr_grimace.png", "Plr2_grimace.png", "Plr_grimace2.png", "Plr2_grimace2.png", "Plr_smile.png",
    "Plr2_smile.png", "wheel.png", "rock.png", "rock2.png", "heal.png", "tree.png", "log.png", "boulder.png",
    "ThornUp.png", "ThornDown.png", "star.png", "heart.png"};

// Pictures are drawn with an alpha test at 0.5, so cut the alpha the same way once.
void cutAlpha(cairo_surface_t* s) {
  // Flush before touching the pixel data directly and mark it dirty afterwards, so cairo's view of
  // the surface stays in step with the edited bytes.
  cairo_surface_flush(s);
  int w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
  int stride = cairo_image_surface_get_stride(s);
  unsigned char* d = cairo_image_surface_get_data(s);
  for (int y = 0; y < h; ++y) {
    auto* row = reinterpret_cast<uint32_t*>(d + y * stride);
    for (int x = 0; x < w; ++x) {
      uint32_t p = row[x];
      // Cairo's ARGB32 is premultiplied, so alpha is the top byte and the colours are already
      // scaled by it.
      unsigned a = p >> 24;
      // Below half alpha the pixel becomes fully transparent; at 255 it is left as it is.
      if (a < 128) {
        row[x] = 0;
      } else if (a < 255) {
        // Dividing by alpha undoes the premultiplication so the pixel can be made opaque with its
        // straight colour: a = 200 with red 100 gives 100 * 255 / 200 = 127. The min calls keep
        // rounding from going above 255.
        unsigned r = ((p >> 16) & 255) * 255 / a, g = ((p >> 8) & 255) * 255 / a, b = (p & 255) * 255 / a;
        row[x] = 0xff000000u | (std::min(r, 255u) << 16) | (std::min(g, 255u) << 8) | std::min(b, 255u);
      }
    }
  }
  cairo_surface_mark_dirty(s);
}

// Returns the cached picture for name, loading it on first use. A file that fails to load is
// cached with a null surface, so the warning is printed once and draw skips that picture every
// time after.
Picture& pic(const std::string& name) {
  auto it = gPics.find(name);
  if (it != gPics.end()) return it->second;
  Picture p;
  std::string path = gDir + "/" + name;
  p.surface = cairo_image_surface_create_from_png(path.c_str());
  if (cairo_surface_status(p.surface) != CAIRO_STATUS_SUCCESS) {
    std::fprintf(stderr, "scene: cannot read %s, left out\n", path.c_str());
    p.surface = nullptr;
    return gPics.emplace(name, p).first->second;
  }
  cutAlpha(p.surface);
  p.w = cairo_image_surface_get_width(p.surface);
  p.h = cairo_image_surface_get_height(p.surface);
  // By default a picture is a single cell as large as itself.
  p.cellW = p.w;
  p.cellH = p.h;
  // The bird pictures are sheets of 80 by 106 cells and are the only ones drawn with smoothing.
  if (name == "bird.png" || name == "bird2.png") {
    p.cellW = 80;
    p.cellH = 106;
    p.smooth = true;
  }
  p.centred = kCentred.count(name) > 0;
  return gPics.emplace(name, p).first->second;
}

// Cairo context plus the shift from world to screen; scenes set it to minus the camera so world
// positions can be passed to draw unchanged.
struct Canvas {
  cairo_t* cr;
  double ox = 0, oy = 0;  // origin added to every position
};

// Draws one cell of a picture at a world position, rotated by rot degrees and scaled about its
// anchor point. Pictures that failed to load are skipped silently.
void draw(Canvas& c, const std::string& name, double x, double y, int cell = 0, double rot = 0,
          double scale = 1) {
  Picture& p = pic(name);
  if (!p.surface) return;
  // Integer division rounds odd sizes down, so a 49-wide cell anchors at 24.
  double ax = p.centred ? p.cellW / 2 : 0, ay = p.centred ? p.cellH / 2 : 0;
  int cols = p.w / p.cellW;
  // Cells are numbered row by row across the sheet: a 240-wide sheet of 80 by 106 cells has 3
  // columns, so cell 4 starts at x 80, y 106.
  int cx = (cell % cols) * p.cellW, cy = (cell / cols) * p.cellH;
  // Save and restore keep the transform and clip of one picture from leaking into the next.
  cairo_save(c.cr);
  cairo_translate(c.cr, x + c.ox, y + c.oy);
  cairo_rotate(c.cr, rot * M_PI / 180);
  cairo_scale(c.cr, scale, scale);
  // Clipping to the cell keeps neighbouring cells of the sheet from showing; the source is then
  // shifted so the wanted cell lands inside the clip.
  cairo_rectangle(c.cr, -ax, -ay, p.cellW, p.cellH);
  cairo_clip(c.cr);
  cairo_set_source_surface(c.cr, p.surface, -ax - cx, -ay - cy);
  cairo_pattern_set_filter(cairo_get_source(c.cr), p.smooth ? CAIRO_FILTER_BILINEAR : CAIRO_FILTER_NEAREST);
  cairo_paint(c.cr);
  cairo_restore(c.cr);
}

// World x offsets that many positions in drawView and main are measured from; indices 2 to 9 are
// used.
constexpr double L[10] = {0, 0, 16384, 32768, 34816, 55025, 67241, 88400, 105027, 107100};

// A placed obstacle; kind picks the picture in drawView: 1 rock, 2 heal or rock2, 3 tree, 4 log, 5
// and 6 thorns, 11 tilted rock, 12 boulder.
struct Obj {
  int kind;
  double x, y;
};

// One rider's pose as drawRider reads it: no picks player 1 or 2 pictures; jump 0 is upright, 1
// jumping, 2 crouching; crash 0 is none, 1 grimace, 2 fallen, while 10 and 11 add a
// stage-dependent grimace; stage selects rotations and wheel placement.
struct Rider {
  int no = 1;
  double x = 0, y = 540;
  int crash = 0, jump = 0, stage = 1;
  double wheelAngle = 0;
  bool onBird = false;
  // World y base for the wheel of a crash-11 rider, offset differently on stage 5 and stage 6.
  double sinkDepth = 0;
};

// Everything drawView needs for one frame. px is the player's world x, which decides the sky and
// hill cut-offs and which objects are near enough to draw; camX and camY become the canvas origin.
struct View {
  double px = 0, camX = 0, camY = 0;
  // 1 day, 2 evening, 3 night; picks the sky pictures and the tint.
  int tod = 1;
  int stage = 1;
  // A value of 2 moves the tree line down 64 pixels.
  int players = 1;
  int viewNo = 1;
  // Extra vertical shift of a half-screen view, read only by twoPlayers.
  double viewShift = 0;
  // Sink depth of tortoises 1 to 4, added to their y; index 0 is not read.
  double depth[5] = {0, 0, 0, 0, 0};
  int dino = 0;
  std::vector<Obj> objs;
  std::vector<Rider> riders;
  std::vector<std::pair<double, double>> birds;  // top-left of player 1's bird
  int birdFrame = 0;
  bool stars = false;
};

// The body is drawn first, then the wheel and leg over it. The body picture follows onBird, then
// crash, then jump; a jump raises the body by 24 and lifts the wheel from y + 90 to y + 42.
void drawRider(Canvas& c, const Rider& r) {
  std::string p = r.no == 1 ? "Plr" : "Plr2";
  std::string leg = r.no == 1 ? "severed leg.png" : "severed leg 2.png";
  std::string jleg = r.no == 1 ? "forelegjump.png" : "forelegjump2.png";
  double x = r.x, y = r.y;
  if (!r.onBird) {
    if (r.crash == 0) {
      if (r.jump == 0) draw(c, p + ".png", x, y);
      if (r.jump == 1) draw(c, p + "_jump.png", x, y - 24);
      if (r.jump == 2) draw(c, p + "_crouch.png", x, y);
    } else if (r.crash == 1) {
      draw(c, p + "_grimace.png", x, y);
    } else if (r.crash == 2) {
      // Fallen riders lie tilted on the slopes: 336 degrees on stage 4 and 24 on stage 6, flat
      // elsewhere.
      double rot = r.stage == 4 ? 336 : r.stage == 6 ? 24 : 0;
      draw(c, p + "_fallen.png", x - 16, y + 72, 0, rot);
    }
  } else {
    draw(c, p + "_smile.png", x, y);
  }
  if (r.crash == 10 || r.crash == 11) {
    if (r.stage == 3) draw(c, p + "_grimace.png", x, y);
    if (r.stage == 5 || r.stage == 6) draw(c, p + "_grimace2.png", x, y);
  }
  // Fallen and crash-11 riders get no wheel or leg at their own position.
  if (r.crash != 2 && r.crash != 11) {
    draw(c, "wheel.png", x - 24, r.jump == 1 ? y + 42 : y + 90, 0, r.wheelAngle);
    if (r.jump == 1)
      draw(c, jleg, x - 37, y + 8);
    else
      draw(c, leg, x - 38, y + 38);
  }
  // A crash-11 rider's wheel is placed from sinkDepth rather than from y.
  if (r.crash == 11) {
    if (r.stage == 5) draw(c, "wheel.png", x - 24, r.sinkDepth - 8175);
    if (r.stage == 6) draw(c, "wheel.png", x - 24, r.sinkDepth + 600);
  }
}

// One view, back to front, as the game lays the world.
void drawView(Canvas& c, const View& v) {
  // Index 0 is empty so tod values 1 to 3 index straight in.
  const char* sky[] = {"", "sky-1.png", "sky-2.png", "sky-3.png"};
  const char* skyx[] = {"", "sky-1x.png", "sky-2x.png", "sky-3x.png"};
  // Sky and scenery are drawn left of L[9]; the hill band shows between x 36000 and 86500, except
  // from 54500 to 65000, where the scenery is hidden as well.
  bool skyFlag = v.px < L[9], scen = skyFlag, hill = v.px >= 36000 && v.px <= 86500;
  if (v.px >= 54500 && v.px <= 65000) hill = scen = false;
  if (skyFlag) draw(c, sky[v.tod], v.camX, v.camY);
  if (hill) draw(c, skyx[v.tod], v.camX, v.camY + 394);
  if (scen) {
    // Scen2 tiles move with 95% of the camera, so on screen they drift at a twentieth of its
    // speed: at camX 3000 the first tile sits at screen x -150. Vertically both layers keep 99% of
    // the camera.
    for (int i = 1; i <= 14; ++i)
      draw(c, "Scen2.png", 1024 * (i - 1) + v.camX - 0.05 * v.camX, 281 + v.camY - 0.01 * v.camY);
    // Scen1 is placed at camX, so it stays fixed horizontally on screen.
    draw(c, "Scen1.png", v.camX, 394 + v.camY - 0.01 * v.camY);
  }
  for (int i = 1; i <= 20; ++i) draw(c, "caveback.png", L[9] + 1024 * (i - 1), 366);
  for (auto& o : v.objs)
    if (o.kind == 3) draw(c, "tree.png", o.x, o.y);
  draw(c, v.dino == 0 ? "dino2.png" : "dino1.png", L[3] + 73987, 381);
  for (auto& o : v.objs) {
    // Thorns ignore the object's y: up thorns always go at 404 and down thorns at 612.
    if (o.kind == 5) draw(c, "ThornUp.png", o.x, 404);
    if (o.kind == 6) draw(c, "ThornDown.png", o.x, 612);
  }
  for (int i = 1; i <= 35; ++i) draw(c, "Grass.png", 1024 * (i - 1), 640);
  draw(c, "Grass.png", 35013, 640);
  // The uphill is 20 grass tiles stepping 908 right and 454 up, a slope of one half, each rotated
  // 333.5 degrees: tile 1 sits at y 908 and tile 3 at 0.
  for (int i = 1; i <= 20; ++i) draw(c, "BigGrass.png", L[4] + 1024 + 908 * (i - 1), 454 * (3 - i), 0, 333.5);
  draw(c, "Changer1.png", L[4] + 1221, 643);
  for (double x : {L[4] + 19191, L[4] + 20209, L[4] + 21227}) draw(c, "BigGrass.png", x, -8172);
  for (int i = 1; i <= 12; ++i) draw(c, "BigGrass.png", L[5] + 1018 * (i - 1), -8172);
  draw(c, "BigGrass.png", L[6], -8172);
  for (int i = 1; i <= 20; ++i)
    draw(c, "BigGrass.png", L[6] + 1020 + 908 * (i - 1), -8172 + 454 * (i - 1), 0, 26.5);
  draw(c, "Changer2.png", 85761, 621);
  draw(c, "Grass.png", 86226, 640);
  draw(c, "lakeside1.png", 87250, 611);
  draw(c, "lakeside2.png", 87851, 611);
  draw(c, "Grass.png", 88051, 640);
  for (int i = 1; i <= 20; ++i) draw(c, "Grass.png", 88051 + 1024 * i, 640);
  for (int i = 1; i <= 20; ++i) {
    draw(c, "caveup.png", L[9] + 1024 * (i - 1), 0);
    draw(c, "cavedown.png", L[9] + 1024 * (i - 1), 600);
  }
  draw(c, "mud.png", L[3] + 1164, 634);
  draw(c, "mud.png", L[3] + 73423, 634);
  for (auto& o : v.objs) {
    // Only objects within 1200 of px are drawn in this pass.
    if (o.x < v.px - 1200 || o.x > v.px + 1200) continue;
    if (o.kind == 1) draw(c, "rock.png", o.x, o.y);
    // Kind 2 shows the heal picture before L[5] and rock2 after it, each lifted by its own amount.
    if (o.kind == 2) draw(c, o.x < L[5] ? "heal.png" : "rock2.png", o.x, o.x < L[5] ? o.y - 2 : o.y - 10);
    // A log is drawn here, behind the riders, while px is at most 28 past it; after that it is
    // drawn after the riders, in front of them.
    if (o.kind == 4 && o.x >= v.px - 28) draw(c, "log.png", o.x, o.y);
    if (o.kind == 11) draw(c, "rock.png", o.x, o.y, 0, 40);
  }
  // With two players the tree line starts 64 lower.
  double ty = v.players == 1 ? 0 : 64;
  draw(c, "TreeStart.png", L[2] + 1024, ty);
  for (int i = 1; i <= 14; ++i) draw(c, "treeline.png", L[2] + 1393 + 1024 * (i - 1), ty);
  draw(c, "TreeEnd.png", L[2] + 15729, ty);
  draw(c, "deepmud.png", L[5] + 10500, -8169);
  for (auto& b : v.birds) draw(c, "bird.png", b.first, b.second, v.birdFrame);
  if (v.stars)
    for (auto& r : v.riders) {
      // Three stars per rider at fixed offsets, scaled 1, 0.7 and 0.4.
      double sx[3] = {170, 140, 155}, sy[3] = {50, 66, 77};
      double sz[3] = {10, 7, 4};
      for (int i = 0; i < 3; ++i) draw(c, "star.png", r.x + sx[i], r.y + sy[i], 0, 0, sz[i] / 10);
    }
  for (auto& r : v.riders) drawRider(c, r);
  // The broad picture shifts by a pixel or two between picture sets and dino states.
  if (v.dino == 0)
    draw(c, "broad1.png", L[3] + (gSet == 1 ? 1742 : 1600), 486);
  else
    draw(c, "broad2.png", L[3] + (gSet == 1 ? 1743 : 1601), 485);
  // Four tortoises 163 apart at each crossing, the second crossing 72259 further on; each sinks by
  // its depth entry.
  for (int i = 1; i <= 4; ++i) draw(c, "tortoise.png", L[3] + 1228 + 163 * (i - 1), 636 + v.depth[i]);
  for (int i = 1; i <= 4; ++i) draw(c, "tortoise.png", L[3] + 72259 + 1228 + 163 * (i - 1), 636 + v.depth[i]);
  // Water is drawn after the tortoises and riders so it covers whatever lies below its surface.
  draw(c, "water.png", L[3] + 1164, 634);
  draw(c, "water.png", L[3] + 73423, 634);
  // Passed logs and boulders are drawn over the riders and water; only the lava and the lake come
  // later.
  for (auto& o : v.objs) {
    if (o.kind == 4 && o.x < v.px - 28) draw(c, "log.png", o.x, o.y);
    if (o.kind == 12) draw(c, "boulder.png", o.x, o.y);
  }
  draw(c, "lava.png", L[5] + 10500, -7986);
  draw(c, "lake.png", 87442, 648);
}

// Multiplies the rectangle by the colour, so 255 leaves pixels unchanged and 50 darkens them to
// about a fifth.
void tint(cairo_t* cr, double x, double y, double w, double h, int r, int g, int b) {
  cairo_save(cr);
  cairo_rectangle(cr, x, y, w, h);
  cairo_clip(cr);
  cairo_set_operator(cr, CAIRO_OPERATOR_MULTIPLY);
  cairo_set_source_rgb(cr, r / 255.0, g / 255.0, b / 255.0);
  cairo_paint(cr);
  cairo_restore(cr);
}

// Evening darkens row by row: row 8 gives 165, 115, 115; from row 12 only red still fades, from
// 105 by 15 per row with a floor of 50. Row 1 is white, which leaves the picture as it is.
void tintFor(cairo_t* cr, const View& v, double y0, double h, int duskRow) {
  int r = 255, g = 255, b = 255;
  if (v.tod == 2) {
    if (duskRow <= 11) {
      r = 255 - 15 * (duskRow - 2);
      g = b = 235 - 20 * (duskRow - 2);
      if (duskRow == 1) r = g = b = 255;
    } else {
      r = std::max(50, 105 - 15 * (duskRow - 12));
      g = b = 50;
    }
  }
  if (v.tod == 3) r = g = b = 50;
  // The cave's grey replaces any time-of-day tint because it is set last.
  if (v.stage == 9) r = g = b = 150;
  tint(cr, 0, y0, 1024, h, r, g, b);
}

// Writes name.png into the out folder and prints the path, so each scene written is listed.
void save(cairo_surface_t* s, const std::string& out, const std::string& name) {
  std::string path = out + "/" + name + ".png";
  cairo_surface_write_to_png(s, path.c_str());
  std::printf("%s\n", path.c_str());
}

// Renders one full 1024 by 768 view on black, tints the whole frame and writes it. The View is
// taken by value, so callers can reuse theirs.
void onePlayer(const std::string& out, const std::string& name, View v, int duskRow = 1) {
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1024, 768);
  cairo_t* cr = cairo_create(s);
  cairo_set_source_rgb(cr, 0, 0, 0);
  cairo_paint(cr);
  // A negative camera as origin turns world positions into screen positions.
  Canvas c{cr, -v.camX, -v.camY};
  drawView(c, v);
  tintFor(cr, v, 0, 768, duskRow);
  save(s, out, name);
  cairo_destroy(cr);
  cairo_surface_destroy(s);
}

// Stacks two 384-high views, top then bottom, each clipped to its half and tinted alone, always
// with dusk row 1.
void twoPlayers(const std::string& out, const std::string& name, View v1, View v2) {
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1024, 768);
  cairo_t* cr = cairo_create(s);
  cairo_set_source_rgb(cr, 0, 0, 0);
  cairo_paint(cr);
  for (int view = 1; view <= 2; ++view) {
    View& v = view == 1 ? v1 : v2;
    // Setting players to 2 moves the tree line; it changes only the copies.
    v.players = 2;
    cairo_save(cr);
    cairo_rectangle(cr, 0, view == 1 ? 0 : 384, 1024, 384);
    cairo_clip(cr);
    // With camY and viewShift at 0, world y 640 lands at screen y 353 in the top half and 736 in
    // the bottom half.
    double oy = view == 1 ? -v.camY - 384 + 32 + v.viewShift + 65 : -v.camY + 32 + v.viewShift + 64;
    Canvas c{cr, -v.camX, oy};
    drawView(c, v);
    tintFor(cr, v, view == 1 ? 0 : 384, 384, 1);
    cairo_restore(cr);
  }
  save(s, out, name);
  cairo_destroy(cr);
  cairo_surface_destroy(s);
}

// Fixed closing picture without a camera: cave walls, the chick, and the winner's rider with wheel
// and leg.
void ending(const std::string& out, int winner) {
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1024, 768);
  cairo_t* cr = cairo_create(s);
  cairo_set_source_rgb(cr, 0, 0, 0);
  cairo_paint(cr);
  Canvas c{cr, 0, 0};
  draw(c, "caveback.png", 0, 366);
  draw(c, "caveup.png", 0, 0);
  draw(c, "cavedown.png", 0, 600);
  draw(c, "chick.png", 476, 456);
  draw(c, winner == 1 ? "Plr_smile.png" : "Plr2_smile.png", 476, 510);
  draw(c, "wheel.png", 452, 600);
  draw(c, winner == 1 ? "severed leg.png" : "severed leg 2.png", 438, 548);
  save(s, out, "ending-" + std::to_string(winner));
  cairo_destroy(cr);
  cairo_surface_destroy(s);
}

// Level 1 at x0 with a sample of every flat-ground obstacle in front of the rider.
View flatView(double x0, int tod) {
  View v;
  v.camX = x0;
  // The rider stands 300 right of the camera, so the sample objects from x0 + 120 to x0 + 960 all
  // fall inside the 1200 culling window, and the log is still drawn behind the rider.
  v.px = x0 + 300;
  v.tod = tod;
  Rider r;
  r.x = v.px;
  r.wheelAngle = 30;
  v.riders.push_back(r);
  // The thorns' y of 0 is never read, because drawView places thorns at fixed heights.
  v.objs = {{1, x0 + 420, 646}, {2, x0 + 520, 657}, {4, x0 + 620, 652}, {3, x0 + 760, 456},
            {6, x0 + 880, 0},   {5, x0 + 960, 0},   {12, x0 + 120, 644}};
  return v;
}

}  // namespace

// Writes a fixed list of scenes into the out folder, each named after what it shows.
int main(int argc, char** argv) {
  if (argc < 4) {
    std::fprintf(stderr, "usage: scene <picture folder> <out folder> <set 1|2>\n");
    return 2;
  }
  gDir = argv[1];
  std::string out = argv[2];
  // atoi gives 0 for a non-number, which drawView treats like set 2.
  gSet = std::atoi(argv[3]);
  std::filesystem::create_directories(out);

  for (int tod = 1; tod <= 3; ++tod) onePlayer(out, "level1-tod" + std::to_string(tod), flatView(3000, tod));
  // Row 17 is past the floor, so the evening tint is 50 grey.
  onePlayer(out, "level1-dusk17", flatView(3000, 2), 17);

  {  // every pose on the grass, side by side
    View v = flatView(8000, 1);
    v.objs.clear();
    v.riders.clear();
    // Each pair is crash, jump: upright, jumping, crouching, grimacing and fallen, laid 180 apart.
    int poses[][2] = {{0, 0}, {0, 1}, {0, 2}, {1, 0}, {2, 0}};
    for (int i = 0; i < 5; ++i) {
      Rider r;
      r.x = 8100 + 180 * i;
      r.crash = poses[i][0];
      r.jump = poses[i][1];
      v.riders.push_back(r);
      Rider r2 = r;
      r2.no = 2;
      r2.y = 540;
    }
    v.stars = false;
    onePlayer(out, "poses-1", v);
    // The same poses again with player 2 pictures.
    for (auto& r : v.riders) r.no = 2;
    onePlayer(out, "poses-2", v);
  }
  {  // branch and hanging thorn over rolling and crouching riders
    View v = flatView(12000, 1);
    v.objs = {{3, 12300, 456}, {5, 12700, 0}, {1, 12900, 646}};
    Rider a;
    a.x = 12300 + 40;
    Rider b;
    b.x = 12300 + 90;
    b.jump = 2;
    b.no = 2;
    Rider d;
    d.x = 12700 - 10;
    d.jump = 2;
    Rider e;
    e.x = 12900 - 20;
    e.jump = 1;
    v.riders = {a, b, d, e};
    onePlayer(out, "branch-thorn", v);
  }
  {  // grass seam at 35013 and the foot of the hill
    View v = flatView(L[4] + 600, 1);
    v.px = v.camX + 300;
    v.objs.clear();
    v.riders[0].x = v.px;
    onePlayer(out, "hill-foot", v);
  }
  for (int tod = 1; tod <= 3; tod += 2) {  // the uphill
    View v;
    v.tod = tod;
    v.stage = 4;
    v.camX = L[4] + 6000;
    // The camera follows the one-half slope: at camX = L[4] + 6000, camY is -2360, and the rider
    // at L[4] + 6400 has y -1860, so it shows at screen y 500.
    v.camY = -(v.camX - (L[4] + 1280)) / 2;
    v.px = v.camX + 400;
    Rider r;
    r.x = v.px;
    r.y = 540 - (r.x - (L[4] + 1600)) / 2;
    r.stage = 4;
    v.riders = {r};
    Rider f = r;
    f.x = v.camX + 800;
    f.y = 540 - (f.x - (L[4] + 1600)) / 2;
    f.crash = 2;
    v.riders.push_back(f);
    double rx = v.camX + 650;
    v.objs = {{1, v.camX + 550, 646 - (v.camX + 550 - L[4] - 1580) / 2}, {11, rx, 0}};
    // The tilted rock's y is set after the list so that it sits on the same slope line as the
    // rock.
    v.objs[1].y = 646 - (rx - L[4] - 1580) / 2;
    onePlayer(out, "uphill-tod" + std::to_string(tod), v);
  }
  {  // top of the hill
    View v;
    v.stage = 4;
    v.camX = L[4] + 18900;
    v.camY = -8505;
    v.px = v.camX + 400;
    Rider r;
    r.x = v.px;
    // Past L[4] + 19210 the hilltop is flat at -8265; this rider is at L[4] + 19300, so it takes
    // the flat height.
    r.y = r.x > L[4] + 19210 ? -8265 : 540 - (r.x - (L[4] + 1600)) / 2;
    v.riders = {r};
    onePlayer(out, "hilltop", v);
  }
  {  // plateau: bird carrying the rider over the mud pit, another rider sinking
    View v;
    v.stage = 5;
    v.camX = L[5] + 10300;
    v.camY = -8505;
    v.px = v.camX + 400;
    double bx = L[5] + 10500, by = -8454;
    v.birds = {{bx, by}};
    Rider r;
    r.x = bx + 30;
    // The carried rider hangs from the bird's top-left, 30 right and 158 down.
    r.y = by + 158;
    r.onBird = true;
    r.stage = 5;
    Rider s;
    s.no = 2;
    s.x = L[5] + 10800;
    s.y = -8265 + 60;
    s.crash = 11;
    s.stage = 5;
    s.sinkDepth = 120;
    // The sinking rider is listed first so the carried one is drawn over it.
    v.riders = {s, r};
    v.objs = {{2, L[5] + 10200, 657 - 8811}, {1, L[5] + 11300, 646 - 8811}};
    onePlayer(out, "plateau", v);
    v.tod = 3;
    onePlayer(out, "plateau-night", v);
  }
  {  // downhill
    View v;
    v.stage = 6;
    v.camX = L[6] + 6000;
    // The camera descends with the one-half slope from L[6] + 900.
    v.camY = -8505 + (v.camX - (L[6] + 900)) / 2;
    v.px = v.camX + 300;
    Rider r;
    r.x = v.px;
    r.stage = 6;
    r.y = -8265 + (r.x - (L[6] + 1048)) / 2;
    v.riders = {r};
    double ox = v.camX + 600;
    v.objs = {{2, ox, 657 + 16 - (8811 - (ox - L[6] - 1048) / 2)}};
    onePlayer(out, "downhill", v);
  }
  {  // bottom of the downhill and the lake
    View v;
    v.stage = 6;
    v.camX = 85151 + 200;
    v.camY = 0;
    v.px = v.camX + 500;
    Rider r;
    r.x = 85930;
    r.stage = 6;
    v.riders = {r};
    onePlayer(out, "downhill-foot", v);
    v.camX = 87000;
    v.px = 87300;
    Rider a;
    a.x = 87440;
    a.y = 540 - (a.x - 87264) / 6;
    a.stage = 6;
    Rider b;
    b.no = 2;
    b.x = 87640;
    b.y = 510 - 100;
    b.jump = 0;
    Rider d;
    d.x = 87930;
    d.y = 513 + (d.x - 87800) / 6;
    Rider s;
    s.x = 87560;
    s.y = 500 + 150;
    s.crash = 11;
    s.stage = 6;
    s.sinkDepth = 90;
    v.riders = {a, b, d, s};
    onePlayer(out, "lake", v);
  }
  {  // first crossing with riders on the tortoises
    View v;
    v.stage = 3;
    v.camX = L[3] + 1024;
    v.px = L[3] + 1132;
    v.depth[1] = 0;
    v.depth[2] = 8;
    v.depth[3] = 16;
    v.depth[4] = 22;
    Rider a;
    // The riders stand at the tortoise positions, 163 apart from L[3] + 1132.
    a.x = L[3] + 1132;
    Rider b;
    b.x = L[3] + 1132 + 163;
    b.y = 526 + v.depth[1];
    b.no = 2;
    Rider d;
    d.x = L[3] + 1132 + 163 * 2;
    d.y = 526 + v.depth[2];
    Rider f;
    f.x = L[3] + 1924;
    v.riders = {a, b, d, f};
    for (int dino = 0; dino <= 1; ++dino) {
      v.dino = dino;
      onePlayer(out, "crossing-dino" + std::to_string(dino), v);
    }
    v.tod = 3;
    onePlayer(out, "crossing-night", v);
    View w = v;
    w.tod = 1;
    // 72259 is the offset of the second crossing's tortoises in drawView, so the same layout
    // shifts onto it.
    w.camX += 72259;
    w.px += 72259;
    for (auto& r : w.riders) r.x += 72259;
    for (int dino = 0; dino <= 1; ++dino) {
      w.dino = dino;
      onePlayer(out, "crossing2-dino" + std::to_string(dino), w);
    }
  }
  {  // forest canopy of level 2, one and two players
    View v = flatView(L[2] + 900, 1);
    onePlayer(out, "forest", v);
    View v2 = v;
    v2.riders[0].no = 2;
    v2.viewNo = 2;
    twoPlayers(out, "forest-2p", v, v2);
  }
  {  // boulder field and the cave
    View v = flatView(L[7] + 3000, 1);
    onePlayer(out, "boulders", v);
    View c;
    c.stage = 9;
    c.camX = L[9] + 2000;
    c.px = c.camX + 300;
    // tod 3 is set, but stage 9's grey tint replaces the night tint.
    c.tod = 3;
    Rider r;
    r.x = c.px;
    r.y = 510;
    Rider r2 = r;
    r2.x += 300;
    r2.jump = 2;
    c.riders = {r, r2};
    c.objs = {{1, c.camX + 500, 646}, {5, c.camX + 700, 0}, {6, c.camX + 800, 0}, {3, c.camX + 950, 456}};
    onePlayer(out, "cave", c);
    View t = flatView(3000, 1);
    View t2 = flatView(3000, 1);
    t2.riders[0].no = 2;
    twoPlayers(out, "level1-2p", t, t2);
  }
  ending(out, 1);
  ending(out, 2);
  return 0;
}
