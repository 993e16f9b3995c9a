// The SDL back end's drawing semantics, read back from the back buffer of the
// software renderer on SDL's window-less video driver.
#include <gtest/gtest.h>
#include <png.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "platform/sdl/sdl_testing.h"
#include "support/test_game.h"

namespace kivora {
namespace {

// The display opened in SetUp is this size, and at() indexes the read-back buffer as y * screenW +
// x. It therefore relies on readBackBuffer returning exactly screenW * screenH pixels, row by row.
constexpr int screenW = 64, screenH = 48;
// Colours are written as 0xAARRGGBB with full alpha, the same layout rgba() builds and
// readBackBuffer returns. This lets pixels be compared as whole words.
constexpr std::uint32_t black = 0xFF000000, white = 0xFFFFFFFF, red = 0xFFFF0000, green = 0xFF00FF00, blue = 0xFF0000FF,
                        magenta = 0xFFFF00FF;

// Packs four channels into 0xAARRGGBB; for example rgba(200, 10, 20, 255) gives 0xFFC80A14. The
// fields are ORed without masking, so each argument must stay within 0..255 or it spills into the
// next channel.
std::uint32_t rgba(int r, int g, int b, int a) {
  return std::uint32_t(a) << 24 | std::uint32_t(r) << 16 | std::uint32_t(g) << 8 | std::uint32_t(b);
}

// Every test gets a fresh temporary folder and an SDL platform on the dummy video and audio
// drivers, drawing with the software renderer.
class SdlPixels : public ::testing::Test {
 protected:
  void SetUp() override {
    // The drivers are chosen through the environment before the platform is made, so SDL picks
    // them up when it starts.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    platform = makeSdlPlatformAt(dir.path.string());
    ASSERT_TRUE(platform);
    // The renderer this back-end number gives is checked two lines down: it must be the software
    // one, the only one whose pixels these tests read back.
    ASSERT_TRUE(platform->selectBackEnd(2));
    ASSERT_TRUE(platform->openDisplay(screenW, screenH, 0, -1)) << platform->lastError();
    ASSERT_EQ(rendererName(*platform), "software");
  }

  // Pixels as 0xAARRGGBB, row by row; alpha below 255 only where asked. withAlpha false writes RGB.
  std::string writePng(const std::string& name, int w, int h, const std::vector<std::uint32_t>& pixels,
                       bool withAlpha = true) {
    // The libpng simplified API needs the struct zeroed and its version set before use; it writes
    // the image from one packed buffer.
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = png_uint_32(w), image.height = png_uint_32(h);
    image.format = withAlpha ? PNG_FORMAT_RGBA : PNG_FORMAT_RGB;
    std::vector<png_byte> bytes;
    for (std::uint32_t p : pixels) {
      // Splits 0xAARRGGBB into R, G, B bytes, then A when withAlpha, matching PNG_FORMAT_RGBA or
      // PNG_FORMAT_RGB. For example, 0x80FFFFFF becomes FF FF FF 80.
      bytes.push_back(png_byte(p >> 16)), bytes.push_back(png_byte(p >> 8)), bytes.push_back(png_byte(p));
      if (withAlpha) bytes.push_back(png_byte(p >> 24));
    }
    std::string file = (dir.data() / name).string();
    // A row stride of 0 tells libpng the rows are packed, width times the channel count in bytes.
    EXPECT_TRUE(png_image_write_to_file(&image, file.c_str(), 0, bytes.data(), 0, nullptr)) << image.message;
    // The file goes into dir.data(), but the loaders are given the game's backslash form
    // "data\name".
    return "data\\" + name;
  }

  // Reads the back buffer once and reuses it until draw() empties the cache. buffer.at() throws
  // for a point off the screen.
  std::uint32_t at(int x, int y) {
    if (buffer.empty()) buffer = readBackBuffer(*platform);
    return buffer.at(std::size_t(y * screenW + x));
  }
  // Emptying the cache after every draw keeps at() from answering with pixels from before the
  // picture.
  void draw(int picture, float x, float y, int cell = 0) {
    platform->drawPicture(picture, x, y, cell);
    buffer.clear();
  }

