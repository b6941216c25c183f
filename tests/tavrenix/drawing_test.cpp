// The scene as drawn: headless frames with drawing on, checked pixel by pixel.
// "test_plain" is a 40 x 20 picture whose frames 0 to 3 are white, red, green
// and blue; "test_corner" a 40 x 40 frame, white in its bottom-right quarter.
#include <SDL.h>
#include <SDL_image.h>
#include <sys/wait.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <numbers>

#include "resource_db.h"
#include "tavrenix/engine_fixture.h"

namespace enginetest {
namespace {

constexpr uint32_t kWhite = 0xFFFFFF, kRed = 0xFF0000, kGreen = 0x00FF00, kBlue = 0x0000FF, kBlack = 0;
constexpr float kPi = std::numbers::pi_v<float>;

std::string Hex(uint32_t rgb) {
  char text[16];
  std::snprintf(text, sizeof text, "%06X", rgb);
  return text;
}

// Each channel within `tolerance` of the expected one.
::testing::AssertionResult Near(uint32_t actual, uint32_t expected, int tolerance = 3) {
  for (int shift : {16, 8, 0}) {
    const int a = static_cast<int>((actual >> shift) & 0xFF), e = static_cast<int>((expected >> shift) & 0xFF);
    if (std::abs(a - e) > tolerance)
      return ::testing::AssertionFailure() << "colour " << Hex(actual) << ", expected " << Hex(expected);
  }
  return ::testing::AssertionSuccess();
}

::testing::AssertionResult PixelIs(int x, int y, uint32_t expected, int tolerance = 3) {
  auto result = Near(th::PixelAt(x, y), expected, tolerance);
  if (!result) result << " at (" << x << ", " << y << ")";
  return result;
}

int Brightness(uint32_t rgb) { return std::max({(rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF}); }

struct Rect {
  int left, top, width, height;
};

// The rectangle is filled with the colour (a pixel in from each corner and
// at its middle) and the screen is black just outside each edge.
void ExpectFilled(const Rect& r, uint32_t colour) {
  const int right = r.left + r.width - 1, bottom = r.top + r.height - 1;
  const int midX = r.left + r.width / 2, midY = r.top + r.height / 2;
  for (auto [x, y] : {std::pair{r.left + 1, r.top + 1}, {right - 1, r.top + 1}, {r.left + 1, bottom - 1},
                      {right - 1, bottom - 1}, {midX, midY}})
    EXPECT_TRUE(PixelIs(x, y, colour)) << "inside";
  for (auto [x, y] :
       {std::pair{r.left - 3, midY}, {right + 3, midY}, {midX, r.top - 3}, {midX, bottom + 3}})
    EXPECT_TRUE(PixelIs(x, y, kBlack)) << "outside";
}

// A key and the fault its log line names.
struct KeyFault {
  const char* key;
  const char* fault;
};

class DrawingTest : public EngineTest {
 protected:
  void SetUp() override { StartDrawing(); }

  // The built database, edited by the SQL, as the engine's resource file.
  static void UseEditedDatabase(const std::string& sql) {
    const std::string built = std::string(BRISVALE2_BIN_DIR) + "/db.qvt";
    ASSERT_EQ(std::system(("cp '" + built + "' bad.qvt && sqlite3 bad.qvt \"" + sql + "\"").c_str()), 0);
    g_engine->SetResourceFile("bad.qvt");
  }

  void StartDrawing(int frameMs = 16) {
    th::Options options;
    options.drawing = true;
    options.frameMs = frameMs;
    Start(options);
    g_engine->SetResourceFile("db.qvt");
  }

  static EnginePtr<Sprite> Plain(int frame, int layer, float x, float y) {
    EnginePtr<Sprite> sprite = g_engine->CreateSprite("test_plain", layer);
    sprite->SetFrame(frame);
    sprite->SetX(x);
    sprite->SetY(y);
    return sprite;
  }

  // The colours of a block of the picture, row by row.
  static std::vector<uint32_t> Block(int left, int top, int width, int height) {
    std::vector<uint32_t> pixels;
    for (int y = top; y < top + height; ++y)
      for (int x = left; x < left + width; ++x) pixels.push_back(th::PixelAt(x, y));
    return pixels;
  }

  static bool AnyLit(int left, int top, int width, int height) {
    for (uint32_t rgb : Block(left, top, width, height))
      if (Brightness(rgb) > 40) return true;
    return false;
  }
};

// Particles standing still at (400, 300): 40 x 20 pixels, growing 40 pixels a second,
// fading 100 % a second over a lifetime of 1000 ms.
EnginePtr<ParticleEmitter> StillParticles(const char* effect, int count, int tint, int layer = 15,
                                          const char* image = "test_plain") {
  EnginePtr<ParticleEmitter> emitter = g_engine->CreateParticleEmitter(effect, image, layer);
  emitter->SetX(400);
  emitter->SetY(300);
  emitter->GetColor()->SetColor(tint);
  emitter->SetParticlesPerEmit(count);
  emitter->SetEmitInterval(0);
  emitter->SetParticleCount(count);
  emitter->SetLifetime(1000);
  emitter->SetSizeRange(40, 40);
  emitter->SetGrowthRate(40);
  emitter->SetFadeRate(100);
  emitter->SetIntensity(100);
  emitter->SetEmitting(VARIANT_TRUE);
  return emitter;
}

TEST_F(DrawingTest, ASpriteCoversTheBoxItsAnchorPlaces) {
  struct Case {
    int anchor;
    Rect box;  // of the 40 x 20 picture placed at (400, 300)
  };
  const Case cases[] = {
      {0, {380, 290, 40, 20}}, {8, {380, 290, 40, 20}}, {1, {380, 300, 40, 20}}, {3, {360, 290, 40, 20}},
      {4, {360, 280, 40, 20}}, {5, {380, 280, 40, 20}}, {6, {400, 280, 40, 20}},
  };
  EnginePtr<Sprite> sprite = Plain(0, 50, 400, 300);
  for (const Case& c : cases) {
    SCOPED_TRACE("anchor " + std::to_string(c.anchor));
    sprite->SetAnchor(c.anchor);
    Frames(1);
    ExpectFilled(c.box, kWhite);
  }
}

// A picture blown up far past the screen (the stages' red filter, a
// screen-sized picture, at 2500 %) draws the part that reaches the screen;
// whole, it brought down SDL's software scaler.
TEST_F(DrawingTest, APictureBlownUpFarPastTheScreenDrawsWhatReachesIt) {
  EnginePtr<Sprite> filter = g_engine->CreateSprite("red_filter", 50);
  filter->SetScale(2500);
  Frames(1);
  for (auto [x, y] : {std::pair{0, 0}, {799, 0}, {400, 300}, {0, 599}, {799, 599}}) {
    const uint32_t rgb = th::PixelAt(x, y);
    EXPECT_GT((rgb >> 16) & 0xFF, 100u) << Hex(rgb) << " at " << x << ", " << y;
  }
  filter->SetX(-100000);  // wholly off to the left: nothing drawn
  Frames(1);
  EXPECT_TRUE(PixelIs(400, 300, kBlack));
}

TEST_F(DrawingTest, TurnsCounterClockwiseAboutTheAnchorScalesAndMirrors) {
  struct Case {
    const char* what;
    const char* image;
    int anchor;
    float angle, scaleX, scaleY;
    bool mirrorX, mirrorY;
    Rect white;  // the image placed at (400, 300)
  };
  const Case cases[] = {
      {"as it is", "test_corner", 0, 0, 100, 100, false, false, {400, 300, 20, 20}},
      {"a quarter turn", "test_corner", 0, kPi / 2, 100, 100, false, false, {400, 280, 20, 20}},
      {"a half turn", "test_corner", 0, kPi, 100, 100, false, false, {380, 280, 20, 20}},
      {"a quarter turn back", "test_corner", 0, -kPi / 2, 100, 100, false, false, {380, 300, 20, 20}},
      {"twice the size", "test_corner", 0, 0, 200, 200, false, false, {400, 300, 40, 40}},
      {"half the width", "test_corner", 0, 0, 50, 100, false, false, {400, 300, 10, 20}},
      {"negative x scale", "test_corner", 0, 0, -100, 100, false, false, {380, 300, 20, 20}},
      {"negative y scale", "test_corner", 0, 0, 100, -100, false, false, {400, 280, 20, 20}},
      {"mirrored left to right", "test_corner", 0, 0, 100, 100, true, false, {380, 300, 20, 20}},
      {"mirrored top to bottom", "test_corner", 0, 0, 100, 100, false, true, {400, 280, 20, 20}},
      {"mirrored and negative", "test_corner", 0, 0, -100, 100, true, false, {400, 300, 20, 20}},
      // The bottom-right corner stays at (400, 300); the 40 x 20 box swings below it.
      {"turned about anchor 4", "test_plain", 4, kPi / 2, 100, 100, false, false, {380, 300, 20, 40}},
      {"scaled about anchor 5", "test_plain", 5, 0, 100, 300, false, false, {380, 240, 40, 60}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    g_engine->ClearScene();
    EnginePtr<Sprite> sprite = g_engine->CreateSprite(c.image, 50);
    sprite->SetX(400);
    sprite->SetY(300);
    sprite->SetAnchor(c.anchor);
    sprite->SetAngle(c.angle);
    sprite->SetScaleX(c.scaleX);
    sprite->SetScaleY(c.scaleY);
    sprite->SetMirrorX(c.mirrorX ? VARIANT_TRUE : VARIANT_FALSE);
    sprite->SetMirrorY(c.mirrorY ? VARIANT_TRUE : VARIANT_FALSE);
    Frames(1);
    ExpectFilled(c.white, kWhite);
  }
}

TEST_F(DrawingTest, TransparencyTintAndIntensityShadeThePicture) {
  struct Case {
    float transparency;
    int tint;
    float intensity;
    uint32_t expected;  // over the black screen
  };
  const Case cases[] = {
      {0, 0xFFFFFF, 100, kWhite},     {50, 0xFFFFFF, 100, 0x808080}, {100, 0xFFFFFF, 100, kBlack},
      {150, 0xFFFFFF, 100, kBlack},   {-20, 0xFFFFFF, 100, kWhite},  {0, 0x00FFFF, 100, 0x00FFFF},
      {0, 0xFFFFFF, 50, 0x808080},    {50, 0xFF8000, 50, 0x402000},  {0, 0xFF0000, 0, kBlack},
  };
  EnginePtr<Sprite> sprite = Plain(0, 50, 400, 300);
  for (const Case& c : cases) {
    SCOPED_TRACE("transparency " + std::to_string(c.transparency) + ", tint " + Hex(c.tint) + ", intensity " +
                 std::to_string(c.intensity));
    sprite->SetTransparency(c.transparency);
    sprite->GetColor()->SetColor(c.tint);
    sprite->SetIntensity(c.intensity);
    Frames(1);
    EXPECT_TRUE(PixelIs(400, 300, c.expected, 4));
  }
}

TEST_F(DrawingTest, SmallerLayersAreInFrontAndLaterSpritesWithinALayer) {
  struct Case {
    int firstFrame, firstLayer, secondFrame, secondLayer;
    uint32_t seen;  // where the two overlap
  };
  const Case cases[] = {
      {1, 10, 2, 5, kGreen},   // made first, behind
      {2, 5, 1, 10, kGreen},   // made last, still behind
      {1, 7, 2, 7, kGreen},    // one layer: the later one in front
      {2, 7, 1, 7, kRed},
  };
  for (const Case& c : cases) {
    g_engine->ClearScene();
    EnginePtr<Sprite> first = Plain(c.firstFrame, c.firstLayer, 400, 300);
    EnginePtr<Sprite> second = Plain(c.secondFrame, c.secondLayer, 410, 305);
    Frames(1);
    EXPECT_TRUE(PixelIs(405, 302, c.seen)) << "layers " << c.firstLayer << " and " << c.secondLayer;
  }
}

TEST_F(DrawingTest, ARightAlignedNumberKeepsItsRightEdgeAsItGrows) {
  // "point_number" glyphs are 24 x 32: anchor 4 at (575, 500) puts the last
  // one in x 551 to 574, y 468 to 499.
  EnginePtr<Sprite> number = g_engine->CreateNamedSprite("points", "point_number", 5, 575, 500);
  number->SetAnchor(4);
  auto show = [&](const char* text) {
    number->SetText(text);
    Frames(1);
    EXPECT_FALSE(AnyLit(575, 460, 60, 50)) << "\"" << text << "\" reaches right of its anchor";
    EXPECT_FALSE(AnyLit(400, 500, 200, 20)) << "\"" << text << "\" reaches below its anchor";
  };
  show("0");
  const auto zero = Block(551, 468, 24, 32);
  show("1");
  const auto one = Block(551, 468, 24, 32);
  EXPECT_NE(zero, one);
  show("9");
  EXPECT_TRUE(AnyLit(551, 468, 24, 32));
  EXPECT_FALSE(AnyLit(500, 460, 51, 40)) << "one digit is one glyph wide";
  show("10");
  EXPECT_EQ(Block(551, 468, 24, 32), zero) << "the last glyph stays in place";
  EXPECT_EQ(Block(527, 468, 24, 32), one) << "the new digit comes in on the left";
}

TEST_F(DrawingTest, TurnedTextRunsAlongItsAngle) {
  // A quarter turn counter-clockwise: "10" reads upward, the "1" below the
  // "0", each glyph as it is drawn alone at its place.
  EnginePtr<Sprite> number = g_engine->CreateNamedSprite("points", "point_number", 5, 400, 288);
  number->SetAngle(kPi / 2);
  number->SetText("0");
  Frames(1);
  const auto zero = Block(380, 274, 40, 26);
  number->SetText("1");
  number->SetY(312);
  Frames(1);
  const auto one = Block(380, 300, 40, 26);
  EXPECT_NE(zero, one);
  number->SetText("10");
  number->SetY(300);
  Frames(1);
  EXPECT_EQ(Block(380, 274, 40, 26), zero);
  EXPECT_EQ(Block(380, 300, 40, 26), one);
}

TEST_F(DrawingTest, ALayerOffsetMovesOnlyItsLayer) {
  EnginePtr<Sprite> background = Plain(1, 100, 200, 300);
  EnginePtr<Sprite> other = Plain(2, 50, 600, 300);
  StillParticles("test_blend", 1, 0x0000FF, 100);
  g_engine->SetLayerOffsetY(100, 50);
  Frames(1);
  ExpectFilled({180, 340, 40, 20}, kRed);
  ExpectFilled({380, 340, 40, 20}, kBlue);
  ExpectFilled({580, 290, 40, 20}, kGreen);
}

TEST_F(DrawingTest, AttachedSpritesMoveWithTheirParentAndTheFrameOnShowIsDrawn) {
  EnginePtr<Sprite> parent = Plain(2, 50, 200, 200);
  EnginePtr<Sprite> child = Plain(0, 50, 0, 0);
  child->AttachTo(parent.Get());
  child->SetX(100);
  child->SetY(50);
  child->SetFrame(3);
  Frames(1);
  ExpectFilled({180, 190, 40, 20}, kGreen);
  ExpectFilled({280, 240, 40, 20}, kBlue);
  parent->SetY(400);
  Frames(1);
  ExpectFilled({280, 440, 40, 20}, kBlue);
  EXPECT_TRUE(PixelIs(300, 250, kBlack));
}

TEST_F(DrawingTest, TheSceneTintFillsTheEmptyScreen) {
  g_engine->GetSceneTint()->SetColor(0x203040);
  Frames(1);
  EXPECT_TRUE(PixelIs(5, 5, 0x203040, 0));
  EXPECT_TRUE(PixelIs(799, 599, 0x203040, 0));
}

TEST_F(DrawingTest, ParticlesAppearGrowFadeAndGo) {
  StartDrawing(/*frameMs=*/10);
  StillParticles("test_blend", 1, 0x00FF00);
  Frames(1);  // sent in this frame, age 0
  EXPECT_TRUE(PixelIs(400, 300, kGreen));
  EXPECT_TRUE(PixelIs(425, 300, kBlack)) << "40 pixels wide at first";
  Frames(50);  // age 500 ms: half faded, 60 pixels wide
  EXPECT_TRUE(PixelIs(400, 300, 0x008000, 4));
  EXPECT_TRUE(PixelIs(425, 300, 0x008000, 4));
  Frames(50);  // its lifetime is over
  EXPECT_TRUE(PixelIs(400, 300, kBlack));
  EXPECT_TRUE(th::Emitters().empty()) << "finished without a listener: disposed";
}

// A particle of a picture stored without its clear margins shows its
// painted part where it lies in the whole frame: the 40 x 40 corner picture's
// white quarter below and right of the particle's centre.
TEST_F(DrawingTest, AParticleShowsAStoredPartWhereItLiesInItsFrame) {
  StartDrawing(/*frameMs=*/10);
  StillParticles("test_blend", 1, 0xFFFFFF, 15, "test_corner");
  Frames(1);
  ExpectFilled({400, 300, 20, 20}, kWhite);
  for (auto [x, y] : {std::pair{390, 290}, {410, 290}, {390, 310}}) EXPECT_TRUE(PixelIs(x, y, kBlack));
}

// A picture stored as its part draws the very pixels it drew stored whole,
// however it is drawn: scaled smoothly it blends into the clear margin round
// the part and steps over the whole frame, turned or mirrored it turns about
// the whole frame's centre.
TEST_F(DrawingTest, APictureStoredAsItsPartDrawsAsItsWholeFrameWould) {
  // The built database with the pictures stored whole.
  const char* const keys[] = {"test_corner", "p_vessa_ui"};
  std::string sql;
  {
    tavrenix::ResourceDb db;
    ASSERT_TRUE(db.Open(std::string(BRISVALE2_BIN_DIR) + "/db.qvt"));
    for (const char* key : keys) {
      SCOPED_TRACE(key);
      const auto info = db.Image(key);
      ASSERT_TRUE(info.has_value() && info->Inked());
      const std::vector<uint8_t> png = db.ImagePng(key);
      SDL_Surface* part = IMG_Load_RW(SDL_RWFromConstMem(png.data(), static_cast<int>(png.size())), 1);
      ASSERT_NE(part, nullptr);
      SDL_Surface* whole = tavrenix::WholeFrames(part, *info);
      SDL_FreeSurface(part);
      ASSERT_NE(whole, nullptr);
      const std::string file = std::string(key) + ".png";
      EXPECT_EQ(IMG_SavePNG(whole, file.c_str()), 0);
      SDL_FreeSurface(whole);
      sql += "UPDATE images SET png = readfile('" + file +
             "'), ink_x = 0, ink_y = 0, ink_width = 0, ink_height = 0 WHERE key = '" + std::string(key) + "';";
    }
  }
  UseEditedDatabase(sql);

  struct Case {
    const char* what;
    float x, y, scaleX, scaleY, angle;
    bool mirror, pulse;
  };
  const Case cases[] = {
      {"as stored, off the whole pixel", 400.6f, 300.3f, 100, 100, 0, false, false},
      {"as stored, off the screen's corner", -5.5f, -3.25f, 100, 100, 0, false, false},
      {"enlarged smoothly", 400, 300, 130, 130, 0, false, false},
      {"shrunk, off the whole pixel", 401.5f, 299.25f, 73, 55, 0, false, false},
      {"shrunk across the screen's edge", 10.5f, 590, 61, 87, 0, false, false},
      {"turned", 400, 300, 100, 100, 0.3f, false, false},
      {"turned and enlarged", 400, 300, 170, 140, 2.0f, false, false},
      {"mirrored", 400, 300, 100, 100, 0, true, false},
      {"pulsing", 400, 300, 100, 100, 0, false, true},
      {"blown up past the screen", 400, 300, 4000, 4000, 0, false, false},
  };
  // The screen drawn from each database alike: the same pixels, not all black.
  auto same = [](const std::function<void()>& scene, int frames) {
    std::vector<uint32_t> drawn[2];
    for (int i = 0; i < 2; ++i) {
      g_engine->SetResourceFile(i == 0 ? "db.qvt" : "bad.qvt");
      g_engine->ClearScene();
      scene();
      Frames(frames);
      drawn[i] = Block(0, 0, 800, 600);
    }
    EXPECT_TRUE(std::any_of(drawn[1].begin(), drawn[1].end(), [](uint32_t rgb) { return rgb != 0; }));
    int differ = 0;
    for (size_t i = 0; i < drawn[0].size(); ++i) differ += drawn[0][i] != drawn[1][i];
    EXPECT_EQ(differ, 0) << "pixels differ";
  };
  for (const char* key : keys) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(key) + ", " + c.what);
      EnginePtr<Sprite> sprite;
      same(
          [&] {
            sprite = g_engine->CreateSprite(key, 50);
            sprite->SetX(c.x);
            sprite->SetY(c.y);
            sprite->SetScaleX(c.scaleX);
            sprite->SetScaleY(c.scaleY);
            sprite->SetAngle(c.angle);
            sprite->SetMirrorX(c.mirror ? VARIANT_TRUE : VARIANT_FALSE);
            if (c.pulse) sprite->Pulse();
          },
          1);
    }
  }
  SCOPED_TRACE("particles, scaled and turned");
  same(
      [] {
        EnginePtr<ParticleEmitter> emitter = StillParticles("test_blend", 1, 0xFFFFFF, 15, "test_corner");
        emitter->SetSizeRange(53, 53);
        emitter->SetRotationRange(0.4f, 0.4f);
      },
      3);
}

TEST_F(DrawingTest, AdditiveEffectsAddUpWhereOthersCover) {
  struct Case {
    const char* effect;
    uint32_t seen;  // two half-faded white particles on one spot
  };
  for (const Case& c : {Case{"test_glow", kWhite}, Case{"test_blend", 0xBFBFBF}}) {
    SCOPED_TRACE(c.effect);
    StartDrawing(/*frameMs=*/10);
    StillParticles(c.effect, 2, 0xFFFFFF);
    Frames(51);
    EXPECT_TRUE(PixelIs(400, 300, c.seen, 4));
  }
}

TEST_F(DrawingTest, AKeyTheDatabaseLacksIsDrawnAsALabelledPlaceholder) {
  EnginePtr<Sprite> sprite = g_engine->CreateNamedSprite("gap", "no_such_picture", 50, 400, 300);
  Frames(2);
  // A 32 x 32 magenta box with its key written across it.
  EXPECT_TRUE(PixelIs(388, 288, 0xFF00FF, 0));
  EXPECT_TRUE(PixelIs(412, 312, 0xFF00FF, 0));
  EXPECT_TRUE(AnyLit(330, 292, 50, 16)) << "the key's label reaches out of the box";
  EXPECT_EQ(th::MissingResources(), std::vector<std::string>{"no_such_picture"});
}

// Pictures and sounds the database holds but nobody can use: each is named in
// the log with its fault and drawn as the small placeholder, however large it
// claimed to be.
TEST_F(DrawingTest, AnUnusablePictureOrSoundIsRejectedAtLoadAndDrawnAsTheSmallPlaceholder) {
  UseEditedDatabase(
      "UPDATE images SET png = X'0102030405060708090A0B0C0D0E0F101112131415161718' WHERE key = 'gameover';"
      "UPDATE images SET frame_width = 100000, frame_height = 100000 WHERE key = 'title_image';"
      "UPDATE images SET frame_width = 0 WHERE key = 'test_plain';"
      "UPDATE images SET frame_height = -5 WHERE key = 'point_number';"
      "UPDATE images SET png = X'89504E470D0A1A0A0000000D49484452000186A0000186A00806000000' WHERE key = 'loading';"
      "UPDATE images SET frame_width = 2000 WHERE key = 'sos';"
      "UPDATE images SET ink_x = 900 WHERE key = 'bg_staff';"
      "UPDATE sounds SET data = X'0102030405060708090A0B0C' WHERE key = 'bgm_brevalt';");
  const KeyFault cases[] = {
      {"gameover", "the stored picture is not a PNG"},
      {"title_image", "frame size 100000 x 100000 out of range"},
      {"test_plain", "frame size 0 x 20 out of range"},
      {"point_number", "out of range"},
      {"loading", "the stored picture's size 100000 x 100000 out of range"},
      {"sos", "frames larger than the stored picture"},
      {"bg_staff", "the stored part 800 x 600 at (900, 600) does not lie in its frame"},
  };
  constexpr int kCases = static_cast<int>(std::size(cases));
  std::vector<EnginePtr<Sprite>> sprites;
  for (int i = 0; i < kCases; ++i) {
    sprites.push_back(g_engine->CreateNamedSprite(cases[i].key, cases[i].key, 50, 100.0f + 100.0f * i, 300));
    EXPECT_EQ(sprites.back()->GetFrameCount(), 1) << cases[i].key;
  }
  g_engine->PlaySound("bgm_brevalt", 10, 0, 0);
  Frames(2);
  const std::vector<std::string> log = th::LogLines();
  for (int i = 0; i < kCases; ++i) {
    SCOPED_TRACE(cases[i].key);
    const std::string line = std::string("missing resource: ") + cases[i].key + " (";
    const auto found = std::find_if(log.begin(), log.end(), [&](const std::string& l) { return l.starts_with(line); });
    ASSERT_NE(found, log.end());
    EXPECT_NE(found->find(cases[i].fault), std::string::npos) << *found;
    const int x = 100 + 100 * i;
    EXPECT_TRUE(PixelIs(x - 12, 288, 0xFF00FF, 0)) << "the placeholder";
    EXPECT_TRUE(PixelIs(x, 340, kBlack)) << "no larger than the placeholder";
  }
  EXPECT_NE(std::find(log.begin(), log.end(), "missing resource: bgm_brevalt (the stored sound is neither WAV nor OGG)"),
            log.end());
}

// A PNG or WAV whose header is right but whose data is broken, and pictures
// larger than the game draws: each is named in the log by its key with the
// reason, drawn as the placeholder or left silent, and libpng says nothing on
// standard error.
TEST_F(DrawingTest, BrokenDataAndOversizedPicturesAreNamedByTheirKeys) {
  const std::string header = "X'89504E470D0A1A0A0000000D49484452";
  UseEditedDatabase(
      "UPDATE images SET png = CAST(substr(png, 1, 33) || zeroblob(300) AS BLOB) WHERE key = 'gameover';"
      "UPDATE images SET png = substr(png, 1, length(png) / 2) WHERE key = 'title_image';"
      "UPDATE images SET png = " + header + "000040000000100008060000000000' WHERE key = 'loading';"
      "UPDATE images SET png = " + header + "000010010000001008060000000000' WHERE key = 'sos';"
      "UPDATE images SET png = " + header + "000008000000080108060000000000' WHERE key = 'test_plain';"
      "UPDATE sounds SET data = substr(data, 1, 12) || zeroblob(64) WHERE key = 'bgm_brevalt';"
      "UPDATE sounds SET data = substr(data, 1, 20) || zeroblob(40) WHERE key = 'explode_sound';");
  const KeyFault pictures[] = {
      {"gameover", "the stored picture cannot be decoded: "},
      {"title_image", "the stored picture cannot be decoded: "},
      {"loading", "the stored picture's size 16384 x 4096 out of range (at most 4096 a side and 4194304 pixels)"},
      {"sos", "the stored picture's size 4097 x 16 out of range"},
      {"test_plain", "the stored picture's size 2048 x 2049 out of range"},
  };
  const KeyFault sounds[] = {
      {"bgm_brevalt", "the stored sound cannot be decoded: "},
      {"explode_sound", "the stored sound cannot be decoded: "},
  };
  ::testing::internal::CaptureStderr();
  std::vector<EnginePtr<Sprite>> sprites;
  for (size_t i = 0; i < std::size(pictures); ++i) {
    sprites.push_back(g_engine->CreateNamedSprite(pictures[i].key, pictures[i].key, 50, 100.0f + 120.0f * i, 300));
  }
  for (const KeyFault& c : sounds) g_engine->PlaySound(c.key, 10, 0, 0);
  Frames(2);
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
  const std::vector<std::string> log = th::LogLines();
  const auto expectLine = [&](const KeyFault& c) {
    const std::string line = std::string("missing resource: ") + c.key + " (" + c.fault;
    EXPECT_NE(std::find_if(log.begin(), log.end(), [&](const std::string& l) { return l.starts_with(line); }),
              log.end())
        << line << "\nlog:\n" << ::testing::PrintToString(log);
  };
  for (size_t i = 0; i < std::size(pictures); ++i) {
    SCOPED_TRACE(pictures[i].key);
    expectLine(pictures[i]);
    EXPECT_EQ(sprites[i]->GetFrameCount(), 1);
    EXPECT_TRUE(PixelIs(100 + 120 * static_cast<int>(i) - 12, 288, 0xFF00FF, 0)) << "the placeholder";
  }
  for (const KeyFault& c : sounds) expectLine(c);
  EXPECT_EQ(th::MissingResources().size(), std::size(pictures) + std::size(sounds));
}

// A PNG remade with its image data edited (its IDAT chunks joined into one)
// and every checksum right again, so that only decoding finds the fault.
std::vector<uint8_t> WithImageData(const std::vector<uint8_t>& png,
                                   const std::function<void(std::vector<uint8_t>&)>& edit) {
  const auto crc = [](const uint8_t* data, size_t size) {
    uint32_t c = 0xFFFFFFFFu;
    for (size_t i = 0; i < size; ++i) {
      c ^= data[i];
      for (int k = 0; k < 8; ++k) c = (c >> 1) ^ (0xEDB88320u & (0u - (c & 1)));
    }
    return ~c;
  };
  const auto put32 = [](std::vector<uint8_t>& out, uint32_t v) {
    for (int shift : {24, 16, 8, 0}) out.push_back(static_cast<uint8_t>(v >> shift));
  };
  const auto putChunk = [&](std::vector<uint8_t>& out, const uint8_t* type, const std::vector<uint8_t>& data) {
    put32(out, static_cast<uint32_t>(data.size()));
    const size_t at = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    put32(out, crc(&out[at], data.size() + 4));
  };
  std::vector<uint8_t> out(png.begin(), png.begin() + 8), image;
  static constexpr uint8_t kIdat[] = {'I', 'D', 'A', 'T'};
  bool written = false;
  for (size_t at = 8; at + 12 <= png.size();) {
    const uint32_t length = uint32_t{png[at]} << 24 | uint32_t{png[at + 1]} << 16 | uint32_t{png[at + 2]} << 8 | png[at + 3];
    const uint8_t* type = &png[at + 4];
    const std::vector<uint8_t> data(type + 4, type + 4 + length);
    if (std::equal(kIdat, kIdat + 4, type)) {
      image.insert(image.end(), data.begin(), data.end());
    } else {
      if (!image.empty() && !written) {
        edit(image);
        putChunk(out, kIdat, image);
        written = true;
      }
      putChunk(out, type, data);
    }
    at += 12 + length;
  }
  return out;
}

std::vector<std::string> LinesStartingWith(const std::string& start) {
  std::vector<std::string> found;
  for (const std::string& line : th::LogLines())
    if (line.starts_with(start)) found.push_back(line);
  return found;
}

// Data that passes every check at load and breaks only as the picture is
// first drawn: named once by its key with libpng's reason, nothing on
// standard error, and drawn as the small placeholder rather than stretched
// over the picture's frame, however the picture is drawn.
TEST_F(DrawingTest, ImageDataBrokenBehindRightChecksumsIsNamedOnceAndDrawnAsTheSmallPlaceholder) {
  struct Case {
    const char* key;
    std::function<void(std::vector<uint8_t>&)> edit;
    const char* reason;
    float x, y, scale;
  };
  const Case cases[] = {
      // A screen without alpha, its zlib header's second byte flipped.
      {"title_image", [](std::vector<uint8_t>& d) { d[1] ^= 0x01; }, "IDAT: incorrect header check", 400, 150, 100},
      // A picture with alpha, its data cut to a third.
      {"p_conductor_q", [](std::vector<uint8_t>& d) { d.resize(d.size() / 3); }, "Not enough image data", 200, 420,
       100},
      // A part stored without its margins, drawn scaled (from its whole frames).
      {"blue_bar", [](std::vector<uint8_t>& d) { d[0] ^= 0xFF; }, "IDAT: ", 600, 420, 200},
  };
  tavrenix::ResourceDb built;
  ASSERT_TRUE(built.Open(std::string(BRISVALE2_BIN_DIR) + "/db.qvt"));
  std::string sql;
  for (const Case& c : cases) {
    const std::vector<uint8_t> png = built.ImagePng(c.key);
    ASSERT_FALSE(png.empty()) << c.key;
    support::WriteBytes(std::string(c.key) + ".png", WithImageData(png, c.edit));
    sql += std::string("UPDATE images SET png = readfile('") + c.key + ".png') WHERE key = '" + c.key + "';";
  }
  UseEditedDatabase(sql);
  ::testing::internal::CaptureStderr();
  std::vector<EnginePtr<Sprite>> sprites;
  for (const Case& c : cases) {
    sprites.push_back(g_engine->CreateNamedSprite(c.key, c.key, 50, c.x, c.y));
    sprites.back()->SetScale(c.scale);
  }
  Frames(10);
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    const std::string start = std::string("missing resource: ") + c.key + " (the stored picture cannot be decoded: ";
    const std::vector<std::string> lines = LinesStartingWith(start);
    ASSERT_EQ(lines.size(), 1u) << ::testing::PrintToString(th::LogLines());
    EXPECT_NE(lines.front().find(c.reason), std::string::npos) << lines.front();
    const int x = static_cast<int>(c.x), y = static_cast<int>(c.y), half = static_cast<int>(16 * c.scale / 100);
    EXPECT_TRUE(PixelIs(x - half + 8, y - half + 8, 0xFF00FF, 0)) << "the placeholder";
    EXPECT_TRUE(PixelIs(x, y + half + 4, kBlack)) << "no larger than the placeholder";
    EXPECT_TRUE(PixelIs(x - half - 4, y, kBlack)) << "no larger than the placeholder";
  }
  EXPECT_TRUE(PixelIs(20, 20, kBlack)) << "nothing stretched over the screen";
  const std::vector<std::string> missing = th::MissingResources();
  for (const Case& c : cases) EXPECT_EQ(std::count(missing.begin(), missing.end(), c.key), 1) << c.key;
}

