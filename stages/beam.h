// The two-part beam that many stages fire: a body and a tail at one point and
// angle, a closing effect and a flash while it charges, harmful from its
// second second, opening to 80 % wide, narrowing after its duration; the
// closing effect turns into a ring, and the tail leaves debris at the end.
// The charge and its ring are shared with other beam attacks.
#pragma once

#include "engine/game_object.h"

// What sets one stage's beam apart.
struct TwoPartBeamKind {
  const char* startLog;
  const char* endLog;
  const char* bodyImage;
  int bodyLayer;
  const char* tailImage;
  int tailLayer;
  int damage;       // the body's; the tail carries none
  int effectLayer;  // closing effect, flash and ring
  int debrisLayer;
};

class TwoPartBeam : public GameObject<FrameListener, EmitterListener> {
 public:
  explicit TwoPartBeam(const TwoPartBeamKind& kind);
  ~TwoPartBeam() override;

  // One beam from (x, y) along the angle (0 down the screen); it starts to
  // narrow `duration` ms after this call.
  void Spawn(float x, float y, float angle, float duration);

  HRESULT OnFrame(FrameEvent* event, int* result) override;
  HRESULT OnEmitterFinished(ParticleEmitter* emitter) override;

 private:
  // False once the part has narrowed away (after its debris, for the tail).
  bool Update(Sprite* part, float ms);

  TwoPartBeamKind kind_;
  EnginePtr<SpriteList> m_sprites;
};

EnginePtr<TwoPartBeam> CreateTwoPartBeam(const TwoPartBeamKind& kind);

// The closing effect's lifetime, by which its end is recognised.
constexpr int kBeamClosingLifetime = 1005;

// The charge of a beam at its root: the closing effect along the angle and
// the flash, on `layer`, both reporting their end to `listener`.
void StartBeamCharge(float x, float y, float angle, int layer, IUnknown* listener);

// The emitter-finished answer of a charging beam's owner: a finished closing
// effect turns into a ring at its place; every finished effect is disposed.
HRESULT FinishBeamEffect(ParticleEmitter* emitter, int layer, IUnknown* listener);
