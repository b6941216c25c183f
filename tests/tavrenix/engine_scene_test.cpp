// Sprites as the game reads them back, their geometry, layers and the
// clearing of the scene.
#include <bit>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <sstream>

#include "core.h"
#include "engine_fixture.h"
#include "harness_link.h"

namespace enginetest {
namespace {

// Pi as a float, so the expected angles are float values like the engine's results.
constexpr float kPi = std::numbers::pi_v<float>;

class EngineSceneTest : public EngineTest {};

// A picture's edges through IsOffScreen: whether the sprite is off the screen
// with its anchor point at (x, y).
bool OffAt(Sprite* sprite, float x, float y) {
  // Both coordinates are set before asking, so each probe stands alone; the sprite keeps the last
  // place probed.
  sprite->SetX(x);
  sprite->SetY(y);
  return sprite->IsOffScreen() != 0;
}

TEST_F(EngineSceneTest, ANewSpriteIsShownWholeUnscaledUnturnedAndBlank) {
  EnginePtr<Sprite> sprite = g_engine->CreateSprite("test_block", 65);
  EXPECT_NE(sprite->IsVisible(), 0);
  EXPECT_EQ(sprite->GetTransparency(), 0);
  EXPECT_EQ(sprite->GetScaleX(), 100);
  EXPECT_EQ(sprite->GetScaleY(), 100);
  EXPECT_EQ(sprite->GetAngle(), 0);
  EXPECT_EQ(sprite->GetTag(), 0);
  EXPECT_EQ(sprite->GetUserValue(120), 0);
  EXPECT_EQ(sprite->GetCollisionKind(), 0);
  EXPECT_EQ(sprite->GetIntensity(), 100);
  EXPECT_NE(sprite->IsAlive(), 0);
  // The database lacks the key: a 32 x 32 placeholder, noted once.
  EXPECT_EQ(sprite->GetWidth(), 32);
  EXPECT_EQ(sprite->GetHeight(), 32);
  EXPECT_EQ(sprite->GetFrameCount(), 1);
  // A second sprite with the same missing key: the key is still listed once and logged once, not
  // once per sprite.
  g_engine->CreateSprite("test_block", 65);
  EXPECT_EQ(th::MissingResources(), std::vector<std::string>{"test_block"});
  const auto lines = th::LogLines();
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "missing resource: test_block"), 1);

  const auto views = th::Sprites();
  ASSERT_EQ(views.size(), 2u);
  EXPECT_EQ(views[0].tint, 0xFFFFFF);
  EXPECT_FALSE(views[0].hasListener);
  // Centred: the picture reaches 16 pixels either side of its position.
  EXPECT_FALSE(OffAt(sprite.Get(), -15, 300));
  // At x = -15 the right edge is at 1, still on screen; at x = -17 it is at -1.
  EXPECT_TRUE(OffAt(sprite.Get(), -17, 300));
}

TEST_F(EngineSceneTest, SettersReadBackAsTheEnginesReadingsSay) {
  EnginePtr<Sprite> sprite = Placeholder(0, 0);
  sprite->SetScale(40);
  EXPECT_EQ(sprite->GetScaleX(), 40);
  EXPECT_EQ(sprite->GetScaleY(), 40);
  // The 32 pixel placeholder at scale 40 is 12.8 wide.
  EXPECT_FLOAT_EQ(sprite->GetWidth(), 32 * 0.4f);
  sprite->SetScaleX(-100);
  // The width is reported as a size: scale -100 gives 32, not -32.
  EXPECT_EQ(sprite->GetWidth(), 32) << "a negative scale mirrors";

  sprite->SetTransparency(257.5f);  // item drops keep an angle there
  // Transparency is stored as given, neither held to a range nor rounded, so 257.5 and -30 read
  // back unchanged.
  EXPECT_EQ(sprite->GetTransparency(), 257.5f);
  sprite->SetTransparency(-30);
  EXPECT_EQ(sprite->GetTransparency(), -30);

  sprite->SetIntensity(150);
  // Unlike transparency, intensity is held to at most 100: 150 reads back as 100, while 60 stays.
  EXPECT_EQ(sprite->GetIntensity(), 100);
  sprite->SetIntensity(60);
  EXPECT_EQ(sprite->GetIntensity(), 60);

  sprite->SetUserValue(51, 700);
  // A second set of the same id replaces the value rather than adding an entry.
  sprite->SetUserValue(51, 650);
  sprite->SetTag(-12);
  EXPECT_EQ(sprite->GetUserValue(51), 650);
  EXPECT_EQ(sprite->GetTag(), -12);

  sprite->GetColor()->SetColor(0xFF0000);
  EXPECT_EQ(th::Sprites()[0].tint, 0xFF0000);
}