  // dir is declared before platform, so it is built first and destroyed last, and the platform
  // never outlives its folder.
  test::TempDir dir;
  std::unique_ptr<Platform> platform;
  std::vector<std::uint32_t> buffer;
};

TEST_F(SdlPixels, ClearFillsOnlyTheViewportAndThePictureSurvivesAPresent) {
  platform->setClearColor(200, 10, 20);
  // The viewport covers x 10..29 and y 5..12. The probes below sit one pixel outside each edge,
  // plus the far corner.
  platform->setViewport(10, 5, 20, 8);
  platform->clearFrame();
  platform->presentFrame();
  EXPECT_EQ(at(10, 5), rgba(200, 10, 20, 255));
  EXPECT_EQ(at(29, 12), rgba(200, 10, 20, 255));
  for (auto [x, y] : {std::pair{9, 5}, {30, 12}, {10, 4}, {29, 13}, {0, 0}})
    EXPECT_EQ(at(x, y), black) << x << "," << y;
}

// The alphas are 0, 127, 128 and 255. Under the default mask blend, pixels below 128 vanish and
// those at 128 or more are drawn opaque.
TEST_F(SdlPixels, MaskBlendCutsAlphaAtOneHalfAlphaBlendMixes) {
  int pic = platform->loadPicture(
      writePng("fade.png", 4, 1, {rgba(255, 255, 255, 0), rgba(255, 255, 255, 127), rgba(255, 255, 255, 128), white}),
      pictureDefault);
  ASSERT_GE(pic, 0) << platform->lastError();
  draw(pic, 0, 0);
  EXPECT_EQ(at(0, 0), black);
  EXPECT_EQ(at(1, 0), black);
  EXPECT_EQ(at(2, 0), white);  // drawn whole: no mixing
  EXPECT_EQ(at(3, 0), white);

  platform->setBlend(BlendMode::alphaBlend);
  platform->setAlpha(0.5f);
  draw(pic, 0, 2);
  // This reads the blue byte. The picture is white, so every channel should mix alike, as the
  // check on green below confirms.
  auto grey = [&](int x) { return int(at(x, 2) & 0xFF); };
  EXPECT_EQ(grey(0), 0);
  // Worked number: 255 * 127/255 * 0.5 = 63.5, so about 64. The opaque pixel gives 255 * 0.5 =
  // 127.5, so about 128.
  EXPECT_NEAR(grey(1), 64, 2);  // 127/255 * 0.5
  EXPECT_NEAR(grey(3), 128, 2);
  EXPECT_EQ(at(3, 2) >> 8 & 0xFF, at(3, 2) & 0xFF);
}

TEST_F(SdlPixels, ColourMultipliesThePicture) {
  int pic = platform->loadPicture(writePng("plain.png", 2, 2, std::vector<std::uint32_t>(4, rgba(255, 128, 64, 255))),
                                  pictureDefault);
  ASSERT_GE(pic, 0);
  // Each channel is multiplied by colour/255: red 255 * 255/255 = 255, green 128 * 128/255 ≈ 64,
  // blue 64 * 0 = 0.
  platform->setColor(255, 128, 0);
  draw(pic, 5, 5);
  std::uint32_t p = at(5, 5);
  EXPECT_EQ(p >> 16 & 0xFF, 255u);
  EXPECT_NEAR(int(p >> 8 & 0xFF), 64, 1);
  EXPECT_EQ(p & 0xFF, 0u);
}

// Large pictures take a copy with the colour multiplied in on the software
// renderer; cells of 32 x 32 are small and stay modulated by SDL. Both must
// give the same pixels in either blend mode, for more than two colours in turn.
TEST_F(SdlPixels, TintedLargePictureMatchesTheModulatedOne) {
  std::vector<std::uint32_t> pixels;
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x) pixels.push_back(rgba(x * 4, y * 4, (x * y) % 256, (x * 9 + y * 5) % 256));
  std::string file = writePng("big.png", 64, 64, pixels);
  int whole = platform->loadPicture(file, pictureDefault);
  // The four arguments ask for 32 x 32 cells, starting at cell 0, four of them. These are the same
  // pixels as the whole picture, split into quarters.
  int cells = platform->loadPictureCells(file, 32, 32, 0, 4, pictureDefault);
  ASSERT_GE(whole, 0);
  ASSERT_GE(cells, 0);
  auto frame = [&](int picture, bool split) {
    platform->setClearColor(30, 60, 90);
    platform->clearFrame();
    if (split)
      for (int c = 0; c < 4; ++c) draw(picture, float(c % 2 * 32), float(c / 2 * 32), c);
    else
      draw(picture, 0, 0);
    return readBackBuffer(*platform);
  };
  for (BlendMode mode : {BlendMode::maskBlend, BlendMode::alphaBlend}) {
    platform->setBlend(mode);
    platform->setAlpha(mode == BlendMode::alphaBlend ? 0.6f : 1);
    // The first colour comes back at the end, so a tinted copy left over from a colour in between
    // would show as a mismatch.
    for (auto [r, g, b] : {std::tuple{255, 235, 235}, {150, 150, 150}, {50, 50, 50}, {255, 235, 235}}) {
      platform->setColor(r, g, b);
      EXPECT_EQ(frame(whole, false), frame(cells, true)) << int(mode) << " " << r << "," << g << "," << b;
    }
  }
}

// On the software renderer a large picture is drawn in bands of rows: clear columns
// skipped, fully covered runs copied without blending. Cells of 32 x 32 are drawn
// whole by SDL. Over a varied background, in both blend modes, faded or not,
// clipped by a viewport or by the screen's edge, both must give the same pixels.
TEST_F(SdlPixels, LargePictureDrawnInBandsMatchesTheOneDrawnWhole) {
  std::vector<std::uint32_t> pixels, ground;
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x) {
      // Columns 0..5 and rows 0..2 are clear; columns 6..11 vary (x = 8, y = 5 gives 325 % 256 =
      // 69); columns 12..51 are opaque; columns 52 and up vary by row.
      int a = x < 6 || y < 3 ? 0 : x < 12 ? (x * 40 + y) % 256 : x < 52 ? 255 : (y * 17) % 256;
      if (y == 40 && x == 30) a = 200;  // breaks the covered run of one band
      pixels.push_back(rgba(x * 4, 255 - y * 3, (x * y) % 256, a));
    }
  // The varied opaque ground makes any wrong blending or skipped pixel visible, which a plain
  // black background would hide.
  for (int i = 0; i < screenW * screenH; ++i) ground.push_back(rgba(i * 7 % 256, i * 13 % 256, i * 29 % 256, 255));
  std::string file = writePng("banded.png", 64, 64, pixels);
  int whole = platform->loadPicture(file, pictureDefault);
  int cells = platform->loadPictureCells(file, 32, 32, 0, 4, pictureDefault);
  int back = platform->loadPicture(writePng("ground.png", screenW, screenH, ground), pictureDefault);
  ASSERT_GE(whole, 0);
  ASSERT_GE(cells, 0);
  ASSERT_GE(back, 0);
  auto frame = [&](int picture, bool split, float x, float y, BlendMode mode, float alpha, bool clipped) {
    // The ground is drawn in mask blend over the full viewport each time. This is needed because
    // the previous frame may have left a clipped viewport and another blend mode.
    platform->setBlend(BlendMode::maskBlend);
    platform->setViewport(0, 0, screenW, screenH);
    draw(back, 0, 0);
    platform->setBlend(mode);
    platform->setAlpha(alpha);
    if (clipped) platform->setViewport(9, 7, 30, 25);
    if (split)
      for (int c = 0; c < 4; ++c) draw(picture, x + float(c % 2 * 32), y + float(c / 2 * 32), c);
    else
      draw(picture, x, y);
    // Alpha goes back to 1 so the next frame's ground is not faded.
    platform->setAlpha(1);
    return readBackBuffer(*platform);
  };
  // Negative offsets clip at the top or left. At x = 10 the 64-wide picture also runs past the
  // right edge at 64.
  for (auto [x, y] : {std::pair{0.0f, -10.0f}, {-20.0f, 3.0f}, {10.0f, -30.0f}})
    for (BlendMode mode : {BlendMode::maskBlend, BlendMode::alphaBlend})
      for (float alpha : {1.0f, 0.6f})
        for (bool clipped : {false, true})
          EXPECT_EQ(frame(whole, false, x, y, mode, alpha, clipped), frame(cells, true, x, y, mode, alpha, clipped))
              << "at " << x << "," << y << " blend " << int(mode) << " alpha " << alpha << (clipped ? " clipped" : "");
}