// Frames larger than a picture may be: a picture stored as its inked part is
// laid out as whole frames when it is drawn scaled, so those are held to the
// limits of a stored picture. Each is named by its key with the sizes and
// drawn as the small placeholder.
TEST_F(DrawingTest, FramesLargerThanAPictureMayBeAreNamedByTheirKeys) {
  UseEditedDatabase(
      "UPDATE images SET frame_width = 16384, frame_height = 16384 WHERE key = 'green_bar';"
      "UPDATE images SET frame_width = 4097 WHERE key = 'test_plain';"
      "UPDATE images SET frame_height = 4097 WHERE key = 'blue_bar';"
      "UPDATE images SET frame_width = 2048, frame_height = 1024, frame_count = 3 WHERE key = 'red_bar';"
      "UPDATE images SET frame_width = 2048, frame_height = 2048 WHERE key = 'test_corner';");
  const KeyFault cases[] = {
      {"green_bar", "frame size 16384 x 16384 out of range"},
      {"test_plain", "frame size 4097 x 20 out of range"},
      {"blue_bar", "frame size 144 x 4097 (1 frames) out of range laid out whole (at most 4096 a side and 4194304 pixels)"},
      {"red_bar", "frame size 2048 x 1024 (3 frames) out of range laid out whole"},
  };
  std::vector<EnginePtr<Sprite>> sprites;
  for (size_t i = 0; i < std::size(cases); ++i) {
    sprites.push_back(g_engine->CreateNamedSprite(cases[i].key, cases[i].key, 50, 100.0f + 150.0f * i, 300));
    sprites.back()->SetScale(150);  // laid out whole, were it accepted
  }
  // At the limits, a picture stored as its part is still accepted.
  EnginePtr<Sprite> largest = g_engine->CreateNamedSprite("largest", "test_corner", 10, 400, 300);
  Frames(2);
  const std::vector<std::string> log = th::LogLines();
  for (size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(cases[i].key);
    const std::vector<std::string> lines = LinesStartingWith(std::string("missing resource: ") + cases[i].key + " (");
    ASSERT_EQ(lines.size(), 1u) << ::testing::PrintToString(log);
    EXPECT_NE(lines.front().find(cases[i].fault), std::string::npos) << lines.front();
    EXPECT_EQ(sprites[i]->GetFrameCount(), 1);
    const int x = 100 + 150 * static_cast<int>(i);
    EXPECT_TRUE(PixelIs(x - 20, 280, 0xFF00FF, 0)) << "the placeholder";
    EXPECT_TRUE(PixelIs(x, 340, kBlack)) << "no larger than the placeholder";
  }
  EXPECT_TRUE(LinesStartingWith("missing resource: test_corner").empty());
  EXPECT_EQ(largest->GetFrameCount(), 1);
}

