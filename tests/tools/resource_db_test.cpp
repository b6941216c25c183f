// The resource database: what the build makes from data/ and how the engine
// reads it.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <utility>
#include <sstream>

#include "resource_db.h"

namespace fs = std::filesystem;

namespace {

const std::string kDbPath = BRISVALE2_BIN_DIR "/db.qvt";
const fs::path kDataDir = BRISVALE2_DATA_DIR;
const std::string kBuilder = BRISVALE2_BIN_DIR "/../tools/dbbuild";

struct ManifestKey {
  std::string kind, key, role, where;
};

// The entry lines of the manifests (kind and key) with each image's role.
std::vector<ManifestKey> ManifestKeys() {
  std::vector<ManifestKey> keys;
  for (const auto& file : fs::directory_iterator(kDataDir)) {
    if (file.path().extension() != ".manifest") continue;
    std::ifstream in(file.path());
    int lineNo = 0;
    for (std::string line; std::getline(in, line);) {
      ++lineNo;
      std::istringstream words(line);
      std::string first, second;
      words >> first >> second;
      if (first.empty() || first[0] == '#') continue;
      if (line[0] != ' ' && line[0] != '\t') {
        keys.push_back({first, second, "", file.path().filename().string() + ":" + std::to_string(lineNo)});
      } else if (first == "role" && !keys.empty()) {
        keys.back().role = second;
      }
    }
  }
  return keys;
}

struct SurfaceDeleter {
  void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

Surface DecodePng(const std::vector<uint8_t>& png) {
  return Surface(IMG_Load_RW(SDL_RWFromConstMem(png.data(), static_cast<int>(png.size())), 1));
}

SDL_Color ColourAt(SDL_Surface* s, int x, int y) {
  SDL_Color c;
  const auto* row = static_cast<const uint8_t*>(s->pixels) + static_cast<size_t>(y) * s->pitch;
  uint32_t pixel = 0;
  std::memcpy(&pixel, row + static_cast<size_t>(x) * s->format->BytesPerPixel, s->format->BytesPerPixel);
  SDL_GetRGBA(pixel, s->format, &c.r, &c.g, &c.b, &c.a);
  return c;
}

uint8_t AlphaAt(SDL_Surface* s, int x, int y) { return ColourAt(s, x, y).a; }

// How much two rows of a picture differ where most of their pixels are: the
// median of the pixels' largest channel difference. A seam across the whole
// width shows; stars or waves passing from one row to the next do not.
int RowDifference(SDL_Surface* s, int y0, int y1) {
  std::vector<int> differences;
  for (int x = 0; x < s->w; ++x) {
    const SDL_Color a = ColourAt(s, x, y0), b = ColourAt(s, x, y1);
    differences.push_back(std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)}));
  }
  std::nth_element(differences.begin(), differences.begin() + s->w / 2, differences.end());
  return differences[static_cast<size_t>(s->w / 2)];
}

// Share of visible pixels in a rectangle of the picture.
double Coverage(SDL_Surface* s, int x0, int y0, int w, int h) {
  int seen = 0;
  for (int y = y0; y < y0 + h; ++y) {
    for (int x = x0; x < x0 + w; ++x) seen += AlphaAt(s, x, y) > 0;
  }
  return static_cast<double>(seen) / (w * h);
}

class BuiltDatabase : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(db.Open(kDbPath)) << kDbPath; }
  tavrenix::ResourceDb db;
};

