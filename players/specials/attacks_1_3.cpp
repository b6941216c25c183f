// Zeltana's summoned creature, soveta's beams and pirela's bursts.
#include "game/codes.h"
#include "game/collision.h"
#include "game/emitter_setup.h"
#include "game/globals.h"
#include "players/player_globals.h"
#include "players/specials/partner_attacks.h"

using namespace attack_steps;

namespace {

// A creature rises from below, strikes left and right with growing shock
// waves under a darkening filter, and sinks again.
class ZeltanaAttack final : public PartnerAttack {
 public:
  using PartnerAttack::PartnerAttack;

  // Resets the timer, the step counter and the pulse direction that Step reads for the whole
  // sequence.
  void Spawn(float x, float y, float angle) override {
    EnginePtr<Sprite> body = Placed(g_engine->CreateNamedSprite("vorrek", "vorrek", 38, 0, 0), x, y, angle);
    body->SetScale(300);
    body->SetIntensity(100);
    body->SetFrame(0);
    MakePiercing(body.Get(), 25, 400);
    body->SetListener(kit_.listener);
    startTime_ = Now();
    step_ = 0;
    pulseRising_ = false;
    kit_.sprites->Add(body.Get());
  }

  // Runs a numbered sequence against the time since Spawn. Step 0 makes the dark filter, and 1
  // fades it in until its transparency drops below 40 (about 1.2 s at 50 per second from 100).
  // Step 2 waits for 3 s and starts the left strike, 3 lands it at 4.5 s and 4 grows its shock
  // wave. Step 5 holds frame 6 until the right strike at 6.5 s, 6 lands it at 8 s, 7 grows that
  // wave and 8 returns to frame 0.
  SpriteFate Step(Sprite* s, float dt) override {
    const int32_t t = Now() - startTime_;
    // Kept so that GrowCrash, which gets no frame time, can scale by it.
    dt_ = dt;
    PulseIntensity(s, pulseRising_, 60, 30, dt);
    if (step_ == 0) {
      filter_ = Unlisted(g_engine->CreateNamedSprite("vorrek_filter", "vorrek_filter", 80, 0, 0));
      filter_->SetScaleX(1700);
      filter_->SetScaleY(1200);
      filter_->SetTransparency(100);
      step_ = 1;
    }
    if (step_ == 1) {
      AddTransparency(filter_.Get(), -50 * dt);
      if (filter_->GetTransparency() < 40) step_ = 2;
    }
    // The body rises at 200 per second for the first 3 s, stopping once y is 500 or less.
    if (t < 3000 && s->GetY() > 500) s->SetY(s->GetY() - 200 * dt);
    if (t > 3000 && step_ == 2) {
      s->PlayFrames(16, 0, 4, 0, 0);
      step_ = 3;
      StrikeEffects(s->GetX() - 200, s->GetY() - 300);
    }
    if (t > 4500 && step_ == 3) Strike(s, 5, -120);
    if (step_ == 4) GrowCrash(5);
    if (step_ == 5) s->SetFrame(6);
    if (t > 6500 && step_ == 5) {
      s->PlayFrames(16, 7, 10, 0, 0);
      step_ = 6;
      StrikeEffects(s->GetX() + 200, s->GetY() - 300);
    }
    if (t > 8000 && step_ == 6) Strike(s, 11, 120);
    if (step_ == 7) GrowCrash(8);
    if (step_ == 8) s->SetFrame(0);
    // From 10 s on, the body sinks at 200 per second and the filter fades out at 30 per second; at
    // 12.5 s both are disposed.
    if (t > 10000) {
      s->SetY(s->GetY() + 200 * dt);
      AddTransparency(filter_.Get(), 30 * dt);
    }
    if (t > 12500) {
      filter_->Dispose();
      return SpriteFate::kDispose;
    }
    return SpriteFate::kKeep;
  }

 private:
  // Shakes the screen, shows the strike frame and moves step_ from 3 to 4 or from 6 to 7. It
  // places a shock wave 300 above the body and dx to its side, held in crash_ so GrowCrash can
  // grow it.
  void Strike(Sprite* s, int frame, float dx) {
    g_specialScreenShake = 1;
    s->SetFrame(frame);
    ++step_;
    crash_ = Unlisted(Placed(g_engine->CreateSprite("vorrek_crash", 37), s->GetX() + dx, s->GetY() - 300, 0));
    crash_->SetScale(10);
    MakePiercing(crash_.Get(), GrowingDamage(1250, kPartnerZeltana), 20);
  }

  // The shock wave grows and fades; the shake ends with it.
  void GrowCrash(int next) {
    AddScale(crash_.Get(), 2200 * dt_);
    AddTransparency(crash_.Get(), 70 * dt_);
    // Once the wave is almost fully transparent it is disposed and the sequence moves to next.
    if (crash_->GetTransparency() > 99) {
      crash_->Dispose();
      g_specialScreenShake = 0;
      step_ = next;
    }
  }

