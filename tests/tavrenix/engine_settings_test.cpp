// How an engine is set up to run: key scripts, the environment, the harness's
// options, the log file and the resource file.
#include <algorithm>
#include <cstdlib>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <tuple>

#include "engine_fixture.h"
#include "input.h"

namespace enginetest {
namespace {

using tavrenix::Key;
using tavrenix::KeyAction;
using tavrenix::ParseKeyScript;

// One script, whether it must parse, and the actions it must yield.
struct ScriptCase {
  const char* text;
  bool ok;
  std::vector<KeyAction> actions;
};

TEST(KeyScript, ParsesPressReleaseAndTapWithCommentsAndRejectsBadLines) {
  // Each action reads as frame, pressed, key; a tap at frame f gives a press at f and a release at
  // f + 1, and key names match in either case, as Z and z show.
  const ScriptCase cases[] = {
      {"", true, {}},
      {"# only a comment\n\n   \n", true, {}},
      {"5 tap enter\n", true, {{5, true, Key::kEnter}, {6, false, Key::kEnter}}},
      {"0 press Z   # fire\n12 release z", true, {{0, true, Key::kZ}, {12, false, Key::kZ}}},
      {"3 press up\n3 press right\n4 tap escape\n",
       true,
       {{3, true, Key::kUp}, {3, true, Key::kRight}, {4, true, Key::kEscape}, {5, false, Key::kEscape}}},
      {"5 tap enter\n7 hop z\n", false, {}},
      {"x tap z", false, {}},
      {"-1 tap z", false, {}},
      {"5 tap space", false, {}},
      {"5 tap", false, {}},
      {"5 tap z z", false, {}},
      // The last frame leaves room for a tap's release; beyond it, refused.
      {"2147483646 tap z", true, {{2147483646, true, Key::kZ}, {2147483647, false, Key::kZ}}},
      {"2147483647 tap z", false, {}},
      {"2147483647 press z", false, {}},
      {"99999999999 tap z", false, {}},
  };
  for (const ScriptCase& c : cases) {
    SCOPED_TRACE(c.text);
    std::vector<KeyAction> actions;
    std::string error;
    // The error text is streamed on failure so a wrong result shows why.
    EXPECT_EQ(ParseKeyScript(c.text, actions, error), c.ok) << error;
    if (c.ok) {
      EXPECT_EQ(actions, c.actions);
    } else {
      // Each refusal must name a line; the refused rows cover an unknown verb, a frame that is not
      // a number, is negative or is past 2147483646 (even for a press, which needs no release), a
      // key name not known, a missing key and an extra word.
      EXPECT_NE(error.find("line"), std::string::npos) << error;
    }
  }
  std::vector<KeyAction> actions;
  std::string error;
  ParseKeyScript("1 tap z\n2 jump x\n", actions, error);
  EXPECT_NE(error.find("line 2"), std::string::npos) << error;
}

// The environment is read at each acquisition.
TEST(EngineEnvironment, HeadlessRunsTakeTheirClockFrameLimitSeedAndKeysFromTheEnvironment) {
  // A fresh working directory, so keys.txt and the log are written there.
  support::TempWorkingDirectory directory;
  {
    std::ofstream script("keys.txt");
    script << "# menu\n1 tap enter\n2 press left\n4 release left\n";
  }
  // Starts from cleared harness state before the environment is set.
  th::Reset();
  support::ScopedEnvironment environment(
      {{"TAVRENIX_HEADLESS", "1"}, {"TAVRENIX_FRAME_MS", "25"}, {"TAVRENIX_FRAMES", "4"}, {"TAVRENIX_INPUT", "keys.txt"}});
  SpriteEngine* raw = nullptr;
  ASSERT_EQ(AcquireEngine(&raw), S_OK);
  EnginePtr<SpriteEngine> engine(raw);
  g_engine = raw;

  std::vector<int> events, held, times, quit;
  // Six frames against TAVRENIX_FRAMES=4, to see quit stay raised past the limit.
  for (int frame = 0; frame < 6; ++frame) {
    engine->BeginFrame();
    events.push_back(engine->GetEventKey());
    held.push_back(engine->IsKeyDown(203) != 0);
    times.push_back(engine->GetTimeMs());
    quit.push_back(engine->IsQuitRequested() != 0);
    engine->EndFrame();
  }
  // Events follow the script: nothing at frame 0, the tap at 1, the press at 2; the release at 4
  // raises no event.
  EXPECT_EQ(events, (std::vector<int>{0, 10, 203, 0, 0, 0})) << "an arrow's press is a key event too";
  // The key is held from its press at frame 2 until its release at frame 4, so in frames 2 and 3
  // only.
  EXPECT_EQ(held, (std::vector<int>{0, 0, 1, 1, 0, 0}));
  // Each BeginFrame advances the clock by 25 ms, so the first frame already reads 25.
  EXPECT_EQ(times, (std::vector<int>{25, 50, 75, 100, 125, 150}));
  EXPECT_EQ(quit, (std::vector<int>{0, 0, 0, 0, 1, 1})) << "quit from frame 4 on";

  // Headless runs are seeded (1 unless TAVRENIX_SEED says otherwise): the
  // same draws as a harness engine with seed 1.
  std::vector<float> fromEnvironment;
  // Each draw comes from a newly created generator on both sides, so the two sequences are made
  // the same way.
  for (int i = 0; i < 5; ++i) fromEnvironment.push_back(engine->CreateRandom()->NextFloat());
  engine->ClearScene();
  g_engine = nullptr;
  // The environment engine is cleared and released before the harness one starts.
  engine.Release();
  th::Options options;
  options.seed = 1;
  EnginePtr<SpriteEngine> harness(th::StartHeadless(options));
  std::vector<float> fromHarness;
  for (int i = 0; i < 5; ++i) fromHarness.push_back(harness->CreateRandom()->NextFloat());
  EXPECT_EQ(fromEnvironment, fromHarness);
  th::Reset();
}

// Each bad setting fails the acquisition with a description naming it; the
// next acquisition reads the environment afresh.
TEST(EngineEnvironment, ABadSettingFailsAcquisitionWithADescriptionNamingIt) {
  support::TempWorkingDirectory directory;
  std::ofstream("garbled.txt") << "0 tap z\n1 tap x\n2 press up down\n";
  std::ofstream("jump.txt") << "0 tap z\n\n3 tap jump\n";
  struct Case {
    const char* name;
    const char* value;
    const char* description;
  };
  const Case cases[] = {
      {"TAVRENIX_FRAMES", "ten", "TAVRENIX_FRAMES is not a whole number: \"ten\""},
      {"TAVRENIX_FRAMES", "abc", "TAVRENIX_FRAMES is not a whole number: \"abc\""},
      {"TAVRENIX_FRAME_MS", "0", "TAVRENIX_FRAME_MS is out of range (1 to 2147483647): \"0\""},
      {"TAVRENIX_FRAME_MS", "2147483648", "TAVRENIX_FRAME_MS is out of range (1 to 2147483647): \"2147483648\""},
      {"TAVRENIX_SEED", "-3", "TAVRENIX_SEED is out of range (0 to 4294967295): \"-3\""},
      {"TAVRENIX_SEED", "4294967296", "TAVRENIX_SEED is out of range (0 to 4294967295): \"4294967296\""},
      {"TAVRENIX_SEED", "1.5", "TAVRENIX_SEED is not a whole number: \"1.5\""},
      {"TAVRENIX_FRAMES", "99999999999", "TAVRENIX_FRAMES is out of range (0 to 2147483647): \"99999999999\""},
      {"TAVRENIX_FRAMES", "-99999999999999999999", "TAVRENIX_FRAMES is out of range (0 to 2147483647)"},
      {"TAVRENIX_INPUT", "missing.txt", "TAVRENIX_INPUT: cannot read the key script missing.txt: No such file"},
      {"TAVRENIX_INPUT", "garbled.txt", "TAVRENIX_INPUT line 3: expected FRAME press|release|tap KEY"},
      {"TAVRENIX_INPUT", "jump.txt", "TAVRENIX_INPUT line 3: unknown key 'jump'"},
      {"TAVRENIX_INPUT", "huge.txt", "TAVRENIX_INPUT line 1: frame number out of range (0 to 2147483646)"},
      {"TAVRENIX_INPUT", "folder", "TAVRENIX_INPUT: cannot read the key script folder: Is a directory"},
      {"TAVRENIX_FRAMES", "-1", "TAVRENIX_FRAMES is out of range (0 to 2147483647): \"-1\""},
      {"TAVRENIX_HEADLESS", "yes", "TAVRENIX_HEADLESS must be 1 or 0: \"yes\""},
      {"TAVRENIX_HEADLESS", "2", "TAVRENIX_HEADLESS must be 1 or 0: \"2\""},
  };
  // Written after the table but before the loop, so huge.txt and folder exist when their rows run.
  std::ofstream("huge.txt") << "2147483647 tap z\n";
  std::filesystem::create_directory("folder");
  th::Reset();
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.name) + "=" + c.value);
    // Each row sets headless plus only the one bad value, so the description must name that
    // setting.
    std::map<std::string, std::string> values = {{"TAVRENIX_HEADLESS", "1"}};
    values[c.name] = c.value;
    support::ScopedEnvironment environment(values);
    // Seeded non-null to show a refused acquisition writes null.
    SpriteEngine* raw = reinterpret_cast<SpriteEngine*>(1);
    EXPECT_EQ(AcquireEngine(&raw), E_INVALIDARG);
    EXPECT_EQ(raw, nullptr);
    IErrorInfo* info = nullptr;
    ASSERT_EQ(GetErrorInfo(0, &info), S_OK);
    BSTR description = nullptr;
    info->GetDescription(&description);
    // Matched with find, so the description may say more; the longest negative value's row expects
    // only the range part.
    EXPECT_NE(NarrowFromWide(description).find(c.description), std::string::npos) << NarrowFromWide(description);
    SysFreeString(description);
    info->Release();
  }
  support::ScopedEnvironment good({{"TAVRENIX_HEADLESS", "1"}, {"TAVRENIX_FRAMES", "7"}});
  SpriteEngine* raw = nullptr;
  ASSERT_EQ(AcquireEngine(&raw), S_OK) << "the bad values above are not kept";
  raw->Release();
}

