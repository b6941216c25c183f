/*
 * Moves a trail bullet by its kind's rules through KitShot::Update and, as it goes, drops an arrow
 * from its own arrow maker at the trail's position and heading. The sprite's tag carries the time
 * of the last drop between frames, so a new drop comes only after more than 150 ms have passed.
 */
#include "stages/lomira/lomira_boss_shots.h"

#include "engine/factory.h"
#include "game/codes.h"
#include "stages/lomira/lomira_kinds.h"

namespace {

constexpr int32_t kArrowEveryMs = 150;

}  // namespace

LomiraKyabetsuTrailShot::LomiraKyabetsuTrailShot() : KitShot(kLomiraKyabetsuTrailShot) {
  arrows_ = CreateKitShot(kLomiraTrailArrowShot);
}

bool LomiraKyabetsuTrailShot::Update(Sprite* trail, float dt) {
  const bool flying = KitShot::Update(trail, dt);
  // The tag keeps the last arrow's time; before the first, the spawn's.
  const int32_t now = g_engine->GetTimeMs();
  // Example: a trail spawned at 1000 ms drops its first arrow on the first frame where now exceeds
  // 1150, and the next one after 150 ms more.
  const int32_t last = trail->GetTag() != 0 ? trail->GetTag() : trail->GetUserValue(kPropSpawnTime);
  if (now - last > kArrowEveryMs) {
    arrows_->Spawn(trail->GetX(), trail->GetY(), trail->GetAngle());
    // Storing the drop time makes the tag nonzero, so from now on the spawn time is no longer
    // read.
    trail->SetTag(now);
  }
  // The base result is passed on unchanged, so dropping arrows never alters how long the trail
  // lives.
  return flying;
}

EnginePtr<LomiraKyabetsuTrailShot> CreateLomiraKyabetsuTrailShot() {
  return CreateObject<LomiraKyabetsuTrailShot>();
}
