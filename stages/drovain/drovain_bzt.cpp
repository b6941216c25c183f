/*
 * Builds drovain's bzt run from one fixed kit sun-train row; its easy cut of 15 is not applied to
 * both sides.
 */
#include "stages/drovain/drovain_bzt.h"

#include "stages/drovain/drovain_kinds.h"

namespace {

const SunRunRow kDrovainBztRun{
    .kind = &kDrovainBzt, .shot = &kSunRingShot, .easyFewer = 15, .easyFewerBothSides = false,
    .knownRoutesOnly = false,
};

}  // namespace

EnginePtr<DrovainBzt> CreateDrovainBzt() { return CreateSunTrainRun(kDrovainBztRun); }
