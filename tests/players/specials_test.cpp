// The cut-in and the ten partners' special attacks as the composer fires
// them with V: magic, controls, the blast, the attack's sprites and their
// damage, the flags, one special at a time, and a clean scene afterwards.
#include <ostream>
#include <set>

#include "engine/factory.h"
#include "engine/game_object.h"
#include "player_fixture.h"

namespace playertest {
namespace {

// An enemy's contact listener: the damage of every piercing sprite that
// touches it.
class DamageRecorder final : public GameObject<CollisionListener> {
 public:
  HRESULT OnHit(Sprite* /*own*/, Sprite* other) override {
    return RunListenerBody([&] {
      if (other->GetCollisionKind() == kCollidePiercingShot) damages.insert(other->GetUserValue(kPropDamage));
    });
  }
  std::set<int> damages;
};

struct PartnerCase {
  int32_t partner;
  std::vector<std::string> images;  // the attack's own sprites
  std::vector<std::pair<int, int>> damages;  // at 0 partner points and at the cap
  int controlsBackMs;               // after the cut-in's start
  bool super, shake, lineBeam;
};

const PartnerCase kCases[] = {
    {1, {"vorrek", "vorrek_filter", "vorrek_crash"}, {{25, 25}, {1250, 2500}}, 300, false, true, false},
    {2, {}, {{500, 1000}}, 300, false, false, false},  // its sprites depend on the drawn version
    {3, {"pirela_sp"}, {{7500, 15000}}, 300, false, true, true},
    {4, {"p_mossalt", "p_smoke_cheese"}, {}, 300, false, false, false},
    {5, {"valmyre", "p_lirune_magic", "p_lirune_magic_blur"}, {{400, 800}}, 10000, true, true, false},
    {6, {"p_vessa_tarnel", "p_vessa_tarnel_blur", "p_vessa_plasma", "p_vessa_magic"}, {{30000, 60000}, {100, 100}}, 5500, true, true,
     false},
    {7, {"duskfall_init", "ostwyn_magic", "duskfall_main", "p_korrin_magic"}, {{100, 200}, {1000, 2000}}, 11500, true, true, false},
    {8, {"p_corvanth_main", "p_corvanth_init", "p_dorvia_magic"}, {{500, 1000}, {50, 100}}, 7000, true, true, false},
    {9, {"p_pellaflow", "p_pellaflow2"}, {{250, 500}, {200, 400}}, 300, false, false, false},
    {10, {"p_drovain_sword", "p_feather_ammo"}, {{2500, 4500}, {250, 500}}, 0, false, false, false},
};

// Everything a cut-in or an attack may put in the scene.
const char* const kSpecialImages[] = {
    "p_composer_cut", "focus", "cutin_black_filter", "p_zeltana_spname", "p_soveta_spname", "p_pirela_spname01",
    "p_pirela_spname02", "p_brevalt_spname", "p_lirune_spname", "p_vessa_spname", "p_korrin_spname",
    "p_dorvia_spname", "p_kirrow_spname", "p_drovain_spname", "p_lirune_magic", "p_vessa_magic", "p_korrin_magic",
    "p_dorvia_magic", "p_lirune_magic_blur", "p_vessa_magic_blur", "p_korrin_magic_blur", "p_corvanth_init",
    "p_pellaflow", "vorrek", "vorrek_filter", "vorrek_crash", "beam01", "beam02", "white_filter", "soveta_beam",
    "pirela_sp", "p_mossalt", "valmyre", "p_vessa_tarnel", "p_vessa_tarnel_blur", "duskfall_init", "ostwyn_magic",
    "duskfall_main", "p_corvanth_main", "p_pellaflow2", "p_drovain_sword", "p_smoke_cheese", "p_vessa_plasma",
    "p_feather_ammo", "quake"};

class SpecialTest : public PlayerTest, public ::testing::WithParamInterface<std::tuple<int, bool>> {
 protected:
  // The composer with the partner, points at 0 or at the cap, a full gauge
  // and the pause since the start over; a field of enemy bodies above her.
  void Prepare(int32_t partner, bool atCap) {
    g_composerPartner = partner;
    g_partnerPoints = atCap ? kPartnerPointCaps[static_cast<size_t>(partner)] : 0;
    StartPlayer();
    Run(200);
    recorder_ = CreateObject<DamageRecorder>();
    for (int row = 0; row < 6; ++row) {
      for (int column = 0; column < 9; ++column) {
        EnginePtr<Sprite> enemy =
            Spawn(kBodyImage, kCollideEnemyBody, 50.0f + 90 * column, 30.0f + 90 * row);
        enemy->SetScale(250);
        enemy->SetListener(recorder_->Identity());
      }
    }
    g_mp = g_mpMax;
  }

  void FireSpecial() {
    Hold("v");
    Run(1);
    Let("v");
    Run(1);
  }

