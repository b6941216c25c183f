#include "stages/ulmika/ulmika_crosser.h"

#include "stages/ulmika/ulmika_kinds.h"

namespace {

const CrossingFlyerRow kUlmikaCrosserRow{
    .kind = &kUlmikaCrosser,
    .shot = &kUlmikaLineShot,
    .speed = 200,
    .volleyMs = 1000,
    .easyExtraRight = 500,
    .easyExtraLeft = 500,
    .pairHeading = 1.0f,
};

}  // namespace

EnginePtr<UlmikaCrosser> CreateUlmikaCrosser() { return CreateCrossingFlyer(kUlmikaCrosserRow); }
