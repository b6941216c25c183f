/*
 * Implements three of pirela's boss shot controllers. PirelaDosOverlay keeps a band on the player
 * that opens, holds and closes on fixed times. PirelaWordBeam owns a PirelaSpRound and two word
 * panels. Each frame its Update turns the beam toward the player and lengthens it. If it has not
 * caught the player after 3000 ms, it narrows and drops up to six burst markers along its line. If
 * OnHit catches the player's core first, it swaps the panels, switches the core off and, 1500 ms
 * later, strikes for 999 while narrowing away. OnEmitterFinished chains the "deleting" effect into
 * "deleted". Markers share g_stageScreenShake, setting it on burst and clearing it when they end.
 */
#include "stages/pirela/pirela_boss_shots.h"

#include <cmath>

#include "engine/factory.h"
#include "game/codes.h"
#include "game/collision.h"
#include "game/emitter_setup.h"
#include "game/globals.h"
#include "game/sprite_walk.h"
#include "stages/kit/bullets/aiming.h"
#include "stages/kit/bullets/kit_shot.h"

// ---- "dos" band -------------------------------------------------------------------

namespace {

constexpr int kDosLayer = 8;
// The band opens during its first 500 ms and starts closing after 3000 ms.
constexpr int kDosOpenMs = 500;
constexpr int kDosCloseMs = 3000;
constexpr float kDosRate = 1000;  // percent per second, opening and closing
constexpr float kFullSize = 100;
// Once it is closing, the band reports itself finished when its height scale drops below 5.
constexpr float kDosGone = 5;

}  // namespace

PirelaDosOverlay::PirelaDosOverlay() : EnemyShotController(BossNormalAmmo(BulletHitForm::kNoHit)) {}

void PirelaDosOverlay::Spawn(float x, float y, float angle) {
  EnginePtr<Sprite> band = g_engine->CreateSprite("dos", kDosLayer);
  band->SetX(x);
  band->SetY(y);
  band->SetAngle(angle);
  // The band never collides; it only covers the player.
  band->SetCollisionKind(kCollideNone);
  band->SetScaleX(kFullSize);
  // Full width at once; the height opens from 1.
  band->SetScaleY(1);
  band->SetUserValue(kPropSpawnTime, g_engine->GetTimeMs());
  Enlist(band.Get());
}

bool PirelaDosOverlay::Update(Sprite* band, float dt) {
  // The band follows the player every frame, so the spawn position only matters until the first
  // update.
  band->SetX(g_playerX);
  band->SetY(g_playerY);
  const int age = g_engine->GetTimeMs() - band->GetUserValue(kPropSpawnTime);
  if (age < kDosOpenMs && band->GetScaleY() < kFullSize) {
    // At 1000 percent per second a 16 ms frame adds 16, so the band reaches the cap of 100 in
    // about seven frames.
    band->SetScaleY(band->GetScaleY() + kDosRate * dt);
    if (band->GetScaleY() > kFullSize) band->SetScaleY(kFullSize);
  }
  // Closing from 100 at 1000 percent per second takes about 0.1 s to drop below 5.
  if (age > kDosCloseMs) band->SetScaleY(band->GetScaleY() - kDosRate * dt);
  return !(age > kDosCloseMs && band->GetScaleY() < kDosGone);
}

EnginePtr<PirelaDosOverlay> CreatePirelaDosOverlay() { return CreateObject<PirelaDosOverlay>(); }

// ---- burst markers ------------------------------------------------------------------

namespace {

constexpr int kMarkerLayer = 60;
constexpr float kMarkerSize = 60;
// Per-sprite stage counts down: waiting (2), then armed (1), then burst (0).
constexpr int kPropMarkerStage = kPropLocal62;
constexpr int kWaiting = 2, kArmed = 1, kBurst = 0;
// After 1500 ms the marker plays up to frame 5. After 1700 ms it bursts.
constexpr int kArmMs = 1500;
constexpr int kBurstMs = 1700;
constexpr int kBurstFrame = 5;
constexpr int kBurstDamage = 40;
constexpr float kRingGrowth = 2000;  // percent per second
constexpr float kRingWidest = 150;
constexpr float kRingSpin = 8;  // rad/s
constexpr float kFadeFrom = 75;
constexpr float kFadeRate = 200;
constexpr float kFadedAway = 90;

}  // namespace

