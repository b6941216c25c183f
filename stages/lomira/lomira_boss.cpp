/*
 * Runs a three-phase boss on the shared boss shell, choosing each frame's work by phase after
 * first turning the stream heading. Phases 0 and 1 wait for an opening delay or the shell's pause,
 * then run their own rows of kAttacks and wander on a 5 s cycle. The last phase runs a timed
 * sequence keyed on milliseconds since the phase change: it brings in the decorations that
 * Decorate left off screen, lets the kyabetsu animation ride the boss and fires rings from it.
 * spinAngle_, ringTime_ and wanderTime_ are shared between these steps, and the sequence restarts
 * the last two when the animation starts.
 */
#include "stages/lomira/lomira_boss.h"

#include <cmath>

#include "engine/factory.h"
#include "game/codes.h"
#include "game/globals.h"
#include "stages/kit/boss/boss_effects.h"
#include "stages/kit/bullets/aiming.h"
#include "stages/kit/enemies/kit_patterns.h"
#include "stages/lomira/lomira_kinds.h"

// The boss kind's deadFlag and the stage's bossDead both point at this byte, so the shell and the
// stage flow see the same death.
uint8_t g_lomiraBossDead = 0;

namespace {

// Its panel's sprite is named apart from its picture.
const BossKind kLomiraBossKind{
    .startLog = "boss computer initialized and started",
    .endLog = "boss computer terminated",
    .image = "enemy_boss_lomira",
    .panel = "boss_lomira_ui",
    .panelX = 672,
    .hitPoints = 400000,
    .damage = 40,
    .flashLayer = 1,
    .itemLayer = 75,
    .deadFlag = &g_lomiraBossDead,
    .panelName = "p_com_ui",
    .afterDeath = 0,  // its bar stays as the last hit left it
};

// Phase 0 attacks and wanders only once SinceAppear passes 2000 ms.
constexpr int32_t kPhaseZeroFromMs = 2000;
// Added times dt before any phase check, so the stream's heading keeps turning even while phase 0
// is still waiting.
constexpr float kSpinRate = 6;
// Wander gets its cue 1000 ms before the cycle ends: at 4000 ms here and at 9000 ms in the last
// phase.
constexpr int32_t kWanderMs = 5000;
constexpr int32_t kLastWanderMs = 10000;

// The decorations, waiting off screen until the last phase.
constexpr int kPlateLayer = 8;
// The animation starts at (400, −20), above the screen, and drops to the boss's home height.
constexpr int kAnimeLayer = 64;
// Both plates start at x 900, right of the 800 px field the attacks use, and slide left toward 700
// at 700 px/s.
constexpr float kPlateStartX = 900;
constexpr float kBeamPlateY = 100;
constexpr float kKyabetsuPlateY = 70;
constexpr float kPlateStopX = 700;
constexpr float kPlateSpeed = 700;
constexpr float kAnimeStartX = 400;
constexpr float kAnimeStartY = -20;
// 1 until the animation has started its sequence.
constexpr int kPropKyabetsuArmed = kPropLocal62;

// The last phase, by ms since its change.
constexpr float kHomeX = 400;
constexpr float kHomeY = 100;
// Bounds are exclusive: the boss steps home only between 500 and 2500 ms.
constexpr int32_t kHomeFrom = 500, kHomeTo = 2500;
constexpr int32_t kKyabetsuPlateFrom = 3000;
// Falling at 150 px/s from −20, the animation reaches y 100 about 800 ms into this window, near
// 3300 ms, and is then clamped there.
constexpr int32_t kAnimeDownFrom = 2500, kAnimeDownTo = 4000;
constexpr float kAnimeDownSpeed = 150;
// Starting at 3800 and riding at 4000 leave a 200 ms window in which the armed animation starts
// its frames.
constexpr int32_t kAnimeStartFrom = 3800;
constexpr int32_t kRidingFrom = 4000;
// The second frame loop and the turning wait for these times and also for the frame the first loop
// ends on.
constexpr int32_t kSecondLoopFrom = 4500;
constexpr int32_t kTurningFrom = 6000;
// Measured from ringTime_, which restarts when the animation starts, so the first ring comes about
// 2 s after that.
constexpr int32_t kRingEveryMs = 2000;
// Each ring has two centres, 40 px from the animation's centre on opposite sides.
constexpr float kRingHalfGap = 40;

// Trails always start from (400, 300), whatever the boss's position.
constexpr float kTrailX = 400, kTrailY = 300;
// Beams start 100 px above the top edge and last 2000 ms.
constexpr float kBeamTop = -100;
constexpr float kBeamMs = 2000;

}  // namespace

