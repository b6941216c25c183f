// Korrin's columns of light, dorvia's beam, kirrow's waves and drovain's
// ring of swords.
#include "game/codes.h"
#include "game/collision.h"
#include "game/emitter_setup.h"
#include "game/globals.h"
#include "players/specials/partner_attacks.h"

using namespace attack_steps;

namespace {

// CreateNamedSprite takes whole-pixel coordinates, so the fractions of x and y are cut off here.
EnginePtr<Sprite> NamedAt(const char* name, const char* image, int layer, float x, float y) {
  return g_engine->CreateNamedSprite(name, image, layer, static_cast<int>(x), static_cast<int>(y));
}

// Uses the shared "ring" picture: 120 particles, four per emission, all leaving at speed 500 along
// direction 0, each living 3 s.
void Ring(const char* effect, float x, float y, IUnknown* listener) {
  EmitterSetup(effect, "ring", 15)
      .At(x, y)
      .Listener(listener)
      .Gravity(0)
      .PerEmit(4)
      .Interval(100)
      .Count(120)
      .Intensity(100)
      .Lifetime(3000)
      .Flag(false)
      .Sizes(80, 80)
      .Directions(0, 0)
      .Speeds(500, 500)
      .Emitting();
}

// Three markers light up around a turning magic circle, then three columns
// of light climb from them.
class KorrinAttack final : public PartnerAttack {
 public:
  using PartnerAttack::PartnerAttack;

  // The three markers (top, left and right) are the only listed sprites. The circle and the
  // columns are unlisted: the markers' Steps drive them, and Ended disposes any that are left. The
  // columns start hidden, with no collision kind but with damage and a 50-hit budget already set,
  // so switching their kind later arms them.
  void Spawn(float x, float y, float /*angle*/) override {
    EnginePtr<Sprite> markers[3] = {NamedAt("duskfall_init", "duskfall_init", 42, x, y - 280),
                                    NamedAt("duskfall_init2", "duskfall_init", 42, x - 160, y - 20),
                                    NamedAt("duskfall_init3", "duskfall_init", 42, x + 160, y - 20)};
    circle_ = Unlisted(NamedAt("ostwyn_magic", "ostwyn_magic", 44, x, y - 100));
    circle_->SetScale(1);
    columns_[0] = Unlisted(NamedAt("duskfall_main01", "duskfall_main", 43, x, y - 230));
    columns_[1] = Unlisted(NamedAt("duskfall_main02", "duskfall_main", 43, x - 160, y + 30));
    columns_[2] = Unlisted(NamedAt("duskfall_main03", "duskfall_main", 43, x + 160, y + 30));
    for (auto& column : columns_) {
      column->SetCollisionKind(kCollideNone);
      column->SetScaleX(1);
      column->SetAnchor(5);
      column->SetVisible(VARIANT_FALSE);
      column->SetUserValue(kPropDamage, GrowingDamage(1000, kPartnerKorrin));
      column->SetUserValue(kPropHitsLeft, 50);
    }
    step_ = 0;
    startTime_ = Now();
    for (auto& marker : markers) {
      marker->SetScale(1);
      MakePiercing(marker.Get(), GrowingDamage(100, kPartnerKorrin), 50);
      marker->SetUserValue(kPropLocal64, 2);
      marker->SetTag(Now());
      marker->SetListener(kit_.listener);
    }
    for (auto& marker : markers) kit_.sprites->Add(marker.Get());
  }

