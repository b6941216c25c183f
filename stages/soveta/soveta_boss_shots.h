// The attacks of soveta's boss: the secret spell that turns its fan arrows
// back or speeds them up, four bullet kinds and the two beam attacks.
#pragma once

#include <cstdint>

#include "engine/game_object.h"
#include "game/sprite_walk.h"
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
// countdown; the spell takes hold at 1.5 s and ends at 5 s.
class SovetaSpellShot : public GameObject<FrameListener, CollisionListener, EmitterListener> {
 public:
  SovetaSpellShot();
  ~SovetaSpellShot() override;

  void Spawn(float x, float y, int unused);

  HRESULT OnFrame(FrameEvent* event, int* result) override;
  HRESULT OnHit(Sprite* own, Sprite* other) override;
  HRESULT OnEmitterFinished(ParticleEmitter* emitter) override;

 private:
  // One frame of the running spell.
  SpriteFate Update(Sprite* spell, float dt);

  EnginePtr<SpriteList> sprites_;
  EnginePtr<Sprite> countdown_;
  EnginePtr<Sprite> namePlate_;
};

// The phase-0 spiral: arrows that turn as they fly and leave trails.
class SovetaSpiralArrowShot : public EnemyShotController {
 public:
  SovetaSpiralArrowShot();
  ~SovetaSpiralArrowShot() override;
  void Spawn(float x, float y, float heading);

 protected:
  bool Update(Sprite* bullet, float dt) override;
  BulletHitForm HitForm() const override;

 private:
  // The trail controller is made before this one registers.
  explicit SovetaSpiralArrowShot(EnginePtr<KitShot> trails);

  EnginePtr<KitShot> trails_;
};

// The phase-1 fans: slow arrows that obey the spell.
class SovetaFanArrowShot : public EnemyShotController {
 public:
  SovetaFanArrowShot();
  void Spawn(float x, float y, float heading);

 protected:
  bool Update(Sprite* bullet, float dt) override;
};

// One beam attack at a time, of either kind, announced by a name plate.
class SovetaBeamAttack : public GameObject<FrameListener, EmitterListener> {
 public:
  SovetaBeamAttack();
  ~SovetaBeamAttack() override;

  void Spawn(float x, float y, float heading, int32_t kind);

  HRESULT OnFrame(FrameEvent* event, int* result) override;
  HRESULT OnEmitterFinished(ParticleEmitter* emitter) override;

 private:
  // One frame of the white filter or of a beam sprite; `ms` is the frame's
  // elapsed milliseconds.
  SpriteFate UpdateFilter(Sprite* filter, int32_t age, float ms);
  SpriteFate UpdateBeam(Sprite* beam, int32_t age, float ms);

  EnginePtr<SpriteList> sprites_;
  int32_t kind_ = kSovetaBeamFlash;
  EnginePtr<Sprite> namePlate_;
};

EnginePtr<SovetaSpellShot> CreateSovetaSpellShot();
EnginePtr<SovetaSpiralArrowShot> CreateSovetaSpiralArrowShot();
EnginePtr<SovetaFanArrowShot> CreateSovetaFanArrowShot();
EnginePtr<SovetaBeamAttack> CreateSovetaBeamAttack();