std::vector<std::uint32_t> redLeftBlueRight(int w, int h) {
  std::vector<std::uint32_t> pixels;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) pixels.push_back(x < w / 2 ? red : blue);
  return pixels;
}

TEST_F(SdlPixels, RotationAndScaleActAboutACentredAnchor) {
  // Small pictures are turned by the renderer, large ones once on the processor: both alike.
  struct Case {
    int w, h, x, y;
  };
  // Worked case 8 x 4 at (20, 20): turned, it covers x 18..21 and y 16..23, while unturned it
  // would cover x 16..23. So (16, 20) and (23, 20) must be empty.
  for (Case c : {Case{8, 4, 20, 20}, Case{96, 48, 32, 24}}) {
    SCOPED_TRACE(std::to_string(c.w) + " x " + std::to_string(c.h));
    platform->clearFrame();
    int pic = platform->loadPicture(writePng("bar.png", c.w, c.h, redLeftBlueRight(c.w, c.h)), pictureMasked);
    // The same file name is rewritten on each pass; whatever was drawn before is cleared by
    // clearFrame above.
    ASSERT_GE(pic, 0);
    platform->setAnchor(pic, c.w / 2, c.h / 2);
    platform->setRotation(90);  // clockwise: the left half goes up
    draw(pic, float(c.x), float(c.y));
    platform->setRotation(0);
    EXPECT_EQ(at(c.x, c.y - c.w / 4), red);
    EXPECT_EQ(at(c.x - 1, c.y + c.w / 4 - 1), blue);
    EXPECT_EQ(at(c.x - c.h / 2 - 2, c.y), black);  // where the unturned picture would be
    EXPECT_EQ(at(c.x + c.h / 2 + 1, c.y), black);
  }

  platform->clearFrame();
  int pic = platform->loadPicture(writePng("bar.png", 8, 4, redLeftBlueRight(8, 4)), pictureMasked);
  platform->setAnchor(pic, 4, 2);
  platform->setScale(2, 2);
  platform->setOrigin(10, 0);  // added to the position
  // Worked number: the position (30 + 10, 30) minus the scaled anchor (8, 4) gives a 16 x 8
  // picture at x 32..47 and y 26..33. Red fills x 32..39.
  draw(pic, 30, 30);
  EXPECT_EQ(at(32, 26), red);
  EXPECT_EQ(at(47, 33), blue);
  EXPECT_EQ(at(48, 30), black);
  EXPECT_EQ(at(31, 30), black);
}

