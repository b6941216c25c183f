// What every stage boss shares: its appearance (panel, hit-point bar, the
// boss sprite descending from above), the phase by hit-point percentage
// (0 above 66 %, 1 above 33 %, 2 below), the full-screen flash and the
// 4000-ms pause at each phase change, the pulse and wander steps, and its
// hit and death (bigger bursts, the partner item, jewels, the dead flag).
// A stage's boss adds its decorations and attack script through the hooks.
#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <vector>

#include "engine/game_object.h"
#include "game/globals.h"
#include "stages/kit/flow/item_drop.h"

// What the frame after a boss's death disposes, as bits of its kind's
// afterDeath. The death itself has taken the panel, the flash and the
// sprites that go with the boss; the bar waits for this frame, and the
// hidden hit-point number is left to the end of the scene.
enum AfterDeath : uint8_t {
  kAfterDeathBar = 1,
  kAfterDeathPanel = 2,
  kAfterDeathFlash = 4,
  kAfterDeathOwnSprites = 8,  // the ones that went with it, once more
};
inline constexpr uint8_t kAfterDeathUsual = kAfterDeathBar | kAfterDeathPanel | kAfterDeathFlash;

struct BossKind {
  const char* startLog;
  const char* endLog;
  const char* image;  // the boss sprite, layer 65
  const char* panel;  // image of the panel, layer 8 at (panelX, 5); nullptr: no panel
  int panelX;
  int32_t hitPoints;
  int32_t damage;     // to the player on contact
  int32_t dropValue = 999;  // worth of the jewels at its death
  int32_t entryMs = 1000;   // it descends at 200 px/s while younger than this
  int flashLayer = 3;       // of the phase flash
  int jewelLayer = 75;
  int itemLayer = 74;
  int partnerItem = 0;         // drop kind of the partner item; 0: none, and no draw for it
  int partnerItemPercent = 0;  // its chance, for the composer only
  uint8_t* deadFlag = nullptr;  // 0 from the boss's making, 1 at its death; the stage clears on it
  const char* panelName = nullptr;  // the panel's sprite name; nullptr: its image's
  const char* hpBarName = "boss_hp_bar";
  const char* hpBarImage = "boss_hpbar";
  int hpBarX = 130;
  int hpBarY = 5;
  bool hpBarUpright = false;  // hung from its foot, it shows the hit points by its height
  const char* flashName = "step_clear_filter";
  // The hidden "boss_hp_num" number (record_number, layer 5 at (600, 30))
  // that shows the hit points every frame.
  bool hpNumber = false;
  const char* hpNumberName = "boss_hp_num";  // a second boss at the same time names its own
  // The phases by hit-point percentage: phase i while above floor i (a floor
  // of -1 ends the list; the phase after the last floor holds to the end).
  std::array<int8_t, 4> phaseFloors = {66, 33, -1, -1};
  float wanderTop = 0;     // highest line of its wander; 0: its own half height from the top
  float wanderBottom = 0;  // lowest line of its wander; 0: a third of the screen down
  // While this byte is set the boss takes no hit points (as SuppressDamage).
  const uint8_t* damageOffWhile = nullptr;
  uint8_t afterDeath = kAfterDeathUsual;  // AfterDeath bits
};

// A boss's hit-point bar as its kind names it, full; and the bar brought to
// the boss's share of its hit points (a bar not made, or a boss without
// hit points, is left alone).
EnginePtr<Sprite> MakeHitPointBar(const BossKind& kind);
void ShowHitPointBar(const BossKind& kind, Sprite* bar, Sprite* boss);

// The box a sprite jitters in.
struct JitterBox {
  float left, right, top, bottom;
};

// A pulse of the sprite in at < sinceMark < at + 10 and, in wanderFrom <
// sinceMark < wanderTo, one step of 200 px/s in a fresh random direction,
// kept inside the box (a boss, or one of its orbs).
void PulseAndJitter(Sprite* sprite, float dt, int32_t sinceMark, int32_t at, int32_t wanderFrom, int32_t wanderTo,
                    const JitterBox& box);