PirelaSpRound::PirelaSpRound() : EnemyShotController(BossNormalAmmo(BulletHitForm::kNoHit)) {}

void PirelaSpRound::Spawn(float x, float y, float angle) {
  const int now = g_engine->GetTimeMs();
  // The unseen twin bursts and hurts as the shown one does.
  for (const bool shown : {true, false}) {
    EnginePtr<Sprite> marker =
        g_engine->CreateSprite(shown ? "pirela_enemy_sp" : "pirela_enemy_sp_detect", kMarkerLayer);
    if (!shown) marker->SetVisible(VARIANT_FALSE);
    marker->SetX(x);
    marker->SetY(y);
    marker->SetAngle(angle);
    // Scale 60 until the burst. That is below kFadeFrom, so a marker cannot start fading before it
    // bursts.
    marker->SetScale(kMarkerSize);
    marker->SetCollisionKind(kCollideNone);
    // Both twins share the same spawn time, so they arm and burst on the same frame.
    marker->SetUserValue(kPropMarkerStage, kWaiting);
    marker->SetUserValue(kPropSpawnTime, now);
    Enlist(marker.Get());
  }
}

HRESULT PirelaSpRound::OnFrame(FrameEvent* event, int* result) {
  return RunListenerBody(result, [&] {
    const float dt = FrameSeconds(event);
    // Taken away after its burst (by the clear flash): its shake ends with it.
    WalkSprites(
        sprites_.Get(), [&](Sprite* marker) { return Update(marker, dt); },
        [](Sprite* marker) {
          if (marker->GetUserValue(kPropMarkerStage) == kBurst) g_stageScreenShake = 0;
        });
  });
}

bool PirelaSpRound::Update(Sprite* marker, float dt) {
  const int age = g_engine->GetTimeMs() - marker->GetUserValue(kPropSpawnTime);
  // Each stage test also checks the current stage, so each transition runs once per marker.
  if (age > kArmMs && marker->GetUserValue(kPropMarkerStage) == kWaiting) {
    marker->PlayFrames(22, 0, kBurstFrame, 0, 0);
    marker->SetUserValue(kPropMarkerStage, kArmed);
  }
  if (age > kBurstMs && marker->GetUserValue(kPropMarkerStage) == kArmed) {
    marker->SetFrame(kBurstFrame);
    // The ring restarts at scale 1 and grows at 2000 percent per second to 150, which takes about
    // 75 ms, spinning at 8 rad/s while it grows.
    marker->SetScale(1);
    // Shake stays on until this marker fades or is taken away after its burst.
    g_stageScreenShake = 1;
    // Only from the burst on does the marker collide, as an enemy beam dealing 40.
    marker->SetCollisionKind(kCollideEnemyBeam);
    marker->SetUserValue(kPropDamage, kBurstDamage);
    marker->SetUserValue(kPropMarkerStage, kBurst);
    const float x = marker->GetX(), y = marker->GetY();
    EmitterSetup("pirela_sp_round", "round", 15)
        .At(x, y).Gravity(0).Listener(Identity()).PerEmit(3).Interval(100).Count(9).Growth(1400).Intensity(100)
        .Fade(200).Lifetime(400).Flag(false).Directions(-3.14f, 3.14f).Sizes(0, 10).Speeds(30, 90).Emitting();
    EmitterSetup("pirela_sp_flash", "blur_flash", 15)
        .At(x, y).Listener(Identity()).PerEmit(6).Interval(33).Count(24).Growth(50).Spin(marker->Random() * 3.14f)
        .Intensity(marker->Random() * 50 + 50).Fade(150).Lifetime(1200).Flag(false).Sizes(30, 60)
        .Directions(-3.14f, 3.14f).Speeds(60, 120).Emitting();
  }
  if (marker->GetUserValue(kPropMarkerStage) == kBurst && marker->GetScaleX() < kRingWidest) {
    marker->SetScaleX(marker->GetScaleX() + kRingGrowth * dt);
    marker->SetScaleY(marker->GetScaleY() + kRingGrowth * dt);
    marker->SetAngle(marker->GetAngle() + kRingSpin * dt);
  }
  // Once the ring passes scale 75, its transparency rises 200 per second. Past 90 the marker ends
  // and clears the shake.
  if (marker->GetScaleX() > kFadeFrom) marker->SetTransparency(marker->GetTransparency() + kFadeRate * dt);
  if (marker->GetTransparency() > kFadedAway) {
    g_stageScreenShake = 0;
    return false;
  }
  return true;
}

