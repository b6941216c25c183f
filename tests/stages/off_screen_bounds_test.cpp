// Enemies whose own bound ends their life off screen, on the real engine:
// they fly on (and fire) wholly past an edge of the screen and go only once
// they pass their bound; one that has no bound there lives on.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "stages/brevalt/brevalt_kinds.h"
#include "stages/dorvia/dorvia_airplane.h"
#include "stages/drovain/drovain_noxie.h"
#include "stages/kit/enemies/diving_craft.h"
#include "stages/kit/enemies/kit_patterns.h"
#include "stages/kit/enemies/singer.h"
#include "stages/korrin/korrin_enemies.h"
#include "stages/lirune/lirune_enemies.h"
#include "stages/lomira/lomira_kinds.h"
#include "stages/quilla/quilla_corner_flyer.h"
#include "stages/quilla/quilla_walker_craft.h"
#include "stages/sarvel/sarvel_enemies.h"
#include "stages/soveta/soveta_singer_cat.h"
#include "stages/stage_fixture.h"
#include "stages/vessa/vessa_surfer.h"
#include "stages/vexa/vexa_craft.h"
#include "stages/zeltana/zeltana_kinds.h"

namespace stage_test {
namespace {

// Keeps a controller alive for the test.
template <class Controller>
std::shared_ptr<void> Keep(EnginePtr<Controller> controller) {
  return std::make_shared<EnginePtr<Controller>>(std::move(controller));
}

float ToBottomBound(Sprite* s) { return 600 + s->GetHeight() - s->GetScreenY(); }
float ToRight850(Sprite* s) { return 850 - s->GetScreenX(); }
float ToLeft50(Sprite* s) { return s->GetScreenX() + 50; }
float ToY650(Sprite* s) { return 650 - s->GetScreenY(); }

EnginePtr<DivingCraft> CreateLomiraCraft() {
  return CreateDivingCraft(kLomiraCraft, kLomiraCraftRoute, kLomiraCraftShot);
}
EnginePtr<DivingCraft> CreateZeltanaDiveCraft() {
  return CreateDivingCraft(kZeltanaDiveCraft, kZeltanaDiveCraftRoute, kZeltanaArcShot);
}
EnginePtr<Singer> CreateBrevaltSinger() { return CreateSinger(kBrevaltSinger); }

// One enemy of a fresh controller, spawned at (x, y) with its third argument
// (a heading, a side or a corner).
template <auto Create, float X, float Y, auto Third>
std::shared_ptr<void> SpawnOne() {
  auto controller = Create();
  controller->Spawn(X, Y, Third);
  return Keep(std::move(controller));
}

bool PastASide(Sprite* s) { return PastEdge(s, ScreenEdge::kLeft) || PastEdge(s, ScreenEdge::kRight); }
bool PastBottom(Sprite* s) { return PastEdge(s, ScreenEdge::kBottom); }
bool PastTop(Sprite* s) { return PastEdge(s, ScreenEdge::kTop); }

struct BoundCase {
  const char* name;
  std::shared_ptr<void> (*spawn)();
  const char* image;
  bool (*outside)(Sprite*);  // wholly past the edge it flies on beyond
  float (*toBound)(Sprite*);  // how far it still is from its bound; nullptr: it has none there
  float step;                 // its largest move in one frame
  int frames;                 // it goes within these
};

const BoundCase kCases[] = {
    {"sarvel_twist", SpawnOne<CreateSarvelTwistEnemy, 780.0f, -100.0f, 0.25f>, "enemy_twist", PastASide,
     ToBottomBound, 5, 400},
    {"quilla_craft", SpawnOne<CreateQuillaCraft, 780.0f, -100.0f, 0.5f>, "enemy_craft", PastASide, ToBottomBound, 5,
     400},
    {"dorvia_airplane", SpawnOne<CreateDorviaAirplane, 780.0f, -100.0f, 1.0f>, "enemy_airplane", PastASide,
     ToBottomBound, 5, 600},
    {"lomira_craft", SpawnOne<CreateLomiraCraft, 700.0f, 0.0f, 0.785f>, "enemy_craft", PastASide, ToBottomBound, 8,
     300},
    {"zeltana_dive_craft", SpawnOne<CreateZeltanaDiveCraft, 100.0f, 0.0f, -0.785f>, "enemy_craft", PastASide,
     ToBottomBound, 8, 300},
    {"drovain_noxie", SpawnOne<CreateDrovainNoxie, 400.0f, 0.0f, 1.0f>, "enemy_noxie", PastASide, ToBottomBound, 4,
     600},
    {"brevalt_singer", SpawnOne<CreateBrevaltSinger, -50.0f, 450.0f, 0>, "enemy_neko_singer", PastBottom, ToRight850,
     5, 600},
    {"soveta_singer", SpawnOne<CreateSovetaSingerCat, -50.0f, 450.0f, 1>, "enemy_neko_singer", PastBottom, ToLeft50,
     5, 600},
    {"quilla_corner_flyer", SpawnOne<CreateQuillaCornerFlyer, 300.0f, -50.0f, 1>, "enemy_bzt", PastASide, ToY650, 4,
     300},
    {"sarvel_side_cat", SpawnOne<CreateSarvelSideCatEnemy, 700.0f, 300.0f, 0>, "enemy_neko_side", PastASide,
     ToRight850, 4, 200},
    {"sarvel_side_cat_left", SpawnOne<CreateSarvelSideCatEnemy, 700.0f, 300.0f, 1>, "enemy_neko_side", PastASide,
     ToLeft50, 4, 200},
    {"lirune_side_cat", SpawnOne<CreateLiruneSideCat, 700.0f, 300.0f, 0>, "enemy_neko_side", PastASide, ToRight850, 4,
     200},
    {"lirune_oval", SpawnOne<CreateLiruneOval, 700.0f, 300.0f, 1>, "enemy_oval", PastASide, ToLeft50, 5, 400},
    {"korrin_surfing_cat", SpawnOne<CreateKorrinNekoSurfingEnemy, 700.0f, 300.0f, 0>, "enemy_neko_surfing", PastASide,
     ToRight850, 4, 200},
    {"vessa_surfer", SpawnOne<CreateVessaSurferEnemy, 700.0f, 300.0f, 1>, "enemy_neko_surfing", PastASide, ToLeft50,
     5, 200},
    // Flying up from a lower corner it has no bound above the screen.
    {"vexa_wedge_craft_up", SpawnOne<CreateVexaWedgeCraft, 0.0f, -50.0f, 2>, "enemy_bzt", PastTop, nullptr, 4, 400},
};

class OffScreenBoundTest : public PlayerWaitsTest<550>, public ::testing::WithParamInterface<BoundCase> {};

TEST_P(OffScreenBoundTest, ItFliesOnPastTheEdgeUntilItsOwnBound) {
  const BoundCase& c = GetParam();
  std::shared_ptr<void> controller = c.spawn();
  int outsideFrames = 0;
  float lastToBound = 0;
  int frame = 0;
  for (; frame < c.frames; ++frame) {
    Step();
    const std::vector<tt::SpriteView> live = Live(c.image);
    if (live.empty()) break;
    Sprite* enemy = live.at(0).sprite;
    if (c.outside(enemy)) ++outsideFrames;
    if (c.toBound != nullptr) {
      lastToBound = c.toBound(enemy);
      ASSERT_GE(lastToBound, 0) << "frame " << frame;
    }
  }
  EXPECT_GT(outsideFrames, 0);  // the kit's removal would have taken it at the first
  if (c.toBound != nullptr) {
    EXPECT_LT(frame, c.frames) << "never went";
    EXPECT_LT(lastToBound, c.step);  // it went at its bound, not before
  } else {
    EXPECT_EQ(frame, c.frames);
  }
}

INSTANTIATE_TEST_SUITE_P(Enemies, OffScreenBoundTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace stage_test
