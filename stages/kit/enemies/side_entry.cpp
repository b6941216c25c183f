/*
 * Moves an enemy in from the left or right edge until its screen x passes the row's line, then
 * sinks it. The same step serves for both the crossing and the sinking. Spawn places and mirrors
 * it, records its side in kPropDirection, and lets the subclass's Equip add values before it is
 * enlisted. Each frame, Update calls the Fire hook while the enemy is past its line and drops the
 * enemy once it falls below the screen.
 */
#include "stages/kit/enemies/side_entry.h"

#include <cmath>

#include "game/codes.h"
#include "stages/kit/bullets/aiming.h"

namespace {

// The far edge's x, as the game writes it rather than the screen's width.
constexpr float kFarEdge = 800;
constexpr float kPicturesPerSecond = 5;

}  // namespace

SideEntry::SideEntry(const EnemyKind& kind, const SideEntryRow& row, const ShotRow& shots)
    : EnemyController(kind, CreateKitShot(shots)), row_(row) {}

void SideEntry::Spawn(float x, float y, int side) {
  const bool fromLeft = side == 0;
  // A right-side spawn is reflected across 800: x 30 gives x 770.
  EnginePtr<Sprite> enemy = NewBody(fromLeft ? x : kFarEdge - x, y);
  // With the default mirrorLeft false, only the one from the right is mirrored.
  if (fromLeft == row_.mirrorLeft) enemy->SetMirrorX(VARIANT_TRUE);
  enemy->SetUserValue(kPropDirection, fromLeft ? 1 : 0);
  // Equip runs before Enlist, so its values are in place before the first Update.
  Equip(enemy.Get());
  Enlist(enemy.Get());
}

bool SideEntry::Update(Sprite* enemy, float dt) {
  const float step = std::sin(enemy->GetAngle() + kQuarterTurn) * row_.speed * dt;
  const float rightLine = kFarEdge - row_.line;
  if (enemy->GetUserValue(kPropDirection) == 1) {
    if (enemy->GetScreenX() < row_.line) {
      enemy->SetX(enemy->GetX() + step);
    } else {
      enemy->SetY(enemy->GetY() + step);
    }
    // Screen x is read again after the step, so Fire is called from the same frame the line is
    // crossed.
    if (enemy->GetScreenX() > row_.line) Fire(enemy, true);
  } else {
    if (enemy->GetScreenX() > rightLine) {
      enemy->SetX(enemy->GetX() - step);
    } else {
      enemy->SetY(enemy->GetY() + step);
    }
    if (enemy->GetScreenX() < rightLine) Fire(enemy, false);
  }

  // Only the bottom edge removes the enemy: one beside the screen keeps sinking until it passes
  // below.
  if (enemy->GetScreenY() > static_cast<float>(g_engine->GetScreenHeight()) + enemy->GetHeight()) return false;

  const int pictures = enemy->GetFrameCount();
  if (pictures > 0) {
    const float seconds = static_cast<float>(g_engine->GetTimeMs()) / 1000.0f;
    enemy->SetFrame(static_cast<int>(static_cast<float>(pictures) * enemy->Random() + seconds * kPicturesPerSecond) %
                    pictures);
  }
  return true;
}
