/*
 * Two boss shot controllers for tolvani, each walking its own sprite list once a frame and aging
 * each sprite from its spawn time. The great beam fades in harmless, turns hurtful and widens,
 * sweeps while streaming big stars, throws one closing ring of stars, then narrows and breaks into
 * dust; it raises the stage's screen shake while alive. The magic circle drifts in, fires one
 * yellow two-part beam in one of four directions, then swells and fades away.
 */
#include "stages/tolvani/tolvani_beams.h"

#include <cmath>

#include "engine/factory.h"
#include "game/codes.h"
#include "game/collision.h"
#include "game/emitter_setup.h"
#include "game/globals.h"
#include "game/sprite_walk.h"
#include "stages/kit/bullets/aiming.h"
#include "stages/kit/flow/enemy_hits.h"
#include "stages/tolvani/tolvani_kinds.h"

namespace {

constexpr const char* kStartLog = "boss computer shot02:spread_ammo initialized and started";
constexpr const char* kEndLog = "boss computer shot02:spread_ammo terminated";
constexpr int kAnchorTopLeft = 1;
constexpr int kEffectLayer = 15;

// ---- the great beam
constexpr int kBeamLayer = 40;
constexpr float kBeamLength = 140;
constexpr int kBeamDamage = 90;
constexpr int32_t kHarmlessMs = 1500;
constexpr int32_t kWideMs = 3000;
constexpr int32_t kClosingMs = 7500;
constexpr float kFullWidth = 150;
constexpr float kWidthRate = 300;
constexpr float kGoneWidth = 5;
constexpr float kSweepRate = 1.2f;
constexpr int32_t kStarStreamMs = 400;
constexpr int32_t kStarStreamEasyExtra = 300;
constexpr float kBigStarSpeed = 150;
constexpr int kRingStars = 20;
constexpr int kRingEasyFewer = 10;
constexpr int kDustBursts = 20;
constexpr float kDustSpacing = 50;
// The beam's turn (0, 1 or held) and whether its closing ring is still to come.
constexpr int kPropTurn = kPropLocal74;
constexpr int kPropRingPending = kPropLocal60;

// ---- the circles
constexpr int kCircleLayer = 66;
constexpr int32_t kDriftMs = 2000;
constexpr int32_t kCircleBeamMs = 4000;
constexpr int32_t kSwellMs = 8000;
constexpr int32_t kCircleEndMs = 9000;
constexpr float kCircleFadeRate = 100;
constexpr float kSwellRate = 100;
constexpr float kSwellFadeRate = 200;
constexpr float kCircleGone = 95;
constexpr float kYellowBeamMs = 3000;
constexpr int kPropVariant = kPropLocal74;
constexpr int kPropBeamPending = kPropLocal60;
// This table is indexed by a circle's variant, 0 to 3; any other variant fires no beam.
constexpr float kBeamDirections[4] = {kQuarterTurn, 4.71f, 0, kHalfTurn};

}  // namespace

// ---- the great beam -------------------------------------------------------------

TolvaniBeam::TolvaniBeam() {
  // Stars come from a kit shot controller of their own, and the random generator picks each star's
  // look.
  bigStars_ = CreateKitShot(kTolvaniBigStarShot);
  random_ = g_engine->CreateRandom();
  sprites_ = g_engine->CreateSpriteList();
  g_engine->GetListenerRegistry()->Add(Identity());
  g_engine->Log(kStartLog);
}

TolvaniBeam::~TolvaniBeam() {
  if (g_engine != nullptr) g_engine->Log(kEndLog);
}

// The beam starts fully transparent and without collision, so it cannot hurt until Update enables
// it after 1500 ms. Tag holds the time of the last star stream; at 0, the first stream fires on
// the first frame past 3000 ms.
void TolvaniBeam::Spawn(float x, float y, float direction, int turn) {
  EnginePtr<Sprite> beam = g_engine->CreateSprite("tolvani_beam", kBeamLayer);
  beam->SetAnchor(kAnchorTopLeft);
  beam->SetX(x);
  beam->SetY(y);
  beam->SetAngle(direction);
  beam->SetScaleX(1);
  beam->SetScaleY(kBeamLength);
  beam->SetTransparency(100);
  beam->SetTag(0);
  beam->SetUserValue(kPropTurn, turn);
  beam->SetUserValue(kPropRingPending, 1);
  // Every new beam raises the shake flag, and the walk lowers it when any beam ends.
  g_stageScreenShake = 1;
  beam->SetCollisionKind(kCollideNone);
  beam->SetUserValue(kPropDamage, kBeamDamage);
  beam->SetUserValue(kPropSpawnTime, g_engine->GetTimeMs());
  beam->SetListener(Identity());
  // Dust at the root for about 7.8 s.
  StartEmitter({.effect = "tolvani_beam_part", .image = "part", .layer = kEffectLayer, .perEmit = 5, .interval = 130,
                .count = 300, .growth = 250, .intensity = beam->Random() * 50 + 50, .fade = 60, .lifetime = 8000,
                .sizeMin = 20, .sizeMax = 30, .dirMin = -3.14f, .dirMax = 3.14f, .speedMin = 30, .speedMax = 80},
               x, y, Identity());
  sprites_->Add(beam.Get());
}

