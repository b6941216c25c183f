/*
 * Drives every bullet kind a ShotRow describes. Make builds a sprite from the row and marks its
 * per-bullet state in user slots; the Spawn forms call it and then change one slot. Update reads
 * those slots in a fixed order: arming, fading in, early curling, weaving, then either the burst
 * or the release with its one aim and cruise. After that come growing, fading out, late curling
 * and branching, and finally the end test for the row's ShotEnd.
 */
#include "stages/kit/bullets/kit_shot.h"

#include <cmath>

#include "engine/factory.h"
#include "game/globals.h"
#include "stages/kit/boss/boss_effects.h"
#include "stages/kit/bullets/aiming.h"

namespace {

// 1 while the bullet has still to turn at its release.
constexpr int kPropAimPending = kPropLocal72;
// The heading of a spinning bullet, in thousandths.
constexpr int kPropKeptHeading = kPropLocal76;
// +1 or −1: the way a curling bullet turns.
constexpr int kPropCurlSense = kPropLocal74;
// 1 while an arming bullet has still to flash.
constexpr int kPropArmPending = kPropLocal64;
// The axis a squashed bullet slows: 0 its y, 1 its x; -1 neither.
constexpr int kPropSquashAxis = kPropLocal75;
// The size of a branching bullet, in percent.
constexpr int kPropBranchSize = kPropLocal77;

}  // namespace

// On standard difficulty such bullets collide as beams; on any other difficulty they collide as
// ordinary shots.
int32_t StandardLastingKind() { return g_difficulty == kDifficultyStandard ? kCollideEnemyBeam : kCollideEnemyShot; }

namespace {

// The collision kind of the row's bullets (once armed, for those that arm).
int32_t KindOf(const ShotRow& row) { return row.lastingOnStandard ? StandardLastingKind() : row.collision; }

}  // namespace

BulletHitForm StandardLastingForm() {
  return g_difficulty == kDifficultyStandard ? BulletHitForm::kLasting : BulletHitForm::kBurst;
}

KitShot::KitShot(const ShotRow& row) : EnemyShotController(row.logs), row_(row) {}

void KitShot::SpawnCurling(float x, float y, float angle, int sense) { SpawnCurling(x, y, angle, sense, row_.frame); }

void KitShot::SpawnCurling(float x, float y, float angle, int sense, int frame) {
  EnginePtr<Sprite> bullet = Make(x, y, angle, row_.speed, frame);
  bullet->SetUserValue(kPropCurlSense, sense);
  // Only a bullet curling the negative way is mirrored.
  if (row_.mirrorCurlingBack && sense < 0) bullet->SetMirrorX(VARIANT_TRUE);
}

void KitShot::SpawnSquashed(float x, float y, float angle, float speed, int axis) {
  // Overrides the -1 that Make gives a squashing row, choosing which axis the bullet slows.
  Make(x, y, angle, speed, row_.frame)->SetUserValue(kPropSquashAxis, axis);
}

void KitShot::SpawnUnaimed(float x, float y, float angle, float speed) {
  // Clears the aim-pending flag that Make set, so at its release the bullet keeps the angle it was
  // given.
  Make(x, y, angle, speed, row_.frame)->SetUserValue(kPropAimPending, 0);
}

void KitShot::SpawnCurlingAtSpeed(float x, float y, float angle, float speed, int sense) {
  Make(x, y, angle, speed, row_.frame)->SetUserValue(kPropCurlSense, sense);
}

void KitShot::SpawnBranching(float x, float y, float angle, int size) {
  EnginePtr<Sprite> bullet = Make(x, y, angle, row_.speed, row_.frame);
  // The size is both the scale and the stored branch size that Branch shrinks.
  bullet->SetScale(static_cast<float>(size));
  bullet->SetUserValue(kPropBranchSize, size);
  // The tag keeps the time of its latest branching.
  bullet->SetTag(g_engine->GetTimeMs());
}