// Every bullet and beam maker is created before Build() is called.
LomiraBoss::LomiraBoss() : BossShell(kLomiraBossKind) {
  beams_ = CreateSparkBeam(kLomiraBeam);
  slashes_ = CreateKitShot(kLomiraSlashShot);
  ammo_ = CreateKitShot(kLomiraAmmoShot);
  kyabetsu_ = CreateKitShot(kLomiraKyabetsuShot);
  trails_ = CreateLomiraKyabetsuTrailShot();
  Build();
}

// Sets the animation armed, so the last phase's start step runs for it once, and resets the three
// clocks for this appearance.
void LomiraBoss::Decorate(Sprite* /*boss*/) {
  kyabetsuAnime_ = g_engine->CreateNamedSprite("kyabetsu_anime", "kyabetsu_anime", kAnimeLayer, kAnimeStartX,
                                               kAnimeStartY);
  kyabetsuAnime_->SetUserValue(kPropKyabetsuArmed, 1);
  beamPlate_ = g_engine->CreateNamedSprite("lomira_beam_spname", "lomira_beam_spname", kPlateLayer, kPlateStartX,
                                           kBeamPlateY);
  kyabetsuPlate_ = g_engine->CreateNamedSprite("lomira_kyabetsu_spname", "lomira_kyabetsu_spname", kPlateLayer,
                                               kPlateStartX, kKyabetsuPlateY);
  spinAngle_ = 0;
  ringTime_ = 0;
  wanderTime_ = 0;
}

// Each pointer is checked separately, so disposal works whatever Decorate managed to create.
void LomiraBoss::DisposeDecorations() {
  if (kyabetsuAnime_) kyabetsuAnime_->Dispose();
  if (beamPlate_) beamPlate_->Dispose();
  if (kyabetsuPlate_) kyabetsuPlate_->Dispose();
}

// RunAttacks picks rows by their first field, the phase passed to it; each phase has two rows
// here.
const BossAttack<LomiraBoss> LomiraBoss::kAttacks[6] = {
    {0, 1500, 800,
     [](LomiraBoss& self, Sprite* boss) {
       // The slash's heading is uniform over the whole turn.
       self.slashes_->Spawn(boss->GetX(), boss->GetY(), self.random_->NextFloat() * kFullTurn);
     }},
    // Shorter than a frame: one bullet a frame along the turning heading.
    {0, 8, 8,
     [](LomiraBoss& self, Sprite* boss) {
       // Spreads each bullet up to 10 px either side and up to 0.5 rad either side of spinAngle_.
       const float dx = self.random_->NextFloat() * 20 - 10;
       const float da = self.random_->NextFloat() * 1.0f - 0.5f;
       self.ammo_->Spawn(boss->GetX() + dx, boss->GetY(), self.spinAngle_ + da);
     }},
    // From the screen's centre, wherever the boss is.
    {1, 9000, 0,
     [](LomiraBoss& self, Sprite* /*boss*/) {
       // One random offset, shared by the whole ring, turns every trail's heading together.
       const float a = self.random_->NextFloat() * kFullTurn;
       // The trail count falls as g_difficulty rises: 6 at 0, 4 at 1.
       FireRing(6 - 2 * g_difficulty, [&](float heading) { self.trails_->SpawnCurling(kTrailX, kTrailY, a + heading, 1); });
     }},
    {1, 15, 10,
     [](LomiraBoss& self, Sprite* boss) {
       self.ammo_->Spawn(boss->GetX(), boss->GetY(), self.random_->NextFloat() * kFullTurn);
     }},
    {2, 1500, 800,
     [](LomiraBoss& self, Sprite* /*boss*/) {
       // The beam's x is uniform across 0 to 800 along the top.
       self.beams_->Spawn(self.random_->NextFloat() * 800, kBeamTop, 0, kBeamMs);
     }},
    {2, 50, 35,
     [](LomiraBoss& self, Sprite* boss) {
       self.ammo_->Spawn(boss->GetX(), boss->GetY(), self.random_->NextFloat() * kFullTurn);
     }},
};

void LomiraBoss::PhaseFrame(int32_t phase, Sprite* boss, float dt) {
  spinAngle_ += kSpinRate * dt;
  if (phase == 0) {
    // Returns before the attacks and before Wander, so phase 0 stays still during its first 2 s.
    if (SinceAppear() <= kPhaseZeroFromMs) return;
    RunAttacks<LomiraBoss>(*this, kAttacks, 0, boss);
    Wander(boss, dt, kWanderMs);
  } else if (phase == 1) {
    // Until the shell's pause is over, phase 1 neither attacks nor wanders.
    if (!PauseOver()) return;
    RunAttacks<LomiraBoss>(*this, kAttacks, 1, boss);
    Wander(boss, dt, kWanderMs);
  } else {
    // Every phase past 1 goes to the sequence, which keeps its own timing.
    KyabetsuSequence(boss, dt);
  }
}