TEST_F(BuiltDatabase, HoldsEveryPictureOfTheManifestsAsAReadableStrip) {
  int images = 0;
  for (const auto& k : ManifestKeys()) {
    if (k.kind != "image") continue;
    ++images;
    SCOPED_TRACE(k.where + " " + k.key);
    const auto info = db.Image(k.key);
    ASSERT_TRUE(info.has_value());
    EXPECT_GE(info->frameWidth, 1);
    EXPECT_LE(info->frameWidth, 4096);
    EXPECT_GE(info->frameHeight, 1);
    EXPECT_GE(info->frameCount, 1);
    // What must fit a graphics card's texture is the stored strip: a tiled
    // frame may be taller than that.
    const int stripHeight = info->tileHeight > 0 ? info->tileHeight : info->StoredHeight();
    EXPECT_LE(stripHeight, 4096);
    EXPECT_LE(info->tileHeight, info->frameHeight);
    EXPECT_FALSE(info->label.empty());
    if (k.role == "number") {
      EXPECT_EQ(info->frameCount, 11);  // 0 to 9, then the minus sign
    }

    const Surface strip = DecodePng(db.ImagePng(k.key));
    ASSERT_TRUE(strip) << IMG_GetError();
    EXPECT_EQ(strip->w, info->StoredWidth() * info->frameCount);
    EXPECT_EQ(strip->h, stripHeight);
    for (int f = 0; f < info->frameCount; ++f) {
      EXPECT_GT(Coverage(strip.get(), f * info->StoredWidth(), 0, info->StoredWidth(), stripHeight), 0.02)
          << "frame " << f << " is empty";
    }
  }
  EXPECT_GT(images, 0);
}

TEST_F(BuiltDatabase, HoldsEverySoundAndEffectOfTheManifests) {
  for (const auto& k : ManifestKeys()) {
    SCOPED_TRACE(k.where + " " + k.key);
    if (k.kind == "effect") {
      EXPECT_TRUE(db.Effect(k.key).has_value());
    } else if (k.kind == "sound" || k.kind == "music") {
      const auto wav = db.Sound(k.key);
      ASSERT_FALSE(wav.empty());
      SDL_AudioSpec spec;
      Uint8* samples = nullptr;
      Uint32 bytes = 0;
      ASSERT_TRUE(SDL_LoadWAV_RW(SDL_RWFromConstMem(wav.data(), static_cast<int>(wav.size())), 1, &spec, &samples,
                                 &bytes))
          << SDL_GetError();
      SDL_FreeWAV(samples);
      EXPECT_EQ(spec.freq, 22050);
      EXPECT_EQ(spec.channels, 1);
      EXPECT_EQ(spec.format, AUDIO_S16LSB);
      const double seconds = bytes / 2.0 / spec.freq;
      EXPECT_GT(seconds, 0.01);
      EXPECT_LT(seconds, k.kind == "music" ? 12.0 : 3.0);
    }
  }
}

TEST_F(BuiltDatabase, KeysOfTheProgramShell) {
  // Pictures the shell shows, with the sizes its screens are laid out for.
  const std::map<std::string, int> frames = {
      {"title_image", 1}, {"bg_staff", 1}, {"gameover", 1}, {"point_number", 11}, {"explode", 1}, {"part", 1}};
  for (const auto& [key, count] : frames) {
    const auto info = db.Image(key);
    ASSERT_TRUE(info.has_value()) << key;
    EXPECT_EQ(info->frameCount, count) << key;
  }
  EXPECT_GT(db.Image("loading")->frameCount, 1) << "the loading sign is animated";
  EXPECT_TRUE(db.Image("explode")->circle);
  // The burst and its fragments are drawn over the stage: their dark rims
  // show on a pale sky and clouds.
  for (const auto& [effect, additive] : {std::pair{"explode_circle", false}, std::pair{"explode_part", false}}) {
    ASSERT_TRUE(db.Effect(effect).has_value()) << effect;
    EXPECT_EQ(db.Effect(effect)->additive, additive) << effect;
  }
  for (const char* sound : {"click_sound", "cancel_sound", "move_sound", "buy_sound", "switch_sound", "shield_sound",
                            "score_sound", "wana_sound", "explode_sound", "player_fire_sound", "bgm_vessa"}) {
    EXPECT_FALSE(db.Sound(sound).empty()) << sound;
  }
}