void KitShot::Branch(Sprite* bullet) {
  const int size = bullet->GetUserValue(kPropBranchSize);
  const int now = g_engine->GetTimeMs();
  // Branches only above branchAbove and more than branchMs after the last branching; e.g. size
  // 100, shrink 30 and above 40 give 70s, then 40s that stop.
  if (size <= row_.branchAbove || now - bullet->GetTag() <= row_.branchMs) return;
  bullet->SetTag(now);
  const float x = bullet->GetX(), y = bullet->GetY(), course = bullet->GetAngle();
  // The parent keeps flying; the children start their own branch clocks at this moment.
  SpawnBranching(x, y, course + row_.branchTurn, size - row_.branchShrink);
  SpawnBranching(x, y, course - row_.branchTurn, size - row_.branchShrink);
}

EnginePtr<Sprite> KitShot::Make(float x, float y, float angle, float speed, int frame) {
  EnginePtr<Sprite> bullet = g_engine->CreateSprite(row_.image, row_.layer);
  bullet->SetX(x);
  bullet->SetY(y);
  if (row_.spin != 0) {
    // The angle only spins the picture.
    bullet->SetAngle(row_.randomStartAngle ? bullet->Random() * kFullTurn : 0);
    // Heading 1.57 with headingBias 0 is stored as 1570 and read back by Update as 1.57.
    bullet->SetUserValue(kPropKeptHeading, static_cast<int32_t>(angle * 1000 + static_cast<float>(row_.headingBias)));
  } else {
    bullet->SetAngle(angle);
  }
  // With randomLooks 4 the frame is Random() × 4 cut to an int, and the row's frame is not used.
  bullet->SetFrame(row_.randomLooks > 0 ? static_cast<int>(bullet->Random() * static_cast<float>(row_.randomLooks))
                                        : frame);
  if (row_.scaleX > 0) bullet->SetScaleX(row_.scaleX);
  if (row_.scaleY > 0) bullet->SetScaleY(row_.scaleY);
  if (row_.anchor != 0) bullet->SetAnchor(row_.anchor);
  if (row_.mirrorY) bullet->SetMirrorY(VARIANT_TRUE);
  if (row_.scale > 0) bullet->SetScale(row_.scale);
  if (row_.fadeIn) bullet->SetTransparency(100);
  if (row_.weaveRate != 0) bullet->SetTag(g_engine->GetTimeMs());
  if (row_.hidden) bullet->SetVisible(VARIANT_FALSE);
  bullet->SetUserValue(kPropSpawnTime, g_engine->GetTimeMs());
  bullet->SetUserValue(kPropDamage, row_.damage);
  if (row_.status != 0) bullet->SetUserValue(kPropStatusEffect, row_.status);
  bullet->SetUserValue(kPropShotSpeed, static_cast<int32_t>(speed));
  // Make puts the aim, curl and squash slots in their starting state; the Spawn forms may
  // overwrite them afterwards.
  if (row_.aim != ShotAim::kNone) bullet->SetUserValue(kPropAimPending, 1);
  if (row_.curlRate != 0) bullet->SetUserValue(kPropCurlSense, 1);
  if (row_.squash != 0) bullet->SetUserValue(kPropSquashAxis, -1);
  // An arming bullet is unseen and harmless until Update calls Arm past armMs.
  if (row_.armMs > 0) {
    bullet->SetVisible(VARIANT_FALSE);
    bullet->SetCollisionKind(kCollideNone);
    bullet->SetUserValue(kPropArmPending, 1);
  } else {
    bullet->SetCollisionKind(KindOf(row_));
  }
  if (row_.flash != nullptr) StartBlueShotFlash(row_.flash, x, y, Identity(), 10, 50, row_.flashImage, row_.flashTint);
  if (row_.muzzleFlash != nullptr) StartEmitter(*row_.muzzleFlash, x, y, Identity());
  Enlist(bullet.Get());
  return bullet;
}