  void StrikeEffects(float x, float y) {
    EmitterSetup("vorrek_close", "close", 16)
        .At(x, y)
        .Listener(kit_.listener)
        .Range(95, 95)
        .PerEmit(1)
        .Interval(5)
        .Count(30)
        .Growth(-80)
        .Fade(-50)
        .Intensity(100)
        .Lifetime(1500)
        .Flag(false)
        .Sizes(100, 100)
        .Emitting();
    EmitterSetup("vorrek_flash", "flash", 16)
        .At(x, y)
        .Listener(kit_.listener)
        .PerEmit(1)
        .Interval(50)
        .Count(6)
        .Range(95, 95)
        .Fade(-50)
        .Growth(400)
        .Intensity(100)
        .Lifetime(1500)
        .Flag(false)
        .Sizes(10, 10)
        .Emitting();
  }

  int32_t startTime_ = 0;
  int32_t step_ = 0;
  bool pulseRising_ = false;
  float dt_ = 0;  // the step's dt, for the shock wave
  EnginePtr<Sprite> crash_;
  EnginePtr<Sprite> filter_;
};

// First version: a short beam with a full-screen hit flash. Second version:
// two beams that follow the heroine.
class SovetaAttack final : public PartnerAttack {
 public:
  using PartnerAttack::PartnerAttack;

  // Variant 0 adds a beam and its core at (x, y), plus a full-screen white flash that deals
  // piercing damage itself. Any other variant adds two mirrored beams at 42 and 295 above y, each
  // keeping its half index for Step.
  void Spawn(float x, float y, float angle) override {
    if (g_specialVariant == 0) {
      EnginePtr<Sprite> beam = Placed(g_engine->CreateSprite("beam01", 43), x, y, angle);
      beam->SetUserValue(kPropBeamPart, 0);
      beam->SetScaleX(1);
      beam->SetScaleY(100);
      beam->SetAnchor(1);
      beam->SetUserValue(kPropDamage, GrowingDamage(500, kPartnerSoveta));
      beam->SetUserValue(kPropHitsLeft, 10);
      EnginePtr<Sprite> core = Placed(g_engine->CreateSprite("beam02", 42), x, y, angle);
      core->SetUserValue(kPropBeamPart, 1);
      core->SetScaleX(1);
      core->SetAnchor(8);
      flash_ = Unlisted(g_engine->CreateSprite("white_filter", 1));
      flash_->SetScaleX(1600);
      flash_->SetScaleY(1200);
      MakePiercing(flash_.Get(), GrowingDamage(20000, kPartnerSoveta), 1);
      beamStartTime_ = Now();
      kit_.sprites->Add(beam.Get());
      kit_.sprites->Add(core.Get());
    } else {
      EnginePtr<Sprite> beams[2];
      for (int32_t half = 0; half < 2; ++half) {
        EnginePtr<Sprite> beam =
            Placed(g_engine->CreateSprite("soveta_beam", 42), x, y - (half == 0 ? 42.0f : 295.0f), angle);
        if (half == 1) beam->SetMirrorY(VARIANT_TRUE);
        beam->LoopFrames(10, 0, -1, 0, 0);
        beam->SetAnchor(1);
        MakePiercing(beam.Get(), GrowingDamage(500, kPartnerSoveta), 15);
        beam->SetUserValue(kPropLocal65, half);
        beams[half] = beam;
      }
      beamStartTime_ = Now();
      kit_.sprites->Add(beams[0].Get());
      kit_.sprites->Add(beams[1].Get());
    }
  }

  // Both variants time from the last spawn. In the two-beam variant each beam is snapped to the
  // player at its half's offset; after 2.5 s it narrows by 250 per second until it is disposed
  // below scale 5.
  SpriteFate Step(Sprite* s, float dt) override {
    const int32_t t = Now() - beamStartTime_;
    if (g_specialVariant != 0) {
      s->SetX(g_playerX);
      s->SetY(g_playerY - (s->GetUserValue(kPropLocal65) == 0 ? 42.0f : 295.0f));
      if (t > 2500) s->SetScaleX(s->GetScaleX() - (1000 * dt) / 4);
      return s->GetScaleX() < 5 ? SpriteFate::kDispose : SpriteFate::kKeep;
    }
    // In variant 0 the flash fades at about 55.6 per second during the first second. After 100 ms
    // the beam pierces and widens at 2000 per second up to 100. From 1 s it narrows at 1000 per
    // second, falling from 100 to below 5 in under 0.1 s.
    if (t < 1000) AddTransparency(flash_.Get(), (1000 * dt) / 18);
    if (t > 100) s->SetCollisionKind(kCollidePiercingShot);
    if (t > 100 && t < 1000 && s->GetScaleX() < 100) GrowScaleXTo(s, 2000 * dt, 100);
    if (t >= 1000) {
      s->SetScaleX(s->GetScaleX() - 1000 * dt);
      // After 1 s the flash no longer collides.
      flash_->SetCollisionKind(kCollideNone);
    }
    if (t > 1000 && s->GetScaleX() < 5) {
      // Only the core, part 1, sprays particles, in a 1.8-radian fan centred on 3.14 minus its
      // angle.
      if (s->GetUserValue(kPropBeamPart) == 1) {
        const float a = s->GetAngle();
        EmitterSetup("soveta_beam_part", "part", 16)
            .At(s->GetX(), s->GetY())
            .Listener(kit_.listener)
            .PerEmit(60)
            .Interval(50)
            .Count(180)
            .Growth(-10)
            .Intensity(s->Random() * 50 + 50)
            .Fade(250)
            .Lifetime(1000)
            .Flag(false)
            .Sizes(20, 30)
            .Directions(3.14f - a - 0.9f, 3.14f - a + 0.9f)
            .Speeds(50, 150)
            .Emitting();
      }
      flash_->Dispose();
      return SpriteFate::kDispose;
    }
    return SpriteFate::kKeep;
  }

