/*
 * Builds and moves enemy bullets whose whole behaviour comes from one ShotRow. Make creates a
 * sprite from the row and stores each bullet's own state in user values: spawn time, speed, kept
 * heading, curl sense and the pending aim and arm flags. Update runs every frame for each bullet.
 * It arms the bullet, fades it in, curls it, and moves it through burst, hold, release and cruise,
 * all measured by age from the stored spawn time. It then says whether the bullet stays. The two
 * standard-lasting helpers let a row take a beam kind and lasting form on standard difficulty
 * only.
 */
#include "stages/kit_shot.h"

#include <cmath>

#include "engine/factory.h"
#include "game/globals.h"
#include "stages/aiming.h"
#include "stages/boss_effects.h"

namespace {

// 1 while the bullet has still to turn at its release.
constexpr int kPropAimPending = kPropLocal72;
// The heading of a spinning bullet, in thousandths.
constexpr int kPropKeptHeading = kPropLocal76;
// +1 or −1: the way a curling bullet turns.
constexpr int kPropCurlSense = kPropLocal74;
// 1 while an arming bullet has still to flash.
constexpr int kPropArmPending = kPropLocal64;

}  // namespace

int32_t StandardLastingKind() { return g_difficulty == kDifficultyStandard ? kCollideEnemyBeam : kCollideEnemyShot; }

namespace {

// The collision kind of the row's bullets (once armed, for those that arm).
int32_t KindOf(const ShotRow& row) { return row.lastingOnStandard ? StandardLastingKind() : row.collision; }

}  // namespace

BulletHitForm StandardLastingForm() {
  return g_difficulty == kDifficultyStandard ? BulletHitForm::kLasting : BulletHitForm::kBurst;
}

// row_ is a reference, so the ShotRow passed in must outlive this controller.
KitShot::KitShot(const ShotRow& row) : EnemyShotController(row.logs), row_(row) {}

void KitShot::SpawnCurling(float x, float y, float angle, int sense) {
  // Make has already stored +1 when curlRate is nonzero; this overwrites it with the caller's
  // sense. With curlRate 0 the sense is stored but the turn stays zero.
  Make(x, y, angle, row_.speed, row_.frame)->SetUserValue(kPropCurlSense, sense);
}

void KitShot::SpawnCurling(float x, float y, float angle, int sense, int frame) {
  Make(x, y, angle, row_.speed, frame)->SetUserValue(kPropCurlSense, sense);
}

EnginePtr<Sprite> KitShot::Make(float x, float y, float angle, float speed, int frame) {
  EnginePtr<Sprite> bullet = g_engine->CreateSprite(row_.image, row_.layer);
  bullet->SetX(x);
  bullet->SetY(y);
  if (row_.spin != 0) {
    // The angle only spins the picture.
    bullet->SetAngle(row_.randomStartAngle ? bullet->Random() * kFullTurn : 0);
    // The heading is stored as an integer in thousandths plus headingBias. For example, angle 1.57
    // with bias 0 stores 1570, and Update reads it back as 1.570.
    bullet->SetUserValue(kPropKeptHeading, static_cast<int32_t>(angle * 1000 + static_cast<float>(row_.headingBias)));
  } else {
    bullet->SetAngle(angle);
  }
  // The random frame is the draw times randomLooks, cut toward zero. With randomLooks 3, a draw of
  // 0.7 gives frame 2.
  bullet->SetFrame(row_.randomLooks > 0 ? static_cast<int>(bullet->Random() * static_cast<float>(row_.randomLooks))
                                        : frame);
  if (row_.scaleX > 0) bullet->SetScaleX(row_.scaleX);
  if (row_.scaleY > 0) bullet->SetScaleY(row_.scaleY);
  if (row_.anchor != 0) bullet->SetAnchor(row_.anchor);
  if (row_.mirrorY) bullet->SetMirrorY(VARIANT_TRUE);
  if (row_.scale > 0) bullet->SetScale(row_.scale);
  if (row_.fadeIn) bullet->SetTransparency(100);
  if (row_.hidden) bullet->SetVisible(VARIANT_FALSE);
  // Every age test in Update and Arm counts from this stamp.
  bullet->SetUserValue(kPropSpawnTime, g_engine->GetTimeMs());
  bullet->SetUserValue(kPropDamage, row_.damage);
  if (row_.status != 0) bullet->SetUserValue(kPropStatusEffect, row_.status);
  // The speed is kept as an integer, so 150.7 px/s is stored as 150.
  bullet->SetUserValue(kPropShotSpeed, static_cast<int32_t>(speed));
  if (row_.aim != ShotAim::kNone) bullet->SetUserValue(kPropAimPending, 1);
  if (row_.curlRate != 0) bullet->SetUserValue(kPropCurlSense, 1);
  // An arming bullet starts unseen and with no collision; Update arms it once its age passes
  // armMs.
  if (row_.armMs > 0) {
    bullet->SetVisible(VARIANT_FALSE);
    bullet->SetCollisionKind(kCollideNone);
    bullet->SetUserValue(kPropArmPending, 1);
  } else {
    bullet->SetCollisionKind(KindOf(row_));
  }
  if (row_.flash != nullptr) StartBlueShotFlash(row_.flash, x, y, Identity(), row_.flashImage);
  Enlist(bullet.Get());
  return bullet;
}