TEST_F(SdlPixels, TilesFillTheViewportAlignedToTheOrigin) {
  std::vector<std::uint32_t> pixels(16, green);
  // The red pixel shows where each copy starts. With origin (1, 2) the corners fall at x ≡ 1 and y
  // ≡ 2 modulo 4, giving 9, 13, 17, 21 and 10, 14, 18, 22.
  pixels[0] = red;  // marks each copy's top-left corner
  int pic = platform->loadPicture(writePng("tile.png", 4, 4, pixels), pictureMasked);
  ASSERT_GE(pic, 0);
  platform->setScale(3, 3);  // tiles are never scaled
  platform->setViewport(8, 8, 16, 16);
  platform->setOrigin(1, 2);
  platform->tilePicture(pic, 0, 0);
  // tilePicture goes around draw(), so the cache is kept in step by hand here.
  buffer.clear();
  for (auto [x, y] : {std::pair{9, 10}, {13, 14}, {21, 22}, {9, 22}}) EXPECT_EQ(at(x, y), red) << x << "," << y;
  // (8, 8) and (23, 23) lie in partial copies cut by the viewport edge, which still draw green.
  for (auto [x, y] : {std::pair{8, 8}, {10, 10}, {23, 23}, {8, 23}}) EXPECT_EQ(at(x, y), green) << x << "," << y;
  for (auto [x, y] : {std::pair{7, 10}, {24, 10}, {9, 7}, {9, 24}}) EXPECT_EQ(at(x, y), black) << x << "," << y;
}

