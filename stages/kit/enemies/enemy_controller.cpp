/*
 * Gives each enemy bullet kind its bullet list, its listener registration and its start and end
 * log lines. Each frame walks the list through the derived Update, and contacts are answered with
 * HitForm.
 */
#include "stages/kit/enemies/enemy_controller.h"

EnemyShotController::EnemyShotController(const ShotKind& kind) : kind_(kind) { Begin(); }

// sprites_ stays empty and unregistered until the derived constructor calls Begin.
EnemyShotController::EnemyShotController(const ShotKind& kind, MadeLater /*unused*/) : kind_(kind) {}

void EnemyShotController::Begin() {
  sprites_ = g_engine->CreateSpriteList();
  g_engine->GetListenerRegistry()->Add(Identity());
  g_engine->Log(kind_.startLog.c_str());
}

EnemyShotController::~EnemyShotController() {
  // The end log is skipped when g_engine is null.
  if (g_engine != nullptr) g_engine->Log(kind_.endLog.c_str());
}

HRESULT EnemyShotController::OnFrame(FrameEvent* event, int* result) {
  return RunListenerBody(result, [&] {
    const float dt = FrameSeconds(event);
    WalkSprites(sprites_.Get(), [&](Sprite* bullet) { return Update(bullet, dt); });
  });
}

HRESULT EnemyShotController::OnHit(Sprite* own, Sprite* other) {
  return RunListenerBody([&] { HandleBulletContact(own, other, Identity(), HitForm()); });
}

HRESULT EnemyShotController::OnEmitterFinished(ParticleEmitter* emitter) { return DisposeFinishedEmitter(emitter); }

void EnemyShotController::Enlist(Sprite* bullet) {
  bullet->SetListener(Identity());
  sprites_->Add(bullet);
}