// Each number setting takes its whole range, both ends included.
TEST(EngineEnvironment, EachNumberSettingTakesItsWholeRange) {
  support::TempWorkingDirectory directory;
  th::Reset();
  // The low ends are 1, 0 and 0; the high ends are the largest 32-bit signed value, or the largest
  // unsigned one for the seed.
  const std::tuple<const char*, const char*, const char*> ends[] = {{"1", "0", "0"},
                                                                    {"2147483647", "4294967295", "2147483647"}};
  for (const auto& [frameMs, seed, frames] : ends) {
    SCOPED_TRACE(std::string(frameMs) + ", " + seed + ", " + frames);
    support::ScopedEnvironment environment(
        {{"TAVRENIX_HEADLESS", "1"}, {"TAVRENIX_FRAME_MS", frameMs}, {"TAVRENIX_SEED", seed}, {"TAVRENIX_FRAMES", frames}});
    SpriteEngine* raw = nullptr;
    ASSERT_EQ(AcquireEngine(&raw), S_OK);
    raw->Release();
  }
}

TEST(EngineHarness, ConfiguredOptionsMakeEveryAcquiredEngineHeadlessWithThem) {
  support::TempWorkingDirectory directory;
  th::Options options;
  options.frameMs = 10;
  options.quitAtFrame = 1;
  options.inputScript = "0 tap x\n";
  // Options set with Configure take effect at the next AcquireEngine, which makes that engine
  // headless with them.
  th::Configure(options);
  SpriteEngine* raw = nullptr;
  ASSERT_EQ(AcquireEngine(&raw), S_OK);
  EnginePtr<SpriteEngine> engine(raw);
  // th::Current names the live engine and goes back to null once it is released.
  EXPECT_EQ(th::Current(), raw);
  engine->BeginFrame();
  // "0 tap x" shows as a key event on the first BeginFrame, whose clock already reads the 10 ms
  // step.
  EXPECT_EQ(engine->GetEventKey(), 88);
  EXPECT_EQ(engine->GetTimeMs(), 10);
  EXPECT_EQ(engine->IsQuitRequested(), 0);
  engine->EndFrame();
  engine->BeginFrame();
  // With quitAtFrame 1, quit is raised from the second BeginFrame on.
  EXPECT_NE(engine->IsQuitRequested(), 0);

  // The harness records the call; MessageBoxA takes the text before the caption, so "exception" is
  // the caption.
  MessageBoxA(nullptr, "System Error", "exception", MB_OK);
  EXPECT_EQ(th::MessageBoxes().size(), 1u);
  EXPECT_EQ(th::MessageBoxes().at(0).caption, "exception");
  engine.Release();
  EXPECT_EQ(th::Current(), nullptr);
  th::Reset();
}

