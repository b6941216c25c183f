/*
 * Builds the sprayer from one band-dropper row: its kind, its spray shot, and a 70 ms shot
 * interval with 40 ms extra.
 */
#include "stages/ulmika/ulmika_sprayer.h"

#include "stages/ulmika/ulmika_kinds.h"

namespace {

const BandDropperRow kUlmikaSprayerRow{
    .kind = &kUlmikaSprayer,
    .shot = &kUlmikaSprayShot,
    .shotMs = 70,
    .easyExtraMs = 40,
    .frameShift = 0,
};

}  // namespace

EnginePtr<UlmikaSprayer> CreateUlmikaSprayer() { return CreateBandDropper(kUlmikaSprayerRow); }
