/*
 * Holds three of vessa boss's attack controllers. VessaBeamShot spawns a charge sprite, a hidden
 * beam and two effects. Its frame listener then grows the charge until 1000, shows and moves the
 * beam after that, fades the charge after 1200, and frees everything after 2000; when the charge
 * emitter finishes, it starts a follow-up effect. VessaScytheShot moves spinning bullets along a
 * heading kept in their tag and ends them after 3000. VessaHarrowmawShot takes each blade through
 * phases 0 to 4: a swing with sparks, an afterglow fade, the strike's growth, a shrink, and
 * finally disposal. Beam and harrowmaw keep their companion sprites in members, not per sprite.
 */
#include "stages/vessa/vessa_boss_shots.h"

#include <algorithm>
#include <cmath>

#include "engine/factory.h"
#include "game/codes.h"
#include "game/collision.h"
#include "game/emitter_setup.h"
#include "game/sprite_walk.h"
#include "stages/kit/boss/boss_effects.h"
#include "stages/kit/bullets/aiming.h"

namespace {

// Layers and anchor codes shared by the three controllers below.
constexpr int kBulletLayer = 40;
constexpr int kEffectLayer = 15;
constexpr int kAnchorTopLeft = 1;
constexpr int kAnchorBottomCentre = 5;

}  // namespace

// ---- beam spell ------------------------------------------------------------------

namespace {
// The charge emitter's lifetime doubles as its mark: OnEmitterFinished tells it from other
// emitters by this value.
constexpr int kChargeLifetime = 1005;
constexpr int kBeamLayer = 60;
}  // namespace

// Registers itself with the engine's listener registry so that it receives frame and emitter
// events.
VessaBeamShot::VessaBeamShot() {
  beams_ = g_engine->CreateSpriteList();
  g_engine->GetListenerRegistry()->Add(Identity());
  g_engine->Log("boss computer shot01:beam initialized and started");
}

// Logs only while the engine still exists.
VessaBeamShot::~VessaBeamShot() {
  if (g_engine != nullptr) g_engine->Log("boss computer shot01:beam terminated");
}

// The spike effect takes the beam's angle; the flash is tinted by the colour value given.
void VessaBeamShot::Spawn(float x, float y, float angle) {
  StartEmitter({.effect = "ombrespike_fxs", .image = "ombrespike_fxs", .layer = kEffectLayer, .interval = 20,
                .growth = -1000, .fade = 100, .lifetime = kChargeLifetime, .sizeMin = 500, .sizeMax = 500,
                .angle = angle},
               x, y, Identity());
  StartEmitter({.effect = "boss01_flash", .image = "blur_flash", .layer = kEffectLayer, .count = 3, .growth = 400,
                .colour = 0xF1DE05},
               x, y, Identity());
  // The beam starts hidden and without collision; OnFrame arms it after 1000.
  EnginePtr<Sprite> beam = g_engine->CreateSprite("ombrespike_main", kBeamLayer);
  beam->SetX(x);
  beam->SetY(y);
  beam->SetAngle(angle);
  beam->SetVisible(VARIANT_FALSE);
  beam->SetAnchor(kAnchorTopLeft);
  beam->SetUserValue(kPropDamage, 40);
  beam->SetCollisionKind(kCollideNone);
  beam->SetListener(Identity());
  // The plate and charge are single members replaced by each spawn, so OnFrame always works on the
  // latest ones.
  namePlate_ = g_engine->CreateNamedSprite("ombrespike_spname", "ombrespike_spname", 8, 900, 70);
  charge_ = g_engine->CreateSprite("ombrespike_init", kBeamLayer);
  charge_->SetX(x);
  charge_->SetY(y);
  charge_->SetScale(1);
  charge_->SetAngle(angle);
  charge_->SetAnchor(kAnchorBottomCentre);
  // All the timings in OnFrame are measured from this start time.
  startTime_ = static_cast<float>(g_engine->GetTimeMs());
  beams_->Add(beam.Get());
}

