#include "stages/soveta/soveta_swim_cat.h"

#include "engine/factory.h"

namespace {

const RingDiverKind kSwimCatKind{
    {
        "zeltana stage01 enemy01 initialized and started", "Zeltana stage01 enemy01 terminated",
        75, 75,                // jewel and item layers
        kDropChapterItem1, 0,  // chapter item 1, never
    },
    "enemy_neko_swim",
    2000,   // hit points
    75,     // worth
    false,  // its waves keep it in the screen's width: it leaves past the bottom only
    {
        {"zeltana stage01 enemy01 shot01 initialized and started", "zeltana stage01 enemy01 shot01 terminated",
         BulletHitForm::kBurst},
        "heart_ammo",
        0,   // frame
        0,   // its own size
        20,  // damage
    },
};

}  // namespace

SovetaSwimCatShot::SovetaSwimCatShot() : RingDiverShot(kSwimCatKind.bullets) {}

SovetaSwimCat::SovetaSwimCat() : RingDiver(kSwimCatKind, CreateSovetaSwimCatShot()) {}

EnginePtr<SovetaSwimCat> CreateSovetaSwimCat() { return CreateObject<SovetaSwimCat>(); }
EnginePtr<SovetaSwimCatShot> CreateSovetaSwimCatShot() { return CreateObject<SovetaSwimCatShot>(); }