  SpriteFate Step(Sprite* s, float dt) override {
    const int32_t t = Now() - startTime_;
    // Step runs for each marker, and every run reads and writes the shared step_, circle_,
    // columns_ and pulseRising_. All three markers therefore move through the stages together.
    PulseIntensity(s, pulseRising_, 90, 20, dt);
    // Stage 0: the circle turns at 3.25 rad per second until it completes a turn at 6.28, where it
    // is clamped. Meanwhile it grows toward scale 100.
    if (step_ == 0) {
      if (circle_->GetAngle() <= 6.28f) circle_->SetAngle(circle_->GetAngle() + 3.25f * dt);
      if (circle_->GetAngle() >= 6.28f) {
        step_ = 1;
        circle_->SetAngle(6.28f);
      }
      if (circle_->GetScaleX() < 100) GrowScaleTo(circle_.Get(), 100 * dt, 100);
    }
    // Stage 1: the markers grow toward 100 and sparkle and pulse whenever more than 200 ms have
    // passed, until 4 s after spawn.
    if (step_ == 1) {
      GrowScaleTo(s, 100 * dt, 100);
      if (Now() - s->GetTag() > 200) {
        s->SetTag(Now());
        Sparkle(s);
        s->Pulse();
      }
      if (t > 4000) step_ = 2;
    }
    // Stage 2: each marker's count of 2 starts two rises. The columns show, become piercing, climb
    // 10 px per second and widen toward 30, until 7 s.
    if (step_ == 2) {
      if (s->GetUserValue(kPropLocal64) > 0) {
        s->SetUserValue(kPropLocal64, s->GetUserValue(kPropLocal64) - 1);
        Rise(s);
      }
      for (auto& column : columns_) {
        column->SetVisible(VARIANT_TRUE);
        column->SetCollisionKind(kCollidePiercingShot);
        column->SetY(column->GetY() - 10 * dt);
      }
      if (columns_[0]->GetScaleX() < 30) {
        for (auto& column : columns_) GrowScaleXTo(column.Get(), 200 * dt, 30);
      }
      if (t > 7000) step_ = 3;
    }
    // Stage 3: the columns narrow at 200 per second. Only the first column's width is tested,
    // which is enough because all three shrink at the same rate. Once it falls below 3, they are
    // disposed.
    if (step_ == 3) {
      for (auto& column : columns_) column->SetScaleX(column->GetScaleX() - 200 * dt);
      if (columns_[0]->GetScaleX() < 3) {
        step_ = 4;
        for (auto& column : columns_) column->Dispose();
      }
    }
    // Stage 4 waits until 8.5 s. The markers then shrink and fade at 120 per second, while the
    // circle fades at 60 per second and turns back. The stage ends when this marker's transparency
    // passes 99.
    if (step_ == 4 && t > 8500) {
      AddScale(s, -120 * dt);
      AddTransparency(s, 120 * dt);
      AddTransparency(circle_.Get(), 60 * dt);
      AddScale(circle_.Get(), -120 * dt);
      circle_->SetAngle(circle_->GetAngle() - 2 * dt);
      if (s->GetTransparency() > 99) step_ = 5;
    }
    // Stage 5 disposes the circle and clears the shake. Because step_ is shared, each marker
    // stepped after this point is disposed too.
    if (step_ == 5) {
      circle_->Dispose();
      g_specialScreenShake = 0;
      return SpriteFate::kDispose;
    }
    return SpriteFate::kKeep;
  }

 private:
  void Sparkle(Sprite* s) {
    EmitterSetup("plasma_fxs2", "plasma_fxs2", 15)
        .At(s->GetX(), s->GetY())
        .Listener(kit_.listener)
        .Gravity(0)
        .PerEmit(1)
        .Interval(100)
        .Count(1)
        .Intensity(100)
        .Growth(500)
        .Fade(300)
        .Lifetime(2000)
        .Flag(false)
        .Directions(0, 0)
        .Rotations(s->Random() * 6.28f, s->Random() * 6.28f)
        .Sizes(20, 40)
        .Emitting();
  }

  // The effects of the columns' rise.
  void Rise(Sprite* s) {
    const float fxX = s->GetX() + kit_.random->NextFloat() * 140 - 70;
    const float fxY = s->GetY() + kit_.random->NextFloat() * 140 - 70;
    EmitterSetup("duskfall_fxs", "duskfall_fxs", 15)
        .At(fxX, fxY)
        .Listener(kit_.listener)
        .Gravity(0)
        .PerEmit(2)
        .Interval(100)
        .Count(2)
        .Intensity(100)
        .Growth(1000)
        .Fade(200)
        .Lifetime(1000)
        .Flag(false)
        .Rotations(0, 0)
        .Sizes(150, 150)
        .Emitting();
    // One ring for each column, 130 px above its current y.
    const char* rings[3] = {"duskfall_ring01", "duskfall_ring02", "duskfall_ring03"};
    for (int i = 0; i < 3; ++i) Ring(rings[i], columns_[i]->GetX(), columns_[i]->GetY() - 130, kit_.listener);
    EmitterSetup("duskfall_part", "duskfall_part", 45)
        .At(s->GetX(), s->GetY())
        .Listener(kit_.listener)
        .Gravity(0)
        .PerEmit(3)
        .Interval(50)
        .Count(200)
        .Intensity(100)
        .Growth(250)
        .Fade(100)
        .Lifetime(5500)
        .Flag(false)
        .Rotations(0, 0)
        .Speeds(250, 350)
        .Directions(-3.14f, 3.14f)
        .Sizes(120, 150)
        .Emitting();
  }

