#include "stages/ulmika/ulmika_kinds.h"

#include "stages/kit/flow/item_drop.h"

// ---- enemies ------------------------------------------------------------------------

// Practically indestructible: it dies only after 2000000 points of damage.
const EnemyKind kUlmikaTrap{
    .startLog = "zeltana stage01 enemy01 initialized and started", .endLog = "Zeltana stage01 enemy01 terminated",
    .itemLayer = 75,
    .chanceItem = kDropChapterItem1, .chancePercent = 0,  // chapter item 1, never
    .image = "enemy_wana", .hitPoints = 2000000, .damage = 40, .worth = 48,
};

const EnemyKind kUlmikaCrosser{
    .startLog = "zeltana stage01 enemy02 initialized and started", .endLog = "zeltana stage01 enemy02 terminated",
    .itemLayer = 74,
    .chanceItem = kDropChapterItem1 + 2, .chancePercent = 20,  // chapter item 3, one in five
    .image = "enemy_bzt2", .hitPoints = 2000, .damage = 40, .worth = 203,
};

const EnemyKind kUlmikaSprayer{
    .startLog = "zeltana stage01 enemy03 initialized and started", .endLog = "zeltana stage01 enemy03 terminated",
    .itemLayer = 74,
    .chanceItem = kDropChapterItem1 + 3, .chancePercent = 10,  // chapter item 4, one in ten
    .image = "enemy_bzt", .hitPoints = 2000, .damage = 40, .worth = 120,
};

// The trios' end logs have two blanks before the last word.
const EnemyKind kUlmikaColumnTrio{
    .startLog = "zeltana stage01 enemy04 initialized and started", .endLog = "zeltana stage01 enemy04  terminated",
    .itemLayer = 75,
    .chanceItem = kDropChapterItem1 + 3, .chancePercent = 0,  // chapter item 4, never
    .layer = 39, .hitPoints = 1000, .damage = 25, .worth = 80,
};

const EnemyKind kUlmikaRowTrio{
    .startLog = "zeltana stage01 enemy05 initialized and started", .endLog = "zeltana stage01 enemy05  terminated",
    .itemLayer = 75,
    .chanceItem = kDropChapterItem1 + 2, .chancePercent = 0,  // chapter item 3, never
    .layer = 39, .hitPoints = 1000, .damage = 25, .worth = 85,
};

const FormationRow kUlmikaColumnRoute =
    QuarterTurnFile(false, 3, {"enemy_bztsun_1", "enemy_bztsun_2", "enemy_bztsun_3"});
const FormationRow kUlmikaRowRoute = QuarterTurnFile(true, 3, {"enemy_bztsun_1", "enemy_bztsun_2", "enemy_bztsun_3"});

// ---- their bullets ----------------------------------------------------------------

// The trap's answer to a shot: it reverses the player's controls.
const ShotRow kUlmikaTrapShot{
    .logs = {"zeltana stage01 enemy01 shot01 initialized and started", "zeltana stage01 enemy01 shot01 terminated",
             BulletHitForm::kBurst},
    .image = "ammo", .frame = 0, .scaleX = 60, .scaleY = 60, .damage = 10, .status = kStatusReverse,
    .step = ShotStep::kTurned, .speed = 700,
};

// Fired in pairs that sweep 2 radians through each other below the crosser.
const ShotRow kUlmikaLineShot{
    .logs = {"zeltana stage01 enemy02 shot01 initialized and started", "zeltana stage01 enemy02 shot01 terminated",
             BulletHitForm::kBurst},
    .image = "bzt_line_beam", .scaleY = 50, .damage = 25, .step = ShotStep::kTurned, .speed = 200,
    .curlRate = 1, .curlMs = 2000,
};

// The sprayer's bullets log as the crosser's do.
const ShotRow kUlmikaSprayShot{
    .logs = {"zeltana stage01 enemy02 shot01 initialized and started", "zeltana stage01 enemy02 shot01 terminated",
             BulletHitForm::kBurst},
    .image = "ammo", .randomLooks = 3, .scaleX = 50, .scaleY = 50, .damage = 10, .step = ShotStep::kTurned,
    .speed = 80,
};

// Both trio kinds fire these, each bullet in its armed member's look.
const ShotRow kUlmikaSunShot{
    .logs = {"zeltana stage01 enemy01 shot01 initialized and started", "zeltana stage01 enemy01 shot01 terminated",
             BulletHitForm::kBurst},
    .image = "enemy_bztsun_ammo", .scaleX = 40, .scaleY = 65, .damage = 25,
};

// ---- the boss's bullets ---------------------------------------------------------------

// Spins as it flies; its heading is kept in thousandths of a radian.
const ShotRow kUlmikaStarShot{
    .logs = BossSpreadAmmo(), .image = "star_ammo", .damage = 20, .flash = "boss01shot02_flash", .fadeIn = true,
    .spin = 1, .fadeRate = 200,
};

// Laid in rings along a choco's barrel: unseen and harmless for a second,
// then armed with a flash, still for one more second, then away.
const ShotRow kUlmikaChocoShot{
    .logs = {"zeltana stage01 enemy01 shot01 initialized and started", "zeltana stage01 enemy01 shot01 terminated",
             BulletHitForm::kBurst},
    .image = "choco_ammo", .layer = 39, .damage = 20, .holdUntilMs = 2000,
    .armMs = 1000, .armFlash = "boss01shot04_flash", .armFlashMin = 50, .armFlashMax = 100,
};

// What a stuck drill sprays: it stops the player's shooting.
const ShotRow kUlmikaDrillSprayShot{
    .logs = {"zeltana stage01 enemy01 shot01 initialized and started", "zeltana stage01 enemy01 shot01 terminated",
             BulletHitForm::kBurst},
    .image = "ammo", .layer = 39, .frame = 2, .scaleX = 55, .scaleY = 55, .damage = 15, .status = kStatusNoShot,
};

// A big red ball's burst: narrow bullets that weaken the player.
const ShotRow kUlmikaBallBurstShot{
    .logs = {"zeltana stage01 enemy01 shot01 initialized and started", "zeltana stage01 enemy01 shot01 terminated",
             BulletHitForm::kBurst},
    .image = "ammo", .layer = 39, .frame = 1, .scaleX = 40, .scaleY = 70, .damage = 10, .status = kStatusWeak,
};
