/*
 * Equips each cat of a FormationRoute file and fires its arc pairs. The cat at place 2 is armed as
 * the leader, and it fires through the kit's FireArcPair using its time since spawn.
 */
#include "stages/piskel/piskel_cats.h"

#include "engine/factory.h"
#include "game/globals.h"
#include "stages/kit/bullets/arc_pair.h"
#include "stages/piskel/piskel_kinds.h"

namespace {

constexpr int kPropPairCounter = kPropLocal60;
constexpr int kFiringPlace = 2;

}  // namespace

PiskelCatFile::PiskelCatFile(const EnemyKind& kind, const FormationRow& row)
    : FormationRoute(kind, row, CreateKitShot(kPiskelArcShot)), row_(row) {}

void PiskelCatFile::Equip(Sprite* cat, int place) {
  // The rows are mirrored on the near-edge routes, the columns on the others.
  if (row_.rows) cat->SetMirrorX(Pattern() <= 2 ? VARIANT_TRUE : VARIANT_FALSE);
  // Every cat starts with pairs + 1 in its pair counter, which is 50 here.
  cat->SetUserValue(kPropPairCounter, kPiskelArcPairs.pairs + 1);
  if (place == kFiringPlace) ArmArcPairLeader(cat, kPiskelArcPairs);
}

void PiskelCatFile::Fire(Sprite* cat) {
  // The elapsed time is taken from this cat's own kPropSpawnTime.
  FireArcPair(cat, g_engine->GetTimeMs() - cat->GetUserValue(kPropSpawnTime), *shots_.Get(), kPiskelArcPairs);
}

EnginePtr<PiskelCatFile> CreatePiskelNekoColumnEnemy() {
  return CreateObject<PiskelCatFile>(kPiskelCatColumn, kPiskelColumnRoute);
}
EnginePtr<PiskelCatFile> CreatePiskelNekoRowEnemy() { return CreateObject<PiskelCatFile>(kPiskelCatRow, kPiskelRowRoute); }