// A WAV whose header declares more than its record holds (a data chunk of
// 4 GB in 144 bytes): SDL would reserve what it declares. Named by its key
// with the sizes, and silent.
TEST_F(DrawingTest, ASoundDeclaringMoreThanItsRecordHoldsIsNamedByItsKey) {
  // RIFF, WAVE, a 16-byte PCM format (mono, 22050 Hz, 16 bits), a data chunk.
  const auto wav = [](const char* riffSize, const char* fmtSize, const char* dataSize) {
    return std::string("X'52494646") + riffSize + "57415645666D7420" + fmtSize + "0100010022560000" +
           "44AC000002001000" + "64617461" + dataSize + "' || zeroblob(100)";
  };
  UseEditedDatabase("UPDATE sounds SET data = " + wav("88000000", "10000000", "FFFFFFFF") + " WHERE key = 'click_sound';" +
                    "UPDATE sounds SET data = " + wav("00FFFFFF", "10000000", "64000000") + " WHERE key = 'cancel_sound';" +
                    "UPDATE sounds SET data = " + wav("88000000", "00000100", "64000000") + " WHERE key = 'explode_sound';" +
                    "UPDATE sounds SET data = " + wav("88000000", "10000000", "64000000") + " WHERE key = 'bgm_brevalt';");
  const KeyFault cases[] = {
      {"click_sound", "the stored sound cannot be decoded: its \"data\" chunk claims 4294967295 bytes, more than its record of 144 holds"},
      {"cancel_sound", "the stored sound cannot be decoded: its RIFF header claims 4294967040 bytes, more than its record of 144 holds"},
      {"explode_sound", "the stored sound cannot be decoded: its \"fmt \" chunk claims 65536 bytes, more than its record of 144 holds"},
  };
  for (const KeyFault& c : cases) g_engine->PlaySound(c.key, 10, 0, 0);
  g_engine->PlaySound("bgm_brevalt", 10, 0, 0);  // the same sound, its sizes true
  Frames(1);
  const std::vector<std::string> log = th::LogLines();
  for (const KeyFault& c : cases) {
    EXPECT_NE(std::find(log.begin(), log.end(), std::string("missing resource: ") + c.key + " (" + c.fault + ")"),
              log.end())
        << c.key << "\nlog:\n" << ::testing::PrintToString(log);
  }
  EXPECT_TRUE(LinesStartingWith("missing resource: bgm_brevalt").empty()) << ::testing::PrintToString(log);
  EXPECT_EQ(th::MissingResources().size(), std::size(cases));
}