// The records grow with the run: an engine not made by the harness keeps
// none, one the harness makes keeps them all.
TEST(EngineHarness, OnlyHarnessEnginesKeepTheirRecords) {
  support::TempWorkingDirectory directory;
  th::Reset();
  // The same frames run under each engine kind; both write the log file, but only the harness-made
  // one keeps log lines, sounds and blast effects.
  for (const bool harness : {false, true}) {
    SCOPED_TRACE(harness ? "harness" : "environment");
    support::ScopedEnvironment environment(std::map<std::string, std::string>{{"TAVRENIX_HEADLESS", "1"}});
    EnginePtr<SpriteEngine> engine;
    if (harness) {
      engine = EnginePtr<SpriteEngine>(th::StartHeadless(th::Options{}));
    } else {
      SpriteEngine* raw = nullptr;
      ASSERT_EQ(AcquireEngine(&raw), S_OK);
      engine = EnginePtr<SpriteEngine>(raw);
    }
    for (int frame = 0; frame < 3; ++frame) {
      engine->BeginFrame();
      engine->Log("a line");
      engine->PlaySound("player_fire_sound", 1, 0, 0);
      engine->TriggerBlastEffect(10);
      engine->EndFrame();
    }
    const std::vector<std::string> lines = th::LogLines();
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "a line"), harness ? 3 : 0);
    if (!harness) {
      EXPECT_TRUE(lines.empty());
    }
    EXPECT_EQ(th::Sounds().size(), harness ? 3u : 0u);
    EXPECT_EQ(th::BlastEffects().size(), harness ? 3u : 0u);
    std::ifstream log("tavrenix.log");
    std::stringstream text;
    text << log.rdbuf();
    size_t written = 0;
    // Counts each occurrence in the file, starting each search one past the last hit.
    for (size_t at = text.str().find("a line\n"); at != std::string::npos; at = text.str().find("a line\n", at + 1)) {
      ++written;
    }
    EXPECT_EQ(written, 3u) << "the log file has every line";
    // Cleared and released inside the loop, so the second kind starts with no engine alive.
    engine->ClearScene();
    engine.Release();
  }
  th::Reset();
}

