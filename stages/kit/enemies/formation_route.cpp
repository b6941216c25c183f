/*
 * Moves a file of enemies along a quarter-turn route. Spawn lays out the members one behind
 * another and stores each one's pattern and turn line in user values. Update, run per member each
 * frame, walks it to the line, bends it through the turn band and sends it off sideways until it
 * leaves the screen. Rows and columns share the code by swapping which screen axis counts as
 * along. Derived kinds hook in through Equip at spawn and Fire before each step.
 */
#include "stages/kit/enemies/formation_route.h"

#include <cmath>
#include <utility>

#include "game/codes.h"

namespace {

// A member is kWalking until its first frame in the turn band, then kTurning, so the turning loop
// starts only once.
constexpr int kWalking = 2;
constexpr int kTurning = 1;

// The member's animation step, pattern and turn line.
constexpr int kPropAnimStep = kPropLocal62;
constexpr int kPropPattern = kPropLocal80;
constexpr int kPropTurnLine = kPropLocal81;

}  // namespace

FormationRoute::FormationRoute(const EnemyKind& kind, const FormationRow& row, EnginePtr<KitShot> shots)
    : EnemyController(kind, std::move(shots)), row_(row) {}

void FormationRoute::Spawn(float x, float y, int32_t pattern) {
  if (pattern < 1 || pattern > 4) {
    const float r = random_->NextFloat() * 10;
    // Any pattern outside 1..4 is drawn, e.g. r = 6.1 gives pattern 3.
    pattern = r < 2 ? 1 : r < 5 ? 2 : r < 7 ? 3 : 4;
  }
  pattern_ = pattern;
  const bool near = pattern <= 2;
  const bool mirrored = pattern == 2 || pattern == 4;
  const float along = row_.rows ? x : y;
  const float across = row_.rows ? y : x;
  // A file never has more members than looks has entries.
  for (int i = 0; i < row_.members && i < static_cast<int>(row_.looks.size()); ++i) {
    EnginePtr<Sprite> cat = NewBody(x, y, row_.looks[static_cast<size_t>(i)]);
    const float behind = row_.spacing * static_cast<float>(i);
    // For a column at y 0 with spacing 64, member 2 starts at −128 from the near edge, or at 600 +
    // 128 = 728 from the far edge.
    const float a = near ? along - behind : row_.farEdge - along + behind;
    // A mirrored column at x 100 stands at −400 + 100 = −300.
    const float c = mirrored ? row_.mirrorBase + row_.mirrorSign * across : across;
    cat->SetX(row_.rows ? a : c);
    cat->SetY(row_.rows ? c : a);
    cat->SetUserValue(kPropPattern, pattern);
    // For a column at y 0: a near file turns at 400, a far file at 200.
    cat->SetUserValue(kPropTurnLine, static_cast<int>(near ? along + row_.turnAhead : row_.turnBack - along));
    // With mirrorNear, patterns 1 and 2 are drawn flipped; otherwise patterns 2 and 4 are.
    if (row_.mirrorNear ? near : mirrored) cat->SetMirrorX(VARIANT_TRUE);
    cat->SetFrame(0);
    // The tag counts the milliseconds spent in the turn, from 0.
    cat->SetTag(0);
    if (row_.walkFps > 0) cat->LoopFrames(row_.walkFps, row_.walkFirst, row_.walkLast, 0, 0);
    cat->SetUserValue(kPropSpawnTime, g_engine->GetTimeMs());
    cat->SetUserValue(kPropAnimStep, kWalking);
    Equip(cat.Get(), i);
    Enlist(cat.Get());
  }
}

bool FormationRoute::Update(Sprite* cat, float dt) {
  Fire(cat);

  const int pattern = cat->GetUserValue(kPropPattern);
  const float line = static_cast<float>(cat->GetUserValue(kPropTurnLine));
  // Patterns 2 and 4 leave toward +across, and 1 and 3 toward −across.
  const float sideways = (pattern == 2 || pattern == 4) ? 1.0f : -1.0f;
  // Patterns 3 and 4 are 1 and 2 turned end to end: distances past the line
  // count back toward the near edge.
  const float ahead = pattern <= 2 ? 1.0f : -1.0f;
  auto along = [&] { return row_.rows ? cat->GetScreenX() : cat->GetScreenY(); };
  auto moveAlong = [&](float d) { row_.rows ? cat->SetX(cat->GetX() + d) : cat->SetY(cat->GetY() + d); };
  auto moveAcross = [&](float d) { row_.rows ? cat->SetY(cat->GetY() + d) : cat->SetX(cat->GetX() + d); };
  // Positive once the member is beyond its line in its own direction of travel.
  auto past = [&] { return (along() - line) * ahead; };
  const float step = row_.speed * dt;

  // past() is checked again after each move, so one frame can both reach the line and start the
  // turn.
  if (past() <= 0) moveAlong(ahead * step);
  if (const float p = past(); p > 0 && p <= row_.turnBand) {
    cat->SetTag(cat->GetTag() + static_cast<int>(std::lround(dt * 1000)));
    // Milliseconds in the turn become radians: after 1570 ms the sine term is about 1 and the
    // along term about 0.
    const float theta = static_cast<float>(cat->GetTag()) * 0.001f;
    moveAcross(sideways * step * std::sin(theta));
    moveAlong(ahead * step * std::cos(theta));
    if (cat->GetUserValue(kPropAnimStep) == kWalking) {
      if (row_.walkFps > 0 && row_.loopAgainAtTurn) {
        cat->LoopFrames(row_.turnFps > 0 ? row_.turnFps : row_.walkFps, row_.turnFirst, row_.turnLast, 0, 0);
      }
      cat->SetUserValue(kPropAnimStep, kTurning);
    }
  }
  // Past the band it moves only sideways.
  if (past() > row_.turnBand) moveAcross(sideways * step);

  // Off screen across its way out it goes.
  if (row_.rows) {
    const float height = cat->GetHeight();
    const float y = cat->GetScreenY();
    // Rows leave up or down, and a row member goes once more than its own height beyond the top or
    // bottom.
    return !(y > static_cast<float>(g_engine->GetScreenHeight()) + height || y < -height);
  }
  const float width = cat->GetWidth();
  const float x = cat->GetScreenX();
  // Columns leave left or right, and a member goes once more than its own width beyond a side.
  return !(x > static_cast<float>(g_engine->GetScreenWidth()) + width || x < -width);
}

FormationRow MerikColumn() {
  // Walking and turning frames are both 0..−1, at 6 a second.
  FormationRow row = WithFrames(
      QuarterTurnFile(false, 3, {"enemy_merik1", "enemy_merik2", "enemy_merik3", nullptr, nullptr}), 6, 0, -1, 0, -1);
  // The walking loop is not restarted at the turn, so it runs on unbroken.
  row.loopAgainAtTurn = false;
  return row;
}