HRESULT VessaBeamShot::OnFrame(FrameEvent* event, int* result) {
  return RunListenerBody(result, [&] {
    // This attack moves by pixels and percent points per millisecond.
    const auto e = static_cast<float>(event->GetElapsedMs());
    // Re-read on each call, so later checks in the same frame see the clock as it is then.
    auto since = [this] { return static_cast<float>(g_engine->GetTimeMs()) - startTime_; };
    beams_->Rewind();
    while (beams_->MoveNext() != 0) {
      EnginePtr<Sprite> beam = beams_->GetCurrent();
      // When a beam is no longer alive, it leaves the list along with the plate and the charge.
      if (beam->IsAlive() == 0) {
        beams_->RemoveCurrent();
        namePlate_->Dispose();
        charge_->Dispose();
        continue;
      }
      // After 1000, the beam becomes visible and collides, advancing 2 pixels per elapsed ms; at e
      // = 16 that is 32 per frame.
      if (since() > 1000) {
        BurstPlate(namePlate_.Get(), e);
        beam->SetVisible(VARIANT_TRUE);
        beam->SetCollisionKind(kCollideEnemyBeam);
        StepAlongTurned(beam.Get(), beam->GetAngle(), 2 * e);
      }
      // The charge grows e/5 per frame until it reaches 50. At e = 16 that is 3.2 a frame, so it
      // goes from 1 to 50 in about 16 frames.
      if (since() < 1000 && charge_->GetScaleX() < 50) {
        SlidePlateIn(namePlate_.Get(), e);
        charge_->SetScaleX(charge_->GetScaleX() + e / 5);
        charge_->SetScaleY(charge_->GetScaleY() + e / 5);
      }
      // Transparency rises e/4 per frame, snapped to 100 once it is at 95 or more.
      if (since() > 1200) {
        if (charge_->GetTransparency() >= 95) charge_->SetTransparency(100);
        charge_->SetTransparency(charge_->GetTransparency() + e / 4);
      }
      // At 2000 everything is freed together and the beam leaves the list.
      if (since() > 2000) {
        namePlate_->Dispose();
        charge_->Dispose();
        beams_->RemoveCurrent();
        beam->Dispose();
      }
    }
  });
}

HRESULT VessaBeamShot::OnEmitterFinished(ParticleEmitter* emitter) {
  return RunListenerBody([&] {
    // Only the charge emitter has lifetime 1005; it is followed by a spinning effect turned a
    // quarter turn from its angle.
    if (emitter->GetLifetime() == kChargeLifetime) {
      const float turn = emitter->GetAngle() + 1.57f;
      StartEmitter({.effect = "ombrespike_trifxs", .image = "ombrespike_trifxs", .layer = kEffectLayer,
                    .interval = 30, .growth = 2000, .fade = 400, .lifetime = 500, .rotation = true, .rotMin = turn,
                    .rotMax = turn},
                   emitter->GetX(), emitter->GetY(), Identity());
    }
    // Every finished emitter is freed, whether marked or not.
    emitter->Dispose();
  });
}

// ---- bullets ----------------------------------------------------------------------

VessaScytheShot::VessaScytheShot() : EnemyShotController(BossNormalAmmo(BulletHitForm::kLasting)) {
  // Each controller has its own random source, used for bullet speeds.
  random_ = g_engine->CreateRandom();
}
VessaScytheShot::~VessaScytheShot() = default;

void VessaScytheShot::Spawn(float x, float y, float angle) {
  EnginePtr<Sprite> bullet = g_engine->CreateSprite("scythe_ammo", kBulletLayer);
  bullet->SetX(x);
  bullet->SetY(y);
  // The heading lives in the tag; the angle is the blade's spin.
  bullet->SetTag(static_cast<int>(angle * 1000));
  bullet->SetScaleX(60);
  bullet->SetScaleY(60);
  // The speed is drawn from 150 up to 500.
  bullet->SetUserValue(kPropShotSpeed, static_cast<int>(random_->NextFloat() * 350 + 150));
  bullet->SetUserValue(kPropSpawnTime, g_engine->GetTimeMs());
  bullet->SetTransparency(100);
  bullet->SetCollisionKind(kCollideEnemyBeam);
  bullet->SetUserValue(kPropDamage, 25);
  Enlist(bullet.Get());
}