HRESULT TolvaniBeam::OnFrame(FrameEvent* event, int* result) {
  return RunListenerBody(result, [&] {
    const float dt = FrameSeconds(event);
    // Its shake ends with it, spent or wiped by the clear flash.
    WalkSprites(
        sprites_.Get(),
        [&](Sprite* beam) {
          if (Update(beam, dt)) return true;
          g_stageScreenShake = 0;
          return false;
        },
        [](Sprite*) { g_stageScreenShake = 0; });
  });
}

// At exactly 1500 ms of age neither the fade nor the widening step runs. The later steps stack, so
// past 7500 ms the beam still turns and streams stars while it narrows.
bool TolvaniBeam::Update(Sprite* beam, float dt) {
  const int32_t now = g_engine->GetTimeMs();
  const int32_t age = now - beam->GetUserValue(kPropSpawnTime);
  if (age < kHarmlessMs) FadeIn(beam, 1, 250, dt);
  if (kHarmlessMs < age && age < kWideMs) {
    beam->SetCollisionKind(kCollideEnemyBeam);
    // Worked: from width 1, widening at 300 per second, the beam reaches 150 in about 0.5 s,
    // inside its 1.5 s window; the next line clips any overshoot.
    if (beam->GetScaleX() < kFullWidth) beam->SetScaleX(beam->GetScaleX() + kWidthRate * dt);
    if (beam->GetScaleX() > kFullWidth) beam->SetScaleX(kFullWidth);
  }
  if (age > kWideMs) {
    const int turn = beam->GetUserValue(kPropTurn);
    // Turn 0 sweeps toward smaller angles and turn 1 toward larger ones; any other value holds the
    // beam still. At 1.2 rad/s the beam turns about 5.4 rad between 3000 and 7500 ms.
    if (turn == 0) beam->SetAngle(beam->GetAngle() - kSweepRate * dt);
    if (turn == 1) beam->SetAngle(beam->GetAngle() + kSweepRate * dt);
    // Worked: g_difficulty 1 gives a star every 700 ms, and 0 gives one every 400 ms. Each star
    // leaves the root at the beam's angle plus a half turn, its look set by NextFloat times 3,
    // truncated.
    if (now - beam->GetTag() > kStarStreamMs + kStarStreamEasyExtra * g_difficulty) {
      const float r = random_->NextFloat();
      bigStars_->SpawnLook(beam->GetX(), beam->GetY(), beam->GetAngle() + kHalfTurn, static_cast<int>(r * 3),
                            kBigStarSpeed);
      beam->SetTag(now);
    }
  }
  if (age > kClosingMs) {
    if (beam->GetUserValue(kPropRingPending) == 1) {
      // Worked: g_difficulty 0 gives 20 stars evenly spread over a full turn, and 1 gives 10. At 2
      // or more, n is 0 or less and the loop sends none; the flag keeps the ring to one firing.
      const int n = kRingStars - kRingEasyFewer * g_difficulty;
      for (int i = 0; i < n; ++i) {
        const float r = random_->NextFloat();
        bigStars_->SpawnLook(beam->GetX(), beam->GetY(), static_cast<float>(i) * kFullTurn / static_cast<float>(n),
                              static_cast<int>(r * 3), kBigStarSpeed);
      }
      beam->SetUserValue(kPropRingPending, 0);
    }
    // The beam narrows at the widening rate: from 150 it falls under 5 after (150 − 5) / 300 ≈
    // 0.48 s, then breaks up and answers false so the walk drops it.
    beam->SetScaleX(beam->GetScaleX() - kWidthRate * dt);
    if (beam->GetScaleX() < kGoneWidth) {
      BreakUp(beam);
      return false;
    }
  }
  return true;
}

// Twenty bursts of dust along its length.
void TolvaniBeam::BreakUp(Sprite* beam) {
  // The bursts start at the root and step 50 px along the beam, the last one at 950 px.
  const float a = beam->GetAngle();
  for (int i = 0; i < kDustBursts; ++i) {
    const float along = kDustSpacing * static_cast<float>(i);
    StartEmitter({.effect = "beam_part", .image = "part", .layer = kEffectLayer, .perEmit = 3, .interval = 20,
                  .count = 24, .growth = 50, .intensity = beam->Random() * 50 + 50, .fade = 120, .lifetime = 1500,
                  .sizeMin = 80, .sizeMax = 100, .dirMin = -3.14f, .dirMax = 3.14f, .speedMin = 60,
                  .speedMax = 100},
                 beam->GetX() + std::sin(a) * along, beam->GetY() + std::cos(a) * along, Identity());
  }
}

