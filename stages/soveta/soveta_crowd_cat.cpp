#include "stages/soveta/soveta_crowd_cat.h"

#include <cmath>

#include "engine/factory.h"
#include "game/collision.h"
#include "game/globals.h"
#include "stages/aiming.h"
#include "stages/soveta/soveta_kinds.h"

namespace {

constexpr const char* kLooks[] = {"enemy_neko_smoker", "enemy_neko_suit", "enemy_neko_rooter", "enemy_neko_sailor",
                                  "enemy_neko_maid"};
constexpr float kFileSpacing = 55;
constexpr float kCatSpeed = 300;
constexpr float kTurnBand = 250;
constexpr float kWalkFramesPerSecond = 3;
constexpr int kWalking = 2;
constexpr int kTurning = 1;

// Arrows still to fire, the animation step, the pattern and the turn line.
constexpr int kPropCrowdShotsLeft = kPropLocal60;
constexpr int kPropCrowdAnimStep = kPropLocal62;
constexpr int kPropCrowdPattern = kPropLocal80;
constexpr int kPropCrowdTurnLine = kPropLocal81;

}  // namespace

// ---- cats ------------------------------------------------------------------------

SovetaCrowdCat::SovetaCrowdCat() : EnemyController(kSovetaCrowdCat, CreateKitShot(kSovetaCrowdArrowShot)) {}

void SovetaCrowdCat::Spawn(float x, float y) {
  const float r = m_random->NextFloat() * 10;
  m_pattern = r < 2 ? 1 : r < 5 ? 2 : r < 7 ? 3 : 4;
  const bool fromTop = m_pattern <= 2;
  const bool mirrored = m_pattern == 2 || m_pattern == 4;
  for (int i = 0; i < 5; ++i) {
    EnginePtr<Sprite> cat = NewBody(x, y, kLooks[i]);
    const float behind = kFileSpacing * static_cast<float>(i);
    cat->SetX(mirrored ? 800 - x : x);
    cat->SetY(fromTop ? y - behind : 600 - y + behind);
    cat->SetUserValue(kPropCrowdPattern, m_pattern);
    cat->SetUserValue(kPropCrowdTurnLine, static_cast<int>(fromTop ? y + 400 : 200 - y));
    if (mirrored) cat->SetMirrorX(VARIANT_TRUE);
    cat->SetFrame(0);
    cat->SetTag(0);
    cat->LoopFrames(kWalkFramesPerSecond, 0, 1, 0, 0);
    cat->SetUserValue(kPropCrowdShotsLeft, 3);
    cat->SetUserValue(kPropSpawnTime, g_engine->GetTimeMs());
    cat->SetUserValue(kPropCrowdAnimStep, kWalking);
    Enlist(cat.Get());
  }
}

bool SovetaCrowdCat::Update(Sprite* cat, float dt) {
  // Three arrows, two seconds apart; a late first look fires them all.
  for (int shotsLeft = 3; shotsLeft >= 1; --shotsLeft) {
    const int due = 2000 * (4 - shotsLeft);
    if (g_engine->GetTimeMs() - cat->GetUserValue(kPropSpawnTime) > due &&
        cat->GetUserValue(kPropCrowdShotsLeft) == shotsLeft) {
      m_shots->SpawnLook(cat->GetX(), cat->GetY(), 0, 3 - shotsLeft);
      cat->SetUserValue(kPropCrowdShotsLeft, shotsLeft - 1);
    }
  }

  const int pattern = cat->GetUserValue(kPropCrowdPattern);
  const float line = static_cast<float>(cat->GetUserValue(kPropCrowdTurnLine));
  const float sideways = (pattern == 2 || pattern == 4) ? 1.0f : -1.0f;
  // Patterns 3 and 4 are 1 and 2 mirrored top to bottom: distances past the
  // line count upward.
  const float down = pattern <= 2 ? 1.0f : -1.0f;
  auto past = [&] { return (cat->GetScreenY() - line) * down; };

  if (past() <= 0) cat->SetY(cat->GetY() + down * kCatSpeed * dt);
  if (const float p = past(); p > 0 && p <= kTurnBand) {
    cat->SetTag(cat->GetTag() + static_cast<int>(std::lround(dt * 1000)));
    const float theta = static_cast<float>(cat->GetTag()) * 0.001f;
    cat->SetX(cat->GetX() + sideways * kCatSpeed * dt * std::sin(theta));
    cat->SetY(cat->GetY() + down * kCatSpeed * dt * std::cos(theta));
    if (cat->GetUserValue(kPropCrowdAnimStep) == kWalking) {
      cat->LoopFrames(kWalkFramesPerSecond, 2, 3, 0, 0);
      cat->SetUserValue(kPropCrowdAnimStep, kTurning);
    }
  }
  if (past() > kTurnBand) cat->SetX(cat->GetX() + sideways * kCatSpeed * dt);

  const float width = cat->GetWidth();
  const float x = cat->GetScreenX();
  return !(x > static_cast<float>(g_engine->GetScreenWidth()) + width || x < -width);
}

EnginePtr<SovetaCrowdCat> CreateSovetaCrowdCat() { return CreateObject<SovetaCrowdCat>(); }
