#include "stages/kirrow/kirrow_kinds.h"

#include <string>

#include "stages/kit/flow/item_drop.h"

namespace {

ShotKind ZeltanaShot(const char* enemy, BulletHitForm form = BulletHitForm::kBurst) {
  return {std::string("zeltana stage01 ") + enemy + " shot01 initialized and started",
          std::string("zeltana stage01 ") + enemy + " shot01 terminated", form};
}

// Its curl never ends: it flies a circle until it leaves the screen.
constexpr int kForeverMs = 1 << 30;

}  // namespace

// ---- enemies ------------------------------------------------------------------------

// The curse and the neko name a chapter item with no chance: the draw is made, never won.
const EnemyKind kKirrowCurse{
    .startLog = "zeltana stage01 enemy01 initialized and started", .endLog = "Zeltana stage01 enemy01 terminated",
    .itemLayer = 74, .chanceItem = kDropChapterItem1, .chancePercent = 0,
    .image = "enemy_qz_curse", .layer = 39, .hitPoints = 3000, .damage = 40, .worth = 95,
};

const EnemyKind kKirrowWall{
    .startLog = "kirrow stage01 enemy02 initialized and started", .endLog = "kirrow stage01 enemy02 terminated",
    .itemLayer = 74, .chanceItem = kDropChapterItem1, .chancePercent = 30,  // chapter item 1
    .image = "enemy_bzt_wall", .hitPoints = 3000, .damage = 40, .worth = 170,
};

const EnemyKind kKirrowNeko{
    .startLog = "zeltana stage01 enemy03 initialized and started", .endLog = "zeltana stage01 enemy03 terminated",
    .itemLayer = 75, .chanceItem = kDropChapterItem1 + 2, .chancePercent = 0,
    .image = "enemy_qz_neko", .hitPoints = 3000, .damage = 35, .worth = 83,
};

// The end log has two blanks before its last word.
const EnemyKind kKirrowApple{
    .startLog = "zeltana stage01 enemy04 initialized and started", .endLog = "zeltana stage01 enemy04  terminated",
    .itemLayer = 75, .chanceItem = kDropChapterItem1 + 3, .chancePercent = 0,
    .image = "enemy_qz_apple", .hitPoints = 1500, .damage = 25, .worth = 30,
};

const EnemyKind kKirrowClown{
    .startLog = "zeltana stage01 enemy05 initialized and started", .endLog = "Zeltana stage01 enemy05 terminated",
    .itemLayer = 74, .chanceItem = kDropChapterItem1 + 2, .chancePercent = 20,  // chapter item 3
    .image = "enemy_qz_clown", .hitPoints = 3000, .damage = 40, .worth = 195,
};

// Five apples in a column; frames 0-1 while they walk, 2-3 from the turn.
const FormationRow kKirrowAppleRoute = QuarterTurnFile(
    false, 5, {"enemy_qz_apple", "enemy_qz_apple", "enemy_qz_apple", "enemy_qz_apple", "enemy_qz_apple"});

const VerticalSinkerRow kKirrowClownFall{.speed = 100, .goneBelow = 650};

// ---- their bullets ----------------------------------------------------------------

// Dropped where the curse flies, still for a second, then at the player.
const ShotRow kKirrowCurseArrow{
    .logs = ZeltanaShot("enemy01"), .image = "arrow_ammo", .damage = 15, .status = kStatusWeak, .speed = 100,
    .holdUntilMs = 1000, .aim = ShotAim::kPlayer, .scale = 70,
};

// The wall's bullets keep their own heading (0 up the screen) and turn
// clockwise at 0.2 rad/s.
const ShotRow kKirrowWallAmmo{
    .logs = {"kirrow stage01 enemy02 shot01 initialized and started", "kirrow stage01 enemy02 shot01 terminated",
             BulletHitForm::kBurst},
    .image = "ammo", .randomLooks = 3, .damage = 30, .step = ShotStep::kUpward, .speed = 120, .curlRate = 0.2f,
    .curlMs = kForeverMs, .scale = 55,
};

const ShotRow kKirrowNekoRect{
    .logs = ZeltanaShot("enemy03"), .image = "rect_ammo", .damage = 30, .step = ShotStep::kTurned, .scale = 60,
};

// Out at 360 px/s for 200 ms, still until 500 ms, then a drift at 90 px/s.
const ShotRow kKirrowAppleAmmo{
    .logs = ZeltanaShot("enemy01"), .image = "ammo", .damage = 25, .speed = 90, .burstMs = 200, .burstSpeed = 360,
    .holdUntilMs = 500, .scale = 60,
};

const ShotRow kKirrowClownAmmo{
    .logs = ZeltanaShot("enemy05"), .image = "ammo3", .damage = 40, .speed = 120, .scale = 45,
};

// ---- the bosses' bullets -------------------------------------------------------------

const ShotRow kKirrowArrowShot{
    .logs = BossSpreadAmmo(), .image = "qz_arrow", .layer = 35, .damage = 25, .scale = 60,
};

const ShotRow kKirrowFanShot{
    .logs = ZeltanaShot("enemy01"), .image = "ammo3", .layer = 36, .damage = 40, .flash = "boss01shot04_flash",
    .scale = 50, .flashTint = -1,
};

// The pellets a pellaflow bursts into: they swap the player's left and right.
const ShotRow kKirrowBurstShot{
    .logs = ZeltanaShot("enemy01"), .image = "ammo3", .layer = 36, .damage = 25, .status = kStatusReverse,
    .scale = 50,
};

const ShotRow kTamberlArrowShot{
    .logs = BossSpreadAmmo(), .image = "qz_arrow", .layer = 35, .frame = 1, .damage = 25, .fadeIn = true,
    .fadeRate = 200, .scale = 60,
};

const ShotRow kTamberlFanShot{
    .logs = ZeltanaShot("enemy01"), .image = "ammo3", .layer = 36, .frame = 1, .damage = 40,
    .flash = "boss02shot04_flash", .scale = 50, .flashTint = -1,
};

// Aimed once at its spawn; it weakens the player and flies on through her.
const ShotRow kTamberlSlashShot{
    .logs = BossSpreadAmmo(BulletHitForm::kSoundOnly), .image = "lomira_slash", .layer = 37, .damage = 15,
    .collision = kCollideEnemyBeam, .status = kStatusWeak, .fadeIn = true, .speed = 200, .scale = 70,
};