bool KitShot::Update(Sprite* bullet, float dt) {
  const int age = g_engine->GetTimeMs() - bullet->GetUserValue(kPropSpawnTime);
  if (row_.armMs > 0 && age > row_.armMs) Arm(bullet);
  if (row_.fadeIn) FadeIn(bullet, 1, row_.fadeRate, dt);
  auto step = [&](float distance) {
    float heading = bullet->GetAngle();
    if (row_.spin != 0) {
      bullet->SetAngle(bullet->GetAngle() + row_.spin * dt);
      heading = static_cast<float>(bullet->GetUserValue(kPropKeptHeading)) * 0.001f;
    }
    if (row_.step == ShotStep::kTurned) {
      StepAlongTurned(bullet, heading, distance);
    } else if (row_.step == ShotStep::kCrosswise) {
      StepCrosswise(bullet, heading, distance);
    } else if (row_.step == ShotStep::kBackward) {
      StepAlong(bullet, heading, -distance);
    } else if (row_.step == ShotStep::kRightward) {
      bullet->MoveBy(std::cos(heading) * distance, std::sin(heading) * distance);
    } else if (const int axis = row_.squash != 0 ? bullet->GetUserValue(kPropSquashAxis) : -1; axis >= 0) {
      bullet->MoveBy(std::sin(heading) * distance / (axis == 1 ? row_.squash : 1.0f),
                     std::cos(heading) * distance / (axis == 0 ? row_.squash : 1.0f));
    } else if (row_.step == ShotStep::kUpward) {
      bullet->MoveBy(std::sin(heading) * distance, -(std::cos(heading) * distance));
    } else {
      StepAlong(bullet, heading, distance);
    }
  };
  auto curl = [&] {
    bullet->SetAngle(bullet->GetAngle() +
                     static_cast<float>(bullet->GetUserValue(kPropCurlSense)) * row_.curlRate * dt);
  };
  // With curlFromMs 200 and curlMs 600 the bullet turns at ages 201 to 599, or from 200 with
  // curlFirst; curlFirst also makes it curl before it moves rather than after.
  const bool curlWindow = row_.curlFromMs > 0 && age < row_.curlMs &&
                          (row_.curlFirst ? row_.curlFromMs <= age : row_.curlFromMs < age);
  // curlFromMs 0 means curling from birth until curlMs.
  if ((row_.curlFromMs == 0 && age < row_.curlMs) || (row_.curlFirst && curlWindow)) curl();
  if (row_.weaveRate != 0) Weave(bullet, dt);
  // During the burst the bullet moves at burstSpeed, or at burstFactor × its own speed: factor 2
  // on 150 px/s gives 300 px/s. Between burstMs and holdUntilMs it does not move.
  if (age < row_.burstMs) {
    const float burst = row_.burstSpeed > 0 ? row_.burstSpeed
                                            : row_.burstFactor * static_cast<float>(bullet->GetUserValue(kPropShotSpeed));
    step(burst * dt);
  } else if (age > row_.holdUntilMs) {
    // The aim happens once, on the first moving frame after the hold; a target level with the
    // bullet leaves the angle as it was.
    if (row_.aim != ShotAim::kNone && bullet->GetUserValue(kPropAimPending) == 1) {
      const float tx = row_.aim == ShotAim::kPlayer ? g_playerX : row_.aimX;
      const float ty = row_.aim == ShotAim::kPlayer ? g_playerY : row_.aimY;
      float heading = bullet->GetAngle();
      if (row_.aim == ShotAim::kRandom) {
        bullet->SetAngle(bullet->Random() * kFullTurn);
      } else if (row_.aim == ShotAim::kBack) {
        bullet->SetAngle(bullet->GetAngle() + kHalfTurn);
      } else if (AimAt(bullet->GetX(), bullet->GetY(), tx, ty, heading)) {
        bullet->SetAngle(heading);
      }
      bullet->SetUserValue(kPropAimPending, 0);
      if (row_.aimFlash != nullptr) StartEmitter(*row_.aimFlash, bullet->GetX(), bullet->GetY(), Identity());
    }
    if (row_.releaseFrame >= 0) bullet->SetFrame(row_.releaseFrame);
    // While younger than creepMs, the bullet moves a fixed creepPixels each frame, whatever the
    // frame's length.
    step(age < row_.creepMs ? row_.creepPixels
                            : static_cast<float>(bullet->GetUserValue(kPropShotSpeed)) * CruiseFactor(bullet) * dt);
  }
  // growUntilMs 0 sets no age limit, and growYBelow 0 sets no size limit.
  if (row_.growYRate != 0 && (row_.growUntilMs == 0 || age < row_.growUntilMs) &&
      (row_.growYBelow == 0 || bullet->GetScaleY() < row_.growYBelow)) {
    bullet->SetScaleY(bullet->GetScaleY() + row_.growYRate * dt);
  }
  if (row_.fadeOutFromMs > 0 && age > row_.fadeOutFromMs) {
    bullet->SetTransparency(bullet->GetTransparency() + row_.fadeOutRate * dt);
    // Fading out ends the bullet once it is more than 95 transparent.
    if (bullet->GetTransparency() > 95) return false;
  }
  if (!row_.curlFirst && curlWindow) curl();
  if (row_.branchMs > 0) Branch(bullet);
  // A bullet of the hidden form that has struck (transparency 100) is spent.
  if (HitForm() == BulletHitForm::kHidden && bullet->GetTransparency() > 50) bullet->SetCollisionKind(kCollideNone);
  if (row_.end == ShotEnd::kAge) return age <= row_.lifeMs;
  if (row_.end == ShotEnd::kPastBottom) {
    return bullet->GetScreenY() <= static_cast<float>(g_engine->GetScreenHeight()) + row_.bottomMargin;
  }
  if (row_.end == ShotEnd::kWhollyPastBottom) {
    return bullet->GetScreenY() <= static_cast<float>(g_engine->GetScreenHeight()) + bullet->GetHeight();
  }
  // Other rows end off screen, but not before keepOffScreenMs, so a bullet born off screen is kept
  // for at least that long.
  return age < row_.keepOffScreenMs || bullet->IsOffScreen() == 0;
}