// A cue a second before the cycle ends, then half a second of jitter.
void LomiraBoss::Wander(Sprite* boss, float dt, int32_t period) {
  // The cycle restarts once more than period ms have passed: with 5000, elapsed time 5001 starts
  // it again at 0.
  if (Now() - wanderTime_ > period) wanderTime_ = Now();
  // The cue is passed as period − 1000, 4000 ms for a 5000 ms cycle.
  PulseAndWander(boss, dt, Now() - wanderTime_, period - 1000);
}

void LomiraBoss::KyabetsuSequence(Sprite* boss, float dt) {
  // All of the sequence's windows are read against this single value, taken once per frame.
  const int32_t t = SincePhaseChange();
  // StepHome runs only inside this window; outside it the boss keeps wherever it stopped.
  if (kHomeFrom < t && t < kHomeTo) StepHome(boss, dt, kHomeX, kHomeY, HomeStep::kRaiseThenLower);
  // The plates are not held at their stop: each halts where its last step left it.
  auto slideIn = [dt](Sprite* plate) { ShowAndSlidePlateIn(plate, kPlateSpeed * dt, kPlateStopX, true); };
  // From 3000 ms on, the kyabetsu plate slides every frame; the beam plate waits until riding
  // starts.
  if (t > kKyabetsuPlateFrom) slideIn(kyabetsuPlate_.Get());
  Sprite* anime = kyabetsuAnime_.Get();
  if (kAnimeDownFrom < t && t < kAnimeDownTo) {
    // Steps down until the home height is passed, then snaps to it, so it never overshoots.
    if (anime->GetY() < kHomeY) {
      anime->SetY(anime->GetY() + kAnimeDownSpeed * dt);
    } else {
      anime->SetY(kHomeY);
    }
  }
  // The armed value is cleared in the same block, so this step runs once even though the window
  // spans several frames.
  if (kAnimeStartFrom < t && t < kRidingFrom && anime->GetUserValue(kPropKyabetsuArmed) == 1) {
    // Restarting both clocks here lines up the first ring and the last phase's wander cycle with
    // the animation's start.
    ringTime_ = Now();
    wanderTime_ = Now();
    anime->SetY(kHomeY);
    // The frame checked below for the second loop is the one this play is expected to end on.
    anime->PlayFrames(25, 0, 8, 0, 0);
    anime->SetUserValue(kPropKyabetsuArmed, 0);
  }
  // Up to 4000 ms only the entrance runs: no attacks, no rings and no wandering.
  if (t <= kRidingFrom) return;

  // From here on, the animation is placed on the boss each frame, so rings fire from wherever the
  // boss wanders.
  anime->SetX(boss->GetX());
  anime->SetY(boss->GetY());
  slideIn(beamPlate_.Get());
  // Until the first loop reaches frame 8 after 4500 ms, the second loop is not started.
  if (anime->GetFrame() == 8 && t > kSecondLoopFrom) anime->PlayFrames(10, 9, 11, 0, 0);
  // Turns the animation by dt each frame, which also turns the axis the ring centres sit on.
  if (anime->GetFrame() == 11 && t > kTurningFrom) anime->SetAngle(anime->GetAngle() + dt);
  RunAttacks<LomiraBoss>(*this, kAttacks, 2, boss);
  // Due reads ringTime_ against 2000 ms for the ring timing.
  if (Due(ringTime_, kRingEveryMs)) FireKyabetsuRing();
  // The last phase wanders on a 10 s cycle with its cue at 9 s.
  Wander(boss, dt, kLastWanderMs);
}

// Two full circles from points 40 px either side of the animation's centre,
// on the axis that turns with it.
void LomiraBoss::FireKyabetsuRing() {
  // Position and angle are read once, so both centres and every heading use the same frame's
  // values.
  const float ax = kyabetsuAnime_->GetX(), ay = kyabetsuAnime_->GetY();
  const float a = kyabetsuAnime_->GetAngle();
  // At angle 0 the centres are (ax + 40, ay) and (ax − 40, ay); as the angle grows, they turn
  // about the animation.
  const float dx = kRingHalfGap * std::cos(a), dy = kRingHalfGap * std::sin(a);
  // Each heading spawns two bullets, so 60 − 30 × g_difficulty headings give twice that many: 120
  // at 0, 60 at 1.
  FireRing(60 - 30 * g_difficulty, [&](float heading) {
    kyabetsu_->Spawn(ax + dx, ay - dy, heading);
    kyabetsu_->Spawn(ax - dx, ay + dy, heading);
  });
}

// The boss is made through the engine's object factory like the other stage objects.
EnginePtr<LomiraBoss> CreateLomiraBoss() { return CreateObject<LomiraBoss>(); }
