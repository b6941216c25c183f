#include "stages/vexa/vexa_kinds.h"

#include "game/collision.h"
#include "stages/kit/boss/line_beam.h"

namespace {

ShotKind ZeltanaShot(const char* which, BulletHitForm form) {
  const std::string name = std::string("zeltana stage01 ") + which;
  return {name + " initialized and started", name + " terminated", form};
}

}  // namespace

// ---- enemies ------------------------------------------------------------------------

const EnemyKind kVexaMaid{
    .startLog = "vexa stage01 enemy02 initialized and started", .endLog = "vexa stage01 enemy02 terminated",
    .itemLayer = 75,
    .chanceItem = kDropChapterItem1 + 1, .chancePercent = 0,  // chapter item 2, never
    .image = "enemy_neko_maid", .hitPoints = 2500, .damage = 40, .worth = 88,
    .loopFps = 8, .loopFirst = 2, .loopLast = 3,
};

const EnemyKind kVexaFaller{
    .startLog = "zeltana stage01 enemy03 initialized and started", .endLog = "zeltana stage01 enemy03 terminated",
    .itemLayer = 74,
    .chanceItem = kDropChapterItem1 + 3, .chancePercent = 25,  // chapter item 4, one in four
    .image = "enemy_bzt", .hitPoints = 2500, .damage = 40, .worth = 172,
};

const EnemyKind kVexaWedgeCraft{
    .startLog = "zeltana stage01 enemy04 initialized and started", .endLog = "zeltana stage01 enemy04 terminated",
    .itemLayer = 75,
    .chanceItem = kDropChapterItem1 + 2, .chancePercent = 0,  // chapter item 3, never
    .image = "enemy_bzt", .hitPoints = 2500, .damage = 40, .worth = 112,
    .ownBoundOnly = true,
};

// Its end log has two blanks before the last word.
const EnemyKind kVexaSunTrio{
    .startLog = "zeltana stage01 enemy05 initialized and started", .endLog = "zeltana stage01 enemy05  terminated",
    .itemLayer = 75,
    .chanceItem = kDropChapterItem1 + 3, .chancePercent = 0,  // chapter item 4, never
    .layer = 39, .hitPoints = 1500, .damage = 25, .worth = 80,
};

const FormationRow kVexaTrioRoute =
    QuarterTurnFile(true, 3, {"enemy_bztsun_1", "enemy_bztsun_2", "enemy_bztsun_3"}, true);

// ---- their bullets ----------------------------------------------------------------

// Frames 0 to 2 at random.
const ShotRow kVexaMaidShot{
    .logs = {"vexa stage01 enemy02 shot01 initialized and started", "vexa stage01 enemy02 shot01 terminated",
             BulletHitForm::kBurst},
    .image = "ammo", .randomLooks = 3, .scaleX = 55, .scaleY = 55, .damage = 30,
    .step = ShotStep::kTurned, .speed = 120,
};

// Drawn at 60 % height; each is given its speed.
const ShotRow kVexaLineBeam = LineBeam({
    .logs = ZeltanaShot("enemy02 shot01", BulletHitForm::kBurst),
    .image = "bzt_line_beam", .damage = 40, .scaleY = 60,
});

const ShotRow kVexaWedgeShot{
    .logs = ZeltanaShot("enemy02 shot01", BulletHitForm::kBurst),
    .image = "ammo", .scaleX = 45, .scaleY = 70, .damage = 30,
};

const ShotRow kVexaSunShot{
    .logs = ZeltanaShot("enemy01 shot01", BulletHitForm::kBurst),
    .image = "enemy_bztsun_ammo", .scaleX = 40, .scaleY = 65, .damage = 25,
};

// ---- the boss's -------------------------------------------------------------------

// Still until 1000 ms, then hittable; it drops nothing.
const EnemyKind kVexaClone{
    .startLog = "boss computer shot02:spread_ammo initialized and started",
    .endLog = "boss computer shot02:spread_ammo terminated",
    .itemLayer = 75, .chanceItem = 0, .chancePercent = 0,
    .image = "enemy_boss_vexa", .layer = 66, .hitPoints = 10000, .damage = 30, .worth = 0,
    .explosion = &kSmallExplosion,
    .hitFlash = &kSmallHitFlash,
    .hasItemDrop = false,
};

// Piercing attacks pass through it.
const EnemyKind kVexaPizza{
    .startLog = "zeltana stage01 enemy01 initialized and started", .endLog = "Zeltana stage01 enemy01 terminated",
    .itemLayer = 75, .chanceItem = 0, .chancePercent = 0,
    .image = "pizza", .layer = 39, .hitPoints = 120000, .damage = 40, .worth = 100,
    .piercingImmune = true,
};

// Fades in behind a blue flash; the boss gives frames 2 and 1, a returning arrow 0.
const ShotRow kVexaGreenArrowShot{
    .logs = BossSpreadAmmo(), .image = "green_arrow_ammo", .damage = 15, .status = kStatusWeak,
    .flash = "boss01shot02_flash", .fadeIn = true, .speed = 80, .fadeRate = 200, .scale = 60,
};

// Aimed when fired (by its shooter) and once more at 800 ms; harmful through every contact.
const ShotRow kVexaGreenShot{
    .logs = BossSpreadAmmo(BulletHitForm::kSoundOnly), .image = "green_ammo", .layer = 39, .damage = 40,
    .collision = kCollideEnemyBeam, .fadeIn = true, .burstMs = 801, .burstSpeed = 250, .holdUntilMs = 800,
    .aim = ShotAim::kPlayer, .fadeRate = 100, .scale = 70,
};

// Dashes, stops, then creeps on.
const ShotRow kVexaGreenShot2{
    .logs = ZeltanaShot("enemy01 shot01", BulletHitForm::kSoundOnly), .image = "green_ammo", .damage = 50,
    .collision = kCollideEnemyBeam, .speed = 70, .burstMs = 280, .burstSpeed = 210, .holdUntilMs = 1500,
};

// Spins at a radian a second while it keeps its heading.
const ShotRow kVexaGreenFlashShot{
    .logs = ZeltanaShot("enemy01 shot01", BulletHitForm::kLasting), .image = "green_flash_ammo", .layer = 38,
    .damage = 40, .collision = kCollideEnemyBeam, .speed = 200, .spin = 1, .scale = 40,
};

// Flies a second, hangs, then scatters; each is given its speed and size.
const ShotRow kVexaAmmoShot{
    .logs = ZeltanaShot("enemy01 shot01", BulletHitForm::kBurst), .image = "ammo", .layer = 39, .frame = 1,
    .damage = 30, .status = kStatusReverse, .burstMs = 1000, .holdUntilMs = 3500, .aim = ShotAim::kRandom,
    .burstFactor = 1,
};

const ShotRow kVexaPizzaArrowShot{
    .logs = ZeltanaShot("enemy01 shot01", BulletHitForm::kBurst), .image = "arrow_ammo", .scaleX = 60,
    .scaleY = 60, .damage = 30, .status = kStatusNoGraze, .speed = 120,
};

const ShotRow kVexaPizzaShot{
    .logs = ZeltanaShot("enemy01 shot01", BulletHitForm::kBurst), .image = "ammo", .layer = 38, .scaleX = 35,
    .scaleY = 60, .damage = 20, .speed = 70,
};
