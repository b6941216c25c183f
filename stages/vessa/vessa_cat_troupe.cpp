/*
 * Drives a troupe of five cats as one controller whose shots are arc bullets. Spawn lines the cats
 * up in file, keeps each cat's state in its sprite user values and arms the first cat as leader.
 * Update runs for each cat every frame: it fires the cat's volley, then moves the cat through
 * walking in, a half loop downward and walking out. The sprite tag holds the loop's elapsed
 * milliseconds, and that sets the heading angle.
 */
#include "stages/vessa/vessa_cat_troupe.h"

#include <cmath>

#include "engine/factory.h"
#include "game/collision.h"
#include "stages/kit/bullets/aiming.h"
#include "stages/kit/bullets/arc_pair.h"
#include "stages/kit/enemies/kit_patterns.h"
#include "stages/vessa/vessa_kinds.h"

namespace {

// One look per place in the file, so the leader always wears the first.
constexpr const char* kLooks[5] = {"enemy_neko_smoker", "enemy_neko_suit", "enemy_neko_rooter", "enemy_neko_sailor",
                                   "enemy_neko_maid"};
constexpr float kSpacing = 64;
// The loop starts this far from the spawn x. Every cat shares the leader's turn point, so all of
// them trace the same path one after another.
constexpr float kTurnDistance = 250;
// Pixels per second. With kTurnPerMs this gives a loop radius of 250 / 1.2 ≈ 208 px, and a half
// turn takes π / 0.0012 ≈ 2618 ms of tag time.
constexpr float kWalkSpeed = 250;
constexpr float kTurnPerMs = 0.0012f;  // radians of heading per millisecond of loop
// Screen y a looping cat must pass before it may walk out; the removal test uses it too.
constexpr float kLoopExitY = 300;
constexpr ArcPairRow kArcPairs{.period = 100, .easyExtra = 0, .window = 95, .pairs = 49, .turnPerMs = kTurnPerMs};

// The cat's state in its values.
constexpr int kPropVolleyCounter = kPropLocal60;
constexpr int kPropWalkPhase = kPropLocal62;
constexpr int kPropTurnX = kPropLocal81;
// Walk phases in the order a cat passes through them: 2, then 1, then 0.
constexpr int kWalkingIn = 2, kLooping = 1, kWalkingOut = 0;

}  // namespace

// ---- cats -----------------------------------------------------------------------

VessaCatTroupeEnemy::VessaCatTroupeEnemy() : EnemyController(kVessaCatTroupe, CreateKitShot(kVessaArcShot)) {}

void VessaCatTroupeEnemy::Spawn(float x, float y, int direction) {
  const int now = g_engine->GetTimeMs();
  EnginePtr<Sprite> leader;
  for (int i = 0; i < 5; ++i) {
    EnginePtr<Sprite> cat = NewBody(x, y, kLooks[i]);
    const float offset = kSpacing * static_cast<float>(i);
    // Heading right: the file trails to the left of x and the cats are mirrored. Direction value 1
    // is what Update reads as heading right.
    if (direction == 0) {
      cat->SetMirrorX(VARIANT_TRUE);
      cat->SetX(x - offset);
      cat->SetY(y);
      cat->SetUserValue(kPropDirection, 1);
      cat->SetUserValue(kPropTurnX, static_cast<int>(x + kTurnDistance));
    } else {
      cat->SetX(x + offset);
      cat->SetY(y);
      cat->SetUserValue(kPropDirection, 0);
      cat->SetUserValue(kPropTurnX, static_cast<int>(x - kTurnDistance));
    }
    cat->SetFrame(0);
    cat->LoopFrames(3, 2, 3, 0, 0);
    cat->SetUserValue(kPropWalkPhase, kWalkingIn);
    cat->SetUserValue(kPropVolleyCounter, 50);
    cat->SetUserValue(kPropSpawnTime, now);
    // The tag is the loop clock in ms. Starting it at 0 makes the loop's first heading straight
    // along the walk.
    cat->SetTag(0);
    Enlist(cat.Get());
    if (i == 0) leader = cat;
  }
  // Only the leader is armed for arc pairs.
  ArmArcPairLeader(leader.Get(), kArcPairs);
}

void VessaCatTroupeEnemy::FireVolley(Sprite* cat) {
  FireArcPair(cat, g_engine->GetTimeMs() - cat->GetUserValue(kPropSpawnTime), *shots_.Get(), kArcPairs);
}

bool VessaCatTroupeEnemy::Update(Sprite* cat, float dt) {
  FireVolley(cat);
  // dt is in seconds, but the loop clock counts whole ms; for example, dt 0.0167 adds 17.
  const int ms = static_cast<int>(std::lround(dt * 1000));
  const float step = kWalkSpeed * dt;
  const int turnX = cat->GetUserValue(kPropTurnX);
  const bool headingRight = cat->GetUserValue(kPropDirection) == 1;
  auto phase = [cat] { return cat->GetUserValue(kPropWalkPhase); };
  auto setPhase = [cat](int p) { cat->SetUserValue(kPropWalkPhase, p); };

  // The phase tests run one after another, so a cat that changes phase also takes the new phase's
  // step in the same frame.
  if (headingRight) {
    if (phase() == kWalkingIn) {
      if (static_cast<float>(turnX) > cat->GetScreenX()) {
        cat->SetX(cat->GetX() + step);
      } else {
        setPhase(kLooping);
      }
    }
    if (phase() == kLooping) {
      cat->SetTag(cat->GetTag() + ms);
      // Example: tag 1309 gives theta ≈ 1.57, a step straight down; at about 2618 the cat heads
      // back left.
      const float theta = static_cast<float>(cat->GetTag()) * kTurnPerMs;
      cat->SetX(cat->GetX() + std::cos(theta) * step);
      cat->SetY(cat->GetY() + std::sin(theta) * step);
      if (cat->GetScreenY() > kLoopExitY && static_cast<float>(turnX) > cat->GetScreenX()) setPhase(kWalkingOut);
    }
    if (phase() == kWalkingOut) cat->SetX(cat->GetX() - step);
  } else {
    if (phase() == kWalkingIn) {
      if (static_cast<float>(turnX) >= cat->GetScreenX()) {
        setPhase(kLooping);
      } else {
        cat->SetX(cat->GetX() - step);
      }
    }
    if (phase() == kLooping) {
      // The clock runs negative here and the signs are mirrored, so this cat also dips downward
      // while turning back to the right.
      cat->SetTag(cat->GetTag() - ms);
      const float theta = static_cast<float>(cat->GetTag()) * kTurnPerMs;
      cat->SetX(cat->GetX() - std::cos(theta) * step);
      cat->SetY(cat->GetY() - std::sin(theta) * step);
      if (cat->GetScreenY() > kLoopExitY && static_cast<float>(turnX) < cat->GetScreenX()) setPhase(kWalkingOut);
    }
    if (phase() == kWalkingOut) cat->SetX(cat->GetX() + step);
  }

  // A cat is removed only when it is below the loop exit height and 50 px past the edge it walks
  // toward (x < −50 or x > 850).
  const bool below = cat->GetScreenY() > kLoopExitY;
  if (headingRight && below && cat->GetScreenX() < -50) return false;
  if (!headingRight && below && cat->GetScreenX() > 850) return false;
  return true;
}

EnginePtr<VessaCatTroupeEnemy> CreateVessaCatTroupeEnemy() { return CreateObject<VessaCatTroupeEnemy>(); }