TEST_F(DrawingTest, APulseGlowsBrieflyAroundTheSprite) {
  EnginePtr<Sprite> sprite = Plain(1, 50, 400, 300);
  Frames(1);
  EXPECT_TRUE(PixelIs(421, 300, kBlack));
  sprite->Pulse();
  Frames(1);
  EXPECT_GT(Brightness(th::PixelAt(421, 300)), 100) << "a glow beyond the picture";
  Frames(30);  // 480 ms later
  EXPECT_TRUE(PixelIs(421, 300, kBlack));
  EXPECT_TRUE(PixelIs(400, 300, kRed));
}

TEST_F(DrawingTest, ABlastFlashesWhiteAndShakesTheScene) {
  EnginePtr<Sprite> sprite = Plain(1, 50, 400, 300);
  Frames(1);
  const auto still = Block(370, 300, 60, 1);
  g_engine->TriggerBlastEffect(1000);
  Frames(1);
  EXPECT_GT(Brightness(th::PixelAt(50, 50)), 180) << "a white flash";
  bool shaken = false;
  for (int i = 0; i < 40; ++i) {
    Frames(1);
    if (Brightness(th::PixelAt(50, 50)) == 0 && Block(370, 300, 60, 1) != still) shaken = true;
  }
  EXPECT_TRUE(shaken) << "the sprite moves while the flash has gone";
  EXPECT_EQ(Block(370, 300, 60, 1), still) << "and is back in place after";
  EXPECT_TRUE(PixelIs(50, 50, kBlack));
}

