// Space cats: enemies that sink straight down at 200 px/s, flicker through
// their pictures, and throw one volley as they pass each of a few heights.
// The heights are drawn afresh every frame: line i is passed when the screen
// y is beyond r + lines[i], r the whole part of the cat's Random × span.
// Each stage's kind is a row; what a volley is stays the stage's hook.
#pragma once

#include <array>
#include <cmath>
#include <utility>

#include "game/codes.h"
#include "stages/kit/bullets/aiming.h"
#include "stages/kit/enemies/enemy_controller.h"

struct SpaceCatRow {
  float lineSpan;
  std::array<float, 3> lines;
  int lineCount;
};

// The volley counter: 3 at the spawn, one less per line passed.
constexpr int kPropSpaceCatVolleys = kPropLocal60;
constexpr int kSpaceCatVolleysAtSpawn = 3;

template <class Shots>
class SpaceCatRoute : public EnemyController<Shots> {
 public:
  // One cat at (x, y).
  void Spawn(float x, float y) {
    EnginePtr<Sprite> cat = this->NewBody(x, y);
    cat->SetUserValue(kPropSpaceCatVolleys, kSpaceCatVolleysAtSpawn);
    this->Enlist(cat.Get());
  }

 protected:
  SpaceCatRoute(const EnemyKind& kind, const SpaceCatRow& row, EnginePtr<Shots> shots)
      : EnemyController<Shots>(kind, std::move(shots)), row_(row) {}

  // The volley thrown as the cat passes a line.
  virtual void Volley(Sprite* cat) = 0;

  bool Update(Sprite* cat, float dt) final {
    cat->SetY(cat->GetY() +
              static_cast<float>(kFallSpeed * dt * std::sin(static_cast<double>(cat->GetAngle()) + 1.57)));

    // Each test sees the count the one before lowered: a cat found deep
    // already passes every line in one frame.
    const int r = static_cast<int>(cat->Random() * row_.lineSpan);
    for (int i = 0; i < row_.lineCount; ++i) {
      const int threshold = r + static_cast<int>(row_.lines[static_cast<size_t>(i)]);
      if (static_cast<float>(threshold) < cat->GetScreenY() &&
          cat->GetUserValue(kPropSpaceCatVolleys) == kSpaceCatVolleysAtSpawn - i) {
        Volley(cat);
        cat->SetUserValue(kPropSpaceCatVolleys, kSpaceCatVolleysAtSpawn - i - 1);
      }
    }

    if (cat->GetScreenY() > static_cast<float>(g_engine->GetScreenHeight()) + cat->GetHeight()) return false;

    const int frames = cat->GetFrameCount();
    if (frames > 0) {
      const double seconds = static_cast<double>(g_engine->GetTimeMs()) / 1000.0;
      cat->SetFrame(static_cast<int>(frames * static_cast<double>(cat->Random()) + seconds * kFlickerPerSecond) %
                    frames);
    }
    return true;
  }

 private:
  static constexpr float kFallSpeed = 200;
  static constexpr double kFlickerPerSecond = 5;

  const SpaceCatRow& row_;
};
