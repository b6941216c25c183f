// Shared set-up of the stage tests: the headless engine with the resource
// database and the collision pairs of play, frames run one by one, and the
// player's side played by bare sprites of the right collision kinds.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/codes.h"
#include "game/collision.h"
#include "game/globals.h"
#include "stages/vessa/vessa_stage_flow.h"
#include "support/game_fixture.h"

namespace stage_test {

namespace tt = tavrenix::testing;

class StageTest : public support::GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    g_engine->SetResourceFile("db.qvt");
    SetCollisionPairs();
    // The stage's own globals, which the shared reset does not know.
    g_vessaBossDead = 0;
    g_stageClearRunning = 0;
  }

  void TearDown() override {
    EXPECT_TRUE(tt::MissingResources().empty()) << "first missing: " << tt::MissingResources().front();
    GameTest::TearDown();
  }

  // One whole frame; the clock moves 16 ms.
  static void Step(int frames = 1) { tt::RunFrames(frames); }

  // Frames until the flow's stage time reaches t; a paused or stuck flow
  // fails instead of looping.
  template <class Flow>
  static void RunToStageTime(const Flow& flow, int t) {
    for (int guard = (t - flow.StageTime()) / 16 + 2; flow.StageTime() < t && guard > 0; --guard) Step();
    ASSERT_GE(flow.StageTime(), t);
  }

  // A sprite standing in for a piece of the player: a shot, the core, the
  // graze area. It has no listener: only the stage's side hears the contact.
  static EnginePtr<Sprite> PlayerPiece(int kind, float x, float y, int damage = 0, float scale = 100) {
    EnginePtr<Sprite> piece = g_engine->CreateSprite("flash", 20);
    piece->SetX(x);
    piece->SetY(y);
    piece->SetScale(scale);
    piece->SetCollisionKind(kind);
    piece->SetUserValue(kPropDamage, damage);
    return piece;
  }

  static std::vector<tt::SpriteView> Live(const std::string& image) { return tt::SpritesByImage(image); }
  static size_t Count(const std::string& image) { return tt::SpritesByImage(image).size(); }

  static bool Logged(const std::string& line) {
    for (const std::string& logged : tt::LogLines()) {
      if (logged == line) return true;
    }
    return false;
  }
};

}  // namespace stage_test
