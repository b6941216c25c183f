// A partner flown as a character fires its own special with V: its own
// portrait and plate, its attack at the timeline's moment with the damage its
// points give, the controls back, every flag and shake ended, one special at
// a time, and none of the heroines' pictures.
#include <algorithm>
#include <map>
#include <ostream>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "app/factories.h"
#include "game/characters.h"
#include "player_fixture.h"
#include "players/shield.h"

namespace playertest {
namespace {

struct PartnerRun {
  const char* name;
  int32_t code;
  int32_t points;
  const char* attackImage;                           // the attack's main sprite
  int attackFromMs;                                  // it appears in the first frame after this
  std::vector<std::pair<const char*, int>> damages;  // image and damage at these points
  int controlsBackFromMs, controlsBackToMs;
  bool super;
  bool shake;
  std::vector<std::pair<const char*, const char*>> named;  // sprite name and its picture
  size_t componentLogs;  // "player's shot manager" lines: the ship's eight and the cut-in's attacks
  std::vector<const char*> effects;  // emitters seen (effect or picture)
  int secondVMs = 3500;  // a second V, past the 3000 ms pause, while the run lasts
  bool lineBeams = false;  // the shots turn into line beams during the run
  size_t attackMost = 0;   // the most attack sprites at once (0: not counted)
};

void PrintTo(const PartnerRun& run, std::ostream* os) { *os << run.name; }

const PartnerRun kRuns[] = {
    // Sweep 30000 + 75 × 200 points; the plasma hits are fixed.
    {"vessa",
     77,
     200,
     "p_vessa_psb",
     3300,
     {{"p_vessa_psb", 45000}, {"p_vessa_plasma", 100}},
     5500,
     6500,
     true,
     true,
     {{"p_vessa_cut", "p_vessa_cut"},
      {"p_vessa_psb_blur", "p_vessa_psb_blur"},
      {"p_vessa_spname", "p_vessa_spname"},
      {"p_vessa_magic", "p_vessa_magic"},
      {"p_vessa_magic_blur", "p_vessa_magic_blur"}},
     10,
     {}},
    // The creature rises from (400, 900); its crashes 1250 + 600 × 1250 / 1200.
    {"zeltana",
     72,
     600,
     "vorrek",
     300,
     {{"vorrek", 25}, {"vorrek_crash", 1875}},
     300,
     350,
     false,
     true,
     {{"p_zeltana_cut", "p_zeltana_cut"}, {"p_zeltana_spname", "p_zeltana_spname"}, {"vorrek", "vorrek"}},
     9,
     {"sos"}},
    // Seeds 100 + 600 × 100 / 1200, pillars 1000 + 600 × 1000 / 1200.
    {"korrin",
     78,
     600,
     "duskfall_init",
     3300,
     {{"duskfall_init", 150}, {"duskfall_main", 1500}},
     11500,
     12500,
     true,
     true,
     {{"p_korrin_cut", "p_korrin_cut"},
      {"p_korrin_spname", "p_korrin_spname"},
      {"p_korrin_magic", "p_korrin_magic"},
      {"ostwyn_magic", "ostwyn_magic"}},
     9,
     {}},
    // The seeded engine draws her second beam first (the portrait of each
    // version is checked below); 500 + 100 × 500 / 100. No shake, no super.
    {"soveta",
     73,
     100,
     "soveta_beam",
     300,
     {{"soveta_beam", 1000}},
     300,
     350,
     false,
     false,
     {{"p_soveta_spname", "p_soveta_spname"}},
     9,
     {"sos"},
     3100},
    // The valmyre beam 400 + 800 × 400 / 1600 at the trigger position; her
    // own glow and ring sparks.
    {"lirune",
     76,
     800,
     "valmyre",
     4800,
     {{"valmyre", 600}},
     10300,
     10500,
     true,
     true,
     {{"p_lirune_cut", "p_lirune_cut"},
      {"p_lirune_spname", "p_lirune_spname"},
      {"p_lirune_magic", "p_lirune_magic"},
      {"p_lirune_magic_blur", "p_lirune_magic_blur"}},
     9,
     {"vm_blur_flash", "vm_trifxs"}},
    // Controls back on the first frame; feathers 250 + 700 × 250 / 700 from
    // 1000 ms, then the ring of swords 2500 + 700 × 2000 / 700.
    {"drovain",
     81,
     700,
     "p_feather_ammo",
     1000,
     {{"p_feather_ammo", 500}, {"p_drovain_sword", 4500}},
     0,
     40,
     false,
     false,
     {{"p_drovain_spname", "p_drovain_spname"}},
     10,
     {"feather_fxs"}},
    // The charge 50 + 100 × 50 / 250, the beam 500 + 100 × 2.
    {"dorvia",
     79,
     100,
     "p_corvanth_main",
     3300,
     {{"p_corvanth_init", 70}, {"p_corvanth_main", 700}},
     7000,
     7600,
     true,
     true,
     {{"p_dorvia_cut", "p_dorvia_cut"},
      {"p_dorvia_spname", "p_dorvia_spname"},
      {"p_dorvia_magic", "p_dorvia_magic"}},
     9,
     {}},
    // Three hidden flyers at once; 250 + 250 × 250 / 500 each, their waves
    // 200 + 250 × 200 / 500.
    {"kirrow",
     80,
     250,
     "p_pellaflow",
     0,
     {{"p_pellaflow", 375}, {"p_pellaflow2", 300}},
     300,
     350,
     false,
     false,
     {{"p_kirrow_cut", "p_kirrow_cut"}, {"p_kirrow_spname", "p_kirrow_spname"}},
     9,
     {},
     3500,
     false,
     3},
    // The creature peeks up at once, the money item comes at 2500 ms.
    {"brevalt",
     75,
     50,
     "p_smoke_cheese",
     2500,
     {{"p_mossalt", 0}, {"p_smoke_cheese", 0}},
     300,
     350,
     false,
     false,
     {{"p_brevalt_cut", "p_brevalt_cut"}, {"p_brevalt_spname", "p_brevalt_spname"}},
     10,
     {}},
    // Bursts 7500 + 400 × 7500 / 800 from about 5 s; line beams for 10 s.
    {"pirela",
     74,
     400,
     "pirela_sp",
     5000,
     {{"pirela_sp", 11250}},
     300,
     350,
     false,
     true,
     {{"p_pirela_cut", "p_pirela_cut"},
      {"p_pirela_spname01", "p_pirela_spname01"},
      {"p_pirela_spname02", "p_pirela_spname02"}},
     9,
     {},
     3500,
     true},
};

bool NamesAHeroine(const std::string& key) {
  for (const char* heroine : {"p_composer", "p_conductor", "tarnel", "nimbrel", "veltric_"}) {
    if (key.find(heroine) != std::string::npos) return true;
  }
  return key.rfind("vy_", 0) == 0;
}

class PartnerTest : public PlayerTest {
 protected:
  static void PressV() {
    Hold("v");
    Run(1);
    Let("v");
    Run(1);
  }