  int32_t startTime_ = 0;
  int32_t step_ = 0;
  bool pulseRising_ = false;
  EnginePtr<Sprite> circle_;
  EnginePtr<Sprite> columns_[3];
};

// One beam opens above the heroine with rings and a cloud of sparks.
class DorviaAttack final : public PartnerAttack {
 public:
  using PartnerAttack::PartnerAttack;

  // Creates a single beam 50 px above the heroine. It stays hidden and harmless for the first 200
  // ms. Its damage and 50-hit budget are set in advance, and kPropLocal64 = 1 makes Open run once.
  void Spawn(float x, float y, float /*angle*/) override {
    EnginePtr<Sprite> beam = NamedAt("p_corvanth_main", "p_corvanth_main", 43, x, y - 50);
    beam->SetCollisionKind(kCollideNone);
    beam->SetScaleX(1);
    beam->SetAnchor(5);
    beam->SetVisible(VARIANT_FALSE);
    beam->SetUserValue(kPropDamage, GrowingDamage(500, kPartnerDorvia));
    beam->SetUserValue(kPropHitsLeft, 50);
    beam->SetUserValue(kPropLocal64, 1);
    beam->SetListener(kit_.listener);
    step_ = 0;
    startTime_ = Now();
    kit_.sprites->Add(beam.Get());
  }

  SpriteFate Step(Sprite* s, float dt) override {
    const int32_t t = Now() - startTime_;
    // Stage 0, after 200 ms: the beam opens once, climbs 10 px per second, becomes piercing and
    // visible, and widens at 500 per second toward 100, about 0.2 s from 1. At 2.5 s it moves to
    // stage 1.
    if (t > 200 && step_ == 0) {
      if (s->GetUserValue(kPropLocal64) > 0) {
        s->SetUserValue(kPropLocal64, s->GetUserValue(kPropLocal64) - 1);
        Open(s);
      }
      s->SetY(s->GetY() - 10 * dt);
      s->SetCollisionKind(kCollidePiercingShot);
      s->SetVisible(VARIANT_TRUE);
      if (s->GetScaleX() < 100) GrowScaleXTo(s, 500 * dt, 100);
      if (t > 2500) step_ = 1;
    }
    // Stage 1 holds until 3 s. Then the beam narrows and fades at 200 per second, so from full
    // opacity it is gone in about 0.5 s.
    if (step_ == 1 && t > 3000) {
      s->SetScaleX(s->GetScaleX() - 200 * dt);
      AddTransparency(s, 200 * dt);
      if (s->GetTransparency() > 99) step_ = 2;
    }
    if (step_ == 2) {
      g_specialScreenShake = 0;
      return SpriteFate::kDispose;
    }
    return SpriteFate::kKeep;
  }

 private:
  void Open(Sprite* s) {
    EmitterSetup("p_corvanth_fxs", "p_corvanth_fxs", 15)
        .At(s->GetX(), s->GetY())
        .Listener(kit_.listener)
        .Gravity(0)
        .PerEmit(3)
        .Interval(800)
        .Count(3)
        .Intensity(100)
        .Growth(800)
        .Fade(100)
        .Lifetime(1000)
        .Flag(false)
        .Rotations(0, 0)
        .Sizes(10, 10)
        .Emitting();
    Ring("p_corvanth_ring", s->GetX(), s->GetY() - 50, kit_.listener);
    EmitterSetup("p_corvanth_part", "p_corvanth_part", 45)
        .At(s->GetX(), s->GetY())
        .Listener(kit_.listener)
        .Gravity(0)
        .PerEmit(5)
        .Interval(50)
        .Count(300)
        .Intensity(100)
        .Growth(200)
        .Fade(100)
        .Lifetime(4000)
        .Flag(false)
        .Rotations(0, 0)
        .Speeds(100, 150)
        .Directions(-3.14f, 3.14f)
        .Sizes(60, 80)
        .Emitting();
  }

