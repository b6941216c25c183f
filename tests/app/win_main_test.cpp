// The entry point and the loader in this process, on the real engine library
// (linked into the tests, so already loaded).
#include "app/win_main.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/game_fixture.h"
#include "tavrenix/testing.h"

namespace {

namespace th = tavrenix::testing;

// Reads the reference count without changing it: AddRef raises it by one, and the Release right
// after returns the count it falls back to.
ULONG RefCount(IUnknown* object) {
  object->AddRef();
  return object->Release();
}

// Each test sets the testing options so the engine's main loop quits at frame 3, runs inside a
// temporary working directory, and resets the testing state afterwards.
class WinMainTest : public ::testing::Test {
 protected:
  void SetUp() override {
    th::Options options;
    options.quitAtFrame = 3;
    th::Configure(options);
  }
  void TearDown() override { th::Reset(); }

  support::TempWorkingDirectory directory_;
};

TEST_F(WinMainTest, LoadEngineUsesTheLibraryAlreadyInTheProcess) {
  HMODULE loaded = GetModuleHandleA("tavrenix.dll");
  ASSERT_NE(loaded, nullptr);

  SpriteEngine* raw = nullptr;
  // Calls the export directly to learn how many references one acquisition hands out; that
  // reference is then given back, so only the count is kept.
  ASSERT_EQ(reinterpret_cast<AcquireEngineFn>(GetProcAddress(loaded, "AcquireEngine"))(&raw), S_OK);
  ULONG handedOut = RefCount(raw);
  raw->Release();

  // A directory that holds no library does not matter: the loaded one is used.
  for (const char* directory : {static_cast<const char*>(nullptr), "/nonexistent"}) {
    EnginePtr<SpriteEngine> engine = LoadEngine(directory);
    ASSERT_NE(engine.Get(), nullptr);
    // LoadEngine must neither add nor drop a reference: the EnginePtr takes over exactly the one
    // the export handed out, whatever directory is passed.
    EXPECT_EQ(RefCount(engine.Get()), handedOut) << "exactly the export's reference";
    EXPECT_EQ(engine->GetScreenWidth(), 800);
  }
}

TEST_F(WinMainTest, FailedAcquisitionThrowsItsStatus) {
  // Makes the next AcquireEngine fail with E_FAIL, so LoadEngine has to turn that status into a
  // microcom_hresult that carries the engine's reason after the status.
  th::FailOperation("AcquireEngine", E_FAIL);
  try {
    LoadEngine(nullptr);
    ADD_FAILURE() << "no exception";
  } catch (const Tavrenix::microcom_hresult& error) {
    EXPECT_EQ(error.hresult(), E_FAIL);
    EXPECT_STREQ(error.what(), "microcom_hresult 0x80004005: injected failure of AcquireEngine")
        << "the engine's reason follows the status";
  }
}

// Every way the program ends: a box or none, and 0 only without one.
TEST_F(WinMainTest, EveryEndReturnsItsStatus) {
  struct Case {
    const char* name;
    const char* failing;  // operation made to fail, or null
    HRESULT status;
    std::vector<th::MessageBox> boxes;
    int exitStatus;
  };
  const Case cases[] = {
      {"normal end", nullptr, S_OK, {}, 0},
      {"acquisition fails",
       "AcquireEngine",
       E_FAIL,
       {{"microcom_hresult 0x80004005: injected failure of AcquireEngine", "exception"}},
       1},
      {"engine call fails",
       "SpriteEngine::SetTitle",
       E_FAIL,
       {{"ComError: 0x80004005 (Unspecified error)\nReason: injected failure of SpriteEngine::SetTitle\n"
         "Source: tavrenix\n",
         "com_error"}},
       1},
      {"engine call fails with a status without text",
       "SpriteEngine::BeginFrame",
       static_cast<HRESULT>(0x80040210u),
       {{"ComError: 0x80040210 (IDispatch error #16)\nReason: injected failure of SpriteEngine::BeginFrame\n"
         "Source: tavrenix\n",
         "com_error"}},
       1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Records are cleared each round so the boxes counted are only those shown by this run of
    // WinMain.
    th::ClearRecords();
    if (c.failing != nullptr) th::FailOperation(c.failing, c.status);
    char commandLine[] = "";
    // WinMain needs a writable command line, so an empty char array is passed; 0 is expected only
    // in the normal end and 1 in each case that showed a box.
    EXPECT_EQ(WinMain(nullptr, nullptr, commandLine, 1), c.exitStatus);
    std::vector<th::MessageBox> boxes = th::MessageBoxes();
    // The sizes are asserted first, so the pairwise loop below never indexes past the shorter
    // list.
    ASSERT_EQ(boxes.size(), c.boxes.size());
    for (size_t i = 0; i < boxes.size(); ++i) {
      EXPECT_EQ(boxes[i].text, c.boxes[i].text);
      EXPECT_EQ(boxes[i].caption, c.boxes[i].caption);
    }
  }
}

}  // namespace
