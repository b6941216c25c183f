/*
 * Defines lirune's boss on the shared boss shell. It supplies a kind record, an attack table whose
 * rows name their phase, and three frame methods that RunPhaseScript picks by phase. Decorate
 * makes hidden sprites and resets the per-fight state. PhaseChanged hides the previous phase's
 * pieces. Each frame method moves those pieces and passes its phase number to RunAttacks.
 * StepArrowMode writes the arrow mode into the global g_liruneArrowMode, which the arrow shots
 * read.
 */
#include "stages/lirune/lirune_boss.h"

#include <cmath>

#include "engine/factory.h"
#include "game/codes.h"
#include "game/game_time.h"
#include "game/globals.h"
#include "stages/kit/boss/boss_effects.h"
#include "stages/kit/boss/magic_circle.h"
#include "stages/kit/bullets/aiming.h"
#include "stages/lirune/lirune_kinds.h"

// Handed to the shell through the kind's deadFlag.
uint8_t g_liruneBossDead = 0;

namespace {

const BossKind kLiruneBossKind{
    .startLog = "boss lirune initialized and started",
    .endLog = "boss lirune terminated",
    .image = "enemy_boss_lirune",
    .panel = "boss_lirune_ui",
    .panelX = 663,
    .hitPoints = 900000,
    .damage = 40,
    .entryMs = 1150,
    .partnerItem = kDropPartnerItem1 + kPartnerLirune - 1,
    .partnerItemPercent = 30,
    .deadFlag = &g_liruneBossDead,
};

constexpr int kAttackDelayMs = 2000;
constexpr int kOrbitFromMs = 2000;
constexpr float kCircleX = 400, kCircleY = 300;
constexpr float kOrbitRadiusX = 400, kOrbitRadiusY = 300;
// Index into kAttacks of the tessalune row. ArrowFrame reads its LastAttack time.
constexpr int kTessaluneRow = 3;
constexpr int kValmyreRow = 6;
// The rows of the valmyre spell's middle, read as a phase of their own.
constexpr int kValmyreMiddle = 3;
constexpr float kHomeX = 400;
constexpr float kPlateStopX = 700;

}  // namespace

using Boss = LiruneBoss;

// Each row's first field is the phase value that RunAttacks is called with (0, 1, 2 or
// kValmyreMiddle). LastAttack indexes rows by their position in this array.
const BossAttack<LiruneBoss> LiruneBoss::kAttacks[8] = {
    {0, 150, 150,
     [](Boss& self, Sprite* boss) {
       self.corvesh_->Spawn(boss->GetX(), boss->GetY(), self.randomB_->NextFloat() * kFullTurn);
     }},
    {0, 100, 100, [](Boss& self, Sprite*) { self.lineBeams_->Spawn(self.randomB_->NextFloat() * 800, 0, 0); }},
    // Four ways at once, four bullets each way from 100 to 160 px/s.
    {1, 2000, 1000,
     [](Boss& self, Sprite* boss) {
       // The four ways lie a quarter turn apart from one random base. Each way carries speeds of
       // 100, 120, 140 and 160.
       const float cross = self.random_->NextFloat() * kFullTurn;
       for (int i = 0; i < 4; ++i) {
         for (int way = 0; way < 4; ++way) {
           self.flashes2_->Spawn(boss->GetX(), boss->GetY(), cross + kQuarterTurn * static_cast<float>(way),
                                  100 + 20 * static_cast<float>(i));
         }
       }
     }},
    {1, 7000, 0, [](Boss& self, Sprite* boss) { self.tessalune_->Spawn(boss->GetX(), boss->GetY(), 0); }},
    // A pair of arrows on five ticks of eight.
    {1, 85, 85,
     [](Boss& self, Sprite*) {
       // Ticks 1..5 fire and 6 and 7 are skipped. At 8 the count resets to 0, so the next tick is
       // 1 again.
       self.arrowTick_ += 1;
       if (self.arrowTick_ < 6) {
         self.arrows_->Spawn(self.subCircle1_->GetX(), self.subCircle1_->GetY());
         self.arrows_->Spawn(self.subCircle2_->GetX(), self.subCircle2_->GetY());
       }
       if (self.arrowTick_ > 7) self.arrowTick_ = 0;
     }},
    {2, 3500, 1500,
     [](Boss& self, Sprite*) {
       // About half the time a sphere enters from x = 100, angled up to an eighth turn one way.
       // Otherwise it enters from x = 700, angled up to an eighth turn the other way.
       if (self.random_->NextFloat() * 10 > 5) {
         self.spheres_->Spawn(100, -100, self.random_->NextFloat() * kQuarterTurn / 2);
       } else {
         self.spheres_->Spawn(700, -100, -self.random_->NextFloat() * kQuarterTurn / 2);
       }
     }},
    {2, 20000, 0, [](Boss& self, Sprite* boss) { self.valmyre_->Spawn(boss->GetX(), boss->GetY() - 50, 0); }},
    // Rings of flashes at three speeds, the middle one curling the other way.
    {kValmyreMiddle, 3500, 1500,
     [](Boss& self, Sprite* boss) {
       // At difficulty 0 there are 40 headings and at difficulty 1 there are 20. Each heading gets
       // three flashes, so difficulty 0 makes 120 flashes per ring.
       const int n = 40 - 20 * g_difficulty;
       for (int i = 0; i < n; ++i) {
         const float heading = static_cast<float>(i) * kFullTurn / static_cast<float>(n);
         self.flashes_->SpawnCurlingAtSpeed(boss->GetX(), boss->GetY(), heading, 80, 1);
         self.flashes_->SpawnCurlingAtSpeed(boss->GetX(), boss->GetY(), heading, 110, -1);
         self.flashes_->SpawnCurlingAtSpeed(boss->GetX(), boss->GetY(), heading, 140, 1);
       }
     }},
};

