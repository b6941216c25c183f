#include "stages/lomira/lomira_kinds.h"

#include <array>

#include "stages/kit/flow/item_drop.h"

// ---- enemies ------------------------------------------------------------------------

const EnemyKind kLomiraSpaceCat{
    .startLog = "zeltana stage01 enemy01 initialized and started", .endLog = "Zeltana stage01 enemy01 terminated",
    .itemLayer = 75,
    .chanceItem = kDropChapterItem1, .chancePercent = 0,  // chapter item 1, never
    .image = "enemy_neko_space", .hitPoints = 2000, .damage = 40, .worth = 54,
};

// Three heights, 150 px apart, the first somewhere from 50 to 199 px down.
const SpaceCatRow kLomiraSpaceCatRoute{.lineSpan = 150, .lines = {50, 200, 350}, .lineCount = 3};

const EnemyKind kLomiraSideCat{
    .startLog = "zeltana stage01 enemy02 initialized and started", .endLog = "zeltana stage01 enemy02 terminated",
    .itemLayer = 75,
    .chanceItem = kDropChapterItem1 + 1, .chancePercent = 0,  // chapter item 2, never
    .image = "enemy_neko_side", .hitPoints = 2000, .damage = 40, .worth = 57,
};

// The one from the right is drawn mirrored.
const SideEntryRow kLomiraSideCatRoute{.line = 50, .speed = 200, .mirrorLeft = false};

const EnemyKind kLomiraCraft{
    .startLog = "zeltana stage01 enemy03 initialized and started", .endLog = "zeltana stage01 enemy03 terminated",
    .itemLayer = 74,
    .chanceItem = kDropChapterItem1 + 2, .chancePercent = 20,  // chapter item 3, one in five
    .image = "enemy_craft", .hitPoints = 2000, .damage = 35, .worth = 140,
    .ownBoundOnly = true,
};

const DivingCraftRow kLomiraCraftRoute{.interval = 100, .easyExtra = 100, .pairOffset = 0.15f};

// The files' end logs have two blanks before the last word.
const EnemyKind kLomiraCatColumn{
    .startLog = "zeltana stage01 enemy04 initialized and started", .endLog = "zeltana stage01 enemy04  terminated",
    .itemLayer = 75,
    .chanceItem = kDropChapterItem1, .chancePercent = 0,  // never
    .layer = 39, .hitPoints = 1000, .damage = 30, .worth = 45,
};

const EnemyKind kLomiraCatRow{
    .startLog = "zeltana stage01 enemy05 initialized and started", .endLog = "zeltana stage01 enemy05  terminated",
    .itemLayer = 75,
    .chanceItem = kDropChapterItem1, .chancePercent = 0,  // never
    .layer = 65, .hitPoints = 1000, .damage = 25, .worth = 30,
};

constexpr std::array<const char*, 5> kFiveCats = {"enemy_neko_smoker", "enemy_neko_suit", "enemy_neko_rooter",
                                                  "enemy_neko_sailor", "enemy_neko_maid"};

// Columns of five; a mirrored file starts at x − 400.
const FormationRow kLomiraColumnRoute = QuarterTurnFile(false, 5, kFiveCats);

// Rows of the same five; patterns 2 and 4 run 300 px higher, and the rows
// that come in from the left (1 and 2) are the mirrored ones.
const FormationRow kLomiraRowRoute = QuarterTurnFile(true, 5, kFiveCats, true);

// ---- their bullets ----------------------------------------------------------------

// Slow, in any direction from 0 to 6.14 rad, counted from the right.
const ShotRow kLomiraSpaceCatShot{
    .logs = {"zeltana stage01 enemy01 shot01 initialized and started", "zeltana stage01 enemy01 shot01 terminated",
             BulletHitForm::kBurst},
    .image = "ammo", .frame = 0, .scaleX = 60, .scaleY = 60, .damage = 20, .step = ShotStep::kRightward,
    .speed = 150,
};

// Launched at 800 px/s for 30 ms, then at the speed of its salvo.
const ShotRow kLomiraSideCatShot{
    .logs = {"zeltana stage01 enemy02 shot01 initialized and started", "zeltana stage01 enemy02 shot01 terminated",
             BulletHitForm::kBurst},
    .image = "ammo", .frame = 2, .scaleX = 50, .scaleY = 70, .damage = 20,
    .step = ShotStep::kTurned, .burstMs = 30, .burstSpeed = 800, .muzzleFlash = &kTurnedShotFlash,
};

const ShotRow kLomiraCraftShot{
    .logs = {"zeltana stage01 enemy03 shot01 initialized and started", "zeltana stage01 enemy03 shot01 terminated",
             BulletHitForm::kBurst},
    .image = "d_ammo", .scaleX = 30, .scaleY = 30, .damage = 30, .step = ShotStep::kTurned, .speed = 700,
};

// Hangs where its cat dropped it for a second, then turns once at the player.
const ShotRow kLomiraColumnArrowShot{
    .logs = {"zeltana stage01 enemy01 shot01 initialized and started", "zeltana stage01 enemy01 shot01 terminated",
             BulletHitForm::kBurst},
    .image = "arrow_ammo", .scaleX = 60, .scaleY = 60, .damage = 25, .speed = 100, .holdUntilMs = 1000,
    .aim = ShotAim::kPlayer,
};

const ShotRow kLomiraRowShot{
    .logs = {"zeltana stage01 enemy01 shot01 initialized and started", "zeltana stage01 enemy01 shot01 terminated",
             BulletHitForm::kBurst},
    .image = "ammo", .scaleX = 60, .scaleY = 60, .damage = 20, .step = ShotStep::kRightward, .speed = 100,
};

// ---- the boss's bullets -------------------------------------------------------------

// Weakens the player it touches.
const ShotRow kLomiraSlashShot{
    .logs = BossSpreadAmmo(), .image = "lomira_slash", .frame = 1, .scaleX = 80, .scaleY = 80, .damage = 15,
    .status = kStatusWeak, .flash = "boss01shot02_flash", .fadeIn = true, .step = ShotStep::kTurned, .speed = 320,
};

const ShotRow kLomiraAmmoShot{
    .logs = BossNormalAmmo(), .image = "ammo", .frame = 1, .scaleX = 60, .scaleY = 60, .damage = 20,
    .flash = "boss01shot03_flash", .fadeIn = true, .speed = 100,
};

const ShotRow kLomiraKyabetsuShot{
    .logs = BossNormalAmmo(), .image = "kyabetsu", .frame = 1, .scaleX = 10, .scaleY = 10, .damage = 30,
    .flash = "boss01shot04_flash", .fadeIn = true, .speed = 100,
};

// Harmless: it only lays arrows. It curls at 3 rad/s for its first 1.5 s.
const ShotRow kLomiraKyabetsuTrailShot{
    .logs = BossNormalAmmo(BulletHitForm::kNoHit), .image = "kyabetsu", .layer = 39, .collision = 0,
    .fadeIn = true, .speed = 350, .curlRate = 3, .curlMs = 1500, .fadeRate = 100, .scale = 30,
};

// Left by the trails: it hangs for 3 s, then drifts on along the trail's heading.
const ShotRow kLomiraTrailArrowShot{
    .logs = BossNormalAmmo(), .image = "arrow_ammo", .frame = 2, .damage = 20, .speed = 80, .holdUntilMs = 3000,
    .scale = 60,
};

const SparkBeamKind kLomiraBeam{
    .startLog = "boss computer shot01:beam initialized and started",
    .endLog = "boss computer shot01:beam terminated",
    .image = "beam01",
    .layer = 60,
    .damage = 40,
};