bool KitShot::Update(Sprite* bullet, float dt) {
  const int age = g_engine->GetTimeMs() - bullet->GetUserValue(kPropSpawnTime);
  // Arm runs on every frame after armMs, not only once. It resets the kind and visibility each
  // time, but its flash is tied to the pending flag.
  if (row_.armMs > 0 && age > row_.armMs) Arm(bullet);
  if (row_.fadeIn) FadeIn(bullet, 1, row_.fadeRate, dt);
  // For a spinning bullet only the picture turns, and movement follows the kept heading instead of
  // the sprite angle.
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
      bullet->SetX(bullet->GetX() + std::cos(heading) * distance);
      bullet->SetY(bullet->GetY() + std::sin(heading) * distance);
    } else {
      StepAlong(bullet, heading, distance);
    }
  };
  auto curl = [&] {
    bullet->SetAngle(bullet->GetAngle() +
                     static_cast<float>(bullet->GetUserValue(kPropCurlSense)) * row_.curlRate * dt);
  };
  // With curlFromMs 0 the curl comes before the move. Otherwise it comes after the move, in the
  // later check.
  if (row_.curlFromMs == 0 && age < row_.curlMs) curl();
  if (age < row_.burstMs) {
    // With no burstSpeed, the burst speed is burstFactor times the stored speed; factor 2 at 150
    // px/s flies at 300 px/s.
    const float burst = row_.burstSpeed > 0 ? row_.burstSpeed
                                            : row_.burstFactor * static_cast<float>(bullet->GetUserValue(kPropShotSpeed));
    step(burst * dt);
  } else if (age > row_.holdUntilMs) {
    if (row_.aim != ShotAim::kNone && bullet->GetUserValue(kPropAimPending) == 1) {
      const float tx = row_.aim == ShotAim::kPlayer ? g_playerX : row_.aimX;
      const float ty = row_.aim == ShotAim::kPlayer ? g_playerY : row_.aimY;
      float heading = bullet->GetAngle();
      // If AimAt fails the angle stays as it was, but the pending flag is still cleared, so the
      // bullet aims only once.
      if (AimAt(bullet->GetX(), bullet->GetY(), tx, ty, heading)) bullet->SetAngle(heading);
      bullet->SetUserValue(kPropAimPending, 0);
    }
    if (row_.releaseFrame >= 0) bullet->SetFrame(row_.releaseFrame);
    // A creeping bullet moves creepPixels each frame, not scaled by dt, so its pace follows the
    // frame rate.
    step(age < row_.creepMs ? row_.creepPixels : static_cast<float>(bullet->GetUserValue(kPropShotSpeed)) * dt);
  }
  if (row_.curlFromMs > 0 && row_.curlFromMs < age && age < row_.curlMs) curl();
  // A bullet of the hidden form that has struck (transparency 100) is spent.
  if (HitForm() == BulletHitForm::kHidden && bullet->GetTransparency() > 50) bullet->SetCollisionKind(kCollideNone);
  if (row_.end == ShotEnd::kAge) return age <= row_.lifeMs;
  if (row_.end == ShotEnd::kPastBottom) return bullet->GetScreenY() <= static_cast<float>(g_engine->GetScreenHeight());
  // A bullet made outside the screen is kept while younger than keepOffScreenMs; after that it
  // goes once it is off screen.
  return age < row_.keepOffScreenMs || bullet->IsOffScreen() == 0;
}

void KitShot::Arm(Sprite* bullet) {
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
  return row_.lastingOnStandard ? StandardLastingForm() : EnemyShotController::HitForm();
}

EnginePtr<KitShot> CreateKitShot(const ShotRow& row) { return CreateObject<KitShot>(row); }