TEST_F(BuiltDatabase, FullScreenPicturesPlacedAtTheCornerCoverTheScreen) {
  // The title and the staff picture are put with their centre (the default
  // anchor) at (0, 0): the screen shows the bottom-right quarter of the
  // frame, which alone is stored, covered whole; the rest is clear.
  for (const char* key : {"title_image", "bg_staff"}) {
    SCOPED_TRACE(key);
    const auto info = db.Image(key);
    ASSERT_TRUE(info.has_value());
    EXPECT_EQ(info->frameWidth, 1600);
    EXPECT_EQ(info->frameHeight, 1200);
    EXPECT_EQ(info->inkX, 800);
    EXPECT_EQ(info->inkY, 600);
    EXPECT_EQ(info->inkWidth, 800);
    EXPECT_EQ(info->inkHeight, 600);
    const Surface s = DecodePng(db.ImagePng(key));
    ASSERT_TRUE(s);
    ASSERT_EQ(s->w, 800);
    ASSERT_EQ(s->h, 600);
    EXPECT_EQ(Coverage(s.get(), 0, 0, 800, 600), 1.0);
  }
}

TEST_F(BuiltDatabase, MusicDiffersFromStageToStage) {
  std::map<std::vector<uint8_t>, std::string> seen;
  for (const auto& k : ManifestKeys()) {
    if (k.kind != "music") continue;
    const auto [it, fresh] = seen.emplace(db.Sound(k.key), k.key);
    EXPECT_TRUE(fresh) << k.key << " sounds like " << it->second;
  }
  EXPECT_GE(seen.size(), 2u);
}

// Soveta's cut-in shows one of two portraits, by the beam she fires: the
// player tells them apart at a glance, over much of the picture.
TEST_F(BuiltDatabase, SovetasTwoCutInPortraitsLookApart) {
  const Surface first = DecodePng(db.ImagePng("p_soveta_cut"));
  const Surface second = DecodePng(db.ImagePng("p_soveta_cut2"));
  ASSERT_TRUE(first);
  ASSERT_TRUE(second);
  ASSERT_EQ(first->w, second->w);
  ASSERT_EQ(first->h, second->h);
  int apart = 0;
  for (int y = 0; y < first->h; ++y) {
    for (int x = 0; x < first->w; ++x) {
      const SDL_Color a = ColourAt(first.get(), x, y), b = ColourAt(second.get(), x, y);
      apart += std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)}) > 40;
    }
  }
  EXPECT_GT(apart, first->w * first->h / 4);
}

TEST_F(BuiltDatabase, AMissingKeyGivesNothing) {
  EXPECT_FALSE(db.Image("no_such_key").has_value());
  EXPECT_FALSE(db.Image("no_such_key").has_value());  // also once the miss is cached
  EXPECT_TRUE(db.ImagePng("no_such_key").empty());
  EXPECT_FALSE(db.Effect("no_such_key").has_value());
  EXPECT_TRUE(db.Sound("no_such_key").empty());
  // Keys live in their own tables: a sound key is no picture.
  EXPECT_FALSE(db.Image("click_sound").has_value());
  EXPECT_TRUE(db.Sound("gameover").empty());
}

TEST(ResourceDb, OpenFailsForAMissingOrForeignFileAndLooksUpNothing) {
  const fs::path dir = fs::temp_directory_path() / ("resource_db_test_" + std::to_string(::getpid()));
  fs::create_directories(dir);
  const fs::path foreign = dir / "foreign.qvt";
  std::ofstream(foreign) << "not a database, just some words that fill more than the header of one";
  const fs::path missing = dir / "missing.qvt";
  for (const fs::path& path : {missing, foreign}) {
    SCOPED_TRACE(path.string());
    tavrenix::ResourceDb db;
    EXPECT_FALSE(db.Open(path.string()));
    EXPECT_FALSE(db.IsOpen());
    EXPECT_FALSE(db.Image("gameover").has_value());
    EXPECT_TRUE(db.ImagePng("gameover").empty());
    EXPECT_FALSE(db.Effect("explode_circle").has_value());
    EXPECT_TRUE(db.Sound("click_sound").empty());
  }
  EXPECT_FALSE(fs::exists(missing)) << "opening must not create the file";
  fs::remove_all(dir);
}

TEST(ResourceDb, ReopeningAnotherFileForgetsWhatWasCached) {
  tavrenix::ResourceDb db;
  ASSERT_TRUE(db.Open(kDbPath));
  ASSERT_TRUE(db.Image("gameover").has_value());
  EXPECT_FALSE(db.Open(BRISVALE2_BIN_DIR "/no_such.qvt"));
  EXPECT_FALSE(db.Image("gameover").has_value());
}

