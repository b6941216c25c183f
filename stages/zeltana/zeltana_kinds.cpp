#include "stages/zeltana/zeltana_kinds.h"

#include <array>
#include <cstdint>
#include <limits>

#include "stages/kit/flow/item_drop.h"

// ---- enemies ------------------------------------------------------------------------

const EnemyKind kZeltanaSideCat{
    .startLog = "zeltana stage01 enemy02 initialized and started", .endLog = "zeltana stage01 enemy02 terminated",
    .itemLayer = 75,
    .chanceItem = kDropChapterItem1, .chancePercent = 0,  // chapter item 1, never
    .image = "enemy_neko_side", .hitPoints = 2500, .damage = 40, .worth = 75, .loopFps = 5,
};

const EnemyKind kZeltanaDiveCraft{
    .startLog = "zeltana stage01 enemy03 initialized and started", .endLog = "zeltana stage01 enemy03 terminated",
    .itemLayer = 75,
    .chanceItem = kDropChapterItem1 + 1, .chancePercent = 0,  // chapter item 2, never
    .image = "enemy_craft", .hitPoints = 2500, .damage = 35, .worth = 112,
    .ownBoundOnly = true,
};

// Its pairs leave at right angles to the dive.
const DivingCraftRow kZeltanaDiveCraftRoute{.interval = 100, .easyExtra = 80, .pairOffset = 1.57f};

const EnemyKind kZeltanaSpinCraft{
    .startLog = "zeltana stage01 enemy04 initialized and started", .endLog = "zeltana stage01 enemy04 terminated",
    .itemLayer = 74,
    .chanceItem = kDropChapterItem1 + 1, .chancePercent = 25,  // chapter item 2, one in four
    .image = "enemy_craft", .hitPoints = 2500, .damage = 40, .worth = 186, .loopFps = 10,
};

// The end log has two blanks before the last word.
const EnemyKind kZeltanaCatParade{
    .startLog = "zeltana stage01 enemy05 initialized and started", .endLog = "zeltana stage01 enemy05  terminated",
    .itemLayer = 75,
    .chanceItem = kDropChapterItem1 + 3, .chancePercent = 0,  // chapter item 4, never
    .layer = 65, .hitPoints = 1500, .damage = 25, .worth = 50,
};

constexpr std::array<const char*, 5> kFiveCats = {"enemy_neko_smoker", "enemy_neko_suit", "enemy_neko_rooter",
                                                  "enemy_neko_sailor", "enemy_neko_maid"};

// Rows of five; patterns 2 and 4 run 300 px higher, and the rows that come
// in from the left (1 and 2) are the mirrored ones.
const FormationRow kZeltanaParadeRoute = QuarterTurnFile(true, 5, kFiveCats, true);

// Untouchable: it has no collision kind, and its death would drop jewels only.
const EnemyKind kZeltanaBlueSphere{
    .startLog = "zeltana stage01 enemy06 initialized and started", .endLog = "Zeltana stage01 enemy06 terminated",
    .itemLayer = 75, .chanceItem = 0, .chancePercent = 0,
    .image = "blue_sphere", .layer = 40, .hitPoints = 1500, .damage = 40, .worth = 9, .dropsItems = false,
};

// ---- their bullets ----------------------------------------------------------------

const ShotRow kZeltanaSideCatShot{
    .logs = {"zeltana stage01 enemy02 shot01 initialized and started", "zeltana stage01 enemy02 shot01 terminated",
             BulletHitForm::kBurst},
    .image = "ammo", .randomLooks = 3, .damage = 25, .step = ShotStep::kTurned, .speed = 120, .scale = 55,
};

// Hangs 3 s where its craft dropped it, then flies back along its angle and,
// from 3.8 s on, turns 0.2 rad/s toward the craft's heading for good.
const ShotRow kZeltanaArcShot{
    .logs = {"zeltana stage01 enemy03 shot01 initialized and started", "zeltana stage01 enemy03 shot01 terminated",
             BulletHitForm::kBurst},
    .image = "arc_ammo", .scaleX = 70, .scaleY = 70, .damage = 40, .step = ShotStep::kBackward, .speed = 100,
    .holdUntilMs = 3000, .releaseFrame = 1, .curlRate = 0.2f, .curlMs = std::numeric_limits<int>::max(),
    .curlFromMs = 3800, .mirrorY = true,
};

const ShotRow kZeltanaDAmmoShot{
    .logs = {"zeltana stage01 enemy04 shot01 initialized and started", "zeltana stage01 enemy04 shot01 terminated",
             BulletHitForm::kBurst},
    .image = "d_ammo", .damage = 25, .step = ShotStep::kTurned, .speed = 100, .scale = 50,
};

const ShotRow kZeltanaParadeShot{
    .logs = {"zeltana stage01 enemy01 shot01 initialized and started", "zeltana stage01 enemy01 shot01 terminated",
             BulletHitForm::kBurst},
    .image = "ammo", .scaleX = 40, .scaleY = 65, .damage = 30, .speed = 80,
};

// On standard the arrows fly on after a contact; on easy they burst.
const ShotKind kZeltanaSphereArrowKind{"zeltana stage01 enemy06 shot01 initialized and started",
                                       "zeltana stage01 enemy06 shot01 terminated", BulletHitForm::kLasting};

// ---- the boss's bullets -------------------------------------------------------------

// The boss's stream: look 2 at collision size 60.
const ShotRow kZeltanaBossAmmoShot{
    .logs = BossSpreadAmmo(), .image = "ammo", .frame = 2, .damage = 25, .flash = "boss01shot02_flash",
    .fadeIn = true, .fadeRate = 200, .scale = 60,
};

// The cross shots' rings: looks 0 and 1, drawn narrow.
const ShotRow kZeltanaCrossAmmoShot{
    .logs = BossSpreadAmmo(), .image = "ammo", .scaleX = 40, .scaleY = 65, .damage = 25,
    .flash = "boss01shot02_flash", .fadeIn = true, .fadeRate = 200,
};

const ShotRow kZeltanaBigRedShot{
    .logs = BossSpreadAmmo(), .image = "big_red_ammo", .damage = 40, .collision = kCollideEnemyBeam,
    .flash = "boss01shot09_flash", .fadeIn = true, .fadeRate = 200,
};

const ShotRow kZeltanaRectShot{
    .logs = BossSpreadAmmo(), .image = "rect_ammo", .damage = 30, .speed = 100, .scale = 50,
};

namespace {

constexpr int kEffectLayer = 15;

}  // namespace

const TwoPartBeamKind kZeltanaWideBeam{
    .startLog = "zeltana stage01 enemy04 shot01 initialized and started",
    .endLog = "zeltana stage01 enemy04 shot01 terminated",
    .bodyImage = "beam01", .bodyLayer = 61, .tailImage = "beam02", .tailLayer = 60, .damage = 30,
    .effectLayer = kEffectLayer, .debrisLayer = kEffectLayer,
    .look = {.flashParticles = 3, .flashLifetime = 1000, .ringParticles = 8, .ringLifetime = 500},
    .openWidth = 80,
};

const TwoPartBeamKind kZeltanaThinBeam{
    .startLog = "zeltana stage01 enemy04 shot01 initialized and started",
    .endLog = "zeltana stage01 enemy04 shot01 terminated",
    .bodyImage = "beam01", .bodyLayer = 61, .tailImage = "beam02", .tailLayer = 60, .damage = 30,
    .effectLayer = kEffectLayer, .debrisLayer = kEffectLayer,
    .look = {.flashParticles = 3, .flashLifetime = 1200, .ringParticles = 0},
    .openWidth = 35,
};
