// Pictures without alpha decode straight into ARGB8888: pixel for pixel what
// SDL_image decodes, converted to that format as the engine converted it.
#include "opaque_png.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "resource_db.h"

namespace tavrenix {
namespace {

using SurfacePtr = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

SurfacePtr Surface(SDL_Surface* surface) { return SurfacePtr(surface, &SDL_FreeSurface); }

class OpaquePngTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(db_.Open(std::string(BRISVALE2_BIN_DIR) + "/db.qvt")); }
  ResourceDb db_;
};

TEST_F(OpaquePngTest, APictureWithoutAlphaIsWhatSdlImageDecodesMadeOpaque) {
  // A screen, a tiled backdrop, a strip of frames, a part stored without its margins.
  for (const char* key : {"title_image", "bg_ocean", "test_plain", "test_corner", "blue_bar"}) {
    SCOPED_TRACE(key);
    const std::vector<uint8_t> png = db_.ImagePng(key);
    ASSERT_FALSE(png.empty());
    const SurfacePtr decoded = Surface(DecodeOpaquePng(png));
    ASSERT_NE(decoded, nullptr);
    const SurfacePtr loaded = Surface(IMG_Load_RW(SDL_RWFromConstMem(png.data(), static_cast<int>(png.size())), 1));
    ASSERT_NE(loaded, nullptr) << IMG_GetError();
    const SurfacePtr expected = Surface(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_ARGB8888, 0));
    ASSERT_NE(expected, nullptr);
    ASSERT_EQ(decoded->format->format, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_EQ(decoded->w, expected->w);
    ASSERT_EQ(decoded->h, expected->h);
    for (int y = 0; y < decoded->h; ++y) {
      const auto* a = static_cast<const uint8_t*>(decoded->pixels) + static_cast<ptrdiff_t>(y) * decoded->pitch;
      const auto* b = static_cast<const uint8_t*>(expected->pixels) + static_cast<ptrdiff_t>(y) * expected->pitch;
      ASSERT_EQ(std::memcmp(a, b, static_cast<size_t>(decoded->w) * 4), 0) << "row " << y;
    }
  }
}

// Everything else is left to SDL_image, and a broken picture to its fault.
TEST_F(OpaquePngTest, PicturesWithAlphaAndBrokenDataAreLeftAlone) {
  const std::vector<uint8_t> withAlpha = db_.ImagePng("p_conductor_q");
  ASSERT_FALSE(withAlpha.empty());
  EXPECT_EQ(DecodeOpaquePng(withAlpha), nullptr);
  const std::vector<uint8_t> title = db_.ImagePng("title_image");
  const std::vector<uint8_t> cut(title.begin(), title.begin() + static_cast<ptrdiff_t>(title.size() / 2));
  EXPECT_EQ(DecodeOpaquePng(cut), nullptr);
  std::vector<uint8_t> garbled = title;
  for (size_t i = 100; i < garbled.size() - 20; i += 7) garbled[i] ^= 0x5A;
  EXPECT_EQ(DecodeOpaquePng(garbled), nullptr);
  EXPECT_EQ(DecodeOpaquePng({}), nullptr);
  EXPECT_EQ(DecodeOpaquePng(std::vector<uint8_t>(64, 0x89)), nullptr);
}

// The pictures the database makes, with alpha or without, decode to what
// SDL_image makes of them: the same format, byte for byte.
TEST_F(OpaquePngTest, APictureDecodesAsSdlImageDecodesIt) {
  for (const char* key : {"title_image", "test_plain", "blue_bar", "p_conductor_q", "green_bar", "explode"}) {
    SCOPED_TRACE(key);
    const std::vector<uint8_t> png = db_.ImagePng(key);
    ASSERT_FALSE(png.empty());
    std::string fault;
    const SurfacePtr decoded = Surface(DecodePng(png, fault));
    ASSERT_NE(decoded, nullptr) << fault;
    EXPECT_EQ(fault, "");
    const SurfacePtr expected = Surface(IMG_Load_RW(SDL_RWFromConstMem(png.data(), static_cast<int>(png.size())), 1));
    ASSERT_NE(expected, nullptr) << IMG_GetError();
    ASSERT_EQ(SDL_GetPixelFormatName(decoded->format->format), SDL_GetPixelFormatName(expected->format->format));
    ASSERT_EQ(decoded->w, expected->w);
    ASSERT_EQ(decoded->h, expected->h);
    for (int y = 0; y < decoded->h; ++y) {
      const auto* a = static_cast<const uint8_t*>(decoded->pixels) + static_cast<ptrdiff_t>(y) * decoded->pitch;
      const auto* b = static_cast<const uint8_t*>(expected->pixels) + static_cast<ptrdiff_t>(y) * expected->pitch;
      ASSERT_EQ(std::memcmp(a, b, static_cast<size_t>(decoded->w) * decoded->format->BytesPerPixel), 0) << "row " << y;
    }
  }
}

// Broken data gives libpng's reason, and libpng writes nothing to standard
// error; a PNG of another kind (a palette) is read through and left to SDL_image.
TEST_F(OpaquePngTest, BrokenDataGivesItsReasonQuietly) {
  const std::vector<uint8_t> title = db_.ImagePng("title_image");
  const std::vector<uint8_t> cut(title.begin(), title.begin() + static_cast<ptrdiff_t>(title.size() / 2));
  std::vector<uint8_t> garbled = title;
  for (size_t i = 100; i < garbled.size() - 20; i += 7) garbled[i] ^= 0x5A;
  ::testing::internal::CaptureStderr();
  for (const std::vector<uint8_t>* png : {&cut, static_cast<const std::vector<uint8_t>*>(&garbled)}) {
    std::string fault, opaqueFault;
    EXPECT_EQ(DecodePng(*png, fault), nullptr);
    EXPECT_NE(fault, "");
    EXPECT_EQ(DecodeOpaquePng(*png, &opaqueFault), nullptr);
    EXPECT_EQ(opaqueFault, fault);
  }
  std::string fault = "none";
  EXPECT_EQ(DecodeOpaquePng(db_.ImagePng("p_conductor_q"), &fault), nullptr);
  EXPECT_EQ(fault, "") << "alpha is another kind, not a fault";
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
  // A palette is another kind: read through without a fault.
  const SurfacePtr source = Surface(SDL_CreateRGBSurfaceWithFormat(0, 16, 8, 8, SDL_PIXELFORMAT_INDEX8));
  ASSERT_NE(source, nullptr);
  std::vector<uint8_t> palette(4096);
  SDL_RWops* out = SDL_RWFromMem(palette.data(), static_cast<int>(palette.size()));
  ASSERT_EQ(IMG_SavePNG_RW(source.get(), out, 0), 0) << IMG_GetError();
  palette.resize(static_cast<size_t>(SDL_RWtell(out)));
  SDL_RWclose(out);
  fault = "none";
  EXPECT_EQ(DecodePng(palette, fault), nullptr);
  EXPECT_EQ(fault, "");
}

}  // namespace
}  // namespace tavrenix
