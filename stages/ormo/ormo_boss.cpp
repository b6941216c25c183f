/*
 * Runs the ormo boss on the shared boss shell in three phases. Phase 0 waits 2 s, then shows its
 * doll plate and runs its rows of kAttacks without wandering. Phases 1 and 2 wait for the shell's
 * pause, then attack and wander, with phase 1 also firing a bolt at each hell mark. PhaseChanged
 * hides the doll plate at step 1 and, at any other step, shows the red filter and the spell plate.
 * Counters and angles set in Decorate carry the rotating doll choice, the spiral, the burst rhythm
 * and the last aim across frames.
 */
#include "stages/ormo/ormo_boss.h"

#include "engine/factory.h"
#include "game/globals.h"
#include "stages/kit/boss/boss_effects.h"
#include "stages/kit/bullets/aiming.h"
#include "stages/ormo/ormo_kinds.h"
#include "stages/ormo/ormo_stage_flow.h"

namespace {

// hpNumber is set here and not in lomira's kind, whose fields differ in other ways too.
const BossKind kOrmoBossKind{
    .startLog = "boss ormo initialized and started",
    .endLog = "boss ormo terminated",
    .image = "enemy_boss_ormo",
    .panel = "boss_ormo_ui",
    .panelX = 685,
    .hitPoints = 350000,
    .damage = 40,
    .deadFlag = &g_ormoBossDead,
    .hpNumber = true,
};

// One pair per doll maker, in the order the makers are indexed by dollCounter_ % 3.
const RedLinePair kRedLines[3] = {
    {"red_line01", "red_line02"},
    {"red_line03", "red_line04"},
    {"red_line05", "red_line06"},
};

constexpr int kPlateLayer = 8;
constexpr int kRedFilterLayer = 99;  // just before the background
constexpr float kRedFilterTransparency = 50;
// The filter is scaled from the origin, 2500 at transparency 50, so that it covers the field.
constexpr float kRedFilterScale = 2500;
constexpr int32_t kPhaseZeroFromMs = 2000;
// Each spiral bullet turns 0.15 rad from the last, so a full turn takes about 42 shots, 70 ms or
// more apart.
constexpr float kSpiralSpeed = 100;
constexpr float kSpiralStep = 0.15f;
// Bolts come 3000 to 4000 ms after the last mark, with more than 1000 ms between bolts.
constexpr int32_t kBoltFromMs = 3000;
constexpr int32_t kBoltToMs = 4000;
constexpr int32_t kBoltGapMs = 1000;
// With kBurstTicks 20, ticks 0 to 7 fire and 8 to 20 are silent, and the counter resets on tick 21
// at difficulty 0.
constexpr int kBurstShots = 8;
constexpr int kBurstTicks = 20;
constexpr int kEasyBurstTicks = 20;
constexpr float kBurstSpeed = 200;

// A slow bullet's speed: 50 to 80 px/s.
float DriftSpeed(float r) { return r * 30 + 50; }

}  // namespace

// Each of the three doll makers is built from its own pair of red lines.
OrmoBoss::OrmoBoss() : BossShell(kOrmoBossKind) {
  redLineDolls_[0] = CreateOrmoRedLineDoll(kRedLines[0]);
  ammo2Shots_ = CreateKitShot(kOrmoAmmo2Shot);
  flowers_ = CreateOrmoFlower();
  ammoShots_ = CreateKitShot(kOrmoAmmoShot);
  redLineDolls_[1] = CreateOrmoRedLineDoll(kRedLines[1]);
  redLineDolls_[2] = CreateOrmoRedLineDoll(kRedLines[2]);
  hellMarks_ = CreateOrmoHellMark();
  candles_ = CreateOrmoCandle();
  redFlashShots_ = CreateKitShot(kOrmoRedFlashShot);
  Build();
}

