// Flyers that cross the screen sideways at a steady pace and fire on a timer:
// by default a pair of line bullets that curl through each other below them
// (ulmika's crossers, hessla's bzt2 flyers), or a volley of the row's own
// (vessa's surfers). A row gives the kind, its bullets, pace and exit; the
// crossing itself is the side walker's.
#pragma once

#include "stages/kit/bullets/kit_shot.h"
#include "stages/kit/enemies/side_walker.h"

struct CrossingFlyerRow {
  const EnemyKind* kind;
  const ShotRow* shot;
  float speed;  // px/s
  int volleyMs;
  // Added per step of g_difficulty; hessla's flyers slow only heading left.
  int easyExtraRight;
  int easyExtraLeft;
  float pairHeading;  // the pair leaves at ±this and curls the other way
  // A volley of its own in place of the pair (the shots, the flyer, the
  // listener of its effects).
  void (*volley)(KitShot& shots, Sprite* flyer, IUnknown* listener) = nullptr;
  bool mirroredHeadingRight = false;  // its picture faces left (false) or right
  FlyerExit exit = FlyerExit::kOwnWidth;
  int volleys = 0;  // 0: a volley every volleyMs; more: only that many
  // For its first driftMs it drifts down: half its pace across, as much down.
  int driftMs = 0;
};

class CrossingFlyer final : public SideWalker {
 public:
  explicit CrossingFlyer(const CrossingFlyerRow& row);

 protected:
  void Equip(Sprite* flyer) override;
  void AfterStep(Sprite* flyer) override;

 private:
  const CrossingFlyerRow& row_;
};

EnginePtr<CrossingFlyer> CreateCrossingFlyer(const CrossingFlyerRow& row);