void KitShot::Weave(Sprite* bullet, float dt) {
  const int32_t now = g_engine->GetTimeMs();
  const float turn = row_.weaveRate * dt;
  // Turns one way for weaveHalfMs and back for as long: with 500 the sense flips at 500 ms, and
  // the tag restarts past 1000.
  bullet->SetAngle(bullet->GetAngle() + (now - bullet->GetTag() < row_.weaveHalfMs ? turn : -turn));
  if (now - bullet->GetTag() > 2 * row_.weaveHalfMs) bullet->SetTag(now);
}

void KitShot::Arm(Sprite* bullet) {
  // The flash fires once, but collision kind and visibility are set again on every frame past
  // armMs.
  if (bullet->GetUserValue(kPropArmPending) == 1) {
    bullet->SetUserValue(kPropArmPending, 0);
    if (row_.armFlash != nullptr) {
      StartBlueShotFlash(row_.armFlash, bullet->GetX(), bullet->GetY(), Identity(), row_.armFlashMin,
                         row_.armFlashMax);
    }
  }
  bullet->SetCollisionKind(KindOf(row_));
  bullet->SetVisible(VARIANT_TRUE);
}

BulletHitForm KitShot::HitForm() const {
  // A row lasting on standard follows the difficulty; other rows use the controller's own form.
  return row_.lastingOnStandard ? StandardLastingForm() : EnemyShotController::HitForm();
}

EnginePtr<KitShot> CreateKitShot(const ShotRow& row) { return CreateObject<KitShot>(row); }

float KitShot::CruiseFactor(Sprite* bullet) const {
  // otherLookCruiseFactor applies only when it is set and the bullet shows a frame other than the
  // row's, as after random looks or releaseFrame.
  const bool otherLook = row_.otherLookCruiseFactor != 0 && bullet->GetFrame() != row_.frame;
  return otherLook ? row_.otherLookCruiseFactor : row_.cruiseFactor;
}
