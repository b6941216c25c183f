// The attacks of soveta's boss: the secret spell that turns its fan arrows
// back or speeds them up, four bullet kinds and the two beam attacks.
#pragma once

#include <cstdint>

#include "stages/kit/bullets/kit_shot.h"

// What the running spell does to the fan arrows.
enum SovetaSpellState : int32_t {
  kSovetaSpellNone = 0,
  kSovetaSpellReverse = 1,  // they fly backward
  kSovetaSpellTriple = 2,   // they fly three times as fast
};
extern int32_t g_sovetaSpellState;

// Where the boss was last seen; the spell and the beams follow it.
extern float g_sovetaBossX;
extern float g_sovetaBossY;

// The two beam attacks of the boss's last phase.
constexpr int32_t kSovetaBeamFlash = 0;  // a white flash over the screen below the boss
constexpr int32_t kSovetaBeamSweep = 1;  // two beams under the boss as it sweeps sideways

// Announces a spell at the boss: a name plate, the spell on the boss and a
// countdown; the spell takes hold at 1.5 s and ends at 5 s. Contacts never
// reach it.
class SovetaSpellShot : public EnemyShotController {
 public:
  SovetaSpellShot();

  void Spawn(float x, float y, int unused);

 protected:
  // One frame of the running spell; false once it has ended.
  bool Update(Sprite* spell, float dt) override;

 private:
  EnginePtr<Sprite> countdown_;
  EnginePtr<Sprite> namePlate_;
};

// The phase-0 spiral: arrows that turn as they fly and leave trails.
class SovetaSpiralArrowShot : public KitShot {
 public:
  SovetaSpiralArrowShot();
  ~SovetaSpiralArrowShot() override;

 protected:
  bool Update(Sprite* bullet, float dt) override;

 private:
  EnginePtr<KitShot> trails_;
};

// The phase-1 fans: slow arrows that obey the spell.
class SovetaFanArrowShot : public KitShot {
 public:
  SovetaFanArrowShot();

 protected:
  bool Update(Sprite* bullet, float dt) override;
};

// One beam attack at a time, of either kind, announced by a name plate.
// Contacts never reach it.
class SovetaBeamAttack : public EnemyShotController {
 public:
  SovetaBeamAttack();

  void Spawn(float x, float y, float heading, int32_t kind);

  HRESULT OnFrame(FrameEvent* event, int* result) override;
  HRESULT OnEmitterFinished(ParticleEmitter* emitter) override;

 protected:
  bool Update(Sprite* sprite, float dt) override;

 private:
  // One frame of the white filter or of a beam sprite; `ms` is the frame's
  // elapsed milliseconds.
  bool UpdateFilter(Sprite* filter, int32_t age, float ms);
  bool UpdateBeam(Sprite* beam, int32_t age, float ms);

  float ms_ = 0;  // this frame's elapsed milliseconds: the attack counts in them
  int32_t kind_ = kSovetaBeamFlash;
  EnginePtr<Sprite> namePlate_;
};

EnginePtr<SovetaSpellShot> CreateSovetaSpellShot();
EnginePtr<SovetaSpiralArrowShot> CreateSovetaSpiralArrowShot();
EnginePtr<SovetaFanArrowShot> CreateSovetaFanArrowShot();
EnginePtr<SovetaBeamAttack> CreateSovetaBeamAttack();