// ---- the builder

class Builder : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() / ("dbbuild_test_" + std::to_string(::getpid()));
    fs::create_directories(dir);
  }
  void TearDown() override { fs::remove_all(dir); }

  // Runs the builder on one manifest; returns its exit status, stderr in errors.
  int Build(const std::string& manifest, const std::string& out) {
    std::ofstream(dir / "test.manifest") << manifest;
    const std::string cmd = kBuilder + " --out " + (dir / out).string() + " " + (dir / "test.manifest").string() +
                            " >/dev/null 2>" + (dir / "errors.txt").string();
    const int status = std::system(cmd.c_str());
    std::ifstream in(dir / "errors.txt");
    errors.assign(std::istreambuf_iterator<char>(in), {});
    return status;
  }

  fs::path dir;
  std::string errors;
};

// Every role and shape the manifests may use, so that later keys find their
// drawing rule working.
const char* const kEveryRole = R"(
image a_title
  role title
  size 200 150
  text Press Enter
image a_scene
  role scene
  scene ocean
  size 100 80
  text one line
image a_sky
  role scene
  scene sky
  size 100 80
image a_sand
  role scene
  scene sand
  size 100 80
image a_white
  role scene
  scene white
  size 100 80
image a_board
  role board
  size 200 100
  caption 0 20 12 words
image a_number
  role number
  size 12 16
image a_loading
  role loading
  size 110 24
  frames 4
image a_banner
  role banner
  size 200 40
image a_band
  role band
  size 200 40
  layout corner
  offset -150 -20
image a_plate
  role plate
  size 120 30
image a_portrait
  role portrait
  size 80 110
image a_item
  role item
  size 24 24
  frames 4
image a_enemy
  role enemy
  size 48 48
  frames 4
image a_boss
  role boss
  size 96 96
image a_ship
  role ship
  size 32 40
image a_filter
  role filter
  size 16 16
  colours #ff000080 #00ff0080
  frames 2
image a_beam
  role beam
  size 24 64
  frames 2
image a_menu
  role menu
  size 120 30
  labels One | Two | Three
image a_text
  role text
  size 80 20
image a_picture
  role picture
  size 60 30
effect a_effect
  additive yes
music a_music
  tempo 150
)";

TEST_F(Builder, DrawsEveryRoleAndShapeAndSynthesisesEveryRecipe) {
  std::string manifest = kEveryRole;
  for (const char* shape : {"round", "ring", "star", "rice", "needle", "diamond", "arrow", "square", "cross"}) {
    manifest += std::string("image b_") + shape + "\n  role bullet\n  size 16 16\n  shape " + shape + "\n";
  }
  for (const char* shape : {"dot", "ring", "spark", "star", "shard", "smoke", "flare", "rays"}) {
    manifest += std::string("image p_") + shape + "\n  role particle\n  size 16 16\n  shape " + shape + "\n";
  }
  for (const char* synth : {"alarm", "bell", "buy", "cancel", "charge", "click", "explosion", "hit", "jingle", "laser",
                            "move", "score", "shield", "shot", "switch", "whoosh"}) {
    manifest += std::string("sound s_") + synth + "\n  synth " + synth + "\n";
  }
  ASSERT_EQ(Build(manifest, "every.qvt"), 0) << errors;

  tavrenix::ResourceDb db;
  ASSERT_TRUE(db.Open((dir / "every.qvt").string()));
  std::istringstream lines(manifest);
  for (std::string line; std::getline(lines, line);) {
    std::istringstream words(line);
    std::string kind, key;
    words >> kind >> key;
    SCOPED_TRACE(key);
    if (kind == "image") {
      const auto info = db.Image(key);
      ASSERT_TRUE(info.has_value());
      const Surface s = DecodePng(db.ImagePng(key));
      ASSERT_TRUE(s);
      EXPECT_EQ(s->w, info->StoredWidth() * info->frameCount);
      EXPECT_GT(Coverage(s.get(), 0, 0, s->w, s->h), 0.02) << "nothing drawn";
    } else if (kind == "sound" || kind == "music") {
      EXPECT_GT(db.Sound(key).size(), 44u);
    }
  }
  EXPECT_EQ(db.Image("a_menu")->frameCount, 3);
  EXPECT_EQ(db.Image("a_number")->frameCount, 11);
  EXPECT_TRUE(db.Image("b_round")->circle);
  EXPECT_FALSE(db.Image("a_enemy")->circle);
}