bool VessaScytheShot::Update(Sprite* bullet, float dt) {
  // Age is in engine ms, measured from kPropSpawnTime.
  const int age = g_engine->GetTimeMs() - bullet->GetUserValue(kPropSpawnTime);
  if (age < 500) FadeInBullet(bullet, dt);
  // The sprite angle spins 10 per unit of dt and also feeds the heading below.
  bullet->SetAngle(bullet->GetAngle() + 10 * dt);
  // The base heading counts whole radians only.
  const float heading = bullet->GetAngle() / 5 + static_cast<float>(bullet->GetTag() / 100);
  StepAlong(bullet, heading, static_cast<float>(bullet->GetUserValue(kPropShotSpeed)) * dt);
  // From 2500 on, transparency rises 200*dt and is snapped to 100 once above 95.
  if (age > 2500) {
    bullet->SetTransparency(bullet->GetTransparency() + 200 * dt);
    if (bullet->GetTransparency() > 95) bullet->SetTransparency(100);
  }
  // Returns false once the bullet is older than 3000.
  return age <= 3000;
}

// ---- harrowmaw ------------------------------------------------------------------

namespace {
constexpr int kSparkColour = 0xA749DD;
}  // namespace

// The random source picks each blade's target angle.
VessaHarrowmawShot::VessaHarrowmawShot() {
  random_ = g_engine->CreateRandom();
  blades_ = g_engine->CreateSpriteList();
  g_engine->GetListenerRegistry()->Add(Identity());
  // Uses the kit's normal-ammo log lines for start and end.
  g_engine->Log(BossNormalAmmo().startLog.c_str());
}

VessaHarrowmawShot::~VessaHarrowmawShot() {
  if (g_engine != nullptr) g_engine->Log(BossNormalAmmo().endLog.c_str());
}

// The circle sits 60 below the spawn point and the glow 30 below; the afterglow and strike share
// the spawn point.
void VessaHarrowmawShot::Spawn(float x, float y, float /*unused*/) {
  const int ix = static_cast<int>(x), iy = static_cast<int>(y);
  circle_ = g_engine->CreateNamedSprite("harrowmaw_main_magic", "harrowmaw_main_magic", 69, ix, iy + 60);
  circle_->LoopFrames(10, 0, -1, 0, 0);
  glow_ = g_engine->CreateNamedSprite("harrowmaw_magic_blur", "harrowmaw_magic_blur", 70, ix, iy + 30);
  glow_->SetScale(1);
  circle_->SetScale(1);
  afterglow_ = g_engine->CreateNamedSprite("harrowmaw_blur", "harrowmaw_blur", 68, ix, iy);
  // The afterglow starts fully transparent; phase 1 brings it in.
  afterglow_->SetTransparency(100);
  strike_ = g_engine->CreateNamedSprite("harrowmaw_final", "harrowmaw_final", 67, ix, iy);
  strike_->SetAnchor(kAnchorTopLeft);
  strike_->SetVisible(VARIANT_FALSE);
  strike_->SetUserValue(kPropDamage, 60);
  strike_->SetListener(Identity());
  namePlate_ = g_engine->CreateNamedSprite("harrowmaw_spname", "harrowmaw_spname", 8, 900, 70);
  // Phase and spark timer are per controller, reset by each spawn.
  phase_ = 0;
  lastSpark_ = 0;
  // The target is drawn from about 2.64 up to 3.64. From −3.14 the swing covers 5.78 to 6.78, at 7
  // per unit of dt.
  target_ = random_->NextFloat() - 0.5f + 3.14f;

  // Created at integer coordinates, then moved to the exact float position.
  EnginePtr<Sprite> blade = g_engine->CreateNamedSprite("harrowmaw", "harrowmaw", 66, ix, iy);
  blade->SetX(x);
  blade->SetY(y);
  blade->SetAngle(-3.14f);
  blade->SetScaleX(100);
  blade->SetScaleY(150);
  blade->SetAnchor(kAnchorTopLeft);
  blade->SetCollisionKind(kCollideNone);
  blade->SetVisible(VARIANT_FALSE);
  blade->SetUserValue(kPropDamage, 60);
  blade->SetUserValue(kPropSpawnTime, g_engine->GetTimeMs());
  blade->SetListener(Identity());
  blades_->Add(blade.Get());
}