TEST_F(SdlPixels, MaskColourAppliesOnlyToMaskedPicturesWithoutAlpha) {
  platform->setMaskColor(255, 0, 255);
  struct Case {
    const char* name;
    bool withAlpha;
    int flags;
    std::uint32_t expected;
  };
  // Only pictures without their own alpha and not loaded smoothed lose the mask colour; the loaded
  // RGBA picture keeps it.
  const Case cases[] = {
      {"rgb-masked.png", false, pictureMasked, black},
      {"rgb-default.png", false, pictureDefault, black},
      {"rgb-unmasked.png", false, pictureSmoothed, magenta},
      {"rgba-masked.png", true, pictureMasked, magenta},  // has its own alpha: colour kept
  };
  int y = 0;
  for (const Case& c : cases) {
    int pic = platform->loadPicture(writePng(c.name, 2, 1, {magenta, white}, c.withAlpha), c.flags);
    ASSERT_GE(pic, 0) << c.name;
    draw(pic, 0, float(y));
    EXPECT_EQ(at(0, y), c.expected) << c.name;
    EXPECT_EQ(at(1, y), white) << c.name;
    // Each picture is one row high, so two-row steps keep the cases apart.
    y += 2;
  }
  // The mask colour counts when the picture is loaded, not when it is drawn.
  int pic = platform->loadPicture(writePng("later.png", 2, 1, {white, magenta}, false), pictureMasked);
  platform->setMaskColor(255, 255, 255);
  draw(pic, 0, 20);
  EXPECT_EQ(at(0, 20), white);
  EXPECT_EQ(at(1, 20), black);
}

TEST_F(SdlPixels, CellsAreCutLeftToRightTopToBottom) {
  // 10 x 7 holds 2 x 2 whole cells of 4 x 3: red, green / blue, white.
  std::vector<std::uint32_t> pixels;
  for (int y = 0; y < 7; ++y)
    for (int x = 0; x < 10; ++x) pixels.push_back(y < 3 ? (x < 4 ? red : green) : (x < 4 ? blue : white));
  std::string path = writePng("cells.png", 10, 7, pixels);
  int pic = platform->loadPictureCells(path, 4, 3, 1, 3, pictureMasked);
  ASSERT_GE(pic, 0) << platform->lastError();
  EXPECT_EQ(platform->pictureWidth(pic), 4);
  EXPECT_EQ(platform->pictureHeight(pic), 3);
  for (int cell = 0; cell < 3; ++cell) draw(pic, float(cell * 5), 0, cell);
  EXPECT_EQ(at(0, 0), green);
  EXPECT_EQ(at(5, 2), blue);
  EXPECT_EQ(at(13, 1), white);
  EXPECT_EQ(at(14, 1), black);  // a cell is 4 wide

  // Starting at cell 1, a fourth cell would be a fifth of only four, so loading fails and names
  // the file.
  EXPECT_EQ(platform->loadPictureCells(path, 4, 3, 1, 4, pictureMasked), -1);
  EXPECT_NE(platform->lastError().find("cells.png"), std::string::npos) << platform->lastError();
}