  EnginePtr<DamageRecorder> recorder_;
};

bool AnySpecialLeft() {
  for (const char* image : kSpecialImages) {
    if (!Images(image).empty()) return true;
  }
  for (const tt::EmitterView& emitter : tt::Emitters()) {
    if (!emitter.finished) return true;
  }
  return false;
}

TEST_P(SpecialTest, RunsTheAttackAndLeavesNothingBehind) {
  const auto [index, atCap] = GetParam();
  const PartnerCase& c = kCases[index];
  SCOPED_TRACE("partner " + std::to_string(c.partner) + (atCap ? " at the cap" : " at 0 points"));
  Prepare(c.partner, atCap);

  std::set<std::string> seen;
  bool sawSuper = false, sawShake = false, sawLineBeam = false;
  int controlsBack = -1;
  int start = 0;
  AtEveryFrame([&] {
    for (const tt::SpriteView& view : tt::Sprites()) seen.insert(view.image);
    sawSuper |= g_statusSuper;
    sawShake |= g_specialScreenShake != 0;
    sawLineBeam |= g_lineBeamMode;
    if (start > 0 && controlsBack < 0 && g_controlsEnabled) controlsBack = tt::TimeMs() - start;
  });

  FireSpecial();
  start = tt::TimeMs() - 16;
  EXPECT_EQ(g_mp, 0) << "the gauge is spent";
  EXPECT_EQ(CountImage("p_composer_cut"), 1u);

  // One special at a time: a full gauge and V later in the run are refused.
  if (c.partner != kPartnerSoveta) {
    Run(3500 / 16 - static_cast<int>(tt::TimeMs() - start) / 16);
    g_mp = g_mpMax;
    FireSpecial();
    EXPECT_EQ(g_mp, g_mpMax) << "V refused while the special runs";
    EXPECT_LE(CountImage("p_composer_cut"), 1u);
  }

  const int frames = RunUntil([] { return !AnySpecialLeft(); }, 1500);
  EXPECT_LT(frames, 1500) << "the special ends";
  Run(2);

  EXPECT_EQ(tt::BlastEffects(), std::vector<int>{1000});
  EXPECT_GE(controlsBack, c.controlsBackMs);
  EXPECT_LE(controlsBack, c.controlsBackMs + 800);
  EXPECT_TRUE(g_controlsEnabled);

  std::vector<std::string> images = c.images;
  if (c.partner == kPartnerSoveta) {
    images = g_specialVariant == 0 ? std::vector<std::string>{"beam01", "beam02", "white_filter"}
                                   : std::vector<std::string>{"soveta_beam"};
  }
  images.insert(images.end(), {"p_composer_cut", "focus", "cutin_black_filter"});
  for (const std::string& image : images) EXPECT_TRUE(seen.count(image)) << image << " shown";

  std::set<int> expected;
  for (const auto& [atZero, capped] : c.damages) expected.insert(atCap ? capped : atZero);
  if (c.partner == kPartnerSoveta && g_specialVariant == 0) {
    expected.insert(atCap ? 40000 : 20000);  // the flash
    expected.insert(0);                       // the core beam pierces without damage
  }
  EXPECT_EQ(recorder_->damages, expected);

  EXPECT_EQ(sawSuper, c.super);
  EXPECT_EQ(sawShake, c.shake);
  EXPECT_EQ(sawLineBeam, c.lineBeam);
  EXPECT_FALSE(g_statusSuper);
  EXPECT_EQ(g_specialScreenShake, 0);
  EXPECT_FALSE(g_lineBeamMode);
  EXPECT_FALSE(AnySpecialLeft());

  // Once it has ended, the next full gauge fires again.
  g_mp = g_mpMax;
  FireSpecial();
  EXPECT_EQ(g_mp, 0);
}

INSTANTIATE_TEST_SUITE_P(Partners, SpecialTest, ::testing::Combine(::testing::Range(0, 10), ::testing::Bool()),
                         [](const auto& info) {
                           return "partner" + std::to_string(std::get<0>(info.param) + 1) +
                                  (std::get<1>(info.param) ? "_cap" : "_zero");
                         });

class SpecialShakeTest : public PlayerTest {};

// An attack whose listed sprites another party takes away.
struct TakenCase {
  int32_t partner;
  const char* listed;                  // taken once the others are all up
  std::vector<const char*> unlisted;   // driven by the attack's steps alone
};

const TakenCase kTakenCases[] = {
    {kPartnerZeltana, "vorrek", {"vorrek_filter", "vorrek_crash"}},
    {kPartnerVessa, "p_vessa_tarnel", {"p_vessa_tarnel_blur"}},
    {kPartnerKorrin, "duskfall_init", {"ostwyn_magic", "duskfall_main"}},
};

void PrintTo(const TakenCase& c, std::ostream* os) { *os << "partner " << c.partner; }

class SpecialTakenTest : public PlayerTest, public ::testing::WithParamInterface<TakenCase> {};

// The shake and every other sprite of an attack end with its listed sprites,
// also when another party removes those.
TEST_P(SpecialTakenTest, TheAttackEndsWhollyWhenItsSpritesAreTaken) {
  const TakenCase& c = GetParam();
  g_composerPartner = c.partner;
  StartPlayer();
  Run(200);
  g_mp = g_mpMax;
  Hold("v");
  Run(1);
  Let("v");
  auto allUp = [&c] {
    if (Images(c.listed).empty()) return false;
    for (const char* image : c.unlisted) {
      if (Images(image).empty()) return false;
    }
    return true;
  };
  RunUntil(allUp, 1500);
  ASSERT_TRUE(allUp());
  for (const tt::SpriteView& view : Images(c.listed)) view.sprite->Dispose();
  Run(2);
  for (const char* image : c.unlisted) EXPECT_TRUE(Images(image).empty()) << image;
  EXPECT_EQ(g_specialScreenShake, 0);
}

INSTANTIATE_TEST_SUITE_P(Partners, SpecialTakenTest, ::testing::ValuesIn(kTakenCases),
                         [](const auto& info) { return "partner" + std::to_string(info.param.partner); });

TEST_F(SpecialShakeTest, NoPartnerNoCutIn) {
  g_composerPartner = kPartnerNone;
  StartPlayer();
  Run(200);
  g_mp = g_mpMax;
  Hold("v");
  Run(5);
  EXPECT_EQ(CountImage("p_composer_cut"), 0u);
  EXPECT_EQ(g_mp, g_mpMax);
  EXPECT_TRUE(tt::BlastEffects().empty());
}

}  // namespace
}  // namespace playertest
