/*
 * Runs beamers through three looks kept in kPropLook: descending to y 200, beaming while its beam
 * lasts, then sinking. kPropBeamPending lets the beam fire only once, and the tag, reset at the
 * shot, times the hold before sinking.
 */
#include "stages/kit/enemies/beamer.h"

#include <cmath>

#include "engine/factory.h"
#include "game/collision.h"
#include "stages/kit/bullets/aiming.h"

namespace {

constexpr float kStopY = 200;
constexpr float kSpeed = 200;
constexpr int kBeamMs = 2000;
constexpr float kGoneY = 650;

constexpr int kPropBeamPending = kPropLocal60;
constexpr int kPropLook = kPropLocal62;
constexpr int kDescending = 2, kBeaming = 1, kSinking = 0;

}  // namespace

Beamer::Beamer(const BeamerRow& row) : EnemyController(*row.kind, CreateTwoPartBeam(*row.beam)), row_(row) {}

void Beamer::Spawn(float x, float y) {
  EnginePtr<Sprite> beamer = NewBody(x, y);
  if (row_.scale > 0) beamer->SetScale(row_.scale);
  beamer->SetUserValue(kPropBeamPending, 1);
  beamer->SetUserValue(kPropLook, kDescending);
  beamer->SetTag(g_engine->GetTimeMs());
  Enlist(beamer.Get());
}

bool Beamer::Update(Sprite* beamer, float dt) {
  const int now = g_engine->GetTimeMs();
  // Only y moves; the angle sets how much of kSpeed goes into the fall.
  auto sink = [&] { beamer->SetY(beamer->GetY() + std::sin(beamer->GetAngle() + kQuarterTurn) * kSpeed * dt); };
  if (beamer->GetY() < kStopY) sink();

  if (beamer->GetUserValue(kPropLook) == kBeaming) {
    beamer->SetFrame(2);
  } else {
    const int c = beamer->GetFrameCount();
    if (c > 0) {
      const float r = beamer->Random();
      const auto cycle = static_cast<int>(static_cast<float>(c) * r - 1 + static_cast<float>(now) / 1000 * 15);
      beamer->SetFrame(cycle % c - 1);
    }
  }

  // A beamer at or below the line is moved by nothing until its look turns to sinking.
  const bool stopped = row_.firesOnLine ? beamer->GetY() >= kStopY : beamer->GetY() > kStopY;
  if (stopped && beamer->GetUserValue(kPropBeamPending) == 1) {
    // One beam, fired on the first frame it counts as stopped; clearing the flag keeps later
    // frames from firing again.
    shots_->Spawn(beamer->GetX(), beamer->GetY(), 0, kBeamMs);
    beamer->SetUserValue(kPropLook, kBeaming);
    beamer->SetUserValue(kPropBeamPending, 0);
    beamer->SetTag(now);
  }
  if (stopped && now - beamer->GetTag() > kBeamMs && beamer->GetUserValue(kPropLook) == kBeaming) {
    beamer->SetUserValue(kPropLook, kSinking);
  }
  if (stopped && beamer->GetUserValue(kPropLook) == kSinking) sink();
  // Kept while its screen y is at most 650.
  return beamer->GetScreenY() <= kGoneY;
}

EnginePtr<Beamer> CreateBeamer(const BeamerRow& row) { return CreateObject<Beamer>(row); }
