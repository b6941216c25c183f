#include "stages/hessla/hessla_kinds.h"

#include "game/codes.h"
#include "stages/kit/flow/item_drop.h"

// ---- enemies ------------------------------------------------------------------------

const EnemyKind kHesslaSmokerCat{
    .startLog = "zeltana stage01 enemy01 initialized and started", .endLog = "Zeltana stage01 enemy01 terminated",
    .itemLayer = 75,
    .chanceItem = kDropChapterItem1, .chancePercent = 0,  // chapter item 1, never
    .image = "enemy_neko_smoker", .hitPoints = 2500, .damage = 40, .worth = 95,
    .loopFps = 3, .loopFirst = 0, .loopLast = 1,
};

const EnemyKind kHesslaFlyerKind{
    .startLog = "zeltana stage01 enemy02 initialized and started", .endLog = "zeltana stage01 enemy02 terminated",
    .itemLayer = 74,
    .chanceItem = kDropChapterItem1, .chancePercent = 20,  // chapter item 1, one in five
    .image = "enemy_bzt2", .hitPoints = 2500, .damage = 40, .worth = 140,
};

const EnemyKind kHesslaGhostCat{
    .startLog = "zeltana stage01 enemy03 initialized and started", .endLog = "Zeltana stage01 enemy03 terminated",
    .itemLayer = 74,
    .chanceItem = kDropChapterItem1 + 2, .chancePercent = 20,  // chapter item 3, one in five
    .image = "enemy_neko_ghost", .hitPoints = 2500, .damage = 40, .worth = 90,
    .loopFps = 3,
};

const EnemyKind kHesslaDropperKind{
    .startLog = "zeltana stage01 enemy04 initialized and started", .endLog = "zeltana stage01 enemy04 terminated",
    .itemLayer = 74,
    .chanceItem = kDropChapterItem1 + 3, .chancePercent = 0,  // chapter item 4, never
    .image = "enemy_bzt", .hitPoints = 2500, .damage = 40, .worth = 76,
};

// The end log has two blanks before the last word.
const EnemyKind kHesslaChain{
    .startLog = "zeltana stage01 enemy05 initialized and started", .endLog = "zeltana stage01 enemy05  terminated",
    .itemLayer = 74,
    .chanceItem = kDropChapterItem1 + 3, .chancePercent = 0,  // chapter item 4, never
    .hitPoints = 1500, .damage = 25, .worth = 45,
    .loopFps = 3,
};

// Only the flyers heading left slow down on easy.
const CrossingFlyerRow kHesslaFlyer{
    .kind = &kHesslaFlyerKind,
    .shot = &kHesslaLineShot,
    .speed = 200,
    .volleyMs = 1000,
    .easyExtraRight = 0,
    .easyExtraLeft = 700,
    .pairHeading = 1.0f,
};

// Outside the band the jittering frame is one lower than ulmika's.
const BandDropperRow kHesslaDropper{
    .kind = &kHesslaDropperKind,
    .shot = &kHesslaDropperShot,
    .shotMs = 70,
    .easyExtraMs = 70,
    .frameShift = -1,
};

// ---- their bullets and beams ------------------------------------------------------

// Hung from their top edge; they fly on through the player, who cannot shoot while touched.
const ShotRow kHesslaBlueLineBeam{
    .logs = {"zeltana stage01 enemy01 shot01 initialized and started", "zeltana stage01 enemy01 shot01 terminated",
             BulletHitForm::kLasting},
    .image = "blue_line_beam", .scaleY = 80, .damage = 30, .collision = kCollideEnemyBeam, .status = kStatusNoShot,
    .step = ShotStep::kAlong, .speed = 100, .anchor = 1,
};

// Fired in pairs that sweep 2 radians through each other below the flyer.
const ShotRow kHesslaLineShot{
    .logs = {"zeltana stage01 enemy02 shot01 initialized and started", "zeltana stage01 enemy02 shot01 terminated",
             BulletHitForm::kBurst},
    .image = "bzt_line_beam", .scaleY = 60, .damage = 25, .step = ShotStep::kTurned, .speed = 200,
    .curlRate = 1, .curlMs = 2000,
};

// The droppers' bullets log as the flyers' do.
const ShotRow kHesslaDropperShot{
    .logs = {"zeltana stage01 enemy02 shot01 initialized and started", "zeltana stage01 enemy02 shot01 terminated",
             BulletHitForm::kBurst},
    .image = "ammo", .randomLooks = 3, .scaleX = 50, .scaleY = 50, .damage = 20, .step = ShotStep::kTurned,
    .speed = 80,
};

const TwoPartBeamKind kHesslaGhostBeam = kStandardEnemyBeam;

// ---- the boss's -------------------------------------------------------------------

// A bomb's twelve shards dash out, then crawl; touching the core stops grazing.
const ShotRow kHesslaShardShot{
    .logs = BossSpreadAmmo(),
    .image = "ammo", .frame = 1, .scaleX = 40, .scaleY = 70, .damage = 20, .status = kStatusNoGraze,
    .speed = 70, .burstMs = 50, .burstSpeed = 700,
};

// Fired three at once with their own speeds: they dash together, then string out.
const ShotRow kHesslaBigRedShot{
    .logs = BossSpreadAmmo(),
    .image = "big_red_ammo", .scaleX = 75, .scaleY = 75, .damage = 30, .collision = kCollideEnemyBeam,
    .fadeIn = true, .burstMs = 100, .burstSpeed = 700,
};

namespace {

constexpr int kBossBeamTint = 0xC15D94;

}  // namespace

// The bombs' cross of four.
const TwoPartBeamKind kHesslaRedBeam{
    .startLog = "zeltana stage01 enemy04 shot01 initialized and started",
    .endLog = "zeltana stage01 enemy04 shot01 terminated",
    .bodyImage = "beam01_red",
    .bodyLayer = 61,
    .tailImage = "beam02_red",
    .tailLayer = 60,
    .damage = 40,
    .effectLayer = 15,
    .debrisLayer = 15,
    .look = {.tint = kBossBeamTint, .flashParticles = 3, .flashLifetime = 1000, .ringParticles = 8},
    .openWidth = 30,
};

// The turrets'.
const TwoPartBeamKind kHesslaBlueBeam{
    .startLog = "zeltana stage01 enemy04 shot01 initialized and started",
    .endLog = "zeltana stage01 enemy04 shot01 terminated",
    .bodyImage = "beam01_blue",
    .bodyLayer = 61,
    .tailImage = "beam02_blue",
    .tailLayer = 60,
    .damage = 60,
    .effectLayer = 15,
    .debrisLayer = 15,
    .look = {.tint = kBossBeamTint, .flashParticles = 3, .flashLifetime = 1200, .ringParticles = 8},
    .openWidth = 42,
};
