/*
 * Runs stage quilla's boss on the shared boss shell. The constructor makes its bullet controllers
 * and the slime summoner before Build, and Decorate places a hidden banner and starts the wander
 * clock. PhaseFrame drives each frame: phase 0 attacks from 2 s after the boss appears. Later
 * phases step the boss home between 2 s after the change and the phase pause, then attack once the
 * pause is over. The first number of each attack row matches the phase passed to RunAttacks, and
 * PhaseChanged lines up the summon clock as phase 2 begins.
 */
#include "stages/quilla/quilla_boss.h"

#include "engine/factory.h"
#include "game/globals.h"
#include "stages/kit/boss/boss_effects.h"
#include "stages/kit/bullets/aiming.h"
#include "stages/kit/enemies/kit_patterns.h"
#include "stages/quilla/quilla_kinds.h"
#include "stages/quilla/quilla_stage_flow.h"

namespace {

// No partner item: its death makes no draw for one.
const BossKind kQuillaBossKind{
    .startLog = "boss quilla initialized and started",
    .endLog = "boss quilla terminated",
    .image = "enemy_boss_quilla",
    .panel = "boss_quilla_ui",
    .panelX = 670,
    .hitPoints = 400000,
    .damage = 40,
    .deadFlag = &g_quillaBossDefeated,
    .hpNumber = true,
};

constexpr int32_t kAttacksFromMs = 2000;
// Wander gets a cycle of 10000 ms in phase 0 and 5000 ms in phase 2. The jitter starts 1000 ms
// before each cycle ends, so at 9000 and 4000 ms.
constexpr int32_t kFirstWanderMs = 10000;
constexpr int32_t kLastWanderMs = 5000;
constexpr int32_t kJitterBeforeEndMs = 1000;

constexpr int kArrows = 12;
// 12 × 0.5233333 is about 6.28, so the twelve arrows spread over about one full turn.
constexpr float kArrowStep = 0.5233333f;
constexpr int kArrowFrame = 1;
// The ring counts are cut by g_difficulty: 40 and 20 bullets at difficulty 0, 25 and 12 at
// difficulty 1.
constexpr int kOuterRing = 40, kOuterEasyCut = 15;
constexpr int kInnerRing = 20, kInnerEasyCut = 8;
constexpr float kOuterSpeed = 80, kInnerSpeed = 60;
constexpr int kTurnOnLook = 1;

constexpr int32_t kHomeFromMs = 2000;
constexpr float kHomeX = 400;
constexpr float kSecondHomeY = 200;
constexpr float kLastHomeY = 100;
constexpr float kBannerSpeed = 700;
constexpr float kBannerRestX = 700;

// The walls: 60 slots of 15 px (rows) or 10 px (columns) on the fixed field.
constexpr int kWallSlots = 60;
// Rows span 60 × 15 = 900 px, wider than the field, while columns span 60 × 10 = 600 px, its full
// height. The gaps of 4 × 15 and 6 × 10 are both 60 px wide.
constexpr float kRowSlot = 15, kColumnSlot = 10;
constexpr int kRowGap = 4, kColumnGap = 6;
constexpr float kWallSpeed = 90;
constexpr float kFieldWidth = 800, kFieldHeight = 600;

constexpr int kSlimeShots = 10;
// This gives 10 slime bullets a volley at difficulty 0 and 5 at difficulty 1.
constexpr int kEasySlimeShotCut = 5;

}  // namespace

QuillaBoss::QuillaBoss() : BossShell(kQuillaBossKind) {
  mosaics_ = CreateKitShot(kQuillaMosaicShot);
  arrows_ = CreateKitShot(kQuillaWeavingArrow);
  rings_ = CreateKitShot(kQuillaRingShot);
  walls_ = CreateKitShot(kQuillaWallShot);
  slimeShots_ = CreateQuillaSlimeShot();
  longShots_ = CreateKitShot(kQuillaLongShot);
  slimes_ = CreateQuillaSlime();
  Build();
}

void QuillaBoss::Decorate(Sprite* /*boss*/) {
  // Waits beyond the right edge until the last phase.
  banner_ = HiddenSprite("quilla_spname", "quilla_spname", 8, 900, 70);
  // The first wander cycle counts from the moment the boss is decorated.
  wanderStamp_ = Now();
}