TEST_F(EngineSceneTest, ManyUserValuesKeepTheirIdsAndTheOrderTheyWereFirstSet) {
  EnginePtr<Sprite> sprite = g_engine->CreateSprite("test_block", 10);
  // Negative, zero and large ids, so the values cannot rest on ids used as indices.
  const int ids[] = {7, -3, 0, 1000, 42, 9};
  for (int i = 0; i < 6; ++i) sprite->SetUserValue(ids[i], 100 + i);
  // Overwrites keep each id's first place: the stored list still starts with 7 and has 42 fifth.
  sprite->SetUserValue(7, -1);     // among the first ids
  sprite->SetUserValue(42, 4242);  // among the later ones
  const std::vector<std::pair<int, int>> expected = {{7, -1},    {-3, 101},   {0, 102},
                                                     {1000, 103}, {42, 4242}, {9, 105}};
  for (const auto& [id, value] : expected) EXPECT_EQ(sprite->GetUserValue(id), value) << "id " << id;
  // An id never set reads as 0.
  EXPECT_EQ(sprite->GetUserValue(8), 0);
  EXPECT_EQ(th::Sprites()[0].values, expected);
}

TEST_F(EngineSceneTest, FramesOutsideTheStripShowTheNearestAndAnimationsReportTheFrameOnShow) {
  // The real database, so point_number has its frame strip and the closing check finds nothing
  // missing.
  g_engine->SetResourceFile("db.qvt");
  EnginePtr<Sprite> number = g_engine->CreateNamedSprite("score", "point_number", 1, 100, 100);
  const int count = number->GetFrameCount();
  ASSERT_GE(count, 11) << "digits and the minus sign";
  // Frames outside the strip are clamped: -1 shows 0 and count + 5 shows count - 1.
  number->SetFrame(-1);
  EXPECT_EQ(number->GetFrame(), 0);
  number->SetFrame(count + 5);
  EXPECT_EQ(number->GetFrame(), count - 1);
  number->SetFrame(3);
  EXPECT_EQ(number->GetFrame(), 3);

  // 10 frames a second on a 16 ms clock: frame k shows from 100 k ms on.
  number->LoopFrames(10, 0, -1, 0, 0);
  EXPECT_EQ(number->GetFrame(), 0);
  // Frame 1 starts at 100 ms, so it appears at the seventh 16 ms step, not the sixth.
  Frames(6);  // 96 ms
  EXPECT_EQ(number->GetFrame(), 0);
  Frames(1);  // 112 ms
  EXPECT_EQ(number->GetFrame(), 1);
  // A round lasts 100 ms per frame, so 63 * count steps of 16 ms make 1008 * count ms, about ten
  // rounds; only the range is checked.
  Frames(63 * count);  // far beyond one round: a loop starts over
  EXPECT_LT(number->GetFrame(), count);

  number->PlayFrames(10, 2, 4, 0, 0);
  // 200 steps are 3.2 s, far past the end of the played frames, which leaves frame 4 on show.
  Frames(200);
  EXPECT_EQ(number->GetFrame(), 4) << "played once, stays on the last";

  g_engine->PauseScene();
  // LoopFrames still resets the shown frame to 0 while paused; the 50 steps after it move nothing.
  number->LoopFrames(10, 0, -1, 0, 0);
  Frames(50);
  EXPECT_EQ(number->GetFrame(), 0) << "animations stand still while paused";
  EXPECT_TRUE(th::MissingResources().empty());
}

