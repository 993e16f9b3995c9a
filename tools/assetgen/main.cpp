// Writes the game's data folder from the sources in assets/: the pictures of
// both sets and the launcher (SVG, rendered and checked against the manifests),
// the bitmap font and the sounds.
//
//   kivora_assetgen ASSETS_DIR DATA_DIR
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "font.h"
#include "image.h"
#include "manifest.h"
#include "pixels.h"
#include "synth.h"

namespace fs = std::filesystem;
using namespace kivora::assetgen;

namespace {

// Shared state for one run. errors decides both whether pictures and sounds are generated and the
// exit status.
struct Run {
  fs::path assets, data;
  int errors = 0, warnings = 0, pictures = 0;
  void fail(const std::string& message) {
    std::fprintf(stderr, "kivora_assetgen: error: %s\n", message.c_str());
    ++errors;
  }
  void warn(const std::string& message) {
    std::fprintf(stderr, "kivora_assetgen: warning: %s\n", message.c_str());
    ++warnings;
  }
};

// Entries from this one manifest only get a warning when their SVG is missing; every other
// manifest treats that as an error.
bool isWorldManifest(const ManifestEntry& e) { return fs::path(e.manifest).filename() == "manifest-world.tsv"; }

// Relies on readManifest having checked that the name ends in ".png": "m_start.png" becomes
// "m_start.svg".
std::string svgName(const std::string& png) { return png.substr(0, png.size() - 4) + ".svg"; }

// The SVG's own pixel size must equal the manifest size exactly, because rendering uses scale 1 at
// the manifest size.
bool checkedSvg(Run& run, const fs::path& svg, const ManifestEntry& e) {
  int w = 0, h = 0;
  std::string error;
  if (!svgSize(svg.string(), w, h, error)) {
    run.fail(error);
    return false;
  }
  if (w != e.width || h != e.height) {
    run.fail(svg.string() + ": is " + std::to_string(w) + " x " + std::to_string(h) + ", the manifest says " +
             std::to_string(e.width) + " x " + std::to_string(e.height));
    return false;
  }
  return true;
}

// Keyed backgrounds are written as RGB, because keyOnto has already made every pixel opaque.
void save(Run& run, const fs::path& path, const Image& image, Background background) {
  std::string error;
  if (!writePng(path.string(), image, background == Background::alpha, error)) run.fail(error);
}

// Both sets share the pixel font: it is already drawn pixel by pixel for the game's 10-pixel cells.
void makeFont(Run& run, const ManifestEntry& e) {
  Image font;
  std::string error;
  // "return run.fail(...)" records the error and leaves in one step, since both return void.
  if (!renderFont((run.assets / "font" / "glyphs.txt").string(), font, error)) return run.fail(error);
  if (font.width != e.width || font.height != e.height)
    return run.fail(e.file + ": the font grid does not match the manifest size");
  // The font always goes to gfx-1, whatever its folders value. It is copied to gfx-2 only for
  // entries marked sets.
  save(run, run.data / "gfx-1" / e.file, font, e.background);
  if (e.folders == Folders::sets) save(run, run.data / "gfx-2" / e.file, font, e.background);
  ++run.pictures;
}

void makePicture(Run& run, const ManifestEntry& e) {
  if (e.file == "font.png") return makeFont(run, e);
  // gfx entries come from svg/gfx/, all others from svg/ directly.
  fs::path svg = run.assets / "svg" / (e.folders == Folders::gfx ? "gfx/" : "") / svgName(e.file);
  if (!fs::exists(svg)) {
    if (isWorldManifest(e))
      run.warn(svg.string() + " does not exist yet: " + e.file + " skipped");
    else
      run.fail(svg.string() + ": missing (listed for " + e.file + " in " + e.manifest + ")");
    return;
  }
  if (!checkedSvg(run, svg, e)) return;
  unsigned char key[3];
  backgroundColour(e.background, key);
  std::string error;

  Image full;
  if (!renderSvg(svg.string(), e.width, e.height, 1.0, full, error)) return run.fail(error);
  // Copied before keying, because the second set's derivation needs the real coverage rather than
  // key colour.
  const Image unkeyed = full;
  if (e.background != Background::alpha) keyOnto(full, key);
  // gfx entries go to gfx; both sets and set1 entries go to gfx-1.
  fs::path first = run.data / (e.folders == Folders::gfx ? "gfx" : "gfx-1") / e.file;
  save(run, first, full, e.background);

  if (e.folders == Folders::sets) {
    // An optional SVG in svg-2 with the same name replaces the source for the second set only, and
    // must match the same manifest size.
    fs::path own = run.assets / "svg-2" / svgName(e.file);
    fs::path source = svg;
    if (fs::exists(own)) {
      if (!checkedSvg(run, own, e)) return;
      source = own;
    }
    Image second;
    // A second render happens only for an own svg-2 file; otherwise the unkeyed first render is
    // reused.
    if (source != svg && !renderSvg(source.string(), e.width, e.height, 1.0, second, error)) return run.fail(error);
    const Image& drawn = source != svg ? second : unkeyed;
    // The attributes are read from whichever SVG was chosen, so an svg-2 file can set its own
    // block rows or palette-only mode.
    const int firstRows = svgFirstBlockRows(source.string());
    save(run, run.data / "gfx-2" / e.file,
         svgPaletteOnly(source.string())
             ? paletteOnly(drawn, e.background)
             : pixelArt(thirdSize(drawn, firstRows), e.background, e.width, e.height, firstRows),
         e.background);
  }
  // Counted once per entry that got this far, whether it was written to one folder or two.
  ++run.pictures;
}

void makeSounds(Run& run) {
  fs::path folder = run.assets / "sounds";
  std::vector<fs::path> recipes;
  if (fs::exists(folder))
    for (const auto& item : fs::directory_iterator(folder))
      if (item.path().extension() == ".txt") recipes.push_back(item.path());
  // Sorted so that sounds are built and errors reported in a fixed order. A missing folder counts
  // as empty and is an error.
  std::sort(recipes.begin(), recipes.end());
  if (recipes.empty()) run.fail(folder.string() + ": no sound recipes");
  for (const fs::path& recipe : recipes) {
    std::vector<std::int16_t> samples;
    std::string error;
    if (!synthesise(recipe.string(), samples, error)) {
      run.fail(error);
      continue;
    }
    // The recipe's stem names the output: "click.txt" becomes sfx/click.wav. One failing recipe
    // does not stop the others.
    fs::path wav = run.data / "sfx" / (recipe.stem().string() + ".wav");
    if (!writeWave(wav.string(), samples, error)) run.fail(error);
  }
}

}  // namespace