// Far positions (an edited level file) are skipped in every drawing state
// before any int conversion; the sanitizers watch the arithmetic.
TEST_F(SdlPixels, PicturesFarOutsideTheBufferAreSkippedWithoutOverflow) {
  int pic = platform->loadPicture(writePng("far.png", 4, 3, std::vector<std::uint32_t>(12, red)), 0);
  ASSERT_GE(pic, 0) << platform->lastError();
  platform->setAnchor(pic, 2, 1);
  // 2147483647.0f is 2^31 as a float, one past INT_MAX. NaN and infinity test comparisons that a
  // plain range check could let through.
  const float far[] = {2147483647.0f, -2147483648.0f, 3e38f, -3e38f, std::nanf(""), INFINITY};
  struct State {
    float sx, sy, degrees;
  };
  // The states are: unscaled, doubled, mirrored and turned. Each far position is tried in every
  // one.
  for (State state : {State{1, 1, 0}, State{2, 2, 0}, State{-1, 1, 0}, State{1, 1, 30}}) {
    platform->setScale(state.sx, state.sy);
    platform->setRotation(state.degrees);
    for (float x : far) {
      draw(pic, x, 10);
      draw(pic, 10, x);
      draw(pic, x, x);
    }
    // Here the position is small, but the origin added to it lands near INT_MAX.
    platform->setOrigin(2147483000.0f, 0);
    draw(pic, 10, 10);
    platform->setOrigin(0, 0);
  }
  for (int y = 0; y < screenH; ++y)
    for (int x = 0; x < screenW; ++x) ASSERT_EQ(at(x, y), black) << x << "," << y;
  platform->setScale(1, 1);
  platform->setRotation(0);
  // With the anchor at (2, 1), the 4 x 3 picture covers x 8..11 and y 9..11.
  draw(pic, 10, 10);  // near ones still draw
  EXPECT_EQ(at(8, 9), red);
  EXPECT_EQ(at(11, 11), red);
}

// Pictures and sounds alike: the message names the file and gives the reason.
TEST_F(SdlPixels, MissingOrBrokenFilesFailNamingTheFileAndTheReason) {
  // The file begins with a valid PNG signature followed by junk, and the WAV has only a truncated
  // header. This makes the loaders fail while decoding, not when opening.
  std::ofstream(dir.data() / "broken.png") << "\x89PNG\r\n\x1a\n not really";
  std::ofstream(dir.data() / "broken.wav") << "RIFF....WAVE";
  for (std::string name : {"absent.png", "broken.png", "absent.wav", "broken.wav"}) {
    bool picture = name.ends_with(".png");
    std::string path = "data\\" + name;
    EXPECT_EQ(picture ? platform->loadPicture(path, pictureDefault) : platform->loadWave(path), -1);
    std::string error = platform->lastError();
    std::size_t named = error.find(name + ": ");
    ASSERT_NE(named, std::string::npos) << error;
    // There must be at least one character after "name: ", meaning a reason follows the file name.
    EXPECT_GT(error.size(), named + name.size() + 2) << "no reason: " << error;
    EXPECT_EQ(assetLoadError(*platform, picture ? "picture" : "sound", path),
              "cannot load " + std::string(picture ? "picture " : "sound ") + path + " (" + error + ")");
  }
}

