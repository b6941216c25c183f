// Scenario set-up of the player tests: a headless engine with the resource
// database, the collision pairs of play, the composer made through her
// factory, and enemy-side sprites made the way a stage makes them.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/tavrenix.h"
#include "game/characters.h"
#include "game/codes.h"
#include "game/collision.h"
#include "game/globals.h"
#include "players/composer/composer_player.h"
#include "players/player_globals.h"
#include "support/game_fixture.h"
#include "tavrenix/testing.h"

namespace playertest {

namespace tt = tavrenix::testing;

inline void ResetPlayerGlobals() {
  g_mp = g_mpMax = 0;
  g_controlsEnabled = g_playerHit = g_statusSuper = false;
  g_statusReverse = g_statusNoShot = g_statusNoGraze = g_statusWeak = false;
  g_homingAngle = 0;
  g_homingSide = g_radarActive = false;
  g_lineBeamMode = g_moneyShotMode = false;
  g_specialVariant = 0;
}

// The one sprite of the scene with that name (the panel's sprites are named).
inline tt::SpriteView Named(const std::string& name) {
  for (const tt::SpriteView& view : tt::Sprites()) {
    if (view.name == name) return view;
  }
  ADD_FAILURE() << "no sprite named " << name;
  return {};
}

inline std::vector<tt::SpriteView> Images(const std::string& image) { return tt::SpritesByImage(image); }
inline size_t CountImage(const std::string& image) { return Images(image).size(); }

inline tt::SpriteView Ship() {
  const auto ships = Images("p_composer_q");
  if (ships.empty()) {
    ADD_FAILURE() << "no ship";
    return {};
  }
  return ships.front();
}

// The hit points as the panel shows them: exact while the maximum is 100.
inline int HitGauge() { return static_cast<int>(Named("blue_bar").scaleX); }

inline std::vector<tt::EmitterView> EmittersOf(const std::string& effect) {
  std::vector<tt::EmitterView> found;
  for (const tt::EmitterView& view : tt::Emitters()) {
    if (view.effect == effect) found.push_back(view);
  }
  return found;
}

// The engine time of a sound: frame indices count from 0.
inline int TimeOf(const tt::SoundEvent& sound, int frameMs = 16) { return (sound.frame + 1) * frameMs; }

inline std::vector<tt::SoundEvent> SoundsOf(const std::string& key) {
  std::vector<tt::SoundEvent> found;
  for (const tt::SoundEvent& sound : tt::Sounds()) {
    if (sound.key == key) found.push_back(sound);
  }
  return found;
}

inline size_t CountLog(const std::string& line) {
  size_t n = 0;
  for (const std::string& logged : tt::LogLines()) n += logged == line ? 1 : 0;
  return n;
}

// Enemy-side pictures of the tests (any picture of the database will do):
// a round bullet, a round body and a token.
constexpr const char* kBulletImage = "core";
constexpr const char* kBodyImage = "graze";
constexpr const char* kItemImage = "p_brevalt_money";

// A sprite of the other side, as a stage would make it.
inline EnginePtr<Sprite> Spawn(const char* image, int kind, float x, float y,
                               const std::vector<std::pair<int, int>>& values = {}) {
  EnginePtr<Sprite> sprite = g_engine->CreateSprite(image, 60);
  sprite->SetX(x);
  sprite->SetY(y);
  sprite->SetCollisionKind(kind);
  for (const auto& [id, value] : values) sprite->SetUserValue(id, value);
  return sprite;
}

class PlayerTest : public support::GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    Prepare();
  }

  // Every scenario draws only on pictures, effects and sounds of the database.
  void TearDown() override {
    if (checkResources_) {
      EXPECT_EQ(tt::MissingResources(), std::vector<std::string>{}) << "resources missing from the database";
    }
    everyFrame_.clear();
    GameTest::TearDown();
  }

  // A new engine with other options (the frame length).
  void Restart(const tt::Options& options) {
    everyFrame_.clear();
    tt::OnBeginFrame({});
    StartEngine(options);
    Prepare();
  }

  // The start of play as the main loop makes it: the pairs, then the player
  // through its factory, whose pointer is dropped at once.
  static void StartPlayer() { CreateComposerPlayer(); }

  static void Run(int frames) { tt::RunFrames(frames); }

  // Runs frames until `done` holds (at most `limit`); the frames run.
  static int RunUntil(const std::function<bool()>& done, int limit = 2000) {
    int frames = 0;
    while (!done() && frames < limit) {
      tt::RunFrames(1);
      ++frames;
    }
    return frames;
  }

  // Holds a key from the next frame on.
  static void Hold(const std::string& key) { tt::PressKey(key, tt::Frame()); }
  static void Let(const std::string& key) { tt::ReleaseKey(key, tt::Frame()); }

  // Keeps the combo at `count` with a fresh last hit in every frame, as the
  // stage's enemies do while they are being hit.
  void KeepCombo(int count) {
    AtEveryFrame([count] {
      g_comboCount = count;
      g_lastComboHitTime = tt::TimeMs();
    });
  }

  void AtEveryFrame(std::function<void()> action) {
    everyFrame_.push_back(std::move(action));
    if (everyFrame_.size() == 1)
      tt::OnBeginFrame([this](int) {
        for (auto& each : everyFrame_) each();
      });
  }

 private:
  static void Prepare() {
    support::ResetGameGlobals();
    ResetPlayerGlobals();
    g_engine->SetResourceFile("db.qvt");
    g_engine->ResumeScene();
    SetCollisionPairs();
  }

  std::vector<std::function<void()>> everyFrame_;

 protected:
  bool checkResources_ = true;
};

}  // namespace playertest
