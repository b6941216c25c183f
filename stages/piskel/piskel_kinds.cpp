#include "stages/piskel/piskel_kinds.h"

#include "stages/kit/flow/item_drop.h"

namespace {

ShotKind EnemyOneShot(BulletHitForm form) {
  return {"zeltana stage01 enemy01 shot01 initialized and started", "zeltana stage01 enemy01 shot01 terminated", form};
}

}  // namespace

// ---- enemies ------------------------------------------------------------------------

const EnemyKind kPiskelTrapBox{
    .startLog = "zeltana stage01 enemy01 initialized and started", .endLog = "Zeltana stage01 enemy01 terminated",
    .itemLayer = 74,
    .chanceItem = kDropChapterItem1 + 2, .chancePercent = 15,  // chapter item 3
    .image = "enemy_trap_box", .hitPoints = 2000, .damage = 40, .worth = 87,
};

const EnemyKind kPiskelTrapShooter{
    .startLog = "zeltana stage01 enemy02 initialized and started", .endLog = "Zeltana stage01 enemy02 terminated",
    .itemLayer = 74,
    .chanceItem = kDropChapterItem1, .chancePercent = 15,  // chapter item 1
    .image = "enemy_trap_shooter", .hitPoints = 2000, .damage = 40, .worth = 142,
};

// The flag collides as an enemy body, as every other enemy of the stage.
const EnemyKind kPiskelTrapFlag{
    .startLog = "zeltana stage01 enemy03 initialized and started", .endLog = "zeltana stage01 enemy03 terminated",
    .itemLayer = 75,
    .chanceItem = kDropChapterItem1 + 2, .chancePercent = 15,  // chapter item 3
    .image = "enemy_trap_flag", .hitPoints = 2000, .damage = 35, .worth = 118,
};

// The files' end logs have two blanks before the last word; no chance drop.
const EnemyKind kPiskelCatColumn{
    .startLog = "zeltana stage01 enemy04 initialized and started", .endLog = "zeltana stage01 enemy04  terminated",
    .itemLayer = 75, .chanceItem = 0, .chancePercent = 0,
    .layer = 39, .hitPoints = 1000, .damage = 25, .worth = 45,
};

const EnemyKind kPiskelCatRow{
    .startLog = "zeltana stage01 enemy05 initialized and started", .endLog = "zeltana stage01 enemy05  terminated",
    .itemLayer = 75, .chanceItem = 0, .chancePercent = 0,
    .layer = 39, .hitPoints = 1000, .damage = 25, .worth = 45,
};

// The five neko looks, the rooter in the middle.
constexpr std::array<const char*, 5> kNekoLooks = {"enemy_neko_smoker", "enemy_neko_suit", "enemy_neko_rooter",
                                                   "enemy_neko_sailor", "enemy_neko_maid"};
const FormationRow kPiskelColumnRoute = QuarterTurnFile(false, 5, kNekoLooks);
const FormationRow kPiskelRowRoute = QuarterTurnFile(true, 5, kNekoLooks);

const ArcPairRow kPiskelArcPairs{.period = 150, .easyExtra = 150, .window = 145, .pairs = 49, .turnPerMs = 0.001f};

const DropRow kPiskelBoxDrop{.fallSpeed = 150, .lineFrom = 50, .lineSpan = 400};

const EdgeSlideRow kPiskelShooterSlide{
    .slideSpeed = 200, .slideMs = 500, .inset = 100, .fireFromMs = 2000, .restAtMs = 4500, .leaveAtMs = 5000,
    .leaveSpeed = 200, .goneBelow = 650,
};

// ---- their bullets ----------------------------------------------------------------

// Aimed at its spawn; the shield does not stop it, and it flies on through contacts.
const ShotRow kPiskelHammerBall{
    .logs = EnemyOneShot(BulletHitForm::kLasting), .image = "hammer_ball", .damage = 30,
    .collision = kCollideEnemyBeam,
};

const ShotRow kPiskelShooterAmmo{
    .logs = EnemyOneShot(BulletHitForm::kBurst), .image = "ammo", .randomLooks = 3, .scaleX = 50, .scaleY = 50,
    .damage = 20,
};

const TwoPartBeamKind kPiskelShooterBeam{
    .startLog = "zeltana stage01 enemy04 shot01 initialized and started",
    .endLog = "zeltana stage01 enemy04 shot01 terminated",
    .bodyImage = "beam01",
    .bodyLayer = 61,
    .tailImage = "beam02",
    .tailLayer = 60,
    .damage = 40,
    .effectLayer = 15,
    .debrisLayer = 15,
    .openWidth = 60,
};

// Hangs for two seconds, then drifts along its angle.
const ShotRow kPiskelArcShot{
    .logs = EnemyOneShot(BulletHitForm::kBurst), .image = "arc_ammo", .scaleX = 70, .scaleY = 70, .damage = 25,
    .speed = 100, .holdUntilMs = 2000, .releaseFrame = 1,
};

// ---- the boss's bullets -------------------------------------------------------------

const ShotRow kPiskelNeedleShot{
    .logs = EnemyOneShot(BulletHitForm::kSoundOnly), .image = "needle_ammo", .damage = 15,
    .collision = kCollideEnemyBeam, .status = kStatusWeak, .speed = 200,
};

// The launchers' trail: each bullet is given its speed and look.
const ShotRow kPiskelFlashAmmoShot{
    .logs = EnemyOneShot(BulletHitForm::kBurst), .image = "ammo", .layer = 39, .scaleX = 60, .scaleY = 60,
    .damage = 30, .status = kStatusNoShot,
};

// A quick start, then slow.
const ShotRow kPiskelSpiralAmmoShot{
    .logs = EnemyOneShot(BulletHitForm::kBurst), .image = "ammo", .scaleX = 48, .scaleY = 70, .damage = 20,
    .speed = 60, .burstMs = 250, .burstSpeed = 180,
};

// Spins at a radian a second while it keeps its heading; harmful through every contact.
const ShotRow kPiskelRedFlashShot{
    .logs = EnemyOneShot(BulletHitForm::kSoundOnly), .image = "red_flash_ammo", .scaleX = 50, .scaleY = 50,
    .damage = 40, .collision = kCollideEnemyBeam, .speed = 100, .spin = 1,
};

const SplitRingRow kPiskelSplitAmmo{
    .logs = EnemyOneShot(BulletHitForm::kBurst), .image = "ammo3", .layer = 39, .frame = 2, .scale = 50,
    .damage = 30, .speed = 60, .splitMs = 1500, .splitTurn = 0.4f, .flash = "boss01shot07_flash",
    .flashTint = 0xffacac,
};

const TimeBombRow kPiskelTimeBomb{
    .logs = BossSpreadAmmo(BulletHitForm::kNoHit),
    .clockImage = "bomb_clock",
    .clockLayer = 40,
    .clockScale = 100,
    .faceMs = 1000,
    .faces = 3,
    .ringCount = 20,
    .ringEasyFewer = 8,
    .sparks = 4,
    .blastImage = "bomb_explosion",
    .blastLayer = 40,
    .blastDamage = 60,
    .blastMs = 1500,
    .blastLogs = EnemyOneShot(BulletHitForm::kSoundOnly),
    .ring = kPiskelSplitAmmo,
    .spark = kPiskelRedFlashShot,
};