EnginePtr<PirelaSpRound> CreatePirelaSpRound() { return CreateObject<PirelaSpRound>(); }

// ---- word beam --------------------------------------------------------------------

namespace {

constexpr int kBeamLayer = 40;
constexpr int kWordLayer = 8;
constexpr int kWordX = 790;
constexpr int kWordY = 100;
constexpr int kAnchorBottomRight = 4;
constexpr int kAnchorTop = 1;
constexpr float kBeamWidth = 20;
constexpr float kBeamLength = 30;
constexpr float kGrowDivisor = 95;    // ms per percent of length
constexpr float kNarrowDivisor = 20;  // ms per percent of width
constexpr float kGoneWidth = 2;
constexpr int kPropMarkersLeft = kPropLocal60;
constexpr int kMarkers = 6;
constexpr int kMissAfterMs = 3000;
constexpr int kMarkerGapMs = 70;
constexpr float kMarkerStep = 110;
constexpr int kStrikeAfterMs = 1500;
constexpr int kStrikeDamage = 999;
// The "deleting" effect is known by its lifetime when it ends.
constexpr int kDeletingLifetime = 1500;
constexpr int kDeletedLifetime = 1000;

// One still particle with no spread or motion. Its lifetime also serves to tell the effects apart
// when they finish.
void StartWordEffect(const char* key, int lifetime, float x, float y, IUnknown* listener) {
  EmitterSetup(key, key, 15)
      .At(x, y).Gravity(0).Listener(listener).PerEmit(1).Interval(40).Count(1).Intensity(100).Lifetime(lifetime)
      .Flag(false).Directions(0, 0).Sizes(100, 100).Emitting();
}

}  // namespace

PirelaWordBeam::PirelaWordBeam()
    : EnemyShotController({"boss computer shot01:beam initialized and started", "boss computer shot01:beam terminated",
                           BulletHitForm::kNoHit},
                          MadeLater{}) {
  // The markers' controller belongs to this beam controller and is created before Begin.
  markers_ = CreatePirelaSpRound();
  Begin();
}

void PirelaWordBeam::DisposeWords() {
  // Each panel is checked first, so this can run before any beam has been spawned.
  if (word1_) word1_->Dispose();
  if (word2_) word2_->Dispose();
}

void PirelaWordBeam::Spawn(float x, float y, float angle) {
  EmitterSetup("boss01_flash", "blur_flash", 15)
      .At(x, y).Listener(Identity()).PerEmit(1).Interval(40).Count(3).Spin(0.1f).Intensity(100).Lifetime(4200)
      .Flag(false).Sizes(50, 100).Emitting();
  // One beam at a time: panels left over from an earlier one go first.
  DisposeWords();
  word1_ = g_engine->CreateNamedSprite("pirela_enemy_word01", "pirela_enemy_word01", kWordLayer, kWordX, kWordY);
  word2_ = g_engine->CreateNamedSprite("pirela_enemy_word02", "pirela_enemy_word02", kWordLayer, kWordX, kWordY);
  // The second panel stays hidden until a catch swaps it in.
  word2_->SetVisible(VARIANT_FALSE);
  // Both panels are placed by their bottom-right corner at (790, 100).
  word1_->SetAnchor(kAnchorBottomRight);
  word2_->SetAnchor(kAnchorBottomRight);

  const int now = g_engine->GetTimeMs();
  EnginePtr<Sprite> beam = g_engine->CreateSprite("beam01", kBeamLayer);
  beam->SetX(x);
  beam->SetY(y);
  beam->SetAngle(angle);
  beam->SetScaleX(kBeamWidth);
  beam->SetScaleY(1);
  // Markers are placed at index × 110 px along the beam, so the first lands 110 px out.
  markerIndex_ = 1;
  // The tag holds the time of the last marker drop, starting from the spawn time.
  beam->SetTag(now);
  // Anchored at its top, so growing the length extends the beam out from (x, y).
  beam->SetAnchor(kAnchorTop);
  beam->SetUserValue(kPropMarkersLeft, kMarkers);
  beam->SetCollisionKind(kCollideEnemyBeam);
  // These timings are controller fields, not per-sprite values, so each Spawn resets them for any
  // beam already alive.
  deleting_ = false;
  deleteTime_ = now;
  spawnTime_ = now;
  Enlist(beam.Get());
}

