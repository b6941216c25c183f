// Ulmika's trap on the real engine: it falls unseen, answers every normal
// shot with a reversing bullet from the point of impact, frees its coin at
// the first one only, and a piercing attack only shows it.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "stages/stage_fixture.h"
#include "stages/ulmika/ulmika_trap.h"

namespace stage_test {
namespace {

class UlmikaTrapTest : public StageTest {
 protected:
  void SetUp() override {
    StageTest::SetUp();
    traps_ = CreateUlmikaTrap();
  }
  void TearDown() override {
    traps_.Release();
    StageTest::TearDown();
  }

  static size_t Coins() {
    size_t coins = 0;
    for (const tt::EmitterView& view : tt::Emitters()) coins += view.effect == "wana_coin" ? 1 : 0;
    return coins;
  }
  static size_t CoinSounds() {
    size_t played = 0;
    for (const tt::SoundEvent& sound : tt::Sounds()) played += sound.key == "wana_sound" ? 1 : 0;
    return played;
  }

  EnginePtr<UlmikaTrap> traps_;
};

TEST_F(UlmikaTrapTest, FallsUnseenAndGoesOnlyOnceWhollyBelowTheScreen) {
  traps_->Spawn(300, -100);
  const tt::SpriteView trap = Live("enemy_wana").at(0);
  EXPECT_EQ(trap.layer, 65);
  EXPECT_EQ(trap.kind, kCollideEnemyBody);
  EXPECT_EQ(trap.transparency, 100);
  EXPECT_EQ(trap.Value(kPropHitPoints), 2000000);
  EXPECT_EQ(trap.Value(kPropDropValue), 48);
  EXPECT_EQ(trap.Value(kPropDamage), 40);
  EXPECT_EQ(trap.Value(kPropLocal64), 1);
  Step(60);  // 0.96 s at 150 px/s
  EXPECT_NEAR(Live("enemy_wana").at(0).y, -100 + 144, 0.1);
  EXPECT_EQ(Live("enemy_wana").at(0).x, 300);
  // Half past the bottom edge it stays; past the screen and its height it goes.
  trap.sprite->SetY(600 + 40);
  Step();
  EXPECT_EQ(Count("enemy_wana"), 1u);
  trap.sprite->SetY(600 + 64);
  Step();
  EXPECT_EQ(Count("enemy_wana"), 0u);
}

// Every normal shot is answered; only the first frees the coin and plays the
// sound. The bullet reverses the controls.
TEST_F(UlmikaTrapTest, EveryShotIsAnsweredAndOnlyTheFirstFreesTheCoin) {
  traps_->Spawn(400, 200);
  for (int shot = 1; shot <= 3; ++shot) {
    SCOPED_TRACE(shot);
    const tt::SpriteView trap = Live("enemy_wana").at(0);
    EnginePtr<Sprite> piece = PlayerPiece(kCollidePlayerShot, trap.x, trap.y + 20, 10);
    Step();
    EXPECT_FALSE(piece->IsAlive());
    const std::vector<tt::SpriteView> bullets = Live("ammo");
    ASSERT_EQ(bullets.size(), static_cast<size_t>(shot));
    const tt::SpriteView& bullet = bullets.back();
    EXPECT_EQ(bullet.frame, 0);
    EXPECT_EQ(bullet.scaleX, 60);
    EXPECT_EQ(bullet.scaleY, 60);
    EXPECT_EQ(bullet.kind, kCollideEnemyShot);
    EXPECT_EQ(bullet.Value(kPropDamage), 10);
    EXPECT_EQ(bullet.Value(kPropStatusEffect), kStatusReverse);
    EXPECT_EQ(Coins(), 1u);
    EXPECT_EQ(CoinSounds(), 1u);
    EXPECT_EQ(Live("enemy_wana").at(0).transparency, 0);
    EXPECT_EQ(Live("enemy_wana").at(0).Value(kPropLocal64), 0);
    EXPECT_EQ(Live("enemy_wana").at(0).Value(kPropHitPoints), 2000000 - 10 * shot);
  }
}

// The answer is fired from where the shot struck, along the mirrored
// counter rule: straight below comes straight back down; from below and to
// the right it goes down and to the left.
TEST_F(UlmikaTrapTest, TheAnswerFliesFromThePointOfImpactByTheCounterRule) {
  struct Case {
    float dx;
    float dy;
    int xSign;
  };
  for (const Case& c : {Case{0, 20, 0}, Case{20, 20, -1}, Case{-20, 20, 1}}) {
    SCOPED_TRACE(c.dx);
    traps_->Spawn(400, 200);
    const tt::SpriteView trap = Live("enemy_wana").back();
    PlayerPiece(kCollidePlayerShot, trap.x + c.dx, trap.y + c.dy, 10);
    Step();
    const tt::SpriteView bullet = Live("ammo").at(0);
    Step();
    const tt::SpriteView moved = Live("ammo").at(0);
    const float stepX = moved.x - bullet.x, stepY = moved.y - bullet.y;
    EXPECT_NEAR(std::hypot(stepX, stepY), 700 * 0.016f, 0.1);
    EXPECT_GT(stepY, 0);
    if (c.xSign == 0) {
      EXPECT_NEAR(stepX, 0, 0.05);
    } else {
      EXPECT_GT(stepX * static_cast<float>(c.xSign), 1);
    }
    for (const tt::SpriteView& view : tt::Sprites()) {
      if (view.image == "ammo" || view.image == "enemy_wana") view.sprite->Dispose();
    }
    Step();
  }
}

TEST_F(UlmikaTrapTest, APiercingAttackShowsTheTrapButNeitherFreesTheCoinNorIsAnswered) {
  traps_->Spawn(400, 200);
  tt::SpriteView trap = Live("enemy_wana").at(0);
  EnginePtr<Sprite> beam = PlayerPiece(kCollidePiercingShot, trap.x, trap.y, 7);
  Step();
  beam->Dispose();
  trap = Live("enemy_wana").at(0);
  EXPECT_EQ(trap.transparency, 0);
  EXPECT_EQ(trap.Value(kPropLocal64), 1);
  EXPECT_LT(trap.Value(kPropHitPoints), 2000000);
  EXPECT_EQ(Count("ammo"), 0u);
  EXPECT_EQ(Coins(), 0u);
  // A later normal shot still frees the coin.
  PlayerPiece(kCollidePlayerShot, trap.x, trap.y + 20, 10);
  Step();
  EXPECT_EQ(Coins(), 1u);
  EXPECT_EQ(Count("ammo"), 1u);
}

}  // namespace
}  // namespace stage_test