TEST_F(EngineSceneTest, ARightAnchoredNumberKeepsItsRightEdgeAsItGrows) {
  EnginePtr<Sprite> number = g_engine->CreateNamedSprite("score", "test_digits", 1, 575, 300);
  // Anchor 4 puts the right and bottom edges on the position, as the anchor table's left -32, top
  // -32 shows for a 32 pixel picture.
  number->SetAnchor(4);
  for (const char* text : {"9", "10", "-250"}) {
    SCOPED_TRACE(text);
    number->SetText(text);
    // Each character is 32 pixels wide: "-250" makes 128.
    const float width = 32.0f * static_cast<float>(std::strlen(text));
    EXPECT_EQ(number->GetWidth(), width);
    // The right edge sits on the position, the box grows to the left.
    EXPECT_FALSE(OffAt(number.Get(), 0.5f, 300));
    EXPECT_TRUE(OffAt(number.Get(), -0.5f, 300));
    // The left edge is at x - width: 799.5 stays on, 800.5 is off, so the screen ends at 800.
    EXPECT_FALSE(OffAt(number.Get(), 800 + width - 0.5f, 300));
    EXPECT_TRUE(OffAt(number.Get(), 800 + width + 0.5f, 300));
    // Bottom edge on the position too.
    EXPECT_FALSE(OffAt(number.Get(), 400, 0.5f));
    EXPECT_TRUE(OffAt(number.Get(), 400, -0.5f));
  }
  EXPECT_EQ(th::Sprites()[0].text, "-250");
}

// One anchor and where it puts the picture's top-left corner.
struct AnchorCase {
  int anchor;
  float left, top;  // of the 32 x 32 picture placed at (0, 0)
};

TEST_F(EngineSceneTest, AnchorsPlaceTheNamedPointOfThePictureAtThePosition) {
  // Anchors 0 and 8 both centre the picture; 6 puts its left edge on the position and its top 32
  // pixels above.
  const AnchorCase cases[] = {
      {0, -16, -16}, {8, -16, -16}, {1, -16, 0}, {3, -32, -16}, {4, -32, -32}, {5, -16, -32}, {6, 0, -32},
  };
  EnginePtr<Sprite> sprite = Placeholder(0, 0);
  for (const AnchorCase& c : cases) {
    SCOPED_TRACE(c.anchor);
    sprite->SetAnchor(c.anchor);
    // Left edge: off once the right edge (left + 32) passes 0.
    EXPECT_FALSE(OffAt(sprite.Get(), -(c.left + 32) + 0.5f, 300));
    EXPECT_TRUE(OffAt(sprite.Get(), -(c.left + 32) - 0.5f, 300));
    // The same for y: off once the bottom edge (top + 32) passes 0; with anchor 5 the top is -32,
    // so y = 0.5 stays on and y = -0.5 is off.
    EXPECT_FALSE(OffAt(sprite.Get(), 400, -(c.top + 32) + 0.5f));
    EXPECT_TRUE(OffAt(sprite.Get(), 400, -(c.top + 32) - 0.5f));
  }
}