TEST_F(SdlPixels, PicturesDecodedAheadLoadAsTheOthers) {
  // Decoded on another thread, masked when loaded: the mask colour of the moment counts.
  std::vector<std::string> paths;
  for (int i = 0; i < 6; ++i)
    paths.push_back(writePng("ahead" + std::to_string(i) + ".png", 2, 1, {magenta, white}, false));
  // With the absent file at index 3, paths[6] is the sixth written picture, asked for last.
  paths.insert(paths.begin() + 3, "data\\absent.png");
  platform->expectPictures(paths);
  platform->setMaskColor(255, 0, 255);
  int first = platform->loadPicture(paths[0], pictureMasked);
  int unmasked = platform->loadPicture(paths[1], pictureSmoothed);
  EXPECT_EQ(platform->loadPicture(paths[3], pictureMasked), -1);
  EXPECT_NE(platform->lastError().find("absent.png"), std::string::npos) << platform->lastError();
  int late = platform->loadPicture(paths[6], pictureMasked);  // out of order
  // Pictures loaded after this point are masked with white, although their decoding was requested
  // before.
  platform->setMaskColor(255, 255, 255);
  int whiteMasked = platform->loadPicture(paths[2], pictureMasked);
  // This is loaded under the white mask and shows magenta, so a second load is masked afresh and
  // does not reuse the first result.
  int again = platform->loadPicture(paths[0], pictureMasked);  // a second time: read again
  for (int pic : {first, unmasked, late, whiteMasked, again}) ASSERT_GE(pic, 0) << platform->lastError();
  const std::tuple<int, std::uint32_t, std::uint32_t> expected[] = {{first, black, white},
                                                                    {unmasked, magenta, white},
                                                                    {late, black, white},
                                                                    {whiteMasked, magenta, black},
                                                                    {again, magenta, black}};
  int y = 0;
  for (auto [pic, left, right] : expected) {
    draw(pic, 0, float(y));
    EXPECT_EQ(at(0, y), left) << "picture " << pic;
    EXPECT_EQ(at(1, y), right) << "picture " << pic;
    y += 2;
  }
}

TEST_F(SdlPixels, WavesLoadAndOverlapOnTheDummyAudioDevice) {
  // 16-bit mono PCM, 100 samples of silence.
  std::ofstream wav(dir.data() / "tick.wav", std::ios::binary);
  auto u32 = [&](std::uint32_t v) { wav.write(reinterpret_cast<const char*>(&v), 4); };
  auto u16 = [&](std::uint16_t v) { wav.write(reinterpret_cast<const char*>(&v), 2); };
  wav << "RIFF";
  // The RIFF size is the 36 header bytes after it plus 200 data bytes. Values are written in host
  // byte order, so this assumes a little-endian host, as WAV requires.
  u32(36 + 200);
  wav << "WAVEfmt ";
  // These are PCM, one channel, 22050 Hz, 44100 bytes per second (22050 * 2), two-byte blocks and
  // 16 bits. The 200 data bytes make 100 samples.
  u32(16), u16(1), u16(1), u32(22050), u32(44100), u16(2), u16(16);
  wav << "data";
  u32(200);
  wav << std::string(200, '\0');
  wav.close();
  int wave = platform->loadWave("data\\tick.wav");
  ASSERT_GE(wave, 0) << platform->lastError();
  for (int i = 0; i < 40; ++i) platform->playWave(wave);  // more than there are channels
  // Handles -1 and one past the last wave are invalid. The test has no check after them and passes
  // as long as they return normally.
  platform->playWave(-1);
  platform->playWave(wave + 1);
}

}  // namespace
}  // namespace kivora

namespace kivora {
namespace {

TEST(SdlDisplay, FallsBackToTheOtherRendererWhenTheChosenOneCannotStart) {
  // The dummy driver offers no OpenGL, so back end 1 cannot open there. The display must still
  // open, on the software renderer, and read back 32 x 32 pixels.
  setenv("SDL_VIDEODRIVER", "dummy", 1);  // no OpenGL there
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  test::TempDir dir;
  std::unique_ptr<Platform> platform = makeSdlPlatformAt(dir.path.string());
  ASSERT_TRUE(platform);
  ASSERT_TRUE(platform->selectBackEnd(1));
  ASSERT_TRUE(platform->openDisplay(32, 32, 0, -1)) << platform->lastError();
  EXPECT_EQ(rendererName(*platform), "software");
  EXPECT_EQ(readBackBuffer(*platform).size(), 32u * 32u);
}

}  // namespace
}  // namespace kivora
