// Stage korrin's boss bullets and attacks on the real engine: the daggers
// that hang and flash, the shots with their own speeds, the spinning dark
// flashes, the duskfall beam's charge and strike, the gloomtide's timeline
// and dark flash ring, the thornwisp's seven beams, and the shield that
// turns shots into arrows.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "stages/korrin/korrin_boss_kinds.h"
#include "stages/korrin/korrin_spells.h"
#include "stages/shield_check.h"
#include "stages/stage_fixture.h"

namespace stage_test {
namespace {

constexpr float kFrame = 0.016f;

class KorrinAttackTest : public PlayerWaitsTest<550> {
 protected:
  // Live emitters of the effect (of that lifetime, when given).
  static int EmittersOf(const std::string& effect, int lifetime = -1) {
    int n = 0;
    for (const tt::EmitterView& e : tt::Emitters()) {
      n += e.effect == effect && (lifetime < 0 || e.lifetime == lifetime) ? 1 : 0;
    }
    return n;
  }
};

// A dagger hangs for two seconds, flashes once as it leaves and flies at
// 300 px/s along its angle; one made off the screen goes at once, unflashed.
TEST_F(KorrinAttackTest, ACrimsonpinHangsFlashesOnceAndFlies) {
  EnginePtr<KorrinCrimsonpinShot> daggers = CreateKorrinCrimsonpinShot();
  daggers->Spawn(300, 300, 1.57f);
  daggers->Spawn(300, 650, 0);  // below the bottom edge
  const int start = tt::TimeMs();
  const tt::SpriteView made = Live("crimsonpin").at(0);
  EXPECT_EQ(made.Value(kPropDamage), 35);
  EXPECT_EQ(made.Value(kPropStatusEffect), kStatusNoGraze);
  EXPECT_EQ(made.kind, kCollideEnemyShot);
  EXPECT_EQ(EmittersOf("boss01shot02_flash", 200), 2);  // one spawn flash each
  Step();
  EXPECT_EQ(Count("crimsonpin"), 1u);
  while (tt::TimeMs() - start <= 2000) {
    EXPECT_EQ(Live("crimsonpin").at(0).x, 300);
    EXPECT_EQ(EmittersOf("boss01shot02_flash", 300), 0) << tt::TimeMs() - start;
    Step();
  }
  EXPECT_EQ(EmittersOf("boss01shot02_flash", 300), 1);
  EXPECT_NEAR(Live("crimsonpin").at(0).x, 300 + 300 * kFrame, 0.01);
  Step(10);
  EXPECT_EQ(EmittersOf("boss01shot02_flash", 300), 1);
  EXPECT_NEAR(Live("crimsonpin").at(0).x, 300 + 11 * 300 * kFrame, 0.05);
  daggers.Release();
}

// What a contact does to a dagger: the graze area leaves it, the core
// bursts it, held or flying.
TEST_F(KorrinAttackTest, ACrimsonpinBurstsOnTheCoreButNotOnTheGrazeArea) {
  EnginePtr<KorrinCrimsonpinShot> daggers = CreateKorrinCrimsonpinShot();
  daggers->Spawn(200, 300, 0);
  EnginePtr<Sprite> graze = PlayerPiece(kCollideGraze, 200, 300);
  Step(3);
  EXPECT_EQ(Count("crimsonpin"), 1u);
  graze->Dispose();
  EnginePtr<Sprite> core = PlayerPiece(kCollidePlayerCore, 200, 300);
  Step(2);
  EXPECT_EQ(Count("crimsonpin"), 0u);
  core->Dispose();
  daggers.Release();
}

// Each row's flight: the fan shot at the speed it was given, cut to whole
// pixels per second; the arrow at 300; the boss shot at 100; the dark flash
// at 200 along its kept heading while its picture spins.
TEST_F(KorrinAttackTest, EachBulletFliesAtItsOwnSpeed) {
  struct Case {
    const ShotRow* row;
    const char* image;
    float angle, speed;  // speed 0: the row's own
    float flies;         // px/s
    int damage, status, kind;
  };
  const Case cases[] = {
      {&kKorrinWhiteShot, "white_ammo3", 0, 150.9f, 150, 30, 0, kCollideEnemyShot},
      {&kKorrinWhiteShot, "white_ammo3", 0, 0.5f, 0, 30, 0, kCollideEnemyShot},
      {&kKorrinArrowShot, "arrow_ammo2", 1.57f, 0, 300, 30, kStatusReverse, kCollideEnemyShot},
      {&kKorrinBossShot, "enemy_korrin_shot", 0, 0, 100, 25, kStatusNoShot, kCollideEnemyShot},
      {&kKorrinDarkFlashShot, "dark_flash_ammo", -0.5f, 0, 200, 45, 0, kCollideEnemyBeam},
  };
  for (const Case& c : cases) {
    EnginePtr<KitShot> shots = CreateKitShot(*c.row);
    if (c.speed > 0) {
      shots->Spawn(400, 300, c.angle, c.speed);
    } else {
      shots->Spawn(400, 300, c.angle);
    }
    Step(10);
    const tt::SpriteView shot = Live(c.image).at(0);
    EXPECT_NEAR(shot.x, 400 + 10 * std::sin(c.angle) * c.flies * kFrame, 0.02) << c.image;
    EXPECT_NEAR(shot.y, 300 + 10 * std::cos(c.angle) * c.flies * kFrame, 0.02) << c.image;
    EXPECT_EQ(shot.Value(kPropDamage), c.damage) << c.image;
    EXPECT_EQ(shot.Value(kPropStatusEffect), c.status) << c.image;
    EXPECT_EQ(shot.kind, c.kind) << c.image;
    shots.Release();
    Live(c.image).at(0).sprite->Dispose();
    Step();
  }
  // The dark flash's heading is kept in thousandths while its picture spins.
  EnginePtr<KitShot> darks = CreateKitShot(kKorrinDarkFlashShot);
  darks->Spawn(400, 300, 6.2799f);
  Step(5);
  EXPECT_EQ(Live("dark_flash_ammo").at(0).Value(kPropLocal76), 6279);
  EXPECT_NEAR(Live("dark_flash_ammo").at(0).angle, 5 * 2 * kFrame, 1e-4);
  darks.Release();
}

// A dark flash flies on through the player's core, bursting at each contact.
TEST_F(KorrinAttackTest, ADarkFlashFliesOnThroughTheCore) {
  EnginePtr<KitShot> darks = CreateKitShot(kKorrinDarkFlashShot);
  darks->Spawn(400, 300, 0);
  EnginePtr<Sprite> core = PlayerPiece(kCollidePlayerCore, 400, 300);
  Step(3);
  EXPECT_EQ(Count("dark_flash_ammo"), 1u);
  EXPECT_GE(EmittersOf("explode_circle"), 2);
  core->Dispose();
  darks.Release();
}

// Duskfall: a hair-thin harmless line for two seconds with its charge glow;
// on the first frame past 2000 ms it arms, its ring column and fragments
// start once, and it widens to 50 %; past 5000 ms it narrows and goes
// about 150 ms later. No contact changes it.
TEST_F(KorrinAttackTest, TheDuskfallBeamChargesStrikesAndFades) {
  EnginePtr<KorrinDuskfallAttack> duskfall = CreateKorrinDuskfallAttack();
  duskfall->Spawn(400, 100, 0.5f);
  const int start = tt::TimeMs();
  const tt::SpriteView made = Live("enemy_duskfall_main").at(0);
  EXPECT_EQ(made.scaleX, 1);
  EXPECT_EQ(made.anchor, 1);
  EXPECT_EQ(made.Value(kPropDamage), 120);
  Step();
  EXPECT_EQ(EmittersOf("plasma_fxs2"), 1);
  EnginePtr<Sprite> core = PlayerPiece(kCollidePlayerCore, 400, 100);
  while (tt::TimeMs() - start <= 2000) {
    EXPECT_EQ(Live("enemy_duskfall_main").at(0).kind, kCollideNone);
    EXPECT_EQ(EmittersOf("enemy_duskfall_ring"), 0);
    Step();
  }
  EXPECT_EQ(Live("enemy_duskfall_main").at(0).kind, kCollideEnemyBeam);
  EXPECT_EQ(EmittersOf("enemy_duskfall_ring"), 1);
  EXPECT_EQ(EmittersOf("enemy_duskfall_part"), 1);
  Step(12);
  EXPECT_EQ(Live("enemy_duskfall_main").at(0).scaleX, 50);
  EXPECT_EQ(EmittersOf("enemy_duskfall_ring"), 1);
  while (tt::TimeMs() - start <= 5000) {
    const tt::SpriteView beam = Live("enemy_duskfall_main").at(0);
    EXPECT_EQ(beam.scaleX, 50);
    EXPECT_EQ(beam.angle, 0.5f);
    EXPECT_EQ(beam.kind, kCollideEnemyBeam);
    Step();
  }
  core->Dispose();
  StepUntil([&] { return Count("enemy_duskfall_main") == 0; }, 1000);
  const int gone = tt::TimeMs() - start;
  EXPECT_GT(gone, 5130);
  EXPECT_LT(gone, 5180);
  duskfall.Release();
}

// Gloomtide: an unseen core that hurts from the first frame, a ring that
// hurts only in its first flash past 2500 ms, a ring of dark flashes on the
// first frame past 5500 ms (22, easy 14, the first straight down), and
// every part gone past 6500 ms.
TEST_F(KorrinAttackTest, TheGloomtideRunsItsTimeline) {
  for (const int difficulty : {kDifficultyStandard, kDifficultyEasy}) {
    g_difficulty = difficulty;
    EnginePtr<KorrinGloomtideAttack> gloomtide = CreateKorrinGloomtideAttack();
    gloomtide->Spawn(400, 100, 0);
    const int start = tt::TimeMs();
    const tt::SpriteView* detector = NamedNow("gloomtide_detector");
    ASSERT_NE(detector, nullptr);
    EXPECT_EQ(detector->kind, kCollideEnemyBeam);
    EXPECT_FALSE(detector->visible);
    EXPECT_EQ(detector->Value(kPropDamage), 100);
    EXPECT_EQ(Live("gloomtide_main").at(0).y, 150);
    bool ringHurt = false;
    int ringHurtFrom = 0, ringHurtTo = 0;
    while (tt::TimeMs() - start <= 5500) {
      EXPECT_EQ(Live("gloomtide_main").at(0).kind, kCollideNone);
      EXPECT_EQ(Count("dark_flash_ammo"), 0u);
      if (NamedNow("gloomtide_ring")->kind == kCollideEnemyBeam) {
        if (!ringHurt) ringHurtFrom = tt::TimeMs() - start;
        ringHurt = true;
        ringHurtTo = tt::TimeMs() - start;
      }
      Step();
    }
    EXPECT_GT(ringHurtFrom, 2500);
    EXPECT_LE(ringHurtFrom, 2516);
    EXPECT_LT(ringHurtTo, 2780);
    EXPECT_EQ(NamedNow("gloomtide_spname")->x, 700);
    EXPECT_EQ(Live("gloomtide_main").at(0).scaleX, 115 - 8);  // full, and one frame of shrinking
    const std::vector<tt::SpriteView> darks = Live("dark_flash_ammo");
    const size_t n = difficulty == kDifficultyStandard ? 22 : 14;
    ASSERT_EQ(darks.size(), n);
    EXPECT_EQ(darks[0].Value(kPropLocal76), 0);
    EXPECT_EQ(darks[1].Value(kPropLocal76), static_cast<int>(6.28f / static_cast<float>(n) * 1000));
    StepUntil([] { return Count("gloomtide_main") == 0; }, 1100);
    EXPECT_GT(tt::TimeMs() - start, 6500);
    for (const char* name : {"gloomtide_detector", "gloomtide_ring", "ostwyn_magic_black", "gloomtide_spname"}) {
      EXPECT_EQ(NamedNow(name), nullptr) << name;
    }
    gloomtide.Release();
    for (const tt::SpriteView& dark : Live("dark_flash_ammo")) dark.sprite->Dispose();
    Step();
  }
}

// Thornwisp: seven beams 300 ms apart from 2000 ms, six from the rim
// pointing out a sixth of a turn apart, the last from the middle straight
// down; each arms after a second and opens to its full width.
TEST_F(KorrinAttackTest, TheThornwispLoosesSevenBeams) {
  EnginePtr<KorrinThornwispShot> thornwisp = CreateKorrinThornwispShot();
  thornwisp->Spawn(400, 200, 0);
  const int start = tt::TimeMs();
  EXPECT_EQ(Live("thornwisp_magic").at(0).scaleX, 1);
  std::vector<int> times;
  std::vector<tt::SpriteView> bodies;
  while (tt::TimeMs() - start < 5000) {
    Step();
    for (const tt::SpriteView& body : Fresh("beam01")) {
      times.push_back(tt::TimeMs() - start);
      bodies.push_back(body);
    }
  }
  ASSERT_EQ(bodies.size(), 7u);
  EXPECT_FLOAT_EQ(Live("thornwisp_magic").at(0).scaleX, 100 - 300 * kFrame);  // full, and one frame of shrinking
  EXPECT_EQ(NamedNow("thornwisp_spname")->x, 700);
  for (size_t i = 0; i < 7; ++i) {
    EXPECT_GT(times[i], 2000 + 300 * static_cast<int>(i)) << i;
    EXPECT_LE(times[i], 2000 + 300 * static_cast<int>(i) + 16 * static_cast<int>(i + 1)) << i;
    const float a = i < 6 ? 3.14f / 3 * static_cast<float>(i + 1) : 0;
    const float out = i < 6 ? 100 : 0;
    EXPECT_NEAR(bodies[i].angle, a, 1e-5) << i;
    EXPECT_NEAR(bodies[i].x, 400 + out * std::sin(a), 1e-3) << i;
    EXPECT_NEAR(bodies[i].y, 200 + out * std::cos(a), 1e-3) << i;
    EXPECT_EQ(bodies[i].Value(kPropDamage), 60) << i;
  }
  // The last beam, a second and a quarter after it came: armed and fully open.
  const tt::SpriteView last = Live("beam01").back();
  EXPECT_EQ(last.kind, kCollideEnemyBeam);
  EXPECT_EQ(last.scaleX, 100);
  StepUntil([] { return Count("thornwisp_magic") == 0; }, 1000);
  EXPECT_LT(tt::TimeMs() - start, 5400);
  EXPECT_EQ(NamedNow("thornwisp_spname"), nullptr);
  StepUntil([] { return Count("beam01") == 0 && Count("beam02") == 0; }, 3000);
  thornwisp.Release();
}

// The shield sits on the boss's published place; each normal shot that
// touches it is used up and an arrow starts where it struck, turned from
// the angle between them; a piercing attack passes untouched. It stands
// three seconds and is gone a little under half a second later.
TEST_F(KorrinAttackTest, TheShieldTurnsShotsIntoArrowsAndLetsPiercingThrough) {
  EnginePtr<ShotShield> shields = CreateShotShield(kKorrinShield);
  g_korrinBossX = 400;
  g_korrinBossY = 150;
  shields->Spawn(400, 150, 0);
  const int start = tt::TimeMs();
  const tt::SpriteView shield = ExpectShieldGrowsAndFollows("enemy_korrin_shield", 0, g_korrinBossX, 380);

  EnginePtr<Sprite> pierce = PlayerPiece(kCollidePiercingShot, 380, 150, 500);
  const struct {
    float x, y;
  } hits[] = {{420, 150}, {340, 180}, {380, 110}};
  std::vector<EnginePtr<Sprite>> shots;
  std::vector<float> headings;
  for (const auto& h : hits) {
    shots.push_back(PlayerPiece(kCollidePlayerShot, h.x, h.y, 50, 10));
    const float a = shield.sprite->AngleTo(shots.back().Get());
    headings.push_back(a > 3.14f ? a - 1.57f : 1.57f - a);
  }
  Step();
  for (const EnginePtr<Sprite>& shot : shots) EXPECT_EQ(shot->IsAlive(), 0);
  EXPECT_NE(pierce->IsAlive(), 0);
  const std::vector<tt::SpriteView> arrows = Live("arrow_ammo2");
  ASSERT_EQ(arrows.size(), 3u);
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_NEAR(arrows[i].angle, headings[i], 1e-5) << i;
    EXPECT_EQ(arrows[i].x, hits[i].x) << i;
    EXPECT_EQ(arrows[i].y, hits[i].y) << i;
    EXPECT_EQ(arrows[i].scaleX, 75);
    EXPECT_EQ(arrows[i].Value(kPropStatusEffect), kStatusReverse);
  }
  EXPECT_EQ(EmittersOf("boss01shot07_round"), 0);
  pierce->Dispose();
  StepUntil([] { return Count("enemy_korrin_shield") == 0; }, 4000);
  const int gone = tt::TimeMs() - start;
  EXPECT_GT(gone, 3400);
  EXPECT_LT(gone, 3500);
  shields.Release();
}

}  // namespace
}  // namespace stage_test