const BossAttack<QuillaBoss> QuillaBoss::kAttacks[7] = {
    {0, 250, 100,
     [](QuillaBoss& self, Sprite* boss) {
       for (int i = 0; i < kArrows; ++i) {
         self.arrows_->SpawnLook(boss->GetX(), boss->GetY(), static_cast<float>(i) * kArrowStep, kArrowFrame);
       }
     }},
    // The outer ring falls back through the boss, the inner turns on the player.
    {0, 3000, 1200,
     [](QuillaBoss& self, Sprite* boss) {
       const float x = boss->GetX(), y = boss->GetY();
       // Both lambdas capture x and y by reference, and FireRing calls each one once per heading.
       FireRing(kOuterRing - kOuterEasyCut * g_difficulty,
                [&](float heading) { self.rings_->SpawnUnaimed(x, y, heading, kOuterSpeed); });
       FireRing(kInnerRing - kInnerEasyCut * g_difficulty,
                [&](float heading) { self.rings_->SpawnLook(x, y, heading, kTurnOnLook, kInnerSpeed); });
     }},
    {1, 3000, 1500,
     [](QuillaBoss& self, Sprite* boss) {
       for (int i = 0; i < 2; ++i) {
         self.longShots_->Spawn(boss->GetX(), boss->GetY(), self.random_->NextFloat() * kFullTurn);
       }
     }},
    {1, 5500, 2000,
     [](QuillaBoss& self, Sprite*) {
       self.Wall(true, kRowGap);
       self.Wall(false, kColumnGap);
     }},
    {2, 1000, 0,
     [](QuillaBoss& self, Sprite* boss) {
       self.mosaics_->Spawn(boss->GetX(), boss->GetY(), self.random_->NextFloat() * kFullTurn);
     }},
    // A slime anywhere on the field, announced by a burst at the boss.
    {2, 3000, 1500,
     [](QuillaBoss& self, Sprite* boss) {
       StartSlimeBurst("slime_part", boss->GetX(), boss->GetY(), boss->Random() * 50 + 50, self.Identity());
       const float r1 = self.random_->NextFloat();
       const float r2 = self.random_->NextFloat();
       // r2 scales the x across the 800 px field and r1 the y down the 600 px field, so r2 = 0.25
       // puts the slime at x = 200.
       self.slimes_->Spawn(r2 * kFieldWidth, r1 * kFieldHeight, 0);
     }},
    {2, 3000, 0,
     [](QuillaBoss& self, Sprite* boss) {
       for (int i = 0; i < kSlimeShots - kEasySlimeShotCut * g_difficulty; ++i) {
         self.slimeShots_->Spawn(boss->GetX(), boss->GetY(), self.random_->NextFloat() * kFullTurn);
       }
     }},
};

// Slots past the right edge of the rows are made like the others.
void QuillaBoss::Wall(bool rows, int gap) {
  // start runs from 5 to 54, and slots start to start + gap − 1 are skipped. For example, start 20
  // with gap 4 leaves out slots 20 to 23.
  const int start = static_cast<int>(random_->NextFloat() * 50 + 5);
  // nearEdge is true when the draw is below 0.5. It picks the top edge for rows and the left edge
  // for columns.
  const bool nearEdge = random_->NextFloat() * 8 < 4;
  for (int i = 0; i < kWallSlots; ++i) {
    if (start <= i && i < start + gap) continue;
    const float slot = static_cast<float>(i);
    if (rows) {
      // Rows start on the top edge with heading 0, or on the bottom edge at y = 600 with
      // kHalfTurn.
      walls_->Spawn(kRowSlot * slot, nearEdge ? 0 : kFieldHeight, nearEdge ? 0 : kHalfTurn, kWallSpeed);
    } else {
      // Columns start at x = 0 with kQuarterTurn, or at x = 800 with heading 4.71.
      walls_->Spawn(nearEdge ? 0 : kFieldWidth, kColumnSlot * slot, nearEdge ? kQuarterTurn : 4.71f, kWallSpeed);
    }
  }
}

void QuillaBoss::PhaseFrame(int32_t phase, Sprite* boss, float dt) {
  if (phase == 0) {
    if (SinceAppear() <= kAttacksFromMs) return;
    RunAttacks<QuillaBoss>(*this, kAttacks, 0, boss);
    // In phase 0, the boss wanders in the same frame that it attacks.
    Wander(boss, dt, kFirstWanderMs);
    return;
  }
  const int32_t since = SincePhaseChange();
  if (phase == 2) {
    // The banner is set visible again on each frame in which its x is 700 or more.
    if (banner_->GetX() >= kBannerRestX) banner_->SetVisible(VARIANT_TRUE);
    SlidePlateIn(banner_.Get(), kBannerSpeed * dt);
  }
  // Both bounds are strict, so the homing step runs only strictly between 2000 ms and
  // kPhasePauseMs after the change.
  if (kHomeFromMs < since && since < kPhasePauseMs) {
    StepHome(boss, dt, kHomeX, phase == 1 ? kSecondHomeY : kLastHomeY, HomeStep::kRaiseThenLower);
  }
  if (!PauseOver()) return;
  RunAttacks<QuillaBoss>(*this, kAttacks, phase, boss);
  if (phase == 2) Wander(boss, dt, kLastWanderMs);
}

void QuillaBoss::Wander(Sprite* boss, float dt, int32_t cycleMs) {
  // The stamp resets once a cycle has passed, which keeps elapsed time within one cycle. With a
  // 10000 ms cycle, at 10001 ms elapsed it restarts from 0.
  if (Now() - wanderStamp_ > cycleMs) wanderStamp_ = Now();
  PulseAndWander(boss, dt, Now() - wanderStamp_, cycleMs - kJitterBeforeEndMs);
}

void QuillaBoss::PhaseChanged(int32_t step) {
  // Only step 2 touches the clocks: the summon row takes the arrow row's last-attack time.
  if (step == 2) SetLastAttack(kSummonRow, LastAttack(kArrowRow));
}

void QuillaBoss::DisposeDecorations() {
  // banner_ is only assigned in Decorate, so this test covers disposal before Decorate has run.
  if (banner_) banner_->Dispose();
}

EnginePtr<QuillaBoss> CreateQuillaBoss() { return CreateObject<QuillaBoss>(); }
