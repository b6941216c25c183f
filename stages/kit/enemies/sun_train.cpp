#include "stages/kit/enemies/sun_train.h"

#include "stages/kit/enemies/kit_patterns.h"

const ShotRow kSunRingShot{
    .logs = {"zeltana stage01 enemy02 shot01 initialized and started", "zeltana stage01 enemy02 shot01 terminated",
             BulletHitForm::kBurst},
    .image = "enemy_bztsun_ammo", .scaleX = 40, .scaleY = 60, .damage = 20, .step = ShotStep::kTurned, .speed = 75,
};

void SunTrain::FireRing(Sprite* member, int count) {
  const float x = member->GetX(), y = member->GetY();
  const int look = member->GetUserValue(kPropPlace);
  ::FireRing(count, [&](float heading) { shots_->SpawnLook(x, y, heading, look); });
}