class EngineFilesTest : public EngineTest {};

TEST_F(EngineFilesTest, TheLogIsWrittenAfreshAtEachStartAndKeptForTheHarness) {
  g_engine->Log("first run");
  {
    std::ofstream old("tavrenix.log", std::ios::app);
    old << "left over\n";
  }
  // Start comes after the stray line is appended, and afterwards the file and th::LogLines hold
  // only what was logged since.
  Start();
  g_engine->Log("game tracker initialized and started");
  // A null message logs an empty line, in the file and in the records.
  g_engine->Log(nullptr);
  std::ifstream file("tavrenix.log");
  std::stringstream text;
  text << file.rdbuf();
  EXPECT_EQ(text.str(), "game tracker initialized and started\n\n");
  EXPECT_EQ(th::LogLines(), (std::vector<std::string>{"game tracker initialized and started", ""}));
}

TEST_F(EngineFilesTest, TheResourceFileIsFoundBesideTheLibrary) {
  // The working directory is a fresh one: "db.qvt" is the one beside libtavrenix.so.
  ASSERT_FALSE(std::filesystem::exists("db.qvt"));
  g_engine->SetResourceFile("db.qvt");
  // The harness keeps the name as given, not the path found beside the library.
  EXPECT_EQ(th::ResourceFile(), "db.qvt");
  EnginePtr<Sprite> number = g_engine->CreateSprite("point_number", 1);
  // More than one frame means the real strip loaded, not the one-frame placeholder.
  EXPECT_GT(number->GetFrameCount(), 1);
  g_engine->PlaySound("bgm_brevalt", 10, 0, 0);
  EXPECT_TRUE(th::MissingResources().empty());
}

