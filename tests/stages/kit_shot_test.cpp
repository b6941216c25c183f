// The kit's table-driven bullet and enemy forms on the real engine: each
// flight of a bullet row, the hit forms, and the enemy kinds' bodies,
// piercing immunity, smaller burst and second bullet controller, and a
// picture's growth.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <string>
#include <utility>

#include "engine/factory.h"
#include "stages/emitter_probe.h"
#include "stages/kirrow/kirrow_kinds.h"
#include "stages/kit/bullets/kit_shot.h"
#include "stages/kit/enemies/formation_route.h"
#include "stages/kit/enemies/kit_patterns.h"
#include "stages/korrin/korrin_kinds.h"
#include "stages/lirune/lirune_kinds.h"
#include "stages/lomira/lomira_kinds.h"
#include "stages/sarvel/sarvel_kinds.h"
#include "stages/stage_fixture.h"

namespace stage_test {
namespace {

// Frame length in seconds that every expected position below assumes. For example, 100 px/s over
// 10 frames gives 100 × 10 × 0.016 = 16 px.
constexpr float kFrame = 0.016f;

// Each row's start and end log lines, plus its hit form. The burst form is the default when a case
// doesn't care how the bullet answers a hit.
ShotKind Logs(BulletHitForm form = BulletHitForm::kBurst) { return {"kit shot started", "kit shot ended", form}; }

// ---- flights -----------------------------------------------------------------------

struct FlightCase {
  const char* name;
  ShotRow row;
  float angle;
  // Number of steps to run after the spawn before the bullet is checked.
  int frames;
  float x, y;          // where the bullet is then
  float pictureAngle;  // its angle then
  // Expected picture frame at that moment. It becomes the row's releaseFrame once a hold ends.
  int frame;
};

// Lets gtest print the case by its name instead of by its bytes.
void PrintTo(const FlightCase& c, std::ostream* os) { *os << c.name; }

class KitFlightTest : public StageTest, public ::testing::WithParamInterface<FlightCase> {};

// The player stands at y 100, level with the spawn point, so a kPlayer aim finds no direction to
// turn to. Angle 0 moves the bullet down: x grows by sin(angle) × step and y grows by cos(angle) ×
// step. Live(...).at(0) throws if the bullet is already gone.
TEST_P(KitFlightTest, EachFlightMovesTheBulletAsItsRowSays) {
  const FlightCase& c = GetParam();
  g_playerX = 600;
  g_playerY = 100;
  EnginePtr<KitShot> shots = CreateKitShot(c.row);
  shots->Spawn(400, 100, c.angle);
  Step(c.frames);
  const tt::SpriteView bullet = Live("ammo").at(0);
  EXPECT_NEAR(bullet.x, c.x, 0.05f);
  EXPECT_NEAR(bullet.y, c.y, 0.05f);
  EXPECT_NEAR(bullet.angle, c.pictureAngle, 1e-4f);
  EXPECT_EQ(bullet.frame, c.frame);
  shots.Release();
}

// Worked traces: "straight" ends at y 100 + 1.6 × 10 = 116. "creep" ends at 100 + 0.7 × 3 + 1.6 ×
// 2 = 105.3. "burst" moves 4.8 px in its first frame, then holds through age 96, so it stays at
// 104.8. "spin" expects the picture angle 2 × 0.16 = 0.32 while the position follows the spawn
// heading 1.57.
INSTANTIATE_TEST_SUITE_P(
    Rows, KitFlightTest,
    ::testing::Values(
        FlightCase{"straight", {.logs = Logs(), .image = "ammo", .speed = 100}, 0, 10, 400, 100 + 100 * 10 * kFrame, 0,
                   0},
        FlightCase{"turnedStep",
                   {.logs = Logs(), .image = "ammo", .step = ShotStep::kTurned, .speed = 100},
                   0, 10, 400 + std::cos(-1.57f) * 16, 100 + std::sin(1.57f) * 16, 0, 0},
        // Still until it is older than 100 ms (the 7th frame), then 4 frames of flight.
        FlightCase{"hold",
                   {.logs = Logs(), .image = "ammo", .speed = 100, .holdUntilMs = 100, .releaseFrame = 1},
                   0, 10, 400, 100 + 100 * 4 * kFrame, 0, 1},
        FlightCase{"holdNotYetOver",
                   {.logs = Logs(), .image = "ammo", .speed = 100, .holdUntilMs = 100, .releaseFrame = 1},
                   0, 6, 400, 100, 0, 0},
        // Level with the player at its release: no aim, it keeps its angle.
        FlightCase{"aimLevel",
                   {.logs = Logs(), .image = "ammo", .speed = 100, .aim = ShotAim::kPlayer},
                   0.5f, 1, 400 + std::sin(0.5f) * 1.6f, 100 + std::cos(0.5f) * 1.6f, 0.5f, 0},
        // Turns once at a point below: straight down.
        FlightCase{"aimPoint",
                   {.logs = Logs(), .image = "ammo", .speed = 100, .aim = ShotAim::kPoint, .aimX = 400, .aimY = 300},
                   1, 5, 400, 100 + 100 * 5 * kFrame, 0, 0},
        // 0.7 px a frame while younger than 50 ms (ages 16, 32, 48), then 100 px/s.
        FlightCase{"creep",
                   {.logs = Logs(), .image = "ammo", .speed = 100, .creepMs = 50, .creepPixels = 0.7f},
                   0, 5, 400, 100 + 0.7f * 3 + 1.6f * 2, 0, 0},
        // Out at 300 px/s while younger than 32 ms (age 16), then still until 100 ms.
        FlightCase{"burst",
                   {.logs = Logs(), .image = "ammo", .speed = 100, .burstMs = 32, .burstSpeed = 300,
                    .holdUntilMs = 100},
                   0, 6, 400, 100 + 300 * kFrame, 0, 0},
        // The picture spins; the bullet flies along the heading it was given.
        FlightCase{"spin",
                   {.logs = Logs(), .image = "ammo", .speed = 100, .spin = 2},
                   1.57f, 10, 400 + std::sin(1.57f) * 16, 100 + std::cos(1.57f) * 16, 2 * 10 * kFrame, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- y growth ----------------------------------------------------------------------

struct GrowthCase {
  const char* name;
  ShotRow row;
  int frames;
  // Bounds rather than one value, because a growth may overshoot its limit by part of a step.
  float scaleYMin, scaleYMax;  // its y scale then
};

void PrintTo(const GrowthCase& c, std::ostream* os) { *os << c.name; }

class KitGrowthTest : public StageTest, public ::testing::WithParamInterface<GrowthCase> {};

// Only the y scale is checked. The bullet is spawned heading straight down, and its position
// doesn't matter here.
TEST_P(KitGrowthTest, APictureLengthensWhileItsRowAllows) {
  const GrowthCase& c = GetParam();
  EnginePtr<KitShot> shots = CreateKitShot(c.row);
  shots->Spawn(400, 100, 0);
  Step(c.frames);
  const tt::SpriteView bullet = Live("ammo").at(0);
  EXPECT_GE(bullet.scaleY, c.scaleYMin);
  EXPECT_LE(bullet.scaleY, c.scaleYMax);
  shots.Release();
}

// "byLength" grows 60 × 0.016 = 0.96 a frame. After 10 frames it reaches 10 + 9.6 = 19.6. It needs
// 94 frames to pass 100, which fits well within the 200 frames run. "byAge" stops at 1 + 6 × 1.6 =
// 10.6 even when a length limit is also set.
INSTANTIATE_TEST_SUITE_P(
    Rows, KitGrowthTest,
    ::testing::Values(
        // Younger than 100 ms in its first six frames: six steps of 1.6.
        GrowthCase{"byAge", {.logs = Logs(), .image = "ammo", .scaleY = 1, .growYRate = 100, .growUntilMs = 100},
                   20, 10.59f, 10.61f},
        // 0.96 a frame until it reaches 100: its last step may pass 100 by less than one step.
        GrowthCase{"byLength", {.logs = Logs(), .image = "ammo", .scaleY = 10, .growYRate = 60, .growYBelow = 100},
                   200, 100, 100.96f},
        GrowthCase{"byLengthNotYet",
                   {.logs = Logs(), .image = "ammo", .scaleY = 10, .growYRate = 60, .growYBelow = 100}, 10, 19.59f,
                   19.61f},
        // Both: the age ends it first.
        GrowthCase{"byAgeAndLength",
                   {.logs = Logs(), .image = "ammo", .scaleY = 1, .growYRate = 100, .growUntilMs = 100,
                    .growYBelow = 100},
                   20, 10.59f, 10.61f},
        GrowthCase{"none", {.logs = Logs(), .image = "ammo", .scaleY = 10}, 20, 10, 10}),
    [](const auto& info) { return std::string(info.param.name); });

// The speed passed to Spawn, 250.9, is read back as the integer 250 and overrides the row's 100.
// SpawnLook only chooses the picture frame and keeps the row speed. After 10 frames the two
// bullets sit at y 140 and y 116.
TEST_F(StageTest, ARowsSpeedGivesWayToTheSpeedASpawnNames) {
  const ShotRow row{.logs = Logs(), .image = "ammo", .speed = 100};
  EnginePtr<KitShot> shots = CreateKitShot(row);
  shots->Spawn(200, 100, 0, 250.9f);
  shots->SpawnLook(600, 100, 0, 2);
  EXPECT_EQ(Live("ammo").at(0).Value(kPropShotSpeed), 250);
  EXPECT_EQ(Live("ammo").at(1).frame, 2);
  Step(10);
  EXPECT_NEAR(Live("ammo").at(0).y, 100 + 250 * 10 * kFrame, 0.05f);
  EXPECT_NEAR(Live("ammo").at(1).y, 100 + 100 * 10 * kFrame, 0.05f);
  shots.Release();
}

// The default end removes a bullet that starts at y −200 within one step. The kPastBottom row
// keeps it alive. The second bullet, spawned at 590, reaches 606 after 10 frames and is gone. The
// only one left is the first, at about −182.
TEST_F(StageTest, ABulletEndedOnlyByTheBottomEdgeOutlivesTheTopEdge) {
  const ShotRow offScreen{.logs = Logs(), .image = "ammo", .speed = 100};
  const ShotRow pastBottom{.logs = Logs(), .image = "arrow_ammo", .speed = 100, .end = ShotEnd::kPastBottom};
  EnginePtr<KitShot> a = CreateKitShot(offScreen);
  EnginePtr<KitShot> b = CreateKitShot(pastBottom);
  a->Spawn(400, -200, 0);
  b->Spawn(400, -200, 0);
  Step();
  EXPECT_EQ(Count("ammo"), 0u);
  EXPECT_EQ(Count("arrow_ammo"), 1u);
  b->Spawn(400, 590, 0);
  Step(10);
  EXPECT_EQ(Count("arrow_ammo"), 1u);  // the one from above, still coming down
  a.Release();
  b.Release();
}

// A fading row starts fully transparent (100) and grows visible over the first frames. Its flash
// emitter is counted right at the spawn, before any step.
TEST_F(StageTest, AFadingBulletStartsUnseenAndItsFlashMarksTheOrigin) {
  const ShotRow row{.logs = Logs(), .image = "ammo", .flash = "boss01shot02_flash", .fadeIn = true, .speed = 100};
  EnginePtr<KitShot> shots = CreateKitShot(row);
  shots->Spawn(300, 200, 0);
  EXPECT_EQ(Live("ammo").at(0).transparency, 100);
  size_t flashes = 0;
  for (const tt::EmitterView& emitter : tt::Emitters()) flashes += emitter.effect == "boss01shot02_flash" ? 1 : 0;
  EXPECT_EQ(flashes, 1u);
  Step(10);
  EXPECT_LT(Live("ammo").at(0).transparency, 100);
  shots.Release();
}

// ---- hit forms ---------------------------------------------------------------------

struct FormCase {
  const char* name;
  BulletHitForm form;
  // True when the bullet is still alive after one frame on the core.
  bool stays;
  // Expected transparency of a surviving bullet; 100 means it is hidden.
  float transparency;
  // Whether exactly one "explode_circle" emitter appears on the hit.
  bool burst;
};

void PrintTo(const FormCase& c, std::ostream* os) { *os << c.name; }

class KitHitFormTest : public StageTest, public ::testing::WithParamInterface<FormCase> {};

// The core piece sits on the bullet's spawn point, so the first step is the hit. Clearing records
// first limits the emitters and sounds counted to that hit. Only kNoHit makes no sound.
TEST_P(KitHitFormTest, ABulletAnswersTheCoreByItsForm) {
  const FormCase& c = GetParam();
  const ShotRow row{.logs = Logs(c.form), .image = "ammo", .damage = 20};
  EnginePtr<KitShot> shots = CreateKitShot(row);
  shots->Spawn(400, 300, 0);
  EnginePtr<Sprite> core = PlayerPiece(kCollidePlayerCore, 400, 300);
  tt::ClearRecords();
  Step();
  ASSERT_EQ(Count("ammo"), c.stays ? 1u : 0u);
  if (c.stays) {
    EXPECT_EQ(Live("ammo").at(0).transparency, c.transparency);
  }
  size_t bursts = 0;
  for (const tt::EmitterView& emitter : tt::Emitters()) bursts += emitter.effect == "explode_circle" ? 1 : 0;
  EXPECT_EQ(bursts, c.burst ? 1u : 0u);
  EXPECT_EQ(tt::Sounds().empty(), c.form == BulletHitForm::kNoHit);
  core->Dispose();
  shots.Release();
}

// Burst removes the bullet. Lasting keeps it visible. Hidden keeps it at transparency 100. NoHit
// keeps it with neither a burst nor a sound. Every form but noHit bursts.
INSTANTIATE_TEST_SUITE_P(Forms, KitHitFormTest,
                         ::testing::Values(FormCase{"burst", BulletHitForm::kBurst, false, 0, true},
                                           FormCase{"lasting", BulletHitForm::kLasting, true, 0, true},
                                           FormCase{"hidden", BulletHitForm::kHidden, true, 100, true},
                                           FormCase{"noHit", BulletHitForm::kNoHit, true, 0, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- enemy kinds -------------------------------------------------------------------

// An enemy of a kind row that stands still; it may own a second bullet controller.
template <class MoreShots = void>
class StillEnemy : public EnemyController<KitShot, MoreShots> {
 public:
  using Base = EnemyController<KitShot, MoreShots>;
  StillEnemy(const EnemyKind& kind, EnginePtr<KitShot> shots) : Base(kind, std::move(shots)) {}
  // With a second controller, the base gets both controllers as a braced pair, so moreShots_ is
  // set.
  StillEnemy(const EnemyKind& kind, EnginePtr<KitShot> shots, EnginePtr<KitShot> more)
      : Base(kind, {std::move(shots), std::move(more)}) {}
  // Creates the body at (x, y) from the kind's values and enlists it with this controller. Nothing
  // else is set.
  void Spawn(float x, float y) {
    EnginePtr<Sprite> body = this->NewBody(x, y);
    this->Enlist(body.Get());
  }
  // Gives tests the second controller; the test below requires it to be non-null when one was
  // given.
  KitShot* More() { return this->moreShots_.Get(); }

 protected:
  // Ignores the sprite and the time step, so the body never moves from where it was spawned.
  bool Update(Sprite* /*sprite*/, float /*dt*/) override { return true; }
};

const ShotRow kStillShot{.logs = Logs(), .image = "ammo", .speed = 100};
// A second row with its own log lines and the arrow_ammo image, so its spawns can be told apart
// from kStillShot's.
const ShotRow kStillBar{.logs = {"kit bar started", "kit bar ended", BulletHitForm::kLasting},
                        .image = "arrow_ammo", .speed = 100};

// Both chance fields are 0, so no item can drop. Hit points 500 and damage 33 are what the body
// tests read back. Frames 2 to 3 loop at 5 fps.
EnemyKind Kind(bool piercingImmune, const ExplosionSize* explosion = &kEnemyExplosion) {
  return {.startLog = "kit enemy started", .endLog = "kit enemy ended", .itemLayer = 75,
          .chanceItem = 0, .chancePercent = 0, .image = "enemy_ball", .hitPoints = 500, .damage = 33, .worth = 0,
          .loopFps = 5, .loopFirst = 2, .loopLast = 3, .explosion = explosion, .piercingImmune = piercingImmune};
}

// After 30 frames (480 ms) the loop has started, so the frame must be 2 or 3. The layer 65 checked
// here is not itemLayer.
TEST_F(StageTest, ABodyStartsWithItsKindsValues) {
  const EnemyKind kind = Kind(false);
  EnginePtr<StillEnemy<>> enemies = CreateObject<StillEnemy<>>(kind, CreateKitShot(kStillShot));
  enemies->Spawn(300, 200);
  const tt::SpriteView body = Live("enemy_ball").at(0);
  EXPECT_EQ(body.layer, 65);
  EXPECT_EQ(body.kind, kCollideEnemyBody);
  EXPECT_EQ(body.Value(kPropHitPoints), 500);
  EXPECT_EQ(body.Value(kPropDamage), 33);
  EXPECT_TRUE(body.hasListener);
  Step(30);
  const int frame = Live("enemy_ball").at(0).frame;
  EXPECT_TRUE(frame == 2 || frame == 3) << frame;
  enemies.Release();
}

class KitPiercingTest : public StageTest, public ::testing::WithParamInterface<bool> {};

// The piercing piece carries 100 and the normal shot carries 50. The trace is 500 → 400 → 350 when
// open, and 500 → 500 → 450 when immune. The beam is disposed before the second step so it can't
// hit again.
TEST_P(KitPiercingTest, AKindImmuneToPiercingTakesOnlyNormalShots) {
  const bool immune = GetParam();
  const EnemyKind kind = Kind(immune);
  EnginePtr<StillEnemy<>> enemies = CreateObject<StillEnemy<>>(kind, CreateKitShot(kStillShot));
  enemies->Spawn(300, 200);
  EnginePtr<Sprite> beam = PlayerPiece(kCollidePiercingShot, 300, 200, 100);
  Step();
  beam->Dispose();
  EXPECT_EQ(Live("enemy_ball").at(0).Value(kPropHitPoints), immune ? 500 : 400);
  EnginePtr<Sprite> shot = PlayerPiece(kCollidePlayerShot, 300, 200, 50);
  Step();
  EXPECT_EQ(Live("enemy_ball").at(0).Value(kPropHitPoints), immune ? 450 : 350);
  enemies.Release();
}

INSTANTIATE_TEST_SUITE_P(Immunity, KitPiercingTest, ::testing::Values(false, true),
                         [](const auto& info) { return std::string(info.param ? "immune" : "open"); });

class KitBurstTest : public StageTest, public ::testing::WithParamInterface<const ExplosionSize*> {};

// Hit points are set to 0, so a 1-point shot finishes the body. The most particles each effect has
// sent over 20 frames is compared with the size's counts. This allows for emitters that send over
// several frames.
TEST_P(KitBurstTest, AKindsBurstSendsItsParticles) {
  {
    const ExplosionSize* size = GetParam();
    const EnemyKind kind = Kind(false, size);
    EnginePtr<StillEnemy<>> enemies = CreateObject<StillEnemy<>>(kind, CreateKitShot(kStillShot));
    enemies->Spawn(300, 200);
    Live("enemy_ball").at(0).sprite->SetUserValue(kPropHitPoints, 0);
    EnginePtr<Sprite> shot = PlayerPiece(kCollidePlayerShot, 300, 200, 1);
    Step();
    int core = 0, fragments = 0;
    for (int i = 0; i < 20; ++i) {
      for (const tt::EmitterView& emitter : tt::Emitters()) {
        if (emitter.effect == "explode_circle") core = std::max(core, emitter.sent);
        if (emitter.effect == "explode_part") fragments = std::max(fragments, emitter.sent);
      }
      Step();
    }
    EXPECT_EQ(core, size->coreParticles);
    EXPECT_EQ(fragments, size->fragments);
    enemies.Release();
  }
}

INSTANTIATE_TEST_SUITE_P(Sizes, KitBurstTest, ::testing::Values(&kEnemyExplosion, &kSmallExplosion),
                         [](const auto& info) { return std::string(info.index == 0 ? "enemy" : "small"); });

// Spawning through More() must use the bar row. One arrow_ammo and its start log line show that
// happened.
TEST_F(StageTest, AKindMayOwnASecondBulletController) {
  const EnemyKind kind = Kind(false);
  EnginePtr<StillEnemy<KitShot>> enemies =
      CreateObject<StillEnemy<KitShot>>(kind, CreateKitShot(kStillShot), CreateKitShot(kStillBar));
  ASSERT_NE(enemies->More(), nullptr);
  enemies->More()->Spawn(400, 300, 0);
  EXPECT_EQ(Count("arrow_ammo"), 1u);
  EXPECT_TRUE(Logged("kit bar started"));
  enemies.Release();
}

// ---- patterns ------------------------------------------------------------------------

TEST(KitPatternsTest, ASpreadGoesOutFromItsCentreByTurns) {
  // FireSpread(centre 1, 5 shots, step 0.5) goes out by turns: 1, then 1.5 and 0.5, then 2 and 0.
  // FireRing(4) spaces four headings a quarter turn apart.
  std::vector<float> headings;
  FireSpread(1, 5, 0.5f, [&](float heading) { headings.push_back(heading); });
  EXPECT_EQ(headings, (std::vector<float>{1, 1.5f, 0.5f, 2, 0}));
  headings.clear();
  FireRing(4, [&](float heading) { headings.push_back(heading); });
  ASSERT_EQ(headings.size(), 4u);
  EXPECT_FLOAT_EQ(headings[3], 3 * kFullTurn / 4);
}

// Windows here start every 100 ms and last 45 ms. Each window fires once and returns its number.
// For example, age 120 gives 0 because window 1 already fired at 110, and age 150 gives 0 because
// it falls outside 100 to 145.
TEST_F(StageTest, TheWindowedCounterFiresEachWindowOnceAndASkippedWindowEndsIt) {
  EnginePtr<Sprite> shooter = g_engine->CreateSprite("ammo", 40);
  constexpr int kCounter = kPropLocal60;
  shooter->SetUserValue(kCounter, 4);  // three windows: the counter starts one above
  std::vector<int32_t> fired;
  for (int32_t age : {50, 110, 120, 150, 210, 290, 310}) {
    fired.push_back(WindowedShot(shooter.Get(), age, 100, 45, 3, kCounter));
  }
  EXPECT_EQ(fired, (std::vector<int32_t>{0, 1, 0, 0, 2, 0, 3}));
  // The counter is reset. Firing at 210 first returns 0 because window 1 was skipped, and after
  // that even window 3 at 310 returns 0.
  shooter->SetUserValue(kCounter, 4);
  EXPECT_EQ(WindowedShot(shooter.Get(), 210, 100, 45, 3, kCounter), 0);  // window 1 never fired
  EXPECT_EQ(WindowedShot(shooter.Get(), 310, 100, 45, 3, kCounter), 0);
  shooter->Dispose();
}

// ---- formation route ---------------------------------------------------------------

namespace formation {

// A FormationRoute whose members fire the still row; the route itself comes from the row given.
class TestFile : public FormationRoute {
 public:
  TestFile(const EnemyKind& kind, const FormationRow& row) : FormationRoute(kind, row, CreateKitShot(kStillShot)) {}
};

// Three members 64 px apart. The two unused look slots are null. Walk frames are 0 to 1 and turn
// frames are 2 to 3, so a frame of 2 or more shows a turn has run.
FormationRow File(bool rows, const char* look) {
  return {.rows = rows, .members = 3, .looks = {look, look, look, nullptr, nullptr}, .spacing = 64, .speed = 280,
          .turnBand = 250, .turnAhead = 400, .turnBack = 200, .farEdge = 600, .mirrorBase = 800, .mirrorSign = -1,
          .walkFps = 3, .walkFirst = 0, .walkLast = 1, .turnFirst = 2, .turnLast = 3};
}

class KitFormationTest : public StageTest, public ::testing::WithParamInterface<int32_t> {};

// A row is a column with x and y exchanged, pattern by pattern, all the way
// through its turn and out.
TEST_P(KitFormationTest, ARowFliesTheColumnsRouteWithTheAxesExchanged) {
  const int32_t pattern = GetParam();
  const FormationRow column = File(false, "enemy_neko_suit");
  const FormationRow row = File(true, "enemy_neko_sailor");
  const EnemyKind kind = Kind(false);
  EnginePtr<TestFile> columns = CreateObject<TestFile>(kind, column);
  EnginePtr<TestFile> rows = CreateObject<TestFile>(kind, row);
  // The column and the row start at mirrored points, (300, −80) and (−80, 300), so each member's x
  // should equal its twin's y.
  columns->Spawn(300, -80, pattern);
  rows->Spawn(-80, 300, pattern);
  EXPECT_EQ(columns->Pattern(), pattern);
  // The screen is wider than tall: a row leaves over the bottom edge before
  // its column twin leaves over the right one, so only pairs both on screen count.
  std::vector<EnginePtr<Sprite>> a, b;  // held: the walk disposes them as they leave
  for (const tt::SpriteView& view : Live("enemy_neko_suit")) a.emplace_back(view.sprite, true);
  for (const tt::SpriteView& view : Live("enemy_neko_sailor")) b.emplace_back(view.sprite, true);
  ASSERT_EQ(a.size(), 3u);
  ASSERT_EQ(b.size(), 3u);
  bool turned = false;
  int compared = 0;
  for (int frame = 0; frame < 200; ++frame) {
    Step();
    for (size_t i = 0; i < a.size(); ++i) {
      // A pair counts only while both members are alive, since the twins leave over different
      // edges.
      if (a[i]->IsAlive() == 0 || b[i]->IsAlive() == 0) continue;
      EXPECT_NEAR(a[i]->GetX(), b[i]->GetY(), 1e-3f) << frame;
      EXPECT_NEAR(a[i]->GetY(), b[i]->GetX(), 1e-3f) << frame;
      turned = turned || a[i]->GetFrame() >= 2;
      ++compared;
    }
  }
  // 200 frames of three pairs allow at most 600 comparisons. More than 300 shows most of the route
  // was compared.
  EXPECT_GT(compared, 300);
  EXPECT_TRUE(turned);
  columns.Release();
  rows.Release();
}

INSTANTIATE_TEST_SUITE_P(Patterns, KitFormationTest, ::testing::Values(1, 2, 3, 4));

}  // namespace formation

// ---- muzzle flashes of the stages' rows -----------------------------------------------

struct MuzzleFlashCase {
  const char* name;
  const ShotRow* row;
  const char* effect;
  // Expected flash turn; the emitter's rotation must run from −turn to +turn.
  float turn;  // the flash's picture turns at random within ±turn (0: not turned)
  int tint;    // 0xFFFFFF: the effect's own colour
};

void PrintTo(const MuzzleFlashCase& c, std::ostream* os) { *os << c.name; }

class MuzzleFlashTest : public StageTest, public ::testing::WithParamInterface<MuzzleFlashCase> {};

// Checks the one flash emitter's settings from the spawn alone, with no step. Every row's flash
// sizes run from 10 to 50.
TEST_P(MuzzleFlashTest, AShotFlashesAtItsMuzzleWithItsTurnAndTint) {
  const MuzzleFlashCase& c = GetParam();
  EnginePtr<KitShot> shots = CreateKitShot(*c.row);
  shots->Spawn(400, 300, 0, 100);
  const std::vector<tavrenix::EmitterParams> flashes = EmitterSettingsOf(c.effect);
  ASSERT_EQ(flashes.size(), 1u);
  EXPECT_FLOAT_EQ(flashes[0].rotationMin, -c.turn);
  EXPECT_FLOAT_EQ(flashes[0].rotationMax, c.turn);
  EXPECT_EQ(flashes[0].sizeMin, 10);
  EXPECT_EQ(flashes[0].sizeMax, 50);
  EXPECT_EQ(EmitterTintOf(c.effect), c.tint);
}

// The cat, rooter and airplane rows use "shot_flash" turned up to ±3.14 with a tint. The two fan
// rows use their own flash, unturned and untinted.
const MuzzleFlashCase kMuzzleFlashes[] = {
    {"sarvel_side_cat", &kSarvelSideCatShot, "shot_flash", 3.14f, 0x99ADFA},
    {"lomira_side_cat", &kLomiraSideCatShot, "shot_flash", 3.14f, 0x99ADFA},
    {"lirune_side_cat", &kLiruneSideCatShot, "shot_flash", 3.14f, 0x99ADFA},
    {"lirune_rooter", &kLiruneRooterShot, "shot_flash", 3.14f, 0xFF9A9A},
    {"korrin_airplane", &kKorrinAirplaneShot, "shot_flash", 3.14f, 0x99ADFA},
    {"kirrow_fan", &kKirrowFanShot, "boss01shot04_flash", 0, 0xFFFFFF},
    {"tamberl_fan", &kTamberlFanShot, "boss02shot04_flash", 0, 0xFFFFFF},
};

INSTANTIATE_TEST_SUITE_P(Rows, MuzzleFlashTest, ::testing::ValuesIn(kMuzzleFlashes),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace stage_test
