// The mid-boss every stage brings in now and then: a two-part sprite that
// shows itself, becomes hittable after a second, shows its last picture from
// 3.5 s and leaves after 5 s; destroyed, it bursts into a ring of ten
// bullets. The same in every stage but for the stage word of its log lines.
#pragma once

#include <string>

#include "stages/kit/enemies/enemy_controller.h"

class MidBossShot : public EnemyShotController {
 public:
  explicit MidBossShot(const std::string& stageWord);

  // One bullet flying along the angle (0 down the screen) at 450 px/s.
  void Spawn(float x, float y, float angle);

 protected:
  bool Update(Sprite* bullet, float dt) override;
};

class MidBoss : public GameObject<FrameListener, CollisionListener, EmitterListener> {
 public:
  explicit MidBoss(const std::string& stageWord);
  ~MidBoss() override;

  // One mid-boss at (x, y); restarts the controller's one clock.
  void Spawn(float x, float y);

  HRESULT OnFrame(FrameEvent* event, int* result) override;
  HRESULT OnHit(Sprite* own, Sprite* other) override;
  HRESULT OnEmitterFinished(ParticleEmitter* emitter) override;

 private:
  EnginePtr<SpriteList> sprites_;
  EnginePtr<MidBossShot> shots_;
  int32_t spawnTime_ = 0;
  std::string endLog_;
};

// stageWord is the word that opens the log lines ("zeltana" in stage vessa).
EnginePtr<MidBoss> CreateMidBoss(const std::string& stageWord);
EnginePtr<MidBossShot> CreateMidBossShot(const std::string& stageWord);