// A database that cannot serve is refused with the file and the reason; the
// scene goes on with placeholders, which the game never reaches.
TEST_F(EngineFilesTest, AMissingOrBrokenResourceFileIsRefusedNamingTheFileAndTheFault) {
  namespace fs = std::filesystem;
  // Every broken copy starts from the built database.
  const fs::path built = std::string(BRISVALE2_BIN_DIR) + "/db.qvt";
  const auto makeCopy = [&](const char* name, uintmax_t size) {
    fs::copy_file(built, name);
    fs::resize_file(name, size);
  };
  // Half the file, so the database is cut partway through.
  makeCopy("cut.qvt", fs::file_size(built) / 2);
  makeCopy("empty.qvt", 0);
  std::ofstream("words.qvt") << std::string(4096, 'x');
  fs::copy_file(built, "newer.qvt");
  // Sets the database's user_version to 99 with the sqlite3 tool, which the engine must refuse as
  // a newer schema.
  ASSERT_EQ(std::system("sqlite3 newer.qvt 'PRAGMA user_version = 99'"), 0);
  fs::create_directory("folder.qvt");
  struct Case {
    const char* file;
    const char* fault;
  };
  const Case cases[] = {
      {"no_such.qvt", "no_such.qvt: not found"},
      {"cut.qvt", "malformed"},
      {"empty.qvt", "no such table: images"},
      {"words.qvt", "file is not a database"},
      {"newer.qvt", "schema version 99"},
      {"folder.qvt", "not a file"},
  };
  // Each refusal names the file and the fault; afterwards sprites still come back as one-frame
  // placeholders.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    try {
      g_engine->SetResourceFile(c.file);
      ADD_FAILURE() << "accepted";
    } catch (const _com_error& error) {
      const std::string reason = NarrowFromWide(error.Description().c_str());
      EXPECT_NE(reason.find(c.file), std::string::npos) << reason;
      EXPECT_NE(reason.find(c.fault), std::string::npos) << reason;
    }
    EnginePtr<Sprite> placeholder = g_engine->CreateSprite("point_number", 1);
    EXPECT_EQ(placeholder->GetFrameCount(), 1);
  }
}

TEST_F(EngineFilesTest, SoundsAreRecordedWithTheirChannelsVolumeAndPan) {
  g_engine->SetChannelVolume(1, 50);
  g_engine->SetChannelPan(1, -100);
  // Values out of range are accepted when set; the recorded sound shows them held.
  g_engine->SetChannelVolume(2, 150);
  g_engine->SetChannelPan(2, 300);
  // Three frames run first, so the sounds are recorded at frame 3.
  Frames(3);
  g_engine->BeginFrame();
  g_engine->PlaySound("player_fire_sound", 1, 0, 0);
  g_engine->PlaySound("explode_sound", 2, 0, 0);
  g_engine->EndFrame();
  const auto sounds = th::Sounds();
  ASSERT_EQ(sounds.size(), 2u);
  EXPECT_EQ(sounds[0].frame, 3);
  EXPECT_EQ(sounds[0].key, "player_fire_sound");
  EXPECT_EQ(sounds[0].channel, 1);
  EXPECT_EQ(sounds[0].volume, 50);
  EXPECT_EQ(sounds[0].pan, -100);
  EXPECT_EQ(sounds[1].volume, 100) << "held to 0 to 100";
  EXPECT_EQ(sounds[1].pan, 100) << "held to -100 to 100";
  EXPECT_EQ(th::ChannelVolume(5), 100) << "a channel never set plays at full volume";
}

}  // namespace
}  // namespace enginetest
