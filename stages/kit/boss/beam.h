// The two-part beam that many stages fire: a body and a tail at one point and
// angle, a closing effect and a flash while it charges, harmful from its
// second second, opening (80 % wide unless its kind says otherwise),
// narrowing after its duration; the
// closing effect turns into a ring, and the tail leaves debris at the end.
// The charge and its ring are shared with other beam attacks.
#pragma once

#include "engine/game_object.h"
#include "stages/kit/bullets/kit_shot.h"

// The look of a beam's charge: the flash's tint, particles and lifetime, and
// the ring that the closing effect turns into.
struct BeamLook {
  int tint = -1;  // 0xRRGGBB of the flash and ring; -1 leaves their own colour
  int flashParticles = 1;
  int flashLifetime = 1000;
  int ringParticles = 1;  // 0: no ring
  int ringLifetime = 500;
};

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
  BeamLook look = {};
  float openWidth = 80;  // percent the parts open to
  int status = 0;        // kPropStatusEffect of the body
  bool aimAtPlayer = false;  // Spawn's angle gives way to the aim at the player then
  int sweepFromMs = -1;      // from this age on (-1: never) the beam turns at sweepRate
  float sweepRate = 0;       // rad/s
  // The sweep's sense is drawn for each beam (one draw at its spawn; above 5
  // of 10 it turns against sweepRate's sign).
  bool sweepEitherWay = false;
  // Level with the player the aim keeps Spawn's angle (otherwise it points
  // straight along the line to her).
  bool levelKeepsAngle = false;
  bool sweepsWhileNarrowing = false;  // the sweep goes on past the duration
  float* sharedAngle = nullptr;       // holds the newest beam's angle, aimed and swept
  // Rows of sparks that a sweeping beam's body drops along its length: every
  // sparkEveryMs (+ sparkEasyExtraMs × g_difficulty) while it sweeps,
  // sparkCount of them sparkSpacing px apart from its root on, each in a
  // random direction.
  const ShotRow* sparks = nullptr;
  int sparkEveryMs = 0;
  int sparkEasyExtraMs = 0;
  int sparkCount = 0;
  float sparkSpacing = 0;
};

// The "beam01" body (layer 61) and "beam02" tail (layer 60) that many
// stages' enemies fire, with its effects on layer 15 and its damage.
constexpr TwoPartBeamKind EnemyTwoPartBeam(int damage) {
  return {.startLog = "zeltana stage01 enemy04 shot01 initialized and started",
          .endLog = "zeltana stage01 enemy04 shot01 terminated",
          .bodyImage = "beam01",
          .bodyLayer = 61,
          .tailImage = "beam02",
          .tailLayer = 60,
          .damage = damage,
          .effectLayer = 15,
          .debrisLayer = 15};
}

class TwoPartBeam : public GameObject<FrameListener, EmitterListener> {
 public:
  explicit TwoPartBeam(const TwoPartBeamKind& kind);
  ~TwoPartBeam() override;

  // One beam from (x, y) along the angle (0 down the screen); it starts to
  // narrow `duration` ms after this call.
  void Spawn(float x, float y, float angle, float duration);

  HRESULT OnFrame(FrameEvent* event, int* result) override;
  HRESULT OnEmitterFinished(ParticleEmitter* emitter) override;

 protected:
  // Once the tail has narrowed away, at its place and angle: by default nothing.
  virtual void TailEnded(float /*x*/, float /*y*/, float /*angle*/) {}

 private:
  // False once the part has narrowed away (after its debris, for the tail).
  bool Update(Sprite* part, float ms);
  void DropSparks(Sprite* body);

  TwoPartBeamKind kind_;
  EnginePtr<SpriteList> sprites_;
  EnginePtr<RandomGenerator> random_;  // for a sweep either way and the sparks' directions
  EnginePtr<KitShot> sparks_;
};

EnginePtr<TwoPartBeam> CreateTwoPartBeam(const TwoPartBeamKind& kind);

// The enemies' beam that several stages fire as it stands: "beam01" and
// "beam02" on layers 61 and 60, damage 40, its effects on layer 15, logged as
// their fourth enemy's shot.
inline constexpr TwoPartBeamKind kStandardEnemyBeam = EnemyTwoPartBeam(40);

// The closing effect's lifetime, by which its end is recognised.
constexpr int kBeamClosingLifetime = 1005;

// The charge of a beam at its root: the closing effect along the angle and
// the flash, on `layer`, both reporting their end to `listener`.
void StartBeamCharge(float x, float y, float angle, int layer, IUnknown* listener, const BeamLook& look = {});

// The emitter-finished answer of a charging beam's owner: a finished closing
// effect turns into a ring at its place; every finished effect is disposed.
HRESULT FinishBeamEffect(ParticleEmitter* emitter, int layer, IUnknown* listener, const BeamLook& look = {});