HRESULT TolvaniBeam::OnHit(Sprite* own, Sprite* other) {
  // Contacts go to the shared bullet-contact handling in its sound-only form.
  return RunListenerBody([&] { HandleBulletContact(own, other, Identity(), BulletHitForm::kSoundOnly); });
}

// Disposes the dust emitters that were started with Identity().
HRESULT TolvaniBeam::OnEmitterFinished(ParticleEmitter* emitter) { return DisposeFinishedEmitter(emitter); }

// ---- the circles ----------------------------------------------------------------

TolvaniMagicShot::TolvaniMagicShot() {
  // Yellow beams come from a two-part beam controller built from kTolvaniYellowBeam. The circles
  // log the same start and end lines as the great beam.
  beams_ = CreateTwoPartBeam(kTolvaniYellowBeam);
  sprites_ = g_engine->CreateSpriteList();
  g_engine->GetListenerRegistry()->Add(Identity());
  g_engine->Log(kStartLog);
}

TolvaniMagicShot::~TolvaniMagicShot() {
  if (g_engine != nullptr) g_engine->Log(kEndLog);
}

// Speed is stored as a whole number of px/s, and the pending flag arms the circle's single yellow
// beam.
void TolvaniMagicShot::Spawn(float x, float y, float direction, float speed, int variant) {
  EnginePtr<Sprite> circle = g_engine->CreateSprite("tolvani_magic", kCircleLayer);
  circle->SetX(x);
  circle->SetY(y);
  circle->SetAngle(direction);
  circle->SetTransparency(100);
  circle->SetUserValue(kPropVariant, variant);
  circle->SetUserValue(kPropBeamPending, 1);
  circle->SetUserValue(kPropShotSpeed, static_cast<int32_t>(speed));
  circle->SetUserValue(kPropSpawnTime, g_engine->GetTimeMs());
  circle->SetListener(Identity());
  sprites_->Add(circle.Get());
}

HRESULT TolvaniMagicShot::OnFrame(FrameEvent* event, int* result) {
  return RunListenerBody(result, [&] {
    const float dt = FrameSeconds(event);
    WalkSprites(sprites_.Get(), [&](Sprite* circle) { return Update(circle, dt); });
  });
}

bool TolvaniMagicShot::Update(Sprite* circle, float dt) {
  const int32_t age = g_engine->GetTimeMs() - circle->GetUserValue(kPropSpawnTime);
  if (age < kDriftMs) {
    FadeIn(circle, 1, kCircleFadeRate, dt);
    StepAlongTurned(circle, circle->GetAngle(),
                    static_cast<float>(circle->GetUserValue(kPropShotSpeed)) * dt);
  }
  if (age > kCircleBeamMs && circle->GetUserValue(kPropBeamPending) == 1) {
    const int variant = circle->GetUserValue(kPropVariant);
    if (variant >= 0 && variant < 4) {
      // The beam lasts kYellowBeamMs and leaves from the circle's spot, which has stayed still
      // since 2000 ms.
      beams_->Spawn(circle->GetX(), circle->GetY(), kBeamDirections[variant], kYellowBeamMs);
    }
    // The flag is cleared even when the variant is out of range, so the check is made only once.
    circle->SetUserValue(kPropBeamPending, 0);
  }
  if (age > kSwellMs) {
    circle->SetScaleX(circle->GetScaleX() + kSwellRate * dt);
    circle->SetScaleY(circle->GetScaleY() + kSwellRate * dt);
    circle->SetTransparency(circle->GetTransparency() + kSwellFadeRate * dt);
  }
  // The age gate keeps a faded circle until 9000 ms. For example, at transparency 0 at 8000 ms it
  // passes 95 after 0.475 s but stays until 9000 ms.
  return !(age > kCircleEndMs && circle->GetTransparency() > kCircleGone);
}

// Contacts with the circles are ignored.
HRESULT TolvaniMagicShot::OnHit(Sprite* /*own*/, Sprite* /*other*/) { return S_OK; }

HRESULT TolvaniMagicShot::OnEmitterFinished(ParticleEmitter* emitter) { return DisposeFinishedEmitter(emitter); }

EnginePtr<TolvaniBeam> CreateTolvaniBeam() { return CreateObject<TolvaniBeam>(); }
EnginePtr<TolvaniMagicShot> CreateTolvaniMagicShot() { return CreateObject<TolvaniMagicShot>(); }
