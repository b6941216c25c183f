// The player ship shared by every playable character: the ship with its core
// and option pods, the status panel, and the components (shots, EX shots,
// radar, shield, graze area, quake blast). The character's row gives its
// pictures, shots and partner.
//
// The ship lives as the listener of its core sprite: the engine calls
// OnSpriteFrame for the whole frame update, OnHit for the core's contacts and
// OnEmitterFinished for the ship's effects. Nothing else holds it once its
// factory's pointer is dropped; the scene clear releases it.
#pragma once

#include <cstdint>

#include "engine/game_object.h"
#include "game/characters.h"
#include "players/cut_in.h"
#include "players/ex_shot_manager.h"
#include "players/graze.h"
#include "players/quake.h"
#include "players/radar.h"
#include "players/shield.h"
#include "players/shot_manager.h"

class PlayerShip : public GameObject<CollisionListener, SpriteFrameListener, EmitterListener> {
 public:
  explicit PlayerShip(const Character& character);
  ~PlayerShip() override;

  HRESULT OnHit(Sprite* own, Sprite* other) override;
  HRESULT OnSpriteFrame(Sprite* sprite, int elapsedMs) override;
  HRESULT OnEmitterFinished(ParticleEmitter* emitter) override;

  // The key operations of the frame update.
  void TriggerSpecial();
  void SwitchShotType();
  void RaiseShield();
  void Fire();

 private:
  int32_t Partner() const;
  int32_t ComboWindow() const;
  void RunHitWindow();
  void Die(Sprite* core);
  void Move(int elapsedMs);
  void RunCombo();
  void ReachMilestone(int level);
  void UpdateShieldGauge();
  void EndStatusEffects();
  void FireExVolley();
  void FireNormalVolley();
  void TakeDamage(Sprite* other);
  void PickUp(Sprite* item);

  const Character* character_;

  EnginePtr<RandomGenerator> random_;
  EnginePtr<ShotManager> shotManager_;
  EnginePtr<ExShotManager> exShotManager_;
  EnginePtr<Radar> radar_;
  EnginePtr<Shield> shield_;
  EnginePtr<Graze> graze_;
  EnginePtr<CutIn> cutIn_;  // runs the partner's special attack
  EnginePtr<Quake> quake_;

  int32_t hitEffectShown_ = 0;
  int32_t comboLevel_ = 0;
  int32_t hitPoints_ = 0;
  int32_t maxHitPoints_ = 0;
  int32_t shotType_ = 0;
  int32_t moveX_ = 0;
  int32_t moveY_ = 0;
  float minX_ = 0;
  float maxX_ = 0;
  float minY_ = 0;
  float maxY_ = 0;

  EnginePtr<Sprite> shipSprite_;
  EnginePtr<Sprite> podSprite1_;  // right of the ship
  EnginePtr<Sprite> podSprite2_;  // left of the ship
  EnginePtr<Sprite> coreSprite_;
  EnginePtr<Sprite> uiSprite_;
  EnginePtr<Sprite> noEquipSprite_;  // heroines only
  EnginePtr<Sprite> mainUiSprite_;
  EnginePtr<Sprite> mainUiUnderSprite_;
  EnginePtr<Sprite> mpMaxSprite_;
  EnginePtr<Sprite> reverseIcon_;
  EnginePtr<Sprite> noShotIcon_;
  EnginePtr<Sprite> noGrazeIcon_;
  EnginePtr<Sprite> weakIcon_;
  EnginePtr<Sprite> superIcon_;
  EnginePtr<Sprite> typeSelectSprite_;
  EnginePtr<Sprite> shieldBar_;
  EnginePtr<Sprite> hpBar_;
  EnginePtr<Sprite> mpBar_;
  EnginePtr<Sprite> comboLabel_;
  EnginePtr<Sprite> comboNumber_;
  EnginePtr<Sprite> comboBar_;

  int32_t lastShotTime_ = 0;
  int32_t lastSwitchTime_ = 0;
  int32_t lastSpecialTime_ = 0;
  int32_t lastExShotTime_ = 0;
  int32_t hitTime_ = 0;
  int32_t shieldStartTime_ = 0;
  int32_t shieldDuration_ = 0;
  int32_t shieldRecharge_ = 0;
  int32_t reverseStartTime_ = 0;
  int32_t noShotStartTime_ = 0;
  int32_t noGrazeStartTime_ = 0;
  int32_t weakStartTime_ = 0;
  bool shieldActive_ = false;
};