TEST_F(Builder, ATiledPictureStoresOneTileThatJoinsItselfTopToBottom) {
  const char* const scenes[] = {"ocean", "sky", "space", "sand", "white"};
  std::string manifest;
  for (const char* scene : scenes) {
    manifest += std::string("image t_") + scene + "\n  role scene\n  scene " + scene + "\n  size 300 1000\n  tile 240\n";
  }
  manifest += "image whole\n  role scene\n  scene ocean\n  size 300 240\n";
  ASSERT_EQ(Build(manifest, "tiled.qvt"), 0) << errors;
  const std::string path = (dir / "tiled.qvt").string();

  // The bottom row runs on into the top row as any row into the next.
  auto join = [](SDL_Surface* s) { return RowDifference(s, s->h - 1, 0); };
  {
    tavrenix::ResourceDb db;
    ASSERT_TRUE(db.Open(path));
    for (const char* scene : scenes) {
      SCOPED_TRACE(scene);
      const std::string key = std::string("t_") + scene;
      const auto info = db.Image(key);
      ASSERT_TRUE(info.has_value());
      EXPECT_EQ(info->frameWidth, 300);
      EXPECT_EQ(info->frameHeight, 1000) << "geometry keeps the declared frame";
      EXPECT_EQ(info->tileHeight, 240);
      const Surface s = DecodePng(db.ImagePng(key));
      ASSERT_TRUE(s);
      EXPECT_EQ(s->w, 300);
      EXPECT_EQ(s->h, 240) << "one tile stored";
      EXPECT_LE(join(s.get()), 2) << "a seam where the tile repeats";
    }
    // The measure sees a seam: an untiled scene's gradient breaks there.
    EXPECT_EQ(db.Image("whole")->tileHeight, 0);
    const Surface whole = DecodePng(db.ImagePng("whole"));
    ASSERT_TRUE(whole);
    EXPECT_GT(join(whole.get()), 20);
  }

  // A database made before corner pictures were stored without their clear
  // margins, without the ink columns, still reads: frames stored whole.
  const std::string dropInk = "sqlite3 '" + path + "' 'ALTER TABLE images DROP COLUMN ink_x; "
                              "ALTER TABLE images DROP COLUMN ink_y; ALTER TABLE images DROP COLUMN ink_width; "
                              "ALTER TABLE images DROP COLUMN ink_height'";
  ASSERT_EQ(std::system(dropInk.c_str()), 0);
  {
    tavrenix::ResourceDb older;
    ASSERT_TRUE(older.Open(path));
    ASSERT_TRUE(older.Image("t_ocean").has_value());
    EXPECT_FALSE(older.Image("t_ocean")->Inked());
    EXPECT_EQ(older.Image("t_ocean")->tileHeight, 240);
  }
  // A database made before tiling, without the column, still reads: untiled.
  const std::string drop = "sqlite3 '" + path + "' 'ALTER TABLE images DROP COLUMN tile_height'";
  ASSERT_EQ(std::system(drop.c_str()), 0);
  tavrenix::ResourceDb old;
  ASSERT_TRUE(old.Open(path));
  ASSERT_TRUE(old.Image("t_ocean").has_value());
  EXPECT_EQ(old.Image("t_ocean")->frameHeight, 1000);
  EXPECT_EQ(old.Image("t_ocean")->tileHeight, 0);
}