TEST_F(EngineSceneTest, ABeamAnchoredAtItsBottomLengthensUpwardOnly) {
  EnginePtr<Sprite> beam = Placeholder(400, 600);
  // Anchor 5 puts the bottom edge on the position, so scaling the height grows the picture upward
  // only.
  beam->SetAnchor(5);
  beam->SetScaleY(1800);  // 576 pixels tall, from y 24 to 600
  EXPECT_FALSE(OffAt(beam.Get(), 400, 0.5f));   // bottom on the position
  EXPECT_FALSE(OffAt(beam.Get(), 400, 1175));  // top at 599
  // With the top at y - 576, these two probes bracket a screen bottom of 600.
  EXPECT_TRUE(OffAt(beam.Get(), 400, 1177));   // top at 601
  EXPECT_TRUE(OffAt(beam.Get(), 400, -0.5f));  // bottom above the screen
}

struct AngleCase {
  const char* where;
  float x, y;
  float expected;
};

TEST_F(EngineSceneTest, AngleToFromAnUnturnedSprite) {
  EnginePtr<Sprite> from = Placeholder(400, 300);
  EnginePtr<Sprite> to = Placeholder(0, 0);
  // The expected angles fit atan2 of (target y - sprite y, sprite x - target x) taken into [0,
  // 2π): up right gives atan2(-100, -100) = -3π/4, reported as 5π/4.
  const AngleCase cases[] = {
      {"above", 400, 100, 3 * kPi / 2},
      {"below", 400, 500, kPi / 2},
      {"right", 600, 300, kPi},
      {"left", 200, 300, 0},
      {"up right", 500, 200, 5 * kPi / 4},
  };
  for (const AngleCase& c : cases) {
    SCOPED_TRACE(c.where);
    to->SetX(c.x);
    to->SetY(c.y);
    const float angle = from->AngleTo(to.Get());
    EXPECT_NEAR(angle, c.expected, 1e-5);
    EXPECT_GE(angle, 0);
    EXPECT_LT(angle, 2 * kPi);
  }
  from->SetAngle(0.5f);
  to->SetX(600);
  to->SetY(300);
  // The target straight right would give π; the sprite's turn of 0.5 takes it to π - 0.5.
  EXPECT_NEAR(from->AngleTo(to.Get()), kPi - 0.5f, 1e-5) << "the sprite's own angle is taken off";
}

TEST_F(EngineSceneTest, AnAttachedSpriteIsPlacedRelativeToItsParentAndMovesWithIt) {
  EnginePtr<Sprite> body = Placeholder(300, 200);
  EnginePtr<Sprite> part = Placeholder(0, 0);
  part->AttachTo(body.Get());
  // Once attached, X and Y are relative to the parent: (-60, -40) from (300, 200) puts the part at
  // (240, 160) on screen.
  part->SetX(-60);
  part->SetY(-40);
  EXPECT_EQ(part->GetX(), -60);
  EXPECT_EQ(part->GetScreenX(), 240);
  EXPECT_EQ(part->GetScreenY(), 160);
  body->SetX(500);
  // Moving the parent to x 500 moves the part on screen to 440 while its own X stays -60.
  EXPECT_EQ(part->GetScreenX(), 440);
  EXPECT_THROW(body->AttachTo(part.Get()), _com_error) << "no cycles";
}