void VessaHarrowmawShot::SparkCloud(Sprite* blade, float x, float y) {
  // Each cloud's rotation range is drawn from the blade's own Random.
  const float r1 = blade->Random() * 6.28f;
  const float r2 = blade->Random() * 6.28f;
  StartEmitter({.effect = "plasma_fxs", .image = "plasma_fxs", .layer = kEffectLayer, .perEmit = 20, .interval = 100,
                .count = 20, .growth = 1000, .fade = 500, .sizeMin = 10, .sizeMax = 30, .colour = kSparkColour,
                .rotation = true, .rotMin = r1, .rotMax = r2},
               x, y, Identity());
}

// Sparks fly in all directions, from −3.14 to 3.14, at speeds of 50 to 100.
void VessaHarrowmawShot::SparkBurst(Sprite* blade, float x, float y) {
  StartEmitter({.effect = "plasma_part", .image = "blur_flash", .layer = kEffectLayer, .perEmit = 10, .interval = 33,
                .count = 30, .growth = 30, .fade = 150, .sizeMin = 30, .sizeMax = 60, .colour = kSparkColour,
                .spin = blade->Random() * 3.14f, .dirMin = -3.14f, .dirMax = 3.14f, .speedMin = 50, .speedMax = 100},
               x, y, Identity());
}

// Frees the five companion sprites that Spawn created.
void VessaHarrowmawShot::DisposeCompanions() {
  DisposeEach({circle_.Get(), glow_.Get(), strike_.Get(), afterglow_.Get(), namePlate_.Get()});
}

HRESULT VessaHarrowmawShot::OnFrame(FrameEvent* event, int* result) {
  return RunListenerBody(result, [&] {
    // Every step in Update scales by this dt.
    const float dt = FrameSeconds(event);
    // Companions are freed when a blade's Update returns false, and also in WalkSprites' second
    // callback.
    WalkSprites(
        blades_.Get(),
        [&](Sprite* blade) {
          if (Update(blade, dt)) return true;
          DisposeCompanions();
          return false;
        },
        [&](Sprite*) { DisposeCompanions(); });
  });
}

