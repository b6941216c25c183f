// Stage vessa's boss on the real engine: its entry, its phases with the
// flash and the pause, the attack script on both difficulties, its hits and
// death with jewels and the partner item, and a phase passed over.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "stages/kit/flow/item_drop.h"
#include "stages/boss_fixture.h"
#include "stages/vessa/vessa_boss.h"
#include "stages/vessa/vessa_stage_flow.h"

namespace stage_test {
namespace {

// Full hit points, passed to the fixture; the phase thresholds below come from it, so 60 % is
// 300000 (phase 1) and 20 % is 100000 (phase 2).
constexpr int32_t kMaxHp = 500000;
constexpr char kBody[] = "enemy_boss_vessa";

class VessaBossTest : public BossTest<VessaBoss, CreateVessaBoss, kBody, kMaxHp> {
 protected:
  // The two spin globals carry over from one fight to the next, so they are zeroed before Build;
  // otherwise a plasma or arrow angle left by an earlier test would shift every expected angle
  // here.
  void SetUp() override {
    BossTest::SetUp();
    g_vessaPlasmaSpin = 0;
    g_vessaArrowSpin = 0;
    Build();
  }

  // Copies the live sprites of `image` into one static vector and returns a pointer into it, or
  // nullptr when no sprite has that name; the next call refills the vector, so read a result
  // before calling Named again.
  static const tt::SpriteView* Named(const std::string& image, const std::string& name) {
    static std::vector<tt::SpriteView> keep;
    keep = Live(image);
    for (const tt::SpriteView& view : keep) {
      if (view.name == name) return &view;
    }
    return nullptr;
  }
};

TEST_F(VessaBossTest, ComesInAtFourHundredMinusHundredOnTheFirstFramePastItsTime) {
  EnginePtr<VessaStageFlow> flow = CreateVessaStageFlow();
  // The boss is due at 120000 ms of stage time; at exactly that time it is still absent, and the
  // next 16 ms frame brings it in.
  RunToStageTime(*flow.Get(), 120000);
  EXPECT_EQ(Count("enemy_boss_vessa"), 0u);
  Step();
  ExpectBossCameIn({"enemy_boss_vessa", kMaxHp, "boss_vessa_ui", 677});
  flow.Release();
}

TEST_F(VessaBossTest, DescendsForASecondThenOpensItsCirclesAndShowsItsPlate) {
  Appear();
  Step(62);  // 992 ms
  // 200 px/s for 62 frames of 16 ms is 198.4 px, so the boss stands at 98.4 just before its first
  // second ends.
  EXPECT_NEAR(Boss().y, -100 + 200 * 0.016f * 62, 0.01f);
  EXPECT_FALSE(Named("magic", "sub_magic01")->visible);
  Step(2);  // past one second: it stops, the side circles come out
  // The same height two frames later shows that the descent stopped once the second was over.
  EXPECT_NEAR(Boss().y, -100 + 200 * 0.016f * 62, 0.01f);
  const tt::SpriteView* left = Named("magic", "sub_magic01");
  EXPECT_TRUE(left->visible);
  EXPECT_EQ(left->x, 150);
  EXPECT_EQ(left->y, 100);
  EXPECT_EQ(Named("magic", "sub_magic02")->x, 650);
  Step(40);  // the circles stop at 50 %
  EXPECT_EQ(Named("magic", "sub_magic02")->scaleX, 50);
  EXPECT_EQ(Named("magic", "sub_magic02")->scaleY, 50);
  EXPECT_FALSE(Named("magic", "main_magic")->visible);
  EXPECT_FALSE(Live("stormedge_spname").at(0).visible);
  // The main circle and the plate appear only once the attacks begin, 40 frames after that point.
  RunToAttacks();
  Step(40);
  const tt::SpriteView* main = Named("magic", "main_magic");
  EXPECT_TRUE(main->visible);
  EXPECT_EQ(main->scaleX, 160);
  EXPECT_EQ(main->scaleY, 40);
  EXPECT_EQ(Named("magic_blur", "main_magic_blur")->scaleY, 160);
  EXPECT_TRUE(Live("stormedge_spname").at(0).visible);
  EXPECT_EQ(Live("stormedge_spname").at(0).x, 700);
  EXPECT_EQ(Boss().x, 400);  // it does not wander in phase 0
}

TEST_F(VessaBossTest, PhaseFollowsWholePercentsOfItsHitPoints) {
  Appear();
  // Each pair is hit points then expected phase. The phase drops at whole percents: 335000 is 67
  // %, but 334999 truncates to 66 % and gives phase 1; 169999 truncates to 33 % and gives phase 2,
  // which holds for zero and negative hit points too.
  ExpectPhases({{kMaxHp, 0}, {335000, 0}, {334999, 1}, {170000, 1}, {169999, 2}, {0, 2}, {-50, 2}});
}

TEST_F(VessaBossTest, EachPhaseChangeFlashesAndHoldsTheAttacksForFourSeconds) {
  Appear();
  RunToAttacks();
  EXPECT_EQ(Count("step_clear_filter"), 0u);
  SetHp(kMaxHp * 60 / 100);
  Step();
  const int changed = tt::TimeMs();
  // PhaseStep counts the phase changes that have run, so it reads 1 after the first change.
  EXPECT_EQ(boss_->PhaseStep(), 1);
  tt::SpriteView flash = Live("step_clear_filter").at(0);
  EXPECT_EQ(flash.layer, 1);
  EXPECT_EQ(flash.scaleX, 1800);
  EXPECT_TRUE(flash.visible);
  EXPECT_EQ(flash.kind, 0);
  EXPECT_FALSE(Live("stormedge_spname").at(0).visible);
  EXPECT_FALSE(Named("magic", "main_magic")->visible);
  // Sixty frames is 960 ms, which is enough for the flash to fade fully.
  Step(60);  // faded in a little under a second
  EXPECT_FALSE(Live("step_clear_filter").at(0).visible);
  // Every frame within 4000 ms of the change must be free of phase-1 attacks; the first frame past
  // that must show one spike and one scythe.
  while (tt::TimeMs() - changed <= 4000) {
    EXPECT_EQ(Count("ombrespike_main") + Count("scythe_ammo"), 0u) << tt::TimeMs() - changed;
    Step();
  }
  EXPECT_EQ(Count("ombrespike_main"), 1u);
  EXPECT_EQ(Count("scythe_ammo"), 1u);

  SetHp(kMaxHp * 20 / 100);
  Step();
  EXPECT_EQ(boss_->PhaseStep(), 2);
  flash = Live("step_clear_filter").at(0);
  EXPECT_TRUE(flash.visible);
  // 1.6 is a single 16 ms frame at 100 per second, so the second flash begins on the frame of the
  // change.
  EXPECT_NEAR(flash.transparency, 1.6f, 0.01f);
  const int second = tt::TimeMs();
  while (tt::TimeMs() - second <= 4000) {
    EXPECT_EQ(Count("yellow_flash_ammo"), 0u);
    Step();
  }
  // One full volley of each phase-2 attack, matching its perVolley entry in kAttacks.
  EXPECT_EQ(Count("yellow_flash_ammo"), 36u);
  EXPECT_EQ(Count("arrow_ammo"), 20u);
}

// One attack of the script: its phase, picture, bullets per volley, its
// intervals, and how a bullet of this frame's volley is told from older ones.
struct AttackCase {
  int32_t phase;
  std::string image;
  size_t perVolley;
  int standardMs;
  int easyMs;
};

// Intervals in milliseconds for standard and easy; the spike and the beam keep the same interval
// on both difficulties.
const AttackCase kAttacks[] = {
    {0, "stormedge", 1, 150, 230},        {0, "plasma_ammo", 6, 70, 110},
    {1, "ombrespike_spname", 1, 5000, 5000}, {1, "scythe_ammo", 1, 500, 800},
    {1, "plasma_ammo", 12, 330, 480},     {2, "yellow_flash_ammo", 36, 2000, 3000},
    {2, "arrow_ammo", 20, 600, 900},      {2, "harrowmaw", 1, 12000, 12000},
};

class VessaBossScriptTest : public VessaBossTest, public ::testing::WithParamInterface<int32_t> {
 protected:
  // The sprites of `image` made in this frame: bullets stand at their
  // origin (their controllers move them from the next frame on), blades
  // carry their spawn time, and a beam's plate has not yet slid in.
  static size_t Fresh(const std::string& image) {
    const int now = tt::TimeMs();
    // Bullets begin either at the boss or at one of the two side circles, so a bullet counts as
    // fresh when it stands exactly on one of these three points.
    std::vector<std::pair<float, float>> origins = {{Boss().x, Boss().y}};
    for (const char* name : {"sub_magic01", "sub_magic02"}) {
      const tt::SpriteView* circle = Named("magic", name);
      origins.emplace_back(circle->x, circle->y);
    }
    size_t fresh = 0;
    for (const tt::SpriteView& view : Live(image)) {
      bool isNew = false;
      if (image == "stormedge") {
        // The fixed starting spot is what marks a new blade or plate here, since neither has moved
        // yet on its first frame.
        isNew = view.y == -150;
      } else if (image == "ombrespike_spname") {
        isNew = view.x == 900;
      } else if (image == "scythe_ammo" || image == "harrowmaw") {
        isNew = view.Value(kPropSpawnTime) == now;
      } else {
        for (const auto& [x, y] : origins) isNew = isNew || (view.x == x && view.y == y);
      }
      if (isNew) ++fresh;
    }
    return fresh;
  }
};

TEST_P(VessaBossScriptTest, EveryAttackFiresItsVolleysAtItsInterval) {
  g_difficulty = GetParam();
  Appear();
  // Phase by phase: the hit points that bring it, how long to watch.
  const struct {
    int32_t hp;
    int watchMs;
  } phases[] = {{kMaxHp, 1000}, {kMaxHp * 60 / 100, 5100}, {kMaxHp * 20 / 100, 12100}};
  // Each phase is brought about by setting its hit points, then its volleys are watched for the
  // given span of time.
  for (int32_t phase = 0; phase < 3; ++phase) {
    SetHp(phases[phase].hp);
    Step();
    // Phase 0 begins firing 2016 ms after the appearance. A later phase waits out the 4000 ms
    // hold, so its first volley comes on the first 16 ms frame past it, 4016 ms after the change.
    const int start = phase == 0 ? appearTime_ + 2016 : tt::TimeMs() + 4016;
    std::map<std::string, std::vector<std::pair<int, size_t>>> volleys;
    while (tt::TimeMs() < start + phases[phase].watchMs) {
      Step();
      // Frames before the first expected volley are stepped but not inspected, so stray bullets
      // from an earlier phase are never counted.
      if (tt::TimeMs() < start) continue;
      for (const AttackCase& a : kAttacks) {
        if (a.phase != phase) continue;
        // Records the time and the size of each frame's fresh volley, keyed by picture.
        if (const size_t fresh = Fresh(a.image); fresh > 0) volleys[a.image].emplace_back(tt::TimeMs(), fresh);
      }
    }
    for (const AttackCase& a : kAttacks) {
      if (a.phase != phase) continue;
      SCOPED_TRACE(a.image);
      const std::vector<std::pair<int, size_t>>& seen = volleys[a.image];
      ASSERT_FALSE(seen.empty());
      // The first volley has to fall exactly on the expected start, neither early nor late.
      EXPECT_EQ(seen.front().first, start);
      const int interval = g_difficulty == 0 ? a.standardMs : a.easyMs;
      // Volleys fire on the first frame strictly past the interval: 150 ms gives (9 + 1) × 16 =
      // 160 ms, 70 gives 80, and 2000 gives 2016.
      const int gap = (interval / 16 + 1) * 16;  // the first frame strictly past it
      for (size_t k = 0; k < seen.size(); ++k) {
        EXPECT_EQ(seen[k].second, a.perVolley) << "volley " << k;
        if (k > 0) {
          EXPECT_EQ(seen[k].first - seen[k - 1].first, gap) << "volley " << k;
        }
      }
      // Counting the volley at the start itself, a span of elapsed time holds elapsed / gap + 1
      // volleys; 1000 ms at 160 ms gives 7.
      EXPECT_EQ(seen.size(), static_cast<size_t>((tt::TimeMs() - start) / gap + 1));
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Difficulties, VessaBossScriptTest, ::testing::Values(kDifficultyStandard, kDifficultyEasy));

TEST_F(VessaBossTest, PlasmaFansTurnOneRadianPerVolleyAndTheNextFightGoesOn) {
  Appear();
  RunToAttacks();
  std::vector<tt::SpriteView> fan = Live("plasma_ammo");
  ASSERT_EQ(fan.size(), 6u);
  // Each circle fires three bullets: the left one at spin 0 and ±0.5, the right one at the angles
  // listed.
  const float expected[6][3] = {{150, 100, 0},   {150, 100, 0.5f},  {150, 100, -0.5f},
                                {650, 100, 2.f}, {650, 100, 2.5f}, {650, 100, -2.5f}};
  for (size_t k = 0; k < 6; ++k) {
    EXPECT_EQ(fan[k].x, expected[k][0]);
    EXPECT_EQ(fan[k].y, expected[k][1]);
    EXPECT_NEAR(fan[k].angle, expected[k][2], 1e-5f);
    EXPECT_EQ(fan[k].transparency, 100);  // fades in from unseen
    EXPECT_EQ(fan[k].scaleX, 40);
  }
  // Five frames is 80 ms, one standard plasma gap, so a second fan has appeared.
  Step(5);
  fan = Live("plasma_ammo");
  ASSERT_EQ(fan.size(), 12u);
  // The second fan begins one radian further round, and after two volleys the global spin stands
  // at 2.
  EXPECT_NEAR(fan[6].angle, 1.0f, 1e-5f);
  EXPECT_NEAR(g_vessaPlasmaSpin, 2.0f, 1e-5f);

  // A second fight in the same run starts where this one stopped.
  Boss().sprite->Dispose();
  Step();
  const float spin = g_vessaPlasmaSpin;
  EnginePtr<VessaBoss> second = CreateVessaBoss();
  second->Appear(400, -100);
  const int appeared = tt::TimeMs();
  while (tt::TimeMs() - appeared <= 2000) Step();
  std::vector<float> fresh;
  for (const tt::SpriteView& view : Live("plasma_ammo")) {
    // Only the bullets of the left circle are collected; they leave in the order spin, then its
    // two offsets.
    if (view.x == 150 && view.y == 100) fresh.push_back(view.angle);
  }
  ASSERT_EQ(fresh.size(), 3u);
  EXPECT_NEAR(fresh[0], spin, 1e-4f);
  EXPECT_NEAR(g_vessaPlasmaSpin, spin + 1.0f, 1e-4f);
  second.Release();
}

TEST_F(VessaBossTest, PhaseOnePlasmaCrossHasTwelveFixedDirections) {
  Appear();
  RunToAttacks();
  SetHp(kMaxHp / 2);
  Step();
  while (Count("scythe_ammo") == 0) Step();
  std::vector<float> angles;
  for (const tt::SpriteView& view : Live("plasma_ammo")) {
    // Full transparency marks bullets fired on this frame, because bullets fade in over the
    // following frames.
    if (view.transparency == 100) angles.push_back(view.angle);
  }
  const std::vector<float> expected = {1.57f,  1.07f,  2.07f,  1.57f - 3.14f,  1.07f - 3.14f,  2.07f - 3.14f,
                                       -1.57f, -1.07f, -2.07f, -1.57f + 3.14f, -1.07f + 3.14f, -2.07f + 3.14f};
  ASSERT_EQ(angles.size(), expected.size());
  for (size_t k = 0; k < angles.size(); ++k) EXPECT_NEAR(angles[k], expected[k], 1e-5f) << k;
}

// ---- hits and death ------------------------------------------------------------

TEST_F(VessaBossTest, ShotsLowerTheBarAndPiercingAttacksCountTheirHits) {
  Appear();
  Step();
  const tt::SpriteView boss = Boss();
  EnginePtr<Sprite> shot = PlayerPiece(kCollidePlayerShot, boss.x, boss.y, kMaxHp / 2);
  Step();
  EXPECT_EQ(Boss().Value(kPropHitPoints), kMaxHp / 2);
  // The bar is scaled to the remaining percentage, so half the hit points gives 50.
  EXPECT_EQ(Live("boss_hpbar").at(0).scaleX, 50);
  EXPECT_EQ(g_comboCount, 1);
  EXPECT_EQ(shot->IsAlive(), 0);

  EnginePtr<Sprite> piercing = PlayerPiece(kCollidePiercingShot, Boss().x, Boss().y, 1000);
  piercing->SetUserValue(kPropHitsLeft, 3);
  Step(5);
  // The piercing piece hits once per frame until its three hits are spent, taking 1000 each, and
  // it adds nothing to the combo.
  EXPECT_EQ(Boss().Value(kPropHitPoints), kMaxHp / 2 - 3000);
  EXPECT_EQ(piercing->GetUserValue(kPropHitsLeft), 0);
  EXPECT_EQ(g_comboCount, 1);
  piercing->Dispose();

  SetHp(4000);
  EnginePtr<Sprite> last = PlayerPiece(kCollidePlayerShot, Boss().x, Boss().y, 4500);
  Step();
  EXPECT_EQ(Boss().Value(kPropHitPoints), -500);
  // The bar stops at 0 even though the hit points are below zero.
  EXPECT_EQ(Live("boss_hpbar").at(0).scaleX, 0);
  EXPECT_EQ(g_vessaBossDead, 0);  // the contact that took it below 1 leaves it alive
}

struct DeathCase {
  const char* name;
  int32_t character;
  bool dropUp;
  int32_t combo;
  size_t jewels;
};

void PrintTo(const DeathCase& c, std::ostream* os) { *os << c.name; }

class VessaBossDeathTest : public VessaBossTest, public ::testing::WithParamInterface<DeathCase> {};

TEST_P(VessaBossDeathTest, DiesOnTheContactAfterItsHitPointsFellBelowOne) {
  const DeathCase& c = GetParam();
  g_playerCharacter = c.character;
  // The drop-up purchase counts only when set to kDropUpMarker; 0 leaves it off.
  g_dropUpBought = c.dropUp ? kDropUpMarker : 0;
  Appear();
  Step();
  // The boss dies on the first contact after its hit points fall below one, not on the contact
  // that brings them there.
  SetHp(0);
  g_comboCount = c.combo;
  const tt::SpriteView boss = Boss();
  EnginePtr<Sprite> shot = PlayerPiece(kCollidePlayerShot, boss.x, boss.y, 10);
  Step();
  EXPECT_EQ(g_vessaBossDead, 1);
  EXPECT_EQ(Count("enemy_boss_vessa"), 0u);
  EXPECT_EQ(Count("jewel100") + Count("jewel10") + Count("jewel1"), c.jewels);
  EXPECT_EQ(Count("magic") + Count("magic_blur") + Count("stormedge_spname") + Count("boss_vessa_ui"), 0u);
  // The hit-point bar lasts through the frame of the death and is gone on the frame after.
  EXPECT_EQ(Count("boss_hpbar"), 1u);  // until the next frame
  EXPECT_EQ(shot->IsAlive(), 0);       // the same contact still took the shot
  bool bigBurst = false;
  for (const tt::EmitterView& e : tt::Emitters()) bigBurst = bigBurst || (e.effect == "explode_part");
  EXPECT_TRUE(bigBurst);
  EXPECT_EQ(tt::Sounds().back().key, "explode_sound");
  if (c.character != kCharComposer) {
    EXPECT_EQ(Count("drop_item"), 0u);
  }
  Step();
  EXPECT_EQ(Count("boss_hpbar"), 0u);
}

// Drop-up with a combo of 400 triples the jewels from 27 to 81, while a combo of 199 leaves the
// count at 27.
INSTANTIATE_TEST_SUITE_P(Cases, VessaBossDeathTest,
                         ::testing::Values(DeathCase{"conductor", kCharConductor, false, 0, 27},
                                           DeathCase{"partner", kCharPartner1, false, 0, 27},
                                           DeathCase{"dropUpCombo400", kCharConductor, true, 400, 81},
                                           DeathCase{"dropUpCombo199", kCharConductor, true, 199, 27}));

TEST_F(VessaBossTest, ComposerGetsThePartnerItemAboutTwoKillsInThree) {
  g_playerCharacter = kCharComposer;
  // With 60 kills, the item count has to fall strictly between 27 and 51.
  constexpr int kKills = 60;
  std::vector<EnginePtr<VessaBoss>> bosses;
  for (int i = 0; i < kKills; ++i) {
    bosses.push_back(CreateVessaBoss());
    bosses.back()->Appear(400, 300);
    // Every extra boss is placed at the shot's point with zero hit points, so one contact from the
    // piercing shot kills all of them on the same frame.
    Live("enemy_boss_vessa").back().sprite->SetUserValue(kPropHitPoints, 0);
  }
  Appear();  // the fixture's own boss stays alive, away from the shot
  EnginePtr<Sprite> shot = PlayerPiece(kCollidePiercingShot, 400, 300, 0);
  Step();
  EXPECT_EQ(Count("enemy_boss_vessa"), 1u);
  const std::vector<tt::SpriteView> items = Live("drop_item");
  // These wide bounds allow for the randomness of the drop.
  EXPECT_GT(items.size(), kKills * 45 / 100);
  EXPECT_LT(items.size(), kKills * 85 / 100);
  for (const tt::SpriteView& item : items) {
    EXPECT_EQ(item.Value(kPropItemType), 16);
    EXPECT_EQ(item.x, 400);  // at the boss, without scatter
  }
  shot->Dispose();
  for (auto& boss : bosses) boss.Release();
}

// A boss that loses more than a third in one frame runs the passed-over
// change first; one that dies before any change has no flash to remove.
TEST_F(VessaBossTest, APhasePassedOverInOneFrameRunsItsChangeFirst) {
  Appear();
  RunToAttacks();
  // Ten percent falls below both thresholds in a single frame, so both changes run at once and
  // PhaseStep reads 2.
  SetHp(kMaxHp / 10);
  Step();
  EXPECT_EQ(boss_->Phase(), 2);
  EXPECT_EQ(boss_->PhaseStep(), 2);
  const tt::SpriteView flash = Live("step_clear_filter").at(0);
  EXPECT_TRUE(flash.visible);
  EXPECT_FALSE(Live("stormedge_spname").at(0).visible);
  const int changed = tt::TimeMs();
  while (tt::TimeMs() - changed <= 4000) Step();
  // The phase-2 attacks come after a single 4 s hold, just as they do when the phases are reached
  // one at a time.
  EXPECT_EQ(Count("yellow_flash_ammo"), 36u);
  EXPECT_EQ(Count("arrow_ammo"), 20u);
}

TEST_F(VessaBossTest, DyingInPhaseZeroLeavesNoSpriteBehind) {
  Appear();
  RunToAttacks();
  SetHp(0);
  EnginePtr<Sprite> shot = PlayerPiece(kCollidePlayerShot, Boss().x, Boss().y, 1);
  Step();
  EXPECT_EQ(g_vessaBossDead, 1);
  // The dead boss's pieces leave over the next two frames, and the flash that was never shown in
  // phase 0 is gone as well.
  Step(2);
  for (const char* image : {"enemy_boss_vessa", "boss_hpbar", "boss_vessa_ui", "magic", "magic_blur",
                            "stormedge_spname", "step_clear_filter"}) {
    EXPECT_EQ(Count(image), 0u) << image;
  }
}

}  // namespace
}  // namespace stage_test