  int32_t startTime_ = 0;
  int32_t step_ = 0;
};

// A wave that drops to the lower screen and shrinks away.
class KirrowAttack final : public PartnerAttack {
 public:
  using PartnerAttack::PartnerAttack;

  // Each wave keeps its own spawn time on the sprite, so waves that overlap shrink on their own
  // clocks. It pierces up to 100 times.
  void Spawn(float x, float y, float angle) override {
    EnginePtr<Sprite> wave = Placed(g_engine->CreateSprite("p_pellaflow2", 43), x, y, angle);
    wave->SetAnchor(1);
    MakePiercing(wave.Get(), GrowingDamage(200, kPartnerKirrow), 100);
    wave->SetUserValue(kPropSpawnTime, Now());
    wave->SetListener(kit_.listener);
    kit_.sprites->Add(wave.Get());
  }

  SpriteFate Step(Sprite* s, float dt) override {
    const int32_t u = Now() - s->GetUserValue(kPropSpawnTime);
    // The wave drops at 300 px per second until its y reaches 500. After 4 s it narrows at 200 per
    // second and is disposed once its width falls below 5.
    if (s->GetY() < 500) s->SetY(s->GetY() + 300 * dt);
    if (u > 4000) s->SetScaleX(s->GetScaleX() - 200 * dt);
    return s->GetScaleX() < 5 ? SpriteFate::kDispose : SpriteFate::kKeep;
  }
};

// Swords stand on a ring until a second after the last one, then all fly
// off together through the ring's centre.
class DrovainAttack final : public PartnerAttack {
 public:
  using PartnerAttack::PartnerAttack;

  void Spawn(float x, float y, float angle) override {
    // A flash of 10 particles at the spawn point, one every 20 ms.
    EmitterSetup("sp_flash", "flash", 15)
        .At(x, y)
        .Listener(kit_.listener)
        .PerEmit(1)
        .Interval(20)
        .Count(10)
        .Fade(100)
        .Growth(1000)
        .Intensity(100)
        .Lifetime(300)
        .Flag(false)
        .Sizes(100, 100)
        .Emitting();
    EnginePtr<Sprite> sword = Placed(g_engine->CreateSprite("p_drovain_sword", 42), x, y, angle);
    // Damage is 2500 + 2000 · points / cap, which reaches 4500 at the cap. Each sword hits only
    // once.
    MakePiercing(sword.Get(), GrowingDamage(2500, 2000, kPartnerPointCaps[kPartnerDrovain]), 1);
    sword->SetListener(kit_.listener);
    // startTime_ is shared by every sword, so each Spawn restarts the one-second wait for all of
    // them.
    startTime_ = Now();
    kit_.sprites->Add(sword.Get());
  }

  SpriteFate Step(Sprite* s, float dt) override {
    // Once a second has passed since the latest spawn, every sword travels up at 600 together.
    // Each is dropped once it leaves the screen.
    if (Now() - startTime_ > 1000) TravelUp(s, 600, dt);
    return DisposeIfOffScreen(s);
  }

 private:
  int32_t startTime_ = 0;
};

}  // namespace

// Each factory builds a fresh attack around the kit it is given, ready for SpecialAttack to store
// under its partner.
std::unique_ptr<PartnerAttack> MakeKorrinAttack(const AttackKit& kit) { return std::make_unique<KorrinAttack>(kit); }
std::unique_ptr<PartnerAttack> MakeDorviaAttack(const AttackKit& kit) { return std::make_unique<DorviaAttack>(kit); }
std::unique_ptr<PartnerAttack> MakeKirrowAttack(const AttackKit& kit) { return std::make_unique<KirrowAttack>(kit); }
std::unique_ptr<PartnerAttack> MakeDrovainAttack(const AttackKit& kit) { return std::make_unique<DrovainAttack>(kit); }