bool VessaHarrowmawShot::Update(Sprite* blade, float dt) {
  const int32_t now = g_engine->GetTimeMs();
  const int32_t age = now - blade->GetUserValue(kPropSpawnTime);
  const float bx = blade->GetX(), by = blade->GetY();
  auto grow = [](Sprite* sprite, float dx, float dy) {
    sprite->SetScaleX(sprite->GetScaleX() + dx);
    sprite->SetScaleY(sprite->GetScaleY() + dy);
  };
  auto sparked = [&] {
    lastSpark_ = now;
    blade->Pulse();
  };

  // For the first 500, the circle and glow grow until the circle's x scale reaches 150.
  if (age < 500 && circle_->GetScaleX() < 150) {
    grow(circle_.Get(), 500 * dt, 100 * dt);
    grow(glow_.Get(), 500 * dt, 500 * dt);
  }
  // From 500 on, the name plate slides in.
  if (age > 500) SlidePlateIn(namePlate_.Get(), 1000 * dt);
  // From 2000, the blade is shown and armed, and it swings until it reaches the target.
  if (age > 2000 && phase_ == 0) {
    blade->SetVisible(VARIANT_TRUE);
    blade->SetCollisionKind(kCollideEnemyBeam);
    if (blade->GetAngle() >= target_) {
      phase_ = 1;
    } else {
      // Clamped by min so the angle never passes target_, which ends phase 0 on the next frame.
      blade->SetAngle(std::min(blade->GetAngle() + 7 * dt, target_));
      // Sparks at most once per 50 ms.
      if (now - lastSpark_ > 50) {
        const float a = blade->GetAngle();
        // The spark point is 150 from the blade's anchor, at the angle less 1.57, with y
        // subtracted. At a = 3.14 this gives (bx, by − 150).
        const float px = bx + std::cos(a - 1.57f) * 150, py = by - std::sin(a - 1.57f) * 150;
        SparkCloud(blade, px, py);
        SparkBurst(blade, px, py);
        sparked();
      }
    }
  }
  // The afterglow follows the blade, growing while its transparency drops 75*dt. From 100 down to
  // 5 takes about 1.27 units of dt.
  if (phase_ == 1) {
    afterglow_->SetX(blade->GetX());
    afterglow_->SetY(blade->GetY());
    afterglow_->SetAngle(blade->GetAngle());
    if (afterglow_->GetTransparency() > 5) {
      afterglow_->SetTransparency(afterglow_->GetTransparency() - 75 * dt);
      grow(afterglow_.Get(), 100 * dt, 100 * dt);
    } else {
      phase_ = 2;
    }
  }
  // The half turn from the target; blade, strike and afterglow all flip to it in phase 2.
  const float opposite = target_ + 3.14f;
  // The strike's y scale grows 1000*dt until it reaches 300, which ends phase 2.
  if (phase_ == 2) {
    blade->SetVisible(VARIANT_TRUE);
    blade->SetAngle(opposite);
    strike_->SetVisible(VARIANT_TRUE);
    strike_->SetCollisionKind(kCollideEnemyBeam);
    afterglow_->SetAngle(opposite);
    strike_->SetAngle(opposite);
    if (strike_->GetScaleY() >= 300) {
      phase_ = 3;
    } else {
      strike_->SetScaleY(strike_->GetScaleY() + 1000 * dt);
    }
  }
  // The test comes before the shrink, so one more shrink step runs after the strike's x scale
  // drops below 5.
  if (phase_ == 3) {
    if (strike_->GetScaleX() < 5) phase_ = 4;
    BurstPlate(namePlate_.Get(), 1000 * dt);
    blade->SetScaleX(blade->GetScaleX() - 80 * dt);
    strike_->SetScaleX(strike_->GetScaleX() - 80 * dt);
    afterglow_->SetScaleX(afterglow_->GetScaleX() - 180 * dt);
    // While the strike is narrower than 40 and the blade is younger than 7000, sparks fall every
    // 20 ms. They land at random distances, up to 550 and 500, along the line at the target plus
    // 1.57.
    if (age < 7000 && now - lastSpark_ > 20 && strike_->GetScaleX() < 40) {
      const float c = std::cos(target_ + 1.57f), s = std::sin(target_ + 1.57f);
      const float r1 = blade->Random(), r2 = blade->Random();
      SparkCloud(blade, bx + c * r1 * 550, by - s * r2 * 550);
      const float r3 = blade->Random(), r4 = blade->Random();
      SparkBurst(blade, bx + c * r3 * 500, by - s * r4 * 500);
      sparked();
    }
    // Circle and glow shrink back once the strike is narrower than 50, until the circle's x scale
    // is 2 or less.
    if (strike_->GetScaleX() < 50 && circle_->GetScaleX() > 2) {
      grow(circle_.Get(), -500 * dt, -100 * dt);
      grow(glow_.Get(), -500 * dt, -500 * dt);
    }
  }
  // Phase 4 returns false, so OnFrame frees the companions.
  return phase_ != 4;
}

// Hits need no handling here; it reports S_OK.
HRESULT VessaHarrowmawShot::OnHit(Sprite* /*own*/, Sprite* /*other*/) { return S_OK; }

// Finished spark emitters are freed by the shared helper.
HRESULT VessaHarrowmawShot::OnEmitterFinished(ParticleEmitter* emitter) { return DisposeFinishedEmitter(emitter); }

// ---- factories ------------------------------------------------------------------

EnginePtr<VessaBeamShot> CreateVessaBeamShot() { return CreateObject<VessaBeamShot>(); }
// Scythe and harrowmaw controllers come from the engine's object factory.
EnginePtr<VessaScytheShot> CreateVessaScytheShot() { return CreateObject<VessaScytheShot>(); }
EnginePtr<VessaHarrowmawShot> CreateVessaHarrowmawShot() { return CreateObject<VessaHarrowmawShot>(); }
