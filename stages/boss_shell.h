// What every stage boss shares: its appearance (panel, hit-point bar, the
// boss sprite descending from above), the phase by hit-point percentage
// (0 above 66 %, 1 above 33 %, 2 below), the full-screen flash and the
// 4000-ms pause at each phase change, the pulse and wander steps, and its
// hit and death (bigger bursts, the partner item, jewels, the dead flag).
// A stage's boss adds its decorations and attack script through the hooks.
#pragma once

#include <cstdint>

#include "engine/game_object.h"
#include "stages/item_drop.h"

struct BossKind {
  const char* startLog;
  const char* endLog;
  const char* image;  // the boss sprite, layer 65
  const char* panel;  // named sprite and image, layer 8
  int panelX;
  int32_t hitPoints;
  int32_t damage;     // to the player on contact
  int32_t dropValue;  // worth of the jewels at its death
  int32_t entryMs;    // it descends at 200 px/s while younger than this
  int flashLayer;     // of "step_clear_filter"
  int jewelLayer;
  int itemLayer;
  int partnerItem;         // drop kind of the partner item
  int partnerItemPercent;  // its chance, for the composer only
  uint8_t* deadFlag;       // set at its death; the stage clears on it
};

class BossShell : public GameObject<FrameListener, CollisionListener, EmitterListener> {
 public:
  // Brings the boss in at (x, y).
  void Appear(float x, float y);

  HRESULT OnFrame(FrameEvent* event, int* result) final;
  HRESULT OnHit(Sprite* own, Sprite* other) final;
  HRESULT OnEmitterFinished(ParticleEmitter* emitter) final;

  // The phase of the last frame, and how many phase changes have run.
  int32_t Phase() const { return m_phase; }
  int32_t PhaseStep() const { return m_phaseStep; }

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
  // Disposes its own sprites (at the death, and again in the next frame).
  virtual void DisposeDecorations() = 0;

  int32_t Now() const;
  int32_t SinceAppear() const { return Now() - m_appearTime; }
  int32_t SincePhaseChange() const { return Now() - m_phaseChangeTime; }
  // True once 4000 ms have passed since the last phase change.
  bool PauseOver() const { return SincePhaseChange() > kPhasePauseMs; }
  // Fires an attack whose last volley is `last` once more than `interval` ms
  // have passed; never catches up.
  bool Due(int32_t& last, int32_t interval) const;
  // A pulse in at < sinceMark < at + 10 and a half-second jitter in
  // at < sinceMark < at + 500, inside the upper third of the screen.
  void PulseAndWander(Sprite* boss, float dt, int32_t sinceMark, int32_t at);
  // Keeps the boss inside the upper third of the screen.
  void ClampToUpperThird(Sprite* boss) const;
  // One 200 px/s step toward (x, y) on each axis it is not exactly on; it
  // may step past and come back.
  static void StepHome(Sprite* boss, float dt, float x, float y);

  EnginePtr<RandomGenerator> m_random;

  static constexpr int32_t kPhasePauseMs = 4000;

 private:
  void ChangePhase(int32_t step);
  void FadeFlash(float dt);
  void DisposeShellSprites();
  void ShowHitPoints(Sprite* boss);
  void Die(Sprite* boss);

  BossKind kind_;
  EnginePtr<SpriteList> m_sprites;
  EnginePtr<ItemDrop> m_itemDrop;
  EnginePtr<Sprite> m_hpBar;
  EnginePtr<Sprite> m_panel;
  EnginePtr<Sprite> m_phaseFlash;
  int32_t m_appearTime = 0;
  int32_t m_phase = 0;
  int32_t m_phaseStep = 0;
  int32_t m_phaseChangeTime = 0;
  float m_hpPercent = 100;
  float m_minX = 0, m_maxX = 0, m_minY = 0, m_maxY = 0;
};