TEST_F(Builder, TheSameManifestsMakeTheSameFile) {
  ASSERT_EQ(Build(kEveryRole, "one.qvt"), 0) << errors;
  ASSERT_EQ(Build(kEveryRole, "two.qvt"), 0) << errors;
  auto bytes = [&](const char* name) {
    std::ifstream in(dir / name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  };
  EXPECT_EQ(bytes("one.qvt"), bytes("two.qvt"));
}

// A character looks the same in every picture that names it, whatever the
// key around the name and whatever colours a manifest line gives its ship;
// another character looks different.
TEST_F(Builder, PicturesNamingACharacterTakeItsOneLook) {
  const char* const manifest = R"(
image menu_vessa
  role portrait
  label Same words
  size 100 120
image p_vessa_cut
  role portrait
  label Same words
  size 100 120
image p_lirune_cut
  role portrait
  label Same words
  size 100 120
image x_vessa_q
  role ship
  size 32 40
  colours #ff0000 #00ff00 #0000ff
image p_vessa_q
  role ship
  size 32 40
image p_vessa_ui
  role portrait
  label Vessa
  size 100 72
  layout corner
)";
  ASSERT_EQ(Build(manifest, "looks.qvt"), 0) << errors;
  tavrenix::ResourceDb db;
  ASSERT_TRUE(db.Open((dir / "looks.qvt").string()));
  EXPECT_EQ(db.ImagePng("menu_vessa"), db.ImagePng("p_vessa_cut"));
  EXPECT_NE(db.ImagePng("menu_vessa"), db.ImagePng("p_lirune_cut"));
  EXPECT_EQ(db.ImagePng("x_vessa_q"), db.ImagePng("p_vessa_q"));
  // The status panel: the score's slot, dark, where the game writes the
  // score (digits ending 85 px right of and 65 px below the panel's corner).
  // Of its 200 x 144 frame the bottom-right quarter is stored.
  const Surface panel = DecodePng(db.ImagePng("p_vessa_ui"));
  ASSERT_TRUE(panel);
  EXPECT_EQ(db.Image("p_vessa_ui")->inkX, 100);
  EXPECT_EQ(db.Image("p_vessa_ui")->inkY, 72);
  for (const int x : {20, 50, 80}) {
    const SDL_Color c = ColourAt(panel.get(), x, 50);
    EXPECT_LT(c.r + c.g + c.b, 120) << "x " << x;
    EXPECT_GT(c.a, 200) << "x " << x;
  }
}

TEST_F(Builder, RejectsAFaultyManifestNamingTheLineAndLeavesNoDatabase) {
  struct Case {
    const char* manifest;
    const char* message;
  };
  const Case cases[] = {
      {"image a\n  role number\n  size 10 10\n  colour red\n", "test.manifest:4"},
      {"image a\n  role number\n  sise 10 10\n", "test.manifest:3: unknown field 'sise'"},
      {"image a\n  role numbers\n  size 10 10\n", "test.manifest:1: unknown role 'numbers'"},
      {"image a\n  role number\n", "test.manifest:1: no size"},
      {"image a\n  role number\n  size 10 10\n  frames 5\n", "test.manifest:1: a number has 11 frames"},
      {"image a\n  role bullet\n  size 10 10\n  shape blob\n", "unknown bullet shape 'blob'"},
      {"image a\n  role scene\n  size 10 10\n  tile 20\n", "test.manifest:1: tile taller than the frame"},
      {"image a\n  role scene\n  size 10 10\n  tile 0\n", "test.manifest:4: tile out of range"},
      {"image a\n  role board\n  size 100 40\n  caption 0 18 12 low\n", "caption 'low' reaches out of the picture"},
      {"sound a\n  synth click\nsound a\n  synth move\n", "test.manifest:3: a is already defined at"},
      {"music a\n  synth click\n", "test.manifest:2: unknown field 'synth' for music entries"},
      {"sound a\n  synth tuba\n", "unknown synth 'tuba'"},
      {"  role number\n", "test.manifest:1: field before the first entry"},
      {"picture a\n", "test.manifest:1: expected image, effect, sound or music"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.manifest);
    EXPECT_NE(Build(c.manifest, "bad.qvt"), 0);
    EXPECT_NE(errors.find(c.message), std::string::npos) << errors;
    EXPECT_FALSE(fs::exists(dir / "bad.qvt"));
  }
}

}  // namespace
