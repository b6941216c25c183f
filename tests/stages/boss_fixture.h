// Shared set-up of the boss tests: one boss of `Kind`, made by `Create`, its
// body of picture `Image` with `MaxHp` hit points, and the time it came.
#pragma once

#include <initializer_list>

#include "stages/stage_fixture.h"

namespace stage_test {

template <class Kind, EnginePtr<Kind> (*Create)(), const char* Image, int32_t MaxHp>
class BossTest : public StageTest {
 protected:
  void TearDown() override {
    boss_.Release();
    StageTest::TearDown();
  }

  void Build() { boss_ = Create(); }

  // At the top middle unless told, as its stage brings it in.
  void Appear(float x = 400, float y = -100) {
    boss_->Appear(x, y);
    appearTime_ = tt::TimeMs();
  }
  int SinceAppear() const { return tt::TimeMs() - appearTime_; }
  // Frames until the first one more than `ms` after the appearance.
  void RunPastAppear(int ms) {
    while (SinceAppear() <= ms) Step();
  }
  // Frames until the attack script's first frame of phase 0.
  void RunToAttacks() { RunPastAppear(2000); }

  static tt::SpriteView Boss() { return Live(Image).at(0); }
  static void SetHp(int32_t hp) { Boss().sprite->SetUserValue(kPropHitPoints, hp); }
  static void SetHpPercent(int percent) { SetHp(MaxHp / 100 * percent); }

  // The phase a frame after each case's hit points (a percentage of the
  // full bar when `percent`) are set.
  struct PhaseAt {
    int32_t hp;
    int32_t phase;
  };
  void ExpectPhases(std::initializer_list<PhaseAt> cases, bool percent = false) {
    for (const PhaseAt& c : cases) {
      if (percent) {
        SetHpPercent(c.hp);
      } else {
        SetHp(c.hp);
      }
      Step();
      EXPECT_EQ(boss_->Phase(), c.phase) << c.hp;
    }
  }

  // The sprites of `image` made in this frame.
  static std::vector<tt::SpriteView> MadeThisFrame(const std::string& image) {
    std::vector<tt::SpriteView> fresh;
    for (const tt::SpriteView& view : Live(image)) {
      if (view.Value(kPropSpawnTime) == tt::TimeMs()) fresh.push_back(view);
    }
    return fresh;
  }

  EnginePtr<Kind> boss_;
  int appearTime_ = 0;
};

}  // namespace stage_test
