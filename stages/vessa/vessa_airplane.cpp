#include "stages/vessa/vessa_airplane.h"

#include "engine/factory.h"

namespace {

const RingDiverKind kAirplaneKind{
    {
        "zeltana stage01 enemy01 initialized and started", "Zeltana stage01 enemy01 terminated",
        75, 75,                    // jewel and item layers
        kDropChapterItem1 + 1, 0,  // chapter item 2, never
    },
    "enemy_airplane",
    2500,  // hit points
    90,    // worth
    true,  // one wave's file walks past the right edge
    {
        {"zeltana stage01 enemy01 shot01 initialized and started", "zeltana stage01 enemy01 shot01 terminated",
         BulletHitForm::kBurst},
        "ammo3",
        2,   // frame
        50,  // scale
        30,  // damage
    },
};

}  // namespace

VessaAirplaneShot::VessaAirplaneShot() : RingDiverShot(kAirplaneKind.bullets) {}

VessaAirplaneEnemy::VessaAirplaneEnemy() : RingDiver(kAirplaneKind, CreateVessaAirplaneShot()) {}

EnginePtr<VessaAirplaneEnemy> CreateVessaAirplaneEnemy() { return CreateObject<VessaAirplaneEnemy>(); }
EnginePtr<VessaAirplaneShot> CreateVessaAirplaneShot() { return CreateObject<VessaAirplaneShot>(); }
