// The cut-in of a partner's special attack: the player's portrait slides in
// between two letterbox bars, focus lines spin, the attack's name plate fades
// in, a bullet-clearing blast goes off, and at the moments of the partner's
// timeline the attack is launched. One frame for every player; the look
// gives the player's own pictures and whose partner it reads.
#pragma once

#include <cstdint>

#include "engine/game_object.h"
#include "players/quake.h"
#include "players/specials/special_attack.h"
#include "players/specials/special_look.h"
#include "players/specials/special_projectiles.h"
#include "players/sprite_steps.h"

class CutIn final : public GameObject<FrameListener, EmitterListener> {
 public:
  explicit CutIn(const SpecialLook& look);
  ~CutIn() override;

  // Starts the equipped partner's cut-in at the ship's position.
  void Start(float x, float y);
  // The cut-in, its attack or its projectiles are still in play: no second
  // special may start.
  bool Running();

  HRESULT OnFrame(FrameEvent* event, int* result) override;
  HRESULT OnEmitterFinished(ParticleEmitter* emitter) override;

 private:
  // The ten timelines (cut_in_timelines.cpp), each run once a frame on the
  // live portrait.
  SpriteFate RunTimeline(int32_t partner, Sprite* portrait, float dt);
  SpriteFate ZeltanaOrSoveta(int32_t partner, Sprite* portrait, float t, float dt);
  SpriteFate Pirela(Sprite* portrait, float t, float dt);
  SpriteFate Brevalt(Sprite* portrait, float t, float dt);
  SpriteFate Lirune(Sprite* portrait, float t, float dt);
  SpriteFate Vessa(Sprite* portrait, float t, float dt);
  SpriteFate Korrin(Sprite* portrait, float t, float dt);
  SpriteFate Dorvia(Sprite* portrait, float t, float dt);
  SpriteFate Kirrow(Sprite* portrait, float t, float dt);
  SpriteFate Drovain(Sprite* portrait, float t, float dt);

  // Steps the timelines share.
  void FocusSpin(float dt);
  void SlideIn(Sprite* portrait, float dt);
  void LateSlideIn(Sprite* portrait, float dt);
  void Zoom(Sprite* portrait, float dt, int32_t next);
  void Hide(Sprite* portrait);
  static void PlateFadeIn(Sprite* plate, float step);
  void MagicGrowth(float dt);
  void MagicShrink(float dt);
  // The opening of the partners whose blast comes at once: true on the frame
  // the blast goes off (300 ms in), the attack's launch left to the caller.
  bool BlastDue(Sprite* portrait, float t, float dt);
  // A charging partner's opening frame.
  void ChargeStart();
  // A charging partner's portrait comes in late, from `from` on: true on the
  // frame the blast goes off, 300 ms later.
  bool LateBlastDue(Sprite* portrait, float t, float dt, float from);
  // The same with the attack launched at the blast and the portrait zoomed
  // away after it.
  void LateBlast(Sprite* portrait, float t, float dt, float from);
  // The portrait zooms away in phase `zoomPhase` and is hidden in the next.
  void ZoomThenHide(Sprite* portrait, float dt, int32_t zoomPhase);
  // From `from` on the magic circle shrinks: true once it is gone.
  bool MagicClosed(float t, float dt, float from);
  SpriteFate Finish(int32_t partner);
  SpriteFate Teardown(int32_t partner);
  void QuakeAt(int maxScale);
  // A portrait that went without its timeline's end (another party removed
  // it): what it made goes with it and the flags it set end.
  void Abandon(int32_t partner);

  const SpecialLook* look_;

  EnginePtr<SpecialAttack> specialAttack_;
  EnginePtr<SpecialProjectiles> projectiles_;
  EnginePtr<Quake> quake_;
  EnginePtr<Sprite> focusSprite_;
  EnginePtr<RandomGenerator> variantRandom_;
  EnginePtr<Sprite> namePlate_;
  EnginePtr<Sprite> namePlate1_;
  EnginePtr<Sprite> namePlate2_;
  float randomX_ = 0;
  int32_t lastBurstTime_ = 0;
  EnginePtr<Sprite> magicSprite_;
  EnginePtr<Sprite> magicBlurSprite_;
  EnginePtr<Sprite> initSprite_;
  int32_t index_ = 0;
  EnginePtr<Sprite> flyers_[3];
  float featherSpread_ = 0;
  float swordAngle_ = 0;
  int32_t swordCount_ = 0;
  EnginePtr<Sprite> filterUp_;
  EnginePtr<Sprite> filterDown_;
  EnginePtr<RandomGenerator> effectRandom_;
  float x_ = 0;
  float y_ = 0;
  EnginePtr<SpriteList> sprites_;
  int32_t phase_ = 0;
  float startTime_ = 0;
  bool runActive_ = false;  // a portrait of the latest start is still listed
};

EnginePtr<CutIn> CreateCutIn(const SpecialLook& look);