// How a boss steps home: each axis may pass the target and come back, or is
// raised, then read again and lowered (it never ends above the target).
enum class HomeStep { kEitherWay, kRaiseThenLower };
// One axis of that step: `step` from `from` toward `to`.
float StepToward(float from, float to, float step, HomeStep form);

// One row of a boss's attack table: in its phase, once more than the interval
// (interval + easyExtra × g_difficulty) has passed since it last fired, the
// attack fires at the boss; it never catches up.
template <class Boss>
struct BossAttack {
  int32_t phase;
  int32_t interval;
  int32_t easyExtra;
  void (*fire)(Boss& self, Sprite* boss);
};

class BossShell : public GameObject<FrameListener, CollisionListener, EmitterListener> {
 public:
  // Brings the boss in at (x, y).
  void Appear(float x, float y);

  HRESULT OnFrame(FrameEvent* event, int* result) final;
  HRESULT OnHit(Sprite* own, Sprite* other) final;
  HRESULT OnEmitterFinished(ParticleEmitter* emitter) final;

  // The phase of the last frame, and how many phase changes have run.
  int32_t Phase() const { return phase_; }
  int32_t PhaseStep() const { return phaseStep_; }
  // While set, contacts still flash, count and use up shots, but take no hit points.
  void SuppressDamage(bool suppressed) { damageSuppressed_ = suppressed; }
  // Keeps the boss in `phase` whatever its hit points say (-1 lets it go).
  void HoldPhase(int32_t phase) { heldPhase_ = phase; }

 protected:
  explicit BossShell(const BossKind& kind);
  ~BossShell() override;

  // Makes the item drop, random source and sprite list, registers and logs;
  // the derived constructor calls it after making its attack controllers.
  void Build();

  // The boss's own sprites, made at the end of Appear.
  virtual void Decorate(Sprite* boss) = 0;
  // Once a frame while the boss lives, after the entry, phase, phase change
  // and flash: its attack script.
  virtual void PhaseFrame(int32_t phase, Sprite* boss, float dt) = 0;
  // At the change to phase `step` (1, then 2); a skipped phase runs its own
  // change first.
  virtual void PhaseChanged(int32_t /*step*/) {}
  // Disposes its own sprites (at the death, and again in the next frame
  // where its kind says so).
  virtual void DisposeDecorations() {}
  // Marks sprites of its own that go with it at its death, as the panel and
  // the flash do; the ones it leaves unmarked stay to the end of the scene.
  void GoesWithBoss(std::initializer_list<Sprite*> sprites);
  // After the shell has handled a contact (and the boss still stands).
  virtual void AfterHit(Sprite* /*boss*/, Sprite* /*other*/) {}