// MoveBy is the step movers make with GetX/SetX and GetY/SetY: the same
// sums to the last bit, in the sprite's own place (an attached one's is
// relative to its parent), handed back after the move.
TEST_F(EngineSceneTest, MoveByAddsToThePlaceAsReadingAndSettingItDoesAndHandsTheNewPlaceBack) {
  EnginePtr<Sprite> body = Placeholder(300, 200);
  // Both start at the same awkward place under the same parent, so the two paths start equal bit
  // for bit.
  EnginePtr<Sprite> moved = Placeholder(0.1f, -7.3f);
  EnginePtr<Sprite> set = Placeholder(0.1f, -7.3f);
  moved->AttachTo(body.Get());
  set->AttachTo(body.Get());
  // Tiny, huge, negative-zero and inexact steps, so each sum rounds and the comparisons below must
  // match the engine's rounding exactly over 50 rounds.
  const float steps[][2] = {{0.3f, -1e-7f}, {1e7f, 0.7f}, {-1e7f, 3.14159f}, {-0.0f, 1.0f / 3}, {2.5e-3f, -250}};
  for (int round = 0; round < 50; ++round) {
    for (const auto& [dx, dy] : steps) {
      const SpritePoint at = moved->MoveBy(dx, dy);
      set->SetX(set->GetX() + dx);
      set->SetY(set->GetY() + dy);
      const float x = moved->GetX(), y = moved->GetY();
      ASSERT_EQ(at.x, x);
      ASSERT_EQ(at.y, y);
      // bit_cast compares the bits, so -0.0 against 0.0 counts as a difference, which == would not
      // see.
      ASSERT_EQ(std::bit_cast<uint32_t>(x), std::bit_cast<uint32_t>(set->GetX()));
      ASSERT_EQ(std::bit_cast<uint32_t>(y), std::bit_cast<uint32_t>(set->GetY()));
    }
  }
  // After all rounds the screen place is still the parent's place plus the part's own.
  EXPECT_EQ(moved->GetScreenX(), 300 + moved->GetX());
  EXPECT_EQ(moved->GetScreenY(), 200 + moved->GetY());
}

TEST_F(EngineSceneTest, DisposeTakesTheSpriteOutForEveryHolderAndASecondDisposeDoesNothing) {
  EnginePtr<Sprite> sprite = Placeholder(10, 10);
  EnginePtr<SpriteList> holder = g_engine->CreateSpriteList();
  // The list holds its own reference, so it can hand the sprite back after Dispose.
  holder->Add(sprite.Get());
  sprite->Dispose();
  EXPECT_NO_THROW(sprite->Dispose());
  holder->Rewind();
  // The holder still yields the sprite, now not alive, while the scene's views already lack it.
  ASSERT_NE(holder->MoveNext(), 0);
  EXPECT_EQ(holder->GetCurrent()->IsAlive(), 0);
  EXPECT_TRUE(th::Sprites().empty());
  Frames(1);
  EXPECT_EQ(sprite->GetX(), 10) << "the object stays usable";
}

TEST_F(EngineSceneTest, ALayerOffsetMovesOnlyItsLayerAndAClearSetsItBack) {
  // The third argument sets the layer: only the sprite on layer 100 is drawn lower.
  EnginePtr<Sprite> background = Placeholder(400, 580, 100);
  EnginePtr<Sprite> enemy = Placeholder(400, 580, 65);
  g_engine->SetLayerOffsetY(100, 40);
  EXPECT_EQ(g_engine->GetLayerOffsetY(100), 40);
  EXPECT_EQ(g_engine->GetLayerOffsetY(65), 0);
  EXPECT_NE(background->IsOffScreen(), 0) << "drawn 40 pixels lower: from 604 down";
  EXPECT_EQ(enemy->IsOffScreen(), 0);
  EXPECT_EQ(background->GetY(), 580) << "the offset moves the drawing, not the position";

  g_engine->ClearScene();
  // ClearScene sets the offset back both in the engine and in the harness record.
  EXPECT_EQ(g_engine->GetLayerOffsetY(100), 0);
  EXPECT_EQ(th::LayerOffset(100), 0);
}

