#include "stages/dorvia/dorvia_kinds.h"

#include <climits>

#include "stages/kit/flow/item_drop.h"

// ---- enemies ------------------------------------------------------------------------

const EnemyKind kDorviaBottle{
    .startLog = "zeltana stage01 enemy01 initialized and started", .endLog = "Zeltana stage01 enemy01 terminated",
    .itemLayer = 74,
    .chanceItem = kDropChapterItem1 + 3, .chancePercent = 20,  // chapter item 4, one in five
    .image = "enemy_bottle", .hitPoints = 2000, .damage = 40, .worth = 135,
};

const EnemyKind kDorviaOval{
    .startLog = "zeltana stage01 enemy02 initialized and started", .endLog = "zeltana stage01 enemy02 terminated",
    .itemLayer = 75,
    .chanceItem = kDropChapterItem1 + 1, .chancePercent = 0,  // chapter item 2, never
    .image = "enemy_oval", .hitPoints = 2000, .damage = 40, .worth = 154,
};

const EnemyKind kDorviaAirplane{
    .startLog = "zeltana stage01 enemy03 initialized and started", .endLog = "zeltana stage01 enemy03 terminated",
    .itemLayer = 75,
    .chanceItem = 0, .chancePercent = 0,  // jewels only
    .image = "enemy_airplane", .hitPoints = 2000, .damage = 35, .worth = 98,
    .ownBoundOnly = true,
};

// The trios' end logs have two blanks before the last word.
const EnemyKind kDorviaColumnTrio{
    .startLog = "zeltana stage01 enemy04 initialized and started", .endLog = "zeltana stage01 enemy04  terminated",
    .itemLayer = 75,
    .chanceItem = 0, .chancePercent = 0,
    .hitPoints = 1000, .damage = 25, .worth = 65,
};

const EnemyKind kDorviaRowTrio{
    .startLog = "zeltana stage01 enemy05 initialized and started", .endLog = "zeltana stage01 enemy05  terminated",
    .itemLayer = 75,
    .chanceItem = 0, .chancePercent = 0,
    .layer = 41, .hitPoints = 1000, .damage = 25, .worth = 65,
};

const EnemyKind kDorviaBigBall{
    .startLog = "zeltana stage01 enemy06 initialized and started", .endLog = "Zeltana stage01 enemy06 terminated",
    .itemLayer = 74,
    .chanceItem = kDropChapterItem1 + 1, .chancePercent = 80,  // chapter item 2, four in five
    .image = "enemy_big_ball", .hitPoints = 50000, .damage = 40, .worth = 600,
};

// Columns of three balls that keep their first frame.
const FormationRow kDorviaColumnRoute =
    WithFrames(QuarterTurnFile(false, 3, {"enemy_ball", "enemy_ball", "enemy_ball"}), 3, 0, 0, 0, 0);

// Rows of three that start rolling (frames 0 and 1) at the turn.
const FormationRow kDorviaRowRoute =
    WithFrames(QuarterTurnFile(true, 3, {"enemy_ball", "enemy_ball", "enemy_ball"}), 3, 0, 0, 0, 1);

// ---- their bullets ----------------------------------------------------------------

// Put unseen on the player when a bottle of the first look dies; it strikes once.
const ShotRow kDorviaStrike{
    .logs = {"zeltana stage01 enemy01 shot01 initialized and started", "zeltana stage01 enemy01 shot01 terminated",
             BulletHitForm::kHidden},
    .image = "ammo", .frame = 0, .scaleX = 60, .scaleY = 60, .damage = 30, .collision = kCollideEnemyBeam,
    .speed = 500, .hidden = true,
};

// Curls half a radian a second for 4 s; a hit does not use it up.
const ShotRow kDorviaRedShot{
    .logs = {"zeltana stage01 enemy02 shot01 initialized and started", "zeltana stage01 enemy02 shot01 terminated",
             BulletHitForm::kLasting},
    .image = "pure_red_ammo", .damage = 20, .collision = kCollideEnemyBeam, .speed = 150,
    .curlRate = 0.5f, .curlMs = 4000,
};

