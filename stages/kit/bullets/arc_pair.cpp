/*
 * Lets the one marked cat of a troupe fire arc pairs; its window counter is kept in kPropLocal60
 * and handed to WindowedShot.
 */
#include "stages/kit/bullets/arc_pair.h"

#include "game/codes.h"
#include "game/globals.h"
#include "stages/kit/bullets/aiming.h"
#include "stages/kit/enemies/kit_patterns.h"

namespace {

constexpr int kPropPairCounter = kPropLocal60;
constexpr int kPropLeader = kPropLocal82;

}  // namespace

void ArmArcPairLeader(Sprite* cat, const ArcPairRow& row) {
  cat->SetUserValue(kPropLeader, 1);
  cat->SetUserValue(kPropPairCounter, row.pairs + 1);
}

void FireArcPair(Sprite* cat, int32_t age, KitShot& shots, const ArcPairRow& row) {
  if (cat->GetUserValue(kPropLeader) != 1) return;
  // Period 800 with easyExtra 200 gives 800 at g_difficulty 0 and 1000 at 1.
  const int32_t period = row.period + row.easyExtra * g_difficulty;
  if (WindowedShot(cat, age, period, row.window, row.pairs, kPropPairCounter) == 0) return;
  // The heading comes from the cat's tag: turnPerMs 0.001 and tag 1570 give 1.57, so the pair
  // flies at 3.14 and 0.
  const float theta = static_cast<float>(cat->GetTag()) * row.turnPerMs;
  shots.Spawn(cat->GetX(), cat->GetY(), theta + kQuarterTurn);
  shots.Spawn(cat->GetX(), cat->GetY(), theta - kQuarterTurn);
}