TEST_F(EngineSceneTest, ClearSceneDestroysObjectsOnlyTheEngineHeldWhoseDestructorsLogAndRelease) {
  EnginePtr<Sprite> kept = Placeholder(50, 50);
  {
    EnginePtr<FullProbe> screen = Make<FullProbe>();
    screen->farewell = "mode select screen terminated";
    Register(screen->Pointer());
    // Holds a sprite of its own, released when it is destroyed.
    auto owned = std::make_shared<EnginePtr<Sprite>>(Placeholder(1, 1));
    owned->Get()->SetListener(screen->Pointer());
    kept->SetListener(screen->Pointer());
    // The lambda holds the shared pointer, so the owned sprite lives as long as the screen's
    // onFrame.
    screen->onFrame = [owned] { owned->Get()->Dispose(); };
    EnginePtr<ParticleEmitter> effect = g_engine->CreateParticleEmitter("explode_circle", "explode", 15);
    effect->SetListener(screen->Pointer());
  }
  // The one registration left is the screen's, held by the engine alone.
  EXPECT_EQ(th::RegisteredListeners(), 1);
  g_engine->ClearScene();

  EXPECT_EQ(th::RegisteredListeners(), 0);
  EXPECT_TRUE(th::Sprites().empty());
  EXPECT_TRUE(th::Emitters().empty());
  EXPECT_EQ(kept->IsAlive(), 0);
  const auto lines = th::LogLines();
  EXPECT_NE(std::find(lines.begin(), lines.end(), "mode select screen terminated"), lines.end());
  // The farewell also reaches the log file, ending in a newline.
  std::ifstream file("tavrenix.log");
  std::stringstream text;
  text << file.rdbuf();
  EXPECT_NE(text.str().find("mode select screen terminated\n"), std::string::npos) << text.str();
  Frames(2);  // nothing is left to call
}

TEST_F(EngineSceneTest, DrawingGoesFromTheLargestLayerToTheSmallestInCreationOrderWithinALayer) {
  EnginePtr<Sprite> front = Placeholder(0, 0, 0);
  EnginePtr<Sprite> background = Placeholder(0, 0, 100);
  EnginePtr<Sprite> enemy = Placeholder(0, 0, 65);
  EnginePtr<ParticleEmitter> explosion = g_engine->CreateParticleEmitter("explode_circle", "explode", 65);
  EnginePtr<Sprite> laterEnemy = Placeholder(0, 0, 65);
  EnginePtr<Sprite> gone = Placeholder(0, 0, 65);
  gone->Dispose();

  std::vector<const void*> order;
  // Each draw item holds either a sprite or an emitter; the casts bring both to the interface
  // pointers this test holds.
  for (const auto& item : tavrenix::harness::LastCore()->DrawOrder())
    order.push_back(item.sprite != nullptr ? static_cast<const void*>(static_cast<const Sprite*>(item.sprite))
                                           : static_cast<const void*>(static_cast<const ParticleEmitter*>(item.emitter)));
  // Layer 100, then layer 65 in creation order with the emitter between the two enemies, then
  // layer 0; the disposed sprite is absent.
  const std::vector<const void*> expected = {background.Get(), enemy.Get(), explosion.Get(), laterEnemy.Get(),
                                             front.Get()};
  EXPECT_EQ(order, expected);
}

TEST_F(EngineSceneTest, TheEnginesLastReleaseCallsNoGameCodeAndLeavesHeldSpritesUsable) {
  EnginePtr<FullProbe> screen = Make<FullProbe>();
  screen->farewell = "screen terminated";
  Register(screen->Pointer());
  EnginePtr<Sprite> sprite = Placeholder(7, 8);
  sprite->SetListener(screen->Pointer());
  // Clears the records so only what happens during the release is checked.
  th::ClearRecords();

  // Cleared first so nothing reaches the released engine through the global.
  g_engine = nullptr;
  engine_.Release();  // without ClearScene

  EXPECT_TRUE(th::LogLines().empty()) << "no game destructor ran";
  // Ours and the two the engine gave up unreleased (registration, sprite).
  EXPECT_EQ(RefCount(screen->Pointer()), 3u);
  // Drops the two references the engine left, so only ours remains.
  screen->Release();
  screen->Release();
  EXPECT_EQ(sprite->IsAlive(), 0);
  EXPECT_EQ(sprite->GetX(), 7);
  // The sprite is out of the scene, so it keeps no reference to the listener.
  sprite->SetListener(screen->Pointer());
  EXPECT_EQ(RefCount(screen->Pointer()), 1u) << "a sprite out of the scene takes no listener";
}

}  // namespace
}  // namespace enginetest
