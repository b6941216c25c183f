#include "stages/kit/enemies/vertical_sinker.h"

#include <cmath>
#include <utility>

VerticalSinker::VerticalSinker(const EnemyKind& kind, const VerticalSinkerRow& row, EnginePtr<KitShot> shots)
    : EnemyController(kind, std::move(shots)), row_(row) {}

bool VerticalSinker::Update(Sprite* sinker, float dt) {
  if (row_.spin != 0) {
    sinker->SetY(sinker->GetY() + row_.speed * dt);
    sinker->SetAngle(sinker->GetAngle() + row_.spin * dt);
  } else {
    // Its own angle is never set: sin(0 + 1.57) keeps the game's speed.
    sinker->SetY(sinker->GetY() + std::sin(sinker->GetAngle() + 1.57f) * row_.speed * dt);
  }
  Fire(sinker);
  if (row_.goneBelow > 0) return sinker->GetScreenY() <= row_.goneBelow;
  // Its whole height past the bottom, not half of it.
  return sinker->GetScreenY() <= static_cast<float>(g_engine->GetScreenHeight()) + sinker->GetHeight();
}
