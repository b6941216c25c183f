// The mixer on SDL's dummy sound device: what it mixes is caught after the
// mix and weighed per side.
#include "mixer.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <thread>

#include "engine/tavrenix.h"
#include "resource_db.h"
#include "support/game_fixture.h"
#include "tavrenix/testing.h"

namespace tavrenix {
namespace {

// Sums of the absolute samples of each side since it was armed. A starved
// audio thread can mix several buffers in a row, so only mixes that begin
// after the sound was started count.
struct Meter {
  std::atomic<long long> left{0}, right{0}, frames{0};
  std::atomic<bool> armed{false};

  void Reset() {
    armed = false;
    left = right = frames = 0;
  }

  static void Listen(void* self, Uint8* stream, int bytes) {
    auto* meter = static_cast<Meter*>(self);
    if (!meter->armed) return;
    // The device was opened with the mixer's defaults: 16-bit stereo.
    const auto* samples = reinterpret_cast<const Sint16*>(stream);
    const int count = bytes / static_cast<int>(sizeof(Sint16));
    long long l = 0, r = 0;
    for (int i = 0; i + 1 < count; i += 2) {
      l += std::abs(samples[i]);
      r += std::abs(samples[i + 1]);
    }
    meter->left += l;
    meter->right += r;
    meter->frames += count / 2;
  }
};

class SoundTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
    ASSERT_TRUE(db_.Open(std::string(BRISVALE2_BIN_DIR) + "/db.qvt"));
  }
  void TearDown() override {
    ::unsetenv("SDL_AUDIODRIVER");
    ::unsetenv("AUDIODEV");
  }

  // Plays and listens to the first tenth of a second or so of the mix.
  void PlayAndListen(Mixer& mixer, const std::string& key, int channel, int volume, int pan) {
    meter_.Reset();
    Mix_SetPostMix(&Meter::Listen, &meter_);
    mixer.Play(key, channel, volume, pan);  // takes the device's lock: later mixes hold the sound
    meter_.armed = true;
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (meter_.frames < 4096 && std::chrono::steady_clock::now() < until)
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    Mix_SetPostMix(nullptr, nullptr);
  }

  ResourceDb db_;
  Meter meter_;
};

TEST_F(SoundTest, VolumeAndPanSetWhatEachSideHears) {
  Mixer mixer;
  ASSERT_TRUE(mixer.IsOpen()) << mixer.Error();
  mixer.SetResources(&db_);
  struct Case {
    int volume, pan;
    bool left, right;  // heard on that side
  };
  const Case cases[] = {
      {100, 0, true, true}, {100, -100, true, false}, {100, 100, false, true}, {0, 0, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("volume " + std::to_string(c.volume) + ", pan " + std::to_string(c.pan));
    PlayAndListen(mixer, "explode_sound", 2, c.volume, c.pan);
    ASSERT_GE(meter_.frames, 4096) << "the device mixed nothing";
    EXPECT_EQ(meter_.left > 0, c.left) << meter_.left;
    EXPECT_EQ(meter_.right > 0, c.right) << meter_.right;
    if (c.left && c.right) {
      EXPECT_NEAR(double(meter_.left) / double(meter_.right), 1.0, 0.01);
    }
    Mix_HaltChannel(-1);
  }
}

TEST_F(SoundTest, HalfAPanTurnsTheFarSideHalfDown) {
  Mixer mixer;
  ASSERT_TRUE(mixer.IsOpen()) << mixer.Error();
  mixer.SetResources(&db_);
  PlayAndListen(mixer, "player_fire_sound", 1, 100, 50);
  ASSERT_GT(meter_.right, 0);
  EXPECT_NEAR(double(meter_.left) / double(meter_.right), 0.5, 0.05);
}

TEST_F(SoundTest, MusicPlaysOnChannelTenAndANewPlayReplacesIt) {
  Mixer mixer;
  ASSERT_TRUE(mixer.IsOpen()) << mixer.Error();
  mixer.SetResources(&db_);
  PlayAndListen(mixer, "bgm_vessa", 10, 100, 0);
  EXPECT_TRUE(Mix_Playing(10));
  EXPECT_GT(meter_.left + meter_.right, 0);
  Mix_Chunk* first = Mix_GetChunk(10);
  mixer.Play("bgm_pirela", 10, 100, 0);
  EXPECT_TRUE(Mix_Playing(10));
  EXPECT_NE(Mix_GetChunk(10), first);
  EXPECT_EQ(Mix_Playing(-1), 1) << "one piece of music at a time";
}

TEST_F(SoundTest, AKeyWithoutASoundPlaysNothing) {
  Mixer mixer;
  ASSERT_TRUE(mixer.IsOpen()) << mixer.Error();
  mixer.SetResources(&db_);
  mixer.Play("no_such_sound", 5, 100, 0);
  EXPECT_FALSE(Mix_Playing(5));
}

TEST_F(SoundTest, WithoutASoundDeviceEverythingIsSilentlySkipped) {
  SDL_setenv("SDL_AUDIODRIVER", "no_such_driver", 1);
  Mixer mixer;
  EXPECT_FALSE(mixer.IsOpen());
  EXPECT_FALSE(mixer.Error().empty());
  mixer.SetResources(&db_);
  mixer.SetChannel(1, 50, -30);
  mixer.Play("explode_sound", 2, 100, 0);
}

// ALSA's own account of a failed device search is not shown to the player.
TEST_F(SoundTest, AFailedAlsaDeviceSaysNothingOnStandardError) {
  SDL_setenv("SDL_AUDIODRIVER", "alsa", 1);
  SDL_setenv("AUDIODEV", "hw:99", 1);
  ::testing::internal::CaptureStderr();
  {
    Mixer mixer;
    EXPECT_FALSE(mixer.IsOpen());
    EXPECT_FALSE(mixer.Error().empty());
  }
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
}

// A window's sound device opens once its first frame is up, so that the
// picture comes first; a sound asked for before then plays from that moment.
TEST(WindowSound, TheDeviceOpensAfterTheFirstFrameAndPlaysWhatWasAskedBefore) {
  support::TempWorkingDirectory directory;
  testing::Reset();
  support::ScopedEnvironment environment({{"TAVRENIX_HEADLESS", "0"},
                                          {"SDL_VIDEODRIVER", "dummy"},
                                          {"SDL_AUDIODRIVER", "dummy"},
                                          {"TAVRENIX_SCREENSHOT", ""},
                                          {"TAVRENIX_INPUT", ""},
                                          {"TAVRENIX_FRAMES", ""}});
  SpriteEngine* raw = nullptr;
  ASSERT_EQ(AcquireEngine(&raw), S_OK);
  EnginePtr<SpriteEngine> engine(raw);
  engine->SetResourceFile((std::string(BRISVALE2_BIN_DIR) + "/db.qvt").c_str());
  engine->SetChannelVolume(10, 100);
  engine->BeginFrame();
  engine->PlaySound("bgm_vessa", 10, 0, 0);
  EXPECT_EQ(Mix_QuerySpec(nullptr, nullptr, nullptr), 0) << "the device opened before the first frame";
  engine->EndFrame();
  ASSERT_NE(Mix_QuerySpec(nullptr, nullptr, nullptr), 0) << "no device after the first frame";
  EXPECT_TRUE(Mix_Playing(10));
  engine.ReleaseAndClear();
  EXPECT_EQ(Mix_QuerySpec(nullptr, nullptr, nullptr), 0) << "the device stays open after the engine";
}

}  // namespace
}  // namespace tavrenix