const ShotRow kDorviaAirplaneShot{
    .logs = {"zeltana stage01 enemy03 shot01 initialized and started", "zeltana stage01 enemy03 shot01 terminated",
             BulletHitForm::kBurst},
    .image = "d_ammo2", .damage = 30, .step = ShotStep::kTurned, .speed = 130,
};

const ShotRow kDorviaColumnShot{
    .logs = {"zeltana stage01 enemy01 shot01 initialized and started", "zeltana stage01 enemy01 shot01 terminated",
             BulletHitForm::kBurst},
    .image = "green_line_ammo", .damage = 20, .speed = 200,
};

const ShotRow kDorviaRowShot{
    .logs = {"zeltana stage01 enemy01 shot01 initialized and started", "zeltana stage01 enemy01 shot01 terminated",
             BulletHitForm::kBurst},
    .image = "green_line_ammo", .damage = 25, .speed = 200,
};

const ShotRow kDorviaBigBallShot{
    .logs = {"zeltana stage01 enemy06 shot01 initialized and started", "zeltana stage01 enemy06 shot01 terminated",
             BulletHitForm::kBurst},
    .image = "green_line_ammo", .damage = 20, .speed = 150,
};

const TwoPartBeamKind kDorviaBigBallBeam{
    .startLog = "zeltana stage01 enemy04 shot01 initialized and started",
    .endLog = "zeltana stage01 enemy04 shot01 terminated",
    .bodyImage = "beam01_yellow",
    .bodyLayer = 61,
    .tailImage = "beam02_yellow",
    .tailLayer = 60,
    .damage = 40,
    .effectLayer = 15,
    .debrisLayer = 15,
    .openWidth = 50,
};

// ---- the boss's bullets -------------------------------------------------------------

// Laid five to a run from outside the screen: it may fly in during its first second.
const ShotRow kDorviaTrackPiece{
    .logs = BossSpreadAmmo(BulletHitForm::kLasting),
    .image = "skyrail", .layer = 66, .damage = 35, .collision = kCollideEnemyBeam, .speed = 700,
    .keepOffScreenMs = 1000,
};

// Fades in and curls a third of a radian a second for as long as it flies.
const ShotRow kDorviaArrow{
    .logs = {"zeltana stage01 enemy01 shot01 initialized and started", "zeltana stage01 enemy01 shot01 terminated",
             BulletHitForm::kBurst},
    .image = "arrow_ammo", .layer = 39, .scaleX = 75, .scaleY = 75, .damage = 30, .fadeIn = true, .speed = 100,
    .curlRate = 1.0f / 3, .curlMs = INT_MAX,
};

const ShotRow kDorviaSmallShot{
    .logs = {"zeltana stage01 enemy01 shot01 initialized and started", "zeltana stage01 enemy01 shot01 terminated",
             BulletHitForm::kBurst},
    .image = "ammo", .layer = 39, .frame = 2, .scaleX = 55, .scaleY = 55, .damage = 20,
};

// Shed by the drumbolt shell; always 70 px/s.
const ShotRow kDorviaShedShot{
    .logs = {"zeltana stage01 enemy01 shot01 initialized and started", "zeltana stage01 enemy01 shot01 terminated",
             BulletHitForm::kBurst},
    .image = "ammo", .frame = 2, .scaleX = 50, .scaleY = 70, .damage = 20, .speed = 70,
};

const ShotRow kDorviaBigBlueShot{
    .logs = {"zeltana stage01 enemy01 shot01 initialized and started", "zeltana stage01 enemy01 shot01 terminated",
             BulletHitForm::kLasting},
    .image = "big_blue_ammo", .layer = 39, .damage = 40, .collision = kCollideEnemyBeam,
};
