#include "stages/pirela/pirela_kinds.h"

#include "game/codes.h"
#include "stages/kit/boss/line_beam.h"
#include "stages/kit/bullets/coin_rings.h"
#include "stages/kit/flow/item_drop.h"
#include "stages/pirela/pirela_boss.h"

// ---- enemies ------------------------------------------------------------------------

const EnemyKind kPirelaGunship{
    .startLog = "zeltana stage01 enemy01 initialized and started", .endLog = "Zeltana stage01 enemy01 terminated",
    .itemLayer = 74,
    .chanceItem = kDropChapterItem1, .chancePercent = 70,  // chapter item 1
    .image = "enemy_bzt_big", .hitPoints = 60000, .damage = 40, .worth = 500,
    .loopFps = 5, .loopFirst = 0, .loopLast = 1,
};

const EnemyKind kPirelaLiner{
    .startLog = "zeltana stage01 enemy02 initialized and started", .endLog = "zeltana stage01 enemy02 terminated",
    .itemLayer = 74,
    .chanceItem = kDropChapterItem1 + 2, .chancePercent = 20,  // chapter item 3, one in five
    .image = "enemy_bzt2", .hitPoints = 2500, .damage = 40, .worth = 143,
};

// The one from the right is drawn mirrored.
const SideEntryRow kPirelaLinerRoute{.line = 50, .speed = 200, .mirrorLeft = false};

// The marker has no body: no hit points, worth or collision kind of its own.
const EnemyKind kPirelaMarker{
    .startLog = "zeltana stage01 enemy03 initialized and started", .endLog = "zeltana stage01 enemy03 terminated",
    .itemLayer = 75,
    .chanceItem = kDropChapterItem1, .chancePercent = 50,  // chapter item 1, one in two
    .image = "enemy_homing", .layer = 39,
};

const EnemyKind kPirelaBeamerKind{
    .startLog = "zeltana stage01 enemy04 initialized and started", .endLog = "zeltana stage01 enemy04 terminated",
    .itemLayer = 75,
    .chanceItem = kDropChapterItem1 + 2, .chancePercent = 0,  // chapter item 3, never
    .image = "enemy_bzt", .hitPoints = 2500, .damage = 40, .worth = 111,
};

// At its own size; one exactly on the line has arrived.
const BeamerRow kPirelaBeamer{.kind = &kPirelaBeamerKind, .beam = &kStandardEnemyBeam, .firesOnLine = true};

// The end log has two blanks before the last word.
const EnemyKind kPirelaTrain{
    .startLog = "zeltana stage01 enemy05 initialized and started", .endLog = "zeltana stage01 enemy05  terminated",
    .itemLayer = 75,
    .chanceItem = kDropChapterItem1 + 3, .chancePercent = 0,  // chapter item 4, never
    .hitPoints = 1500, .damage = 25, .worth = 76,
    .loopFps = 3,
};

// ---- their bullets and beams ------------------------------------------------------

const ShotRow kPirelaGunshipShot = CreepingRingBullets(
    {"zeltana stage01 enemy01 shot01 initialized and started", "zeltana stage01 enemy01 shot01 terminated",
     BulletHitForm::kBurst},
    "ammo", 40, 35, 55);

const ShotRow kPirelaLineBeam = LineBeam({
    .logs = {"zeltana stage01 enemy02 shot01 initialized and started", "zeltana stage01 enemy02 shot01 terminated",
             BulletHitForm::kBurst},
    .image = "bzt_line_beam", .speed = 400, .damage = 30,
});

// They wait two seconds, turn about and fly back through the marked spot;
// a hit swaps the player's left and right.
const ShotRow kPirelaMarkerArrow{
    .logs = {"zeltana stage01 enemy03 shot01 initialized and started", "zeltana stage01 enemy03 shot01 terminated",
             BulletHitForm::kBurst},
    .image = "arrow_ammo", .damage = 20, .status = kStatusReverse, .step = ShotStep::kTurned, .speed = 100,
    .holdUntilMs = 2000, .aim = ShotAim::kBack, .scale = 70,
};

// Each bullet in its member's look; they log as the liners' beams do.
const ShotRow kPirelaTrainShot{
    .logs = {"zeltana stage01 enemy02 shot01 initialized and started", "zeltana stage01 enemy02 shot01 terminated",
             BulletHitForm::kBurst},
    .image = "enemy_bztsun_ammo", .scaleX = 40, .scaleY = 60, .damage = 30, .step = ShotStep::kTurned, .speed = 75,
};

// ---- the boss's -------------------------------------------------------------------

// Straight for two seconds, curling 1/1.7 rad/s the way its ring gave until
// six, then straight again.
const ShotRow kPirelaSpreadShot{
    .logs = BossSpreadAmmo(),
    .image = "ammo", .damage = 25, .flash = "boss01shot02_flash", .fadeIn = true, .speed = 100,
    .curlRate = 1 / 1.7f, .curlMs = 6000, .curlFromMs = 2000, .scale = 60, .curlFirst = true,
};

// It stretches as it goes, creeps for half a second and swaps the player's
// left and right; it flies on through what it touches.
const ShotRow kPirelaLongGrayShot{
    .logs = BossNormalAmmo(BulletHitForm::kLasting),
    .image = "long_gray_ammo", .scaleX = 30, .scaleY = 10, .damage = 45, .collision = kCollideEnemyBeam,
    .status = kStatusReverse, .fadeIn = true, .speed = 100, .burstMs = 500, .burstSpeed = 100 / 3.0f,
    .fadeRate = 100, .growYRate = 60, .growYBelow = 100,
};

// On standard it flies on through what it touches; on easy it bursts.
const ShotRow kPirelaBookShot{
    .logs = BossNormalAmmo(),
    .image = "book_ammo", .layer = 41, .damage = 25, .lastingOnStandard = true, .flash = "boss01shot05_flash",
    .fadeIn = true, .speed = 100, .fadeRate = 80, .scale = 40,
};

const ShotRow kPirelaBigGrayShot{
    .logs = BossNormalAmmo(BulletHitForm::kLasting),
    .image = "big_gray_ammo", .damage = 35, .collision = kCollideEnemyBeam, .fadeIn = true, .speed = 100,
    .fadeRate = 80,
};

// Each is given its speed.
const ShotRow kPirelaSpeedShot{
    .logs = {"enemy pirela shot08:speed_ammo initialized and started", "enemy pirela shot08:speed_ammo terminated",
             BulletHitForm::kBurst},
    .image = "book_ammo", .damage = 25, .flash = "boss01shot08_flash", .fadeIn = true, .fadeRate = 200, .scale = 40,
};

// What the shield makes of a player's shot: it stops the player's firing.
const ShotRow kPirelaArrowShot{
    .logs = BossNormalAmmo(),
    .image = "arrow_ammo", .scaleX = 70, .scaleY = 70, .damage = 20, .status = kStatusNoShot,
    .flash = "boss01shot07_flash", .fadeIn = true, .speed = 100, .fadeRate = 80,
};

const ShotShieldRow kPirelaShield{
    .logs = BossNormalAmmo(BulletHitForm::kNoHit),
    .image = "enemy_pirela_shield",
    .layer = 60,
    .damage = 30,
    .transparency = 50,
    .bossX = &g_pirelaBossX,
    .bossY = &g_pirelaBossY,
    .arrow = &kPirelaArrowShot,
    .ringEffect = "boss01shot07_round",
    .ringImage = "shield_round",
};