 private:
  int32_t beamStartTime_ = 0;
  EnginePtr<Sprite> flash_;
};

// Bursts at the heroine's position that open after 1700 ms and spin up.
class PirelaAttack final : public PartnerAttack {
 public:
  using PartnerAttack::PartnerAttack;

  // The burst starts with no collision. Its tag holds the spawn time, and kPropLocal62 counts its
  // phase down from 2.
  void Spawn(float x, float y, float angle) override {
    EnginePtr<Sprite> burst = Placed(g_engine->CreateSprite("pirela_sp", 43), x, y, angle);
    burst->SetCollisionKind(kCollideNone);
    burst->SetScale(60);
    burst->SetUserValue(kPropLocal62, 2);
    burst->SetTag(Now());
    burst->SetListener(kit_.listener);
    kit_.sprites->Add(burst.Get());
  }

  SpriteFate Step(Sprite* s, float dt) override {
    const int32_t u = Now() - s->GetTag();
    // At 1.5 s the opening frames play. At 1.7 s the burst drops to scale 1, becomes piercing and
    // fires its emitters, entering phase 0.
    if (u > 1500 && s->GetUserValue(kPropLocal62) == 2) {
      s->PlayFrames(22, 0, 5, 0, 0);
      s->SetUserValue(kPropLocal62, 1);
    }
    if (u > 1700 && s->GetUserValue(kPropLocal62) == 1) {
      s->SetFrame(5);
      s->SetScale(1);
      MakePiercing(s, GrowingDamage(7500, kPartnerPirela), 1);
      s->SetUserValue(kPropLocal62, 0);
      Open(s);
    }
    // In phase 0 it grows at 2000 per second, reaching 300 from scale 1 in about 0.15 s, and turns
    // at about 8.3 radians per second while the screen shakes.
    if (s->GetUserValue(kPropLocal62) == 0 && s->GetScaleX() < 300) {
      g_specialScreenShake = 1;
      AddScale(s, 2000 * dt);
      s->SetAngle(s->GetAngle() + (1000 * dt) / 120);
    }
    // Past scale 150 it fades at 125 per second.
    if (s->GetScaleX() > 150) AddTransparency(s, (1000 * dt) / 8);
    // At 3 s the burst is disposed and the shake is cleared, whatever its scale.
    if (u > 3000) {
      g_specialScreenShake = 0;
      return SpriteFate::kDispose;
    }
    return SpriteFate::kKeep;
  }

 private:
  // Makes two emitters that answer to the kit's listener, a ring of rounds and a spray of flashes,
  // both spread over the full circle.
  void Open(Sprite* s) {
    EmitterSetup("pirela_sp_round", "round", 16)
        .At(s->GetX(), s->GetY())
        .Listener(kit_.listener)
        .Gravity(0)
        .PerEmit(3)
        .Interval(100)
        .Count(9)
        .Growth(1400)
        .Intensity(100)
        .Fade(200)
        .Lifetime(400)
        .Flag(false)
        .Directions(-3.14f, 3.14f)
        .Sizes(0, 10)
        .Speeds(30, 90)
        .Emitting();
    EmitterSetup("pirela_sp_flash", "blur_flash", 16)
        .At(s->GetX(), s->GetY())
        .Listener(kit_.listener)
        .PerEmit(6)
        .Interval(33)
        .Count(24)
        .Growth(50)
        .Spin(s->Random() * 3.14f)
        .Intensity(s->Random() * 50 + 50)
        .Fade(150)
        .Lifetime(1200)
        .Flag(false)
        .Sizes(30, 60)
        .Directions(-3.14f, 3.14f)
        .Speeds(60, 120)
        .Emitting();
  }
};

}  // namespace

// Each factory returns a new attack over the given kit, with its own timing state.
std::unique_ptr<PartnerAttack> MakeZeltanaAttack(const AttackKit& kit) { return std::make_unique<ZeltanaAttack>(kit); }
std::unique_ptr<PartnerAttack> MakeSovetaAttack(const AttackKit& kit) { return std::make_unique<SovetaAttack>(kit); }
std::unique_ptr<PartnerAttack> MakePirelaAttack(const AttackKit& kit) { return std::make_unique<PirelaAttack>(kit); }