// Exits with 2 on wrong usage, 1 on any error, and 0 otherwise.
int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: kivora_assetgen ASSETS_DIR DATA_DIR\n");
    return 2;
  }
  auto started = std::chrono::steady_clock::now();
  Run run;
  run.assets = argv[1];
  run.data = argv[2];

  std::vector<fs::path> manifests;
  for (const auto& item : fs::directory_iterator(run.assets)) {
    std::string name = item.path().filename().string();
    // Only top-level files named "manifest-*.tsv" are read.
    if (name.rfind("manifest-", 0) == 0 && item.path().extension() == ".tsv") manifests.push_back(item.path());
  }
  // Sorted so that entries keep a fixed order and duplicate reports always name the later listing.
  std::sort(manifests.begin(), manifests.end());
  if (manifests.empty()) {
    std::fprintf(stderr, "kivora_assetgen: error: no manifest-*.tsv in %s\n", run.assets.string().c_str());
    return 1;
  }
  std::vector<ManifestEntry> entries;
  for (const fs::path& m : manifests) {
    std::string error;
    // A bad manifest stops at its first bad line, but the entries read before it stay in the list.
    // The error count still blocks generation.
    if (!readManifest(m.string(), entries, error)) run.fail(error);
  }
  // Keys follow the output folder: gfx names are prefixed "gfx/", so a gfx and a sets entry may
  // share a name. sets and set1 entries with the same name collide, because both write gfx-1.
  std::set<std::string> seen;
  for (const ManifestEntry& e : entries)
    if (!seen.insert((e.folders == Folders::gfx ? "gfx/" : "") + e.file).second)
      run.fail(e.file + " is listed twice (" + e.manifest + ":" + std::to_string(e.line) + ")");

  // The folders are created even after manifest errors, which still get reported.
  for (const char* folder : {"gfx", "gfx-1", "gfx-2", "sfx"}) {
    std::error_code ec;
    fs::create_directories(run.data / folder, ec);
    if (ec) run.fail((run.data / folder).string() + ": cannot be created: " + ec.message());
  }
  // Any earlier error skips all generation, but the summary line is still printed.
  if (run.errors == 0) {
    for (const ManifestEntry& e : entries) makePicture(run, e);
    makeSounds(run);
  }

  double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  std::printf("kivora_assetgen: %d pictures, %d warnings, %d errors in %.2f s\n", run.pictures, run.warnings,
              run.errors, seconds);
  return run.errors == 0 ? 0 : 1;
}