TEST_F(DrawingTest, AScreenshotIsThePictureDrawn) {
  EXPECT_FALSE(th::SaveScreenshot("none.png")) << "nothing drawn yet";
  EnginePtr<Sprite> sprite = Plain(3, 50, 100, 100);
  g_engine->GetSceneTint()->SetColor(0x102030);
  Frames(1);
  ASSERT_TRUE(th::SaveScreenshot("shot.png"));
  SDL_Surface* loaded = IMG_Load("shot.png");
  ASSERT_NE(loaded, nullptr) << IMG_GetError();
  SDL_Surface* shot = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(loaded);
  ASSERT_NE(shot, nullptr);
  EXPECT_EQ(shot->w, 800);
  EXPECT_EQ(shot->h, 600);
  auto at = [&](int x, int y) {
    return static_cast<const uint32_t*>(shot->pixels)[y * shot->pitch / 4 + x] & 0xFFFFFF;
  };
  EXPECT_EQ(at(100, 100), kBlue);
  EXPECT_EQ(at(400, 400), 0x102030u);
  EXPECT_EQ(at(100, 100), th::PixelAt(100, 100));
  SDL_FreeSurface(shot);
}

TEST_F(DrawingTest, WithoutDrawingNothingIsDrawn) {
  Start();  // drawing off: the fast headless engine
  g_engine->SetResourceFile("db.qvt");
  EnginePtr<Sprite> sprite = Plain(0, 50, 400, 300);
  Frames(1);
  EXPECT_EQ(th::PixelAt(400, 300), 0u);
  EXPECT_FALSE(th::SaveScreenshot("none.png"));
}