// Only the spell plate follows the boss; the doll plate and the filter stay where they are made.
void OrmoBoss::Decorate(Sprite* /*boss*/) {
  spellName_ = HiddenSprite("ormo_spname", "ormo_spname", kPlateLayer, 700, 70);
  dollSpellName_ = HiddenSprite("ormo_doll_spname", "ormo_doll_spname", kPlateLayer, 700, 70);
  redFilter_ = g_engine->CreateNamedSprite("ormo_red_filter", "ormo_red_filter", kRedFilterLayer, 0, 0);
  redFilter_->SetTransparency(kRedFilterTransparency);
  redFilter_->SetScale(kRedFilterScale);
  redFilter_->SetVisible(VARIANT_FALSE);
  GoesWithBoss({spellName_.Get()});
  lastAmmo2Time_ = 0;
  // Unlike the counters, the wander clock starts from now, so the first cycle runs its full
  // length.
  wanderTime_ = Now();
  dollCounter_ = 0;
  burstCounter_ = 0;
  spiralAngle_ = 0;
  aimAngle_ = 0;
}

const BossAttack<OrmoBoss> OrmoBoss::kAttacks[7] = {
    // Phase 0: a red-line doll from each of the three controllers by turns.
    {0, 3000, 0,
     [](OrmoBoss& self, Sprite* boss) {
       // The doll's angle is uniform between minus and plus a quarter turn.
       const float angle = self.random_->NextFloat() * kHalfTurn - kQuarterTurn;
       // The maker used rotates 0, 1, 2, 0, and so on.
       self.redLineDolls_[self.dollCounter_ % 3]->Spawn(boss->GetX(), boss->GetY(), angle);
       self.dollCounter_ += 1;
     }},
    // A slow bullet anywhere and a step of the spiral (its turn grows without end).
    {0, 70, 50,
     [](OrmoBoss& self, Sprite* boss) {
       const float speed = DriftSpeed(self.random_->NextFloat());
       self.ammoShots_->Spawn(boss->GetX(), boss->GetY(), self.random_->NextFloat() * kFullTurn, speed);
       // Spawned at −spiralAngle_, so the spiral turns the opposite way to the growing angle.
       self.ammoShots_->Spawn(boss->GetX(), boss->GetY(), -self.spiralAngle_, kSpiralSpeed);
       self.spiralAngle_ += kSpiralStep;
     }},
    // Phase 1: the hell mark on the player.
    {1, 6000, 0, [](OrmoBoss& self, Sprite*) { self.hellMarks_->Spawn(g_playerX, g_playerY, 0); }},
    // Spinning bullets creeping in from the four edges.
    {1, 750, 350,
     [](OrmoBoss& self, Sprite*) {
       struct Edge {
         float x, y, angle;
         bool alongX;  // the draw places it along the top or bottom edge
       };
       // Top edge at heading 0, bottom at a half turn, left at a quarter turn and right at 4.71
       // rad, one bullet each per tick.
       static constexpr Edge kEdges[4] = {
           {0, 0, 0, true}, {0, 600, kHalfTurn, true}, {0, 0, kQuarterTurn, false}, {800, 0, 4.71f, false}};
       for (const Edge& edge : kEdges) {
         const float speed = DriftSpeed(self.random_->NextFloat());
         const float r = self.random_->NextFloat();
         // The random r picks the place along the edge: x up to 800 on top and bottom, y up to 600
         // on left and right.
         self.redFlashShots_->Spawn(edge.alongX ? r * 800 : edge.x, edge.alongX ? edge.y : r * 600, edge.angle,
                                     speed);
       }
     }},
    // Phase 2: bursts of 8 aimed shots, one tick every 80 ms, 21 ticks a cycle (41 on easy).
    {2, 80, 0,
     [](OrmoBoss& self, Sprite* boss) {
       if (self.burstCounter_ < kBurstShots) {
         // Level with the player it keeps its last aim.
         AimAt(boss->GetX(), boss->GetY(), g_playerX, g_playerY, self.aimAngle_);
         self.redFlashShots_->Spawn(boss->GetX(), boss->GetY(), self.aimAngle_, kBurstSpeed);
       }
       // The counter advances on silent ticks too; that is what makes the gap between bursts.
       self.burstCounter_ += 1;
       // Reset once the counter exceeds 20 + 20 × g_difficulty: 21 ticks per cycle at 0 and 41 at
       // 1.
       if (self.burstCounter_ > kBurstTicks + kEasyBurstTicks * g_difficulty) self.burstCounter_ = 0;
     }},
    {2, 1500, 1000,
     [](OrmoBoss& self, Sprite*) {
       // Flowers and candles go to a uniform point on the 800 × 600 field.
       const float y = self.random_->NextFloat() * 600;
       self.flowers_->Spawn(self.random_->NextFloat() * 800, y, 0);
     }},
    {2, 6000, 0,
     [](OrmoBoss& self, Sprite*) {
       const float y = self.random_->NextFloat() * 600;
       self.candles_->Spawn(self.random_->NextFloat() * 800, y, 0);
     }},
};

