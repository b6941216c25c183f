#include "stages/ulmika/ulmika_kinds.h"

#include "stages/item_drop.h"

// ---- enemies ------------------------------------------------------------------------

// Practically indestructible: it dies only after 2000000 points of damage.
const EnemyKind kUlmikaTrap{
    .startLog = "zeltana stage01 enemy01 initialized and started", .endLog = "Zeltana stage01 enemy01 terminated",
    .jewelLayer = 75, .itemLayer = 75,
    .chanceItem = kDropChapterItem1, .chancePercent = 0,  // chapter item 1, never
    .image = "enemy_wana", .hitPoints = 2000000, .damage = 40, .worth = 48,
};

const EnemyKind kUlmikaCrosser{
    .startLog = "zeltana stage01 enemy02 initialized and started", .endLog = "zeltana stage01 enemy02 terminated",
    .jewelLayer = 75, .itemLayer = 75,
    .chanceItem = kDropChapterItem1 + 2, .chancePercent = 20,  // chapter item 3, one in five
    .image = "enemy_bzt2", .hitPoints = 2000, .damage = 40, .worth = 203,
};

const EnemyKind kUlmikaSprayer{
    .startLog = "zeltana stage01 enemy03 initialized and started", .endLog = "zeltana stage01 enemy03 terminated",
    .jewelLayer = 75, .itemLayer = 75,
    .chanceItem = kDropChapterItem1 + 3, .chancePercent = 10,  // chapter item 4, one in ten
    .image = "enemy_bzt", .hitPoints = 2000, .damage = 40, .worth = 120,
};

// The trios' end logs have two blanks before the last word.
const EnemyKind kUlmikaColumnTrio{
    .startLog = "zeltana stage01 enemy04 initialized and started", .endLog = "zeltana stage01 enemy04  terminated",
    .jewelLayer = 75, .itemLayer = 75,
    .chanceItem = kDropChapterItem1 + 3, .chancePercent = 0,  // chapter item 4, never
    .layer = 39, .hitPoints = 1000, .damage = 25, .worth = 80,
};

const EnemyKind kUlmikaRowTrio{
    .startLog = "zeltana stage01 enemy05 initialized and started", .endLog = "zeltana stage01 enemy05  terminated",
    .jewelLayer = 75, .itemLayer = 75,
    .chanceItem = kDropChapterItem1 + 2, .chancePercent = 0,  // chapter item 3, never
    .layer = 39, .hitPoints = 1000, .damage = 25, .worth = 85,
};

const FormationRow kUlmikaColumnRoute =
    QuickFile(false, 3, {"enemy_bztsun_1", "enemy_bztsun_2", "enemy_bztsun_3"});

const FormationRow kUlmikaRowRoute = QuickFile(true, 3, {"enemy_bztsun_1", "enemy_bztsun_2", "enemy_bztsun_3"});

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