// ---- the built game -------------------------------------------------------------

SDL_Surface* LoadArgb(SDL_RWops* source) {
  SDL_Surface* loaded = IMG_Load_RW(source, 1);
  if (loaded == nullptr) return nullptr;
  SDL_Surface* converted = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(loaded);
  return converted;
}

uint32_t PixelOf(const SDL_Surface* s, int x, int y) {
  return static_cast<const uint32_t*>(s->pixels)[y * s->pitch / 4 + x] & 0xFFFFFF;
}

// Its very first frame shows the title whole (the start-up bench ends there).
TEST(GameScreenshot, AHeadlessRunWritesThePictureOfTheTitle) {
  support::TempWorkingDirectory directory;
  const std::string command = std::string("env TAVRENIX_HEADLESS=1 TAVRENIX_FRAMES=1 TAVRENIX_SCREENSHOT=title.png '") +
                              BRISVALE2_BIN_DIR + "/brisvale2' >stdout.txt 2>stderr.txt";
  const int status = std::system(command.c_str());
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  SDL_Surface* shot = LoadArgb(SDL_RWFromFile("title.png", "rb"));
  ASSERT_NE(shot, nullptr) << "no title.png: " << IMG_GetError();
  EXPECT_EQ(shot->w, 800);
  EXPECT_EQ(shot->h, 600);

  // The title picture fills the bottom-right quarter of its frame, whose
  // centre the game puts at the screen's top-left corner.
  tavrenix::ResourceDb db;
  ASSERT_TRUE(db.Open(std::string(BRISVALE2_BIN_DIR) + "/db.qvt"));
  // That quarter alone is stored.
  const auto info = db.Image("title_image");
  ASSERT_TRUE(info.has_value());
  ASSERT_EQ(info->inkX, 800);
  ASSERT_EQ(info->inkY, 600);
  const std::vector<uint8_t> png = db.ImagePng("title_image");
  SDL_Surface* title = LoadArgb(SDL_RWFromConstMem(png.data(), static_cast<int>(png.size())));
  ASSERT_NE(title, nullptr);
  ASSERT_EQ(title->w, 800);
  int lit = 0;
  for (int y = 15; y < 600; y += 90) {
    for (int x = 10; x < 800; x += 130) {
      EXPECT_TRUE(Near(PixelOf(shot, x, y), PixelOf(title, x, y), 2)) << "at (" << x << ", " << y << ")";
      if (PixelOf(shot, x, y) != 0) ++lit;
    }
  }
  EXPECT_GT(lit, 20) << "a picture, not a black screen";
  SDL_FreeSurface(title);
  SDL_FreeSurface(shot);
}