void OrmoBoss::PhaseFrame(int32_t phase, Sprite* boss, float dt) {
  if (phase == 0) {
    // Phase 0 returns here and never wanders.
    if (SinceAppear() <= kPhaseZeroFromMs) return;
    dollSpellName_->SetVisible(VARIANT_TRUE);
    RunAttacks<OrmoBoss>(*this, kAttacks, phase, boss);
    return;
  }
  // Its last phase's look, from that phase's first frame on.
  if (phase == 2 && boss->GetFrame() != 1) boss->SetFrame(1);
  if (!PauseOver()) return;
  RunAttacks<OrmoBoss>(*this, kAttacks, phase, boss);
  if (phase == 1) {
    // Only phase 1 fires at marks, since only phase 1 sets them down.
    FireAtMark(boss);
    // Phase 1 wanders on a 5000 ms cycle with its cue at 4000 ms; phase 2 uses 3000 and 2000.
    Wander(boss, dt, 5000, 4000);
  } else {
    Wander(boss, dt, 3000, 2000);
  }
}

// One bolt per mark, three seconds after it was set down.
void OrmoBoss::FireAtMark(Sprite* boss) {
  // Timed from the last run of the hell-mark row, not from the bolt clock.
  const int32_t sinceMark = Now() - LastAttack(kHellMarkRow);
  if (!(kBoltFromMs < sinceMark && sinceMark < kBoltToMs) || Now() - lastAmmo2Time_ <= kBoltGapMs) return;
  // Aims at the mark's stored position rather than at the player, who may have moved away.
  const float aim = AimAlways(boss->GetX(), boss->GetY(), g_hellMarkX, g_hellMarkY, 0);
  ammo2Shots_->Spawn(boss->GetX(), boss->GetY(), aim);
  lastAmmo2Time_ = Now();
}

// Unlike lomira's Wander, the cue time is passed in as it is.
void OrmoBoss::Wander(Sprite* boss, float dt, int32_t cycle, int32_t at) {
  if (Now() - wanderTime_ > cycle) wanderTime_ = Now();
  PulseAndWander(boss, dt, Now() - wanderTime_, at);
}

// Step 1 only hides the doll plate; any other step shows the red filter and the spell plate and
// leaves the doll plate as it was.
void OrmoBoss::PhaseChanged(int32_t step) {
  if (step == 1) {
    dollSpellName_->SetVisible(VARIANT_FALSE);
    return;
  }
  redFilter_->SetVisible(VARIANT_TRUE);
  spellName_->SetVisible(VARIANT_TRUE);
}

// Built through the engine's object factory, like lomira's boss.
EnginePtr<OrmoBoss> CreateOrmoBoss() { return CreateObject<OrmoBoss>(); }