LiruneBoss::LiruneBoss() : BossShell(kLiruneBossKind) {
  lineBeams_ = CreateKitShot(kLirunePinkLineBeam);
  corvesh_ = CreateLiruneCorveshShot();
  tessalune_ = CreateLiruneTessaluneAttack();
  spheres_ = CreateLirunePinkSphere();
  valmyre_ = CreateLiruneValmyreAttack();
  arrows_ = CreateLiruneArrowShot();
  flashes_ = CreateKitShot(kLirunePinkFlashShot);
  flashes2_ = CreateKitShot(kLirunePinkFlashShot2);
  Build();
  // A second generator, separate from random_. Only the corvesh and line-beam rows draw from it.
  randomB_ = g_engine->CreateRandom();
}

void LiruneBoss::Decorate(Sprite*) {
  mainCircle_ = HiddenSprite("main_magic", "enemy_lirune_magic", 69, 400, 180);
  mainCircle_->LoopFrames(10, 0, -1, 0, 0);
  circleBlur_ = HiddenSprite("main_magic_blur", "enemy_lirune_magic_blur", 70, 400, 155);
  circleBlur_->SetScale(1);
  mainCircle_->SetScale(1);
  corveshPlate_ = HiddenSprite("corvesh_spname", "corvesh_spname", 8, 900, 70);
  arrowPlate_ = HiddenSprite("arrow_condition_spname", "arrow_condition_spname", 8, 700, 70);
  subCircle1_ = HiddenSprite("sub_magic01", "enemy_lirune_magic", 69, 400, 300);
  subCircle2_ = HiddenSprite("sub_magic02", "enemy_lirune_magic", 69, 400, 300);
  for (Sprite* sub : {subCircle1_.Get(), subCircle2_.Get()}) {
    sub->LoopFrames(10, 0, -1, 0, 0);
    sub->SetScale(1);
  }
  // Every Decorate resets these, so each fight starts with no arrow mode, tick 0 and the sub
  // circles not yet allowed.
  orbitAngle_ = 0;
  arrowModeTime_ = 0;
  g_liruneArrowMode = 0;
  arrowTick_ = 0;
  wanderTime_ = Now();
  corveshBegun_ = false;
}

void LiruneBoss::PhaseChanged(int32_t step) {
  if (step == 1) {
    // Starts the arrow-mode clock when phase 1 begins. Other steps hide the phase-1 pieces
    // instead.
    arrowModeTime_ = TimeAfter(Now(), 4000);
    corveshPlate_->SetVisible(VARIANT_FALSE);
    mainCircle_->SetVisible(VARIANT_FALSE);
    circleBlur_->SetVisible(VARIANT_FALSE);
    return;
  }
  arrowPlate_->SetVisible(VARIANT_FALSE);
  subCircle1_->SetVisible(VARIANT_FALSE);
  subCircle2_->SetVisible(VARIANT_FALSE);
}

void LiruneBoss::PhaseFrame(int32_t phase, Sprite* boss, float dt) {
  RunPhaseScript<LiruneBoss>(*this, phase, kAttackDelayMs, boss, dt, &LiruneBoss::CorveshFrame,
                             &LiruneBoss::ArrowFrame, &LiruneBoss::ValmyreFrame);
}

// The plate slides in and the circles open under where the boss came in.
void LiruneBoss::CorveshFrame(Sprite* boss, float dt) {
  // Set on every phase-0 frame. ArrowFrame grows the sub circles only after this is true.
  corveshBegun_ = true;
  // Decorate places the plate at x = 900, so it shows on the first frame. Nothing here hides it
  // again.
  if (corveshPlate_->GetX() >= kPlateStopX) corveshPlate_->SetVisible(VARIANT_TRUE);
  SlidePlateIn(corveshPlate_.Get(), 700 * dt);
  OpenMagicCircle(mainCircle_.Get(), circleBlur_.Get(), dt, {.width = 160, .height = 40});
  RunAttacks<LiruneBoss>(*this, kAttacks, 0, boss);
}