// ---- tiled pictures -------------------------------------------------------------

// "test_tiled" is a 120 x 700 frame showing a 200-row tile of sea again and
// again, the last time cut short: placed as a stage places its background,
// then scrolled with its layer.
TEST_F(DrawingTest, ATiledPictureRepeatsItsTileDownTheWholeFrame) {
  tavrenix::ResourceDb db;
  ASSERT_TRUE(db.Open(std::string(BRISVALE2_BIN_DIR) + "/db.qvt"));
  ASSERT_EQ(db.Image("test_tiled")->tileHeight, 200);
  const std::vector<uint8_t> png = db.ImagePng("test_tiled");
  SDL_Surface* tile = LoadArgb(SDL_RWFromConstMem(png.data(), static_cast<int>(png.size())));
  ASSERT_NE(tile, nullptr);
  ASSERT_EQ(tile->h, 200);

  struct Case {
    const char* what;
    float offset;  // of layer 100
    bool mirrored;
  };
  const Case cases[] = {
      {"as placed", 0, false},  // frame rows 300 to 699 on the screen
      {"scrolled", 137, false},
      {"scrolled down to its top", 450, false},  // its top edge at y 150
      {"mirrored top to bottom", 137, true},
  };
  // Anchor 6: the bottom-left corner at (100, 400).
  EnginePtr<Sprite> sprite = g_engine->CreateSprite("test_tiled", 100);
  sprite->SetAnchor(6);
  sprite->SetX(100);
  sprite->SetY(400);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    g_engine->SetLayerOffsetY(100, c.offset);
    sprite->SetMirrorY(c.mirrored ? VARIANT_TRUE : VARIANT_FALSE);
    Frames(1);
    const int top = 400 + static_cast<int>(c.offset) - 700;
    int wrong = 0, repeated = 0;
    for (int y = 0; y < 600; ++y) {
      const int row = y - top;  // of the frame as drawn
      if (row < 0 || row >= 700) {
        EXPECT_FALSE(AnyLit(100, y, 120, 1)) << "outside the frame at y " << y;
        continue;
      }
      // The same pixels one tile further down.
      if (row + 200 < 700 && y + 200 < 600) {
        EXPECT_EQ(Block(100, y, 120, 1), Block(100, y + 200, 120, 1)) << "rows " << y << " and " << y + 200;
        ++repeated;
      }
      const int shown = (c.mirrored ? 699 - row : row) % 200;
      for (int x = 100; x < 220; x += 17) {
        if (!Near(th::PixelAt(x, y), PixelOf(tile, x - 100, shown), 0) && wrong++ == 0)
          ADD_FAILURE() << "(" << x << ", " << y << ") is not row " << shown << " of the tile";
      }
    }
    EXPECT_EQ(wrong, 0);
    EXPECT_GT(repeated, 0);
    EXPECT_FALSE(AnyLit(90, 0, 10, 600)) << "left of the frame";
    EXPECT_FALSE(AnyLit(220, 0, 10, 600)) << "right of the frame";
  }
  SDL_FreeSurface(tile);
}

}  // namespace
}  // namespace enginetest