  // Soveta's portrait is one of two pictures.
  static size_t CountPortraits(const std::string& name) {
    size_t n = 0;
    for (const tt::SpriteView& view : tt::Sprites()) n += view.image.rfind("p_" + name + "_cut", 0) == 0 ? 1 : 0;
    return n;
  }
};

class PartnerSpecialTest : public PartnerTest, public ::testing::WithParamInterface<PartnerRun> {};

TEST_P(PartnerSpecialTest, RunsItsOwnSpecialAndEndsIt) {
  const PartnerRun& c = GetParam();
  g_partnerPoints = c.points;
  // The main loop's factory for the code.
  Factory create = PlayerFactoryFor(c.code);
  ASSERT_NE(create, nullptr);
  create();
  Run(200);
  g_mp = g_mpMax;

  std::set<std::string> heroineKeys;
  std::map<std::string, int> damages;
  std::set<std::pair<std::string, std::string>> named;
  std::set<std::string> effects;
  std::set<Sprite*> swords;
  bool sawSuper = false, sawShake = false, sawStartFlash = false, controlsOffInRing = false, sawLineBeams = false;
  size_t attackMost = 0;
  int start = 0, attackAt = -1, controlsBack = -1;
  tt::SpriteView firstAttack;
  AtEveryFrame([&] {
    for (const tt::SpriteView& view : tt::Sprites()) {
      if (NamesAHeroine(view.image)) heroineKeys.insert(view.image);
      if (NamesAHeroine(view.name)) heroineKeys.insert(view.name);
      named.insert({view.name, view.image});
      for (const auto& [image, damage] : c.damages) {
        if (view.image == image) damages[image] = std::max(damages[image], view.Value(kPropDamage));
      }
      if (view.image == "p_drovain_sword") swords.insert(view.sprite);
      if (start > 0 && attackAt < 0 && view.image == c.attackImage) {
        attackAt = tt::TimeMs() - start;
        firstAttack = view;
      }
    }
    for (const tt::EmitterView& emitter : tt::Emitters()) {
      if (NamesAHeroine(emitter.effect)) heroineKeys.insert(emitter.effect);
      if (NamesAHeroine(emitter.image)) heroineKeys.insert(emitter.image);
      sawStartFlash |= emitter.effect == "sp_effect" && emitter.image == "sos";
      effects.insert(emitter.effect);
      effects.insert(emitter.image);
    }
    controlsOffInRing |= !swords.empty() && swords.size() < 21 && !g_controlsEnabled;
    sawSuper |= g_statusSuper;
    sawShake |= g_specialScreenShake != 0;
    sawLineBeams |= g_lineBeamMode;
    attackMost = std::max(attackMost, CountImage(c.attackImage));
    if (start > 0 && controlsBack < 0 && g_controlsEnabled) controlsBack = tt::TimeMs() - start;
  });

  const float triggerX = g_playerX, triggerY = g_playerY;
  PressV();
  start = tt::TimeMs() - 16;
  EXPECT_EQ(g_mp, 0) << "the gauge is spent";
  EXPECT_EQ(CountPortraits(c.name), 1u);

  // A second V during the run is refused, also once the 3000 ms pause after a
  // start is over.
  Run((c.secondVMs - (tt::TimeMs() - start)) / 16);
  g_mp = g_mpMax;
  PressV();
  EXPECT_EQ(g_mp, g_mpMax) << "V refused while the special runs";
  EXPECT_LE(CountPortraits(c.name), 1u);

  // The run is over once its portrait and the attack's sprites are gone.
  const int frames = RunUntil(
      [&] {
        if (CountPortraits(c.name) != 0) return false;
        for (const auto& [image, damage] : c.damages) {
          if (CountImage(image) != 0) return false;
        }
        for (const auto& [name, image] : c.named) {
          if (CountImage(image) != 0) return false;
        }
        return true;
      },
      1500);
  EXPECT_LT(frames, 1500) << "the special ends";
  Run(1);  // the frame hook sees what the last frame gave back

  EXPECT_GT(attackAt, c.attackFromMs);
  EXPECT_LE(attackAt, c.attackFromMs + 32);
  if (c.code == 72) {
    EXPECT_EQ(firstAttack.x, 400);
    EXPECT_EQ(firstAttack.y, 900);
    EXPECT_TRUE(sawStartFlash) << "the start flash shows \"sos\"";
  }
  if (c.code == 76) {
    EXPECT_NEAR(firstAttack.x, triggerX, 1);
    EXPECT_NEAR(firstAttack.y, triggerY, 1);
  }
  if (c.code == 81) {
    EXPECT_EQ(swords.size(), 21u);
    EXPECT_TRUE(controlsOffInRing) << "the controls are off while the ring forms";
  }
  for (const char* effect : c.effects) EXPECT_TRUE(effects.count(effect)) << effect;
  EXPECT_GE(controlsBack, c.controlsBackFromMs);
  EXPECT_LE(controlsBack, c.controlsBackToMs);
  for (const auto& [image, damage] : c.damages) EXPECT_EQ(damages[image], damage) << image;
  for (const auto& [name, image] : c.named) EXPECT_TRUE(named.count({name, image})) << name << " / " << image;
  EXPECT_EQ(heroineKeys, std::set<std::string>{});

  EXPECT_EQ(sawSuper, c.super);
  EXPECT_EQ(sawShake, c.shake);
  EXPECT_EQ(sawLineBeams, c.lineBeams);
  if (c.attackMost != 0) {
    EXPECT_EQ(attackMost, c.attackMost) << c.attackImage;
  }
  EXPECT_FALSE(g_lineBeamMode);
  EXPECT_FALSE(g_moneyShotMode);
  EXPECT_TRUE(g_controlsEnabled);
  EXPECT_FALSE(g_statusSuper);
  EXPECT_EQ(g_specialScreenShake, 0);
  EXPECT_EQ(tt::BlastEffects(), std::vector<int>{1000});
  EXPECT_EQ(CountLog("player brevalt initialized"), 1u);
  EXPECT_EQ(CountLog("player brevalt cutin initialized and started"), 1u);
  EXPECT_EQ(CountLog("player's shot manager initialized and started"), c.componentLogs);

  // Once the run is over the next full gauge fires again.
  g_mp = g_mpMax;
  PressV();
  EXPECT_EQ(g_mp, 0);
}

INSTANTIATE_TEST_SUITE_P(Partners, PartnerSpecialTest, ::testing::ValuesIn(kRuns),
                         [](const auto& info) { return std::string(info.param.name); });

// Each start draws soveta's beam before her portrait is made: "p_soveta_cut"
// with the fixed beam and its white flash (20000 + 100 × 20000 / 100),
// "p_soveta_cut2" with the two beams that follow the ship.
TEST_F(PartnerTest, SovetaShowsThePortraitOfTheBeamSheFires) {
  std::set<int32_t> variants;
  for (uint32_t seed = 1; seed <= 8; ++seed) {
    SCOPED_TRACE(seed);
    tt::Options options;
    options.seed = seed;
    Restart(options);
    g_partnerPoints = 100;
    PlayerFactoryFor(73)();
    Run(200);
    g_mp = g_mpMax;
    PressV();
    const int32_t variant = g_specialVariant;
    variants.insert(variant);
    EXPECT_EQ(CountImage("p_soveta_cut"), variant == 0 ? 1u : 0u);
    EXPECT_EQ(CountImage("p_soveta_cut2"), variant == 1 ? 1u : 0u);

    Hold("left");
    Run(30);
    Let("left");
    Run(2);
    if (variant == 0) {
      EXPECT_EQ(CountImage("beam01"), 1u);
      ASSERT_EQ(CountImage("white_filter"), 1u);
      EXPECT_EQ(Images("white_filter").front().Value(kPropDamage), 40000);
    } else {
      ASSERT_EQ(CountImage("soveta_beam"), 2u);
      for (const tt::SpriteView& beam : Images("soveta_beam")) EXPECT_FLOAT_EQ(beam.x, g_playerX);
    }
  }
  EXPECT_EQ(variants, (std::set<int32_t>{0, 1}));
}

// Brevalt's money item comes 2500 ms after V; caught, it turns his shots,
// counter shots too, into money shots of 250 + points / 2 until 8000 ms.
TEST_F(PartnerSpecialTest, BrevaltsMoneyItemTurnsHisShotsIntoMoneyUntilTheRunEnds) {
  g_partnerPoints = 100;
  PlayerFactoryFor(75)();
  // A bubble of his look around the ship: what it sends back from a bullet.
  EnginePtr<Shield> shield = CreateShield(FindCharacter(75)->shots);
  const auto counterShot = [&shield] {
    shield->Start(g_playerX, g_playerY, 0);
    Run(14);  // fully open
    const float x = g_playerX, y = g_playerY - 40;
    Spawn(kBulletImage, kCollideEnemyShot, x, y);
    Run(1);
    tt::SpriteView counter;
    for (const tt::SpriteView& shot : tt::Sprites()) {
      if (shot.x == x && shot.y == y && shot.kind == kCollidePlayerShot) counter = shot;
    }
    return counter;
  };
  Run(200);
  tt::SpriteView counter = counterShot();
  EXPECT_EQ(counter.image, "p_brevalt_shot");
  EXPECT_EQ(counter.scaleX, 150) << "his counter shots are larger";
  EXPECT_EQ(counter.Value(kPropDamage), 1000);
  RunUntil([] { return CountImage("p_brevalt_shot") == 0; }, 120);
  Hold("z");
  RunUntil([] { return CountImage("p_brevalt_shot") > 1; }, 30);
  Let("z");
  for (const tt::SpriteView& shot : tt::SpritesByImage("p_brevalt_shot")) {
    EXPECT_EQ(shot.scaleX, 100) << "his shots keep their size";
  }
  g_mp = g_mpMax;
  PressV();
  const int start = tt::TimeMs() - 16;
  RunUntil([] { return CountImage("p_smoke_cheese") != 0; }, 400);
  const tt::SpriteView cheese = tt::SpritesByImage("p_smoke_cheese").at(0);
  EXPECT_GT(tt::TimeMs() - start, 2500);
  EXPECT_LE(tt::TimeMs() - start, 2532);
  EXPECT_EQ(cheese.y, 550);
  EXPECT_FALSE(g_moneyShotMode) << "only the item turns the mode on";

  // The ship meets the item.
  const int caught = RunUntil(
      [] {
        for (const tt::SpriteView& item : tt::SpritesByImage("p_smoke_cheese")) {
          item.sprite->SetX(g_playerX);
          item.sprite->SetY(g_playerY);
        }
        return g_moneyShotMode;
      },
      20);
  ASSERT_LT(caught, 20);

  Hold("z");
  RunUntil([] { return CountImage("p_brevalt_money") != 0; }, 30);
  const auto money = tt::SpritesByImage("p_brevalt_money");
  ASSERT_FALSE(money.empty());
  for (const tt::SpriteView& shot : money) EXPECT_EQ(shot.Value(kPropDamage), 300);
  EXPECT_EQ(CountImage("p_brevalt_shot"), 0u);
  Let("z");
  counter = counterShot();
  EXPECT_EQ(counter.image, "p_brevalt_money") << "counter shots are money too";
  EXPECT_EQ(counter.Value(kPropDamage), 300);

  RunUntil([] { return !g_moneyShotMode; }, 600);
  const int endedAt = tt::TimeMs() - start;
  EXPECT_GT(endedAt, 8000);
  EXPECT_LE(endedAt, 8032);
}

// A run cut short (its portrait gone before its timeline ends) still ends
// the mode its partner's shots were in.
struct CutShortRun {
  const char* name;
  int32_t code;
  const char* portrait;
  bool* mode;
};

TEST_F(PartnerTest, ARunCutShortEndsItsShotMode) {
  const CutShortRun runs[] = {
      {"brevalt", 75, "p_brevalt_cut", &g_moneyShotMode},
      {"pirela", 74, "p_pirela_cut", &g_lineBeamMode},
  };
  for (const CutShortRun& c : runs) {
    SCOPED_TRACE(c.name);
    Restart({});
    g_partnerPoints = 100;
    PlayerFactoryFor(c.code)();
    Run(200);
    g_mp = g_mpMax;
    PressV();
    Run(200);
    *c.mode = true;  // brevalt's item caught; pirela's beams are on already
    const std::vector<tt::SpriteView> portraits = tt::SpritesByImage(c.portrait);
    ASSERT_EQ(portraits.size(), 1u);
    portraits.front().sprite->Dispose();
    Run(2);
    EXPECT_FALSE(*c.mode);
  }
}

// Pirela's line beams: half the damage, scale 80, the radar on whatever EX
// type is equipped, for the ten seconds of her run.
TEST_F(PartnerSpecialTest, PirelasShotsAreLineBeamsForTenSeconds) {
  g_equippedExShot = 0;
  PlayerFactoryFor(74)();
  Run(200);
  g_mp = g_mpMax;
  // Each burst by its start time: when it begins to hit.
  std::map<int, int> burstOpens;
  AtEveryFrame([&burstOpens] {
    for (const tt::SpriteView& burst : tt::SpritesByImage("pirela_sp")) {
      int& opens = burstOpens[burst.tag];
      if (opens == 0 && burst.kind == kCollidePiercingShot) opens = tt::TimeMs() - burst.tag;
    }
  });
  PressV();
  const int start = tt::TimeMs() - 16;
  Run(20);
  EXPECT_TRUE(g_lineBeamMode);
  EXPECT_TRUE(g_radarActive);
  Hold("z");
  RunUntil([] { return CountImage("pirela_line_beam") != 0; }, 30);
  const auto beams = tt::SpritesByImage("pirela_line_beam");
  ASSERT_FALSE(beams.empty());
  for (const tt::SpriteView& beam : beams) {
    EXPECT_EQ(beam.Value(kPropDamage), 100);
    EXPECT_EQ(beam.scaleX, 80);
  }
  EXPECT_EQ(CountImage("p_pirela_shot"), 0u);
  Let("z");

  RunUntil([] { return !g_lineBeamMode; }, 800);
  const int endedAt = tt::TimeMs() - start;
  EXPECT_GT(endedAt, 10000);
  EXPECT_LE(endedAt, 10032);

  RunUntil([] { return CountImage("pirela_sp") == 0; }, 300);
  ASSERT_EQ(burstOpens.size(), 3u);
  for (const auto& [startedAt, opens] : burstOpens) {
    EXPECT_GT(opens, 1700) << "burst of " << startedAt;
    EXPECT_LE(opens, 1732) << "burst of " << startedAt;
  }
}

}  // namespace
}  // namespace playertest