void LiruneBoss::ArrowFrame(Sprite* boss, float dt) {
  if (SincePhaseChange() > kOrbitFromMs) Orbit(dt);
  if (!PauseOver()) return;
  // Growth runs at 100 per second until the x scale reaches 50. The clamp below trims any
  // overshoot from the last step.
  if (subCircle1_->GetScaleX() < 50 && corveshBegun_) {
    for (Sprite* sub : {subCircle1_.Get(), subCircle2_.Get()}) {
      sub->SetVisible(VARIANT_TRUE);
      GrowScale(sub, 100 * dt, 100 * dt);
    }
  }
  for (Sprite* sub : {subCircle1_.Get(), subCircle2_.Get()}) {
    if (sub->GetScaleX() > 50) sub->SetScaleX(50);
    if (sub->GetScaleY() > 50) sub->SetScaleY(50);
  }
  StepArrowMode();
  RunAttacks<LiruneBoss>(*this, kAttacks, 1, boss);
  PulseAndWander(boss, dt, Now() - LastAttack(kTessaluneRow), 5000, 5500, 6000);
}

// The two sub circles keep to opposite ends of one ellipse about the screen's middle.
void LiruneBoss::Orbit(float dt) {
  // Worked number: at dt/1.5 per second, one full orbit takes 1.5 × 6.28 ≈ 9.4 s. At angle 0,
  // circle 1 sits at (0, 300) and circle 2 at (800, 300).
  orbitAngle_ += dt / 1.5f;
  const float c = std::cos(orbitAngle_), s = std::sin(orbitAngle_);
  subCircle1_->SetX(kCircleX - kOrbitRadiusX * c);
  subCircle1_->SetY(kCircleY - kOrbitRadiusY * s);
  subCircle2_->SetX(kCircleX + kOrbitRadiusX * c);
  subCircle2_->SetY(kCircleY + kOrbitRadiusY * s);
}

// Four seconds of one mode (1 or 2, drawn as the window opens), four of
// none; the plate shows the mode.
void LiruneBoss::StepArrowMode() {
  // With Random from 0 to 1, the draw gives mode 1 or 2. It happens only while no mode is set, so
  // the mode stays fixed for the rest of the window.
  if (Now() - arrowModeTime_ > 4000 && g_liruneArrowMode == 0) {
    g_liruneArrowMode = 1 + static_cast<int32_t>(2 * arrowPlate_->Random());
  }
  // After 8 s the plate pulses, the mode clears and the clock restarts. That gives the four-on,
  // four-off cycle.
  if (Now() - arrowModeTime_ > 8000) {
    arrowPlate_->Pulse();
    g_liruneArrowMode = 0;
    arrowModeTime_ = Now();
  }
  if (g_liruneArrowMode >= 1) {
    arrowPlate_->SetVisible(VARIANT_TRUE);
    arrowPlate_->SetFrame(g_liruneArrowMode - 1);
  } else {
    arrowPlate_->SetVisible(VARIANT_FALSE);
  }
}

void LiruneBoss::ValmyreFrame(Sprite* boss, float dt) {
  const int32_t since = SincePhaseChange();
  // Between 2 s and kPhasePauseMs after the change, the boss steps toward x = 400 before any
  // attack runs.
  if (kOrbitFromMs < since && since < kPhasePauseMs) StepHome(boss, dt, kHomeX, 80, HomeStep::kRaiseThenLower);
  if (!PauseOver()) return;
  RunAttacks<LiruneBoss>(*this, kAttacks, 2, boss);
  const int32_t sinceValmyre = Now() - LastAttack(kValmyreRow);
  // From 10 to 17 s after the last valmyre cast, the middle rows run and the boss wanders.
  if (10000 < sinceValmyre && sinceValmyre < 17000) {
    RunAttacks<LiruneBoss>(*this, kAttacks, kValmyreMiddle, boss);
    // Restarting wanderTime_ every 2 s makes PulseAndWander see a time that repeats from 0 to
    // 2000.
    if (Now() - wanderTime_ > 2000) wanderTime_ = Now();
    PulseAndWander(boss, dt, Now() - wanderTime_, 1000, 1100, 2000);
  }
  if (18000 < sinceValmyre && sinceValmyre < 20000) {
    StepHome(boss, dt, kHomeX, 50, HomeStep::kRaiseThenLower, 300);
  }
}

// The arrow plate stays, as the boss leaves it.
void LiruneBoss::DisposeDecorations() {
  // Pointers to the members let a sprite that was never made be skipped by the null test.
  for (EnginePtr<Sprite>* sprite : {&corveshPlate_, &mainCircle_, &circleBlur_, &subCircle1_, &subCircle2_}) {
    if (*sprite) (*sprite)->Dispose();
  }
}

EnginePtr<LiruneBoss> CreateLiruneBoss() { return CreateObject<LiruneBoss>(); }