HRESULT PirelaWordBeam::OnFrame(FrameEvent* event, int* result) {
  return RunListenerBody(result, [&] {
    // Lengths and widths change by the frame's milliseconds.
    const auto ms = static_cast<float>(event->GetElapsedMs());
    WalkSprites(
        sprites_.Get(),
        [&](Sprite* beam) {
          // A finished beam takes the word panels with it. So does a beam removed by the second
          // callback.
          if (Update(beam, ms)) return true;
          DisposeWords();
          return false;
        },
        [&](Sprite*) { DisposeWords(); });
  });
}

bool PirelaWordBeam::Update(Sprite* beam, float ms) {
  float angle = beam->GetAngle();
  // The angle changes only when AimAt returns true; otherwise the beam keeps its last heading.
  if (AimAt(beam->GetX(), beam->GetY(), g_playerX, g_playerY, angle)) beam->SetAngle(angle);
  const int now = g_engine->GetTimeMs();
  // Length grows by ms / 95, so going from 1 to 30 takes about 29 × 95 = 2755 ms. It stops growing
  // once the beam has caught the player.
  if (!deleting_ && beam->GetScaleY() < kBeamLength) beam->SetScaleY(beam->GetScaleY() + ms / kGrowDivisor);
  // A miss: the width narrows by ms / 20, so from 20 it drops below 2 after about 360 ms.
  if (!deleting_ && now - spawnTime_ > kMissAfterMs) {
    beam->SetScaleX(beam->GetScaleX() - ms / kNarrowDivisor);
    // At most one marker every 70 ms, and six in all per beam.
    if (beam->GetUserValue(kPropMarkersLeft) > 0 && now - beam->GetTag() > kMarkerGapMs) {
      beam->SetTag(now);
      const float a = beam->GetAngle();
      const float along = static_cast<float>(markerIndex_) * kMarkerStep;
      // Each marker lies along the beam's angle, with x taken from sin and y from cos, at 110,
      // 220, 330 px and so on.
      markers_->Spawn(beam->GetX() + std::sin(a) * along, beam->GetY() + std::cos(a) * along, 0);
      beam->SetUserValue(kPropMarkersLeft, beam->GetUserValue(kPropMarkersLeft) - 1);
      markerIndex_ += 1;
    }
  }
  // During the first 1500 ms after a catch the beam neither grows nor narrows. After that it deals
  // 999 while narrowing away at the same rate as on a miss.
  if (deleting_ && now - deleteTime_ > kStrikeAfterMs) {
    beam->SetUserValue(kPropDamage, kStrikeDamage);
    beam->SetScaleX(beam->GetScaleX() - ms / kNarrowDivisor);
  }
  // A width below 2 ends the beam.
  return !(beam->GetScaleX() < kGoneWidth);
}

HRESULT PirelaWordBeam::OnHit(Sprite* /*own*/, Sprite* other) {
  return RunListenerBody([&] {
    // Only the first contact with the player's core counts; later hits and other collision kinds
    // are ignored.
    if (deleting_ || other->GetCollisionKind() != kCollidePlayerCore) return;
    // The "deleting" effect starts where the player stands.
    StartWordEffect("deleting", kDeletingLifetime, other->GetX(), other->GetY(), Identity());
    if (word1_) word1_->SetVisible(VARIANT_FALSE);
    if (word2_) word2_->SetVisible(VARIANT_TRUE);
    deleting_ = true;
    deleteTime_ = g_engine->GetTimeMs();
    // The caught player can neither move nor fire until the strike.
    other->SetUserValue(kPropCoreActive, 0);
  });
}

HRESULT PirelaWordBeam::OnEmitterFinished(ParticleEmitter* emitter) {
  return RunListenerBody([&] {
    // Only an emitter whose lifetime is 1500 is "deleting"; it hands over to "deleted" at the same
    // spot. Every finished emitter is disposed, including the flash.
    if (emitter->GetLifetime() == kDeletingLifetime) {
      StartWordEffect("deleted", kDeletedLifetime, emitter->GetX(), emitter->GetY(), Identity());
    }
    emitter->Dispose();
  });
}

EnginePtr<PirelaWordBeam> CreatePirelaWordBeam() { return CreateObject<PirelaWordBeam>(); }