  int32_t Now() const;
  int32_t SinceAppear() const { return Now() - appearTime_; }
  int32_t SincePhaseChange() const { return Now() - phaseChangeTime_; }
  // True once 4000 ms have passed since the last phase change.
  bool PauseOver() const { return SincePhaseChange() > kPhasePauseMs; }
  // Fires an attack whose last volley is `last` once more than `interval` ms
  // have passed; never catches up.
  bool Due(int32_t& last, int32_t interval) const;
  // The rows of the attack table for `phase`, in table order; the boss calls
  // it where its script places the attacks.
  template <class Boss>
  void RunAttacks(Boss& self, std::span<const BossAttack<Boss>> rows, int32_t phase, Sprite* boss) {
    if (attackStamps_.size() < rows.size()) attackStamps_.resize(rows.size(), 0);
    for (size_t i = 0; i < rows.size(); ++i) {
      const BossAttack<Boss>& row = rows[i];
      if (row.phase == phase && Due(attackStamps_[i], row.interval + row.easyExtra * g_difficulty)) {
        row.fire(self, boss);
      }
    }
  }
  // The script of each of three phases, one member a phase; the first waits
  // until more than `openingMs` has passed since the appearance.
  template <class Boss>
  void RunPhaseScript(Boss& self, int32_t phase, int32_t openingMs, Sprite* boss, float dt,
                      void (Boss::*first)(Sprite*, float), void (Boss::*second)(Sprite*, float),
                      void (Boss::*last)(Sprite*, float)) {
    if (phase == 0) {
      if (SinceAppear() > openingMs) (self.*first)(boss, dt);
    } else if (phase == 1) {
      (self.*second)(boss, dt);
    } else {
      (self.*last)(boss, dt);
    }
  }
  // The time into a cycle that began at `cycleStart`, beginning it again
  // once more than `cycleMs` has passed.
  int32_t CycleTime(int32_t& cycleStart, int32_t cycleMs) const {
    if (Now() - cycleStart > cycleMs) cycleStart = Now();
    return Now() - cycleStart;
  }
  // When the attack of row `row` last fired (0 before its first volley).
  int32_t LastAttack(size_t row) const { return row < attackStamps_.size() ? attackStamps_[row] : 0; }
  // Counts the attack of row `row` from now, as if it had just fired (an
  // attack whose first volley waits a whole interval from the appearance).
  void RestartAttack(size_t row) { RestartAttack(row, Now()); }
  // The same from `at` (an attack whose first volley comes early).
  void RestartAttack(size_t row, int32_t at) {
    if (attackStamps_.size() <= row) attackStamps_.resize(row + 1, 0);
    attackStamps_[row] = at;
  }
  // Sets when the attack of row `row` last fired: an attack that runs on
  // another row's clock takes it over.
  void SetLastAttack(size_t row, int32_t at) {
    if (attackStamps_.size() <= row) attackStamps_.resize(row + 1, 0);
    attackStamps_[row] = at;
  }
  // A pulse in at < sinceMark < at + 10 and a jitter in
  // wanderFrom < sinceMark < wanderTo (by default at .. at + 500), inside
  // the wander bounds.
  void PulseAndWander(Sprite* boss, float dt, int32_t sinceMark, int32_t at);
  void PulseAndWander(Sprite* boss, float dt, int32_t sinceMark, int32_t at, int32_t wanderFrom, int32_t wanderTo);
  // The same on a cycle of `cycleMs` that starts at the appearance and
  // starts again once it has run out: the pulse comes `at` ms into each.
  void PulseAndWanderInCycles(Sprite* boss, float dt, int32_t cycleMs, int32_t at);
  // Steps home while `since` (the time since the phase change) lies between
  // `fromMs` and the end of the phase pause; true if it did.
  bool StepHomeInPause(Sprite* boss, float dt, int32_t since, int32_t fromMs, float x, float y,
                       HomeStep form = HomeStep::kEitherWay, float speed = 200) {
    if (!(fromMs < since && since < kPhasePauseMs)) return false;
    StepHome(boss, dt, x, y, form, speed);
    return true;
  }
  // Keeps the boss inside its wander bounds (by default the upper third).
  void ClampToUpperThird(Sprite* boss) const;
  // Those bounds, as this frame found them.
  JitterBox WanderBox() const { return {minX_, maxX_, minY_, maxY_}; }
  // One step of `speed` px/s toward (x, y) on each axis it is not exactly on.
  static void StepHome(Sprite* boss, float dt, float x, float y, HomeStep form = HomeStep::kEitherWay,
                       float speed = 200);

  EnginePtr<RandomGenerator> random_;

  static constexpr int32_t kPhasePauseMs = 4000;

 private:
  int32_t PhaseOf(int32_t percent) const;
  void ChangePhase(int32_t step);
  void FadeFlash(float dt);
  void DisposeAfterDeath();
  void DisposeOwnSprites();
  void ShowHitPoints(Sprite* boss);
  void Die(Sprite* boss);

  BossKind kind_;
  EnginePtr<SpriteList> sprites_;
  EnginePtr<ItemDrop> itemDrop_;
  EnginePtr<Sprite> hpBar_;
  EnginePtr<Sprite> panel_;
  EnginePtr<Sprite> phaseFlash_;
  EnginePtr<Sprite> hpNumber_;
  bool damageSuppressed_ = false;
  int32_t heldPhase_ = -1;
  int32_t appearTime_ = 0;
  int32_t wanderCycleStart_ = 0;
  int32_t phase_ = 0;
  int32_t phaseStep_ = 0;
  int32_t phaseChangeTime_ = 0;
  float hpPercent_ = 100;
  float minX_ = 0, maxX_ = 0, minY_ = 0, maxY_ = 0;
  std::vector<int32_t> attackStamps_;
  std::vector<EnginePtr<Sprite>> goesWithBoss_;
};
