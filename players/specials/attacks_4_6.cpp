// Brevalt's peeking creature, lirune's widening beam and vessa's sweep.
#include <cmath>

#include "game/codes.h"
#include "game/collision.h"
#include "game/emitter_setup.h"
#include "game/globals.h"
#include "players/specials/partner_attacks.h"

using namespace attack_steps;

namespace {

// A harmless creature peeks up from below for a few seconds (the money item
// is thrown by the projectiles).
class BrevaltAttack final : public PartnerAttack {
 public:
  using PartnerAttack::PartnerAttack;

  // Creates one creature at the given point and angle. Its collision kind is none, so it never
  // hits anything. Its spawn time is kept on the sprite itself, so each creature counts its own
  // age even when several are listed at once.
  void Spawn(float x, float y, float angle) override {
    EnginePtr<Sprite> creature = Placed(g_engine->CreateSprite("p_mossalt", 42), x, y, angle);
    creature->SetCollisionKind(kCollideNone);
    creature->SetUserValue(kPropSpawnTime, Now());
    creature->SetListener(kit_.listener);
    kit_.sprites->Add(creature.Get());
  }

  SpriteFate Step(Sprite* s, float dt) override {
    // u is the sprite's age in ms. rise is sin(angle + 1.57) · 60 · dt. At angle 0 that is about
    // 60 px per second, so a 16 ms frame moves the creature about 1 px.
    const int32_t u = Now() - s->GetUserValue(kPropSpawnTime);
    const float rise = std::sin(s->GetAngle() + 1.57f) * 60 * dt;
    // The creature rises only during its first 2 s and only while its y is above 570. The clamp
    // stops an overshoot: from y 575 with a rise of 10, it would land at 565 and is set back to
    // 570. Between 2 s and 4 s it stands still.
    if (u < 2000 && s->GetY() > 570) {
      s->SetY(s->GetY() - rise);
      if (s->GetY() < 570) s->SetY(570);
    }
    // Frame 1 is set throughout the 2.5–3 s window. Nothing sets the frame back afterwards, so the
    // creature keeps frame 1 until it is gone.
    if (u > 2500 && u < 3000) s->SetFrame(1);
    if (u > 4000) s->SetY(s->GetY() + rise);
    // The off-screen test only counts after 4 s, once the creature is sinking back by the same
    // rise. A creature that starts out of view is therefore not dropped while it rises in.
    if (u > 4000 && s->IsOffScreen() != 0) return SpriteFate::kDispose;
    return SpriteFate::kKeep;
  }
};

// A beam widens above the heroine while sparks flash over the upper screen.
class LiruneAttack final : public PartnerAttack {
 public:
  using PartnerAttack::PartnerAttack;

  // Creates one listed beam at the heroine's point, with a scale-x of 1 and anchor 5. Two emitters
  // sit 50 and 70 px above its foot.
  void Spawn(float x, float y, float /*angle*/) override {
    EnginePtr<Sprite> beam = g_engine->CreateNamedSprite("valmyre", "valmyre", 42, static_cast<int>(x),
                                                         static_cast<int>(y));
    beam->SetTransparency(0);
    beam->SetScaleX(1);
    beam->SetAnchor(5);
    EmitterSetup("valmyre_fxs2", "valmyre_fxs", 16)
        .At(beam->GetX(), beam->GetY() - 50)
        .Listener(kit_.listener)
        .Gravity(0)
        .PerEmit(4)
        .Interval(100)
        .Count(4)
        .Intensity(100)
        .Growth(1200)
        .Fade(200)
        .Lifetime(1000)
        .Flag(false)
        .Rotations(0, 0)
        .Sizes(10, 10)
        .Emitting();
    EmitterSetup("valmyre_part", "valmyre_part", 43)
        .At(beam->GetX(), beam->GetY() - 70)
        .Listener(kit_.listener)
        .Gravity(0)
        .Tint(0xFFA8F9)
        .PerEmit(5)
        .Interval(100)
        .Count(220)
        .Intensity(100)
        .Growth(500)
        .Fade(80)
        .Lifetime(6000)
        .Flag(false)
        .Rotations(0, 0)
        .Speeds(100, 200)
        .Directions(1.57f, 5.71f)
        .Sizes(30, 50)
        .Emitting();
    // startTime_ is a single clock on the attack object. Step times every listed beam from the
    // latest Spawn.
    startTime_ = Now();
    // Damage is 400 + 400 · points / cap, so it reaches 800 when the partner's points equal the
    // cap. The beam can hit 150 times.
    MakePiercing(beam.Get(), GrowingDamage(400, kPartnerLirune), 150);
    // The tag holds the time of the last sparks. Because it starts at spawn, the first sparks come
    // as soon as the 1 s widening ends.
    beam->SetTag(Now());
    beam->SetListener(kit_.listener);
    kit_.sprites->Add(beam.Get());
  }

  // The beam passes through three phases. In the first second it widens by 500 scale-x per second
  // up to 200, which takes about 0.4 s. From 1 s to 5 s it sparks every time more than 50 ms have
  // passed. After 5 s it narrows by 500 per second, so going from 200 to below 5 takes about 0.39
  // s.
  SpriteFate Step(Sprite* s, float dt) override {
    const int32_t t = Now() - startTime_;
    if (t < 1000 && s->GetScaleX() < 200) GrowScaleXTo(s, 500 * dt, 200);
    if (t > 1000 && t < 5000 && Now() - s->GetTag() > 50) {
      s->SetTag(Now());
      Sparks(s);
    }
    if (t > 5000) s->SetScaleX(s->GetScaleX() - 500 * dt);
    if (t > 5000 && s->GetScaleX() < 5) {
      // Ending the beam clears the global screen shake along with it.
      g_specialScreenShake = 0;
      return SpriteFate::kDispose;
    }
    return SpriteFate::kKeep;
  }

 private:
  // Two flashes at random points between the top of the screen and the
  // beam's foot.
  void Sparks(Sprite* s) {
    const float x1 = kit_.random->NextFloat() * 800;
    const float y1 = kit_.random->NextFloat() * s->GetY();
    EmitterSetup("plasma_fxs3", "plasma_fxs3", 15)
        .At(x1, y1)
        .Listener(kit_.listener)
        .Gravity(0)
        .PerEmit(4)
        .Interval(100)
        .Count(4)
        .Intensity(100)
        .Growth(1000)
        .Fade(500)
        .Lifetime(1000)
        .Flag(false)
        .Directions(0, 0)
        .Rotations(s->Random() * 6.28f, s->Random() * 6.28f)
        .Sizes(10, 30)
        .Emitting();
    const float x2 = kit_.random->NextFloat() * 800;
    const float y2 = kit_.random->NextFloat() * s->GetY();
    // The second flash is a flare in the same pink tint as the rising particles set up in Spawn.
    PlasmaFlare(s, "plasma_part2", 0xFFA8F9, x2, y2, kit_.listener);
  }

  int32_t startTime_ = 0;
};

// A long beam sweeps across the screen in 650 ms, leaving plasma bursts.
class VessaAttack final : public PartnerAttack {
 public:
  using PartnerAttack::PartnerAttack;

  // The sweep's picture names come from the player's look, so its appearance follows whichever
  // look fires it. At angle 1.884 rad with a scale-y of 400, it starts as a thin, long line.
  // kPropLocal64 = 3 is a countdown of opening flashes. Its 30000 base damage can hit only once.
  void Spawn(float x, float y, float /*angle*/) override {
    const SpecialLook& look = *kit_.look;
    EnginePtr<Sprite> sweep = g_engine->CreateNamedSprite(look.vessaSweep, look.vessaSweep, 42,
                                                          static_cast<int>(x), static_cast<int>(y));
    sweep->SetAngle(1.884f);
    sweep->SetScaleX(1);
    sweep->SetScaleY(400);
    sweep->SetAnchor(1);
    sweep->SetUserValue(kPropLocal64, 3);
    MakePiercing(sweep.Get(), GrowingDamage(30000, kPartnerVessa), 1);
    sweep->SetTag(Now());
    sweep->SetListener(kit_.listener);
    // The blur is unlisted, so the frame walk never steps it. The sweep's Step drives it, and
    // Ended disposes it if the sweep goes first. blur_ holds only the latest Spawn's blur.
    blur_ = Unlisted(g_engine->CreateNamedSprite(SpecialLook::Name(look.vessaBlurName, look.vessaSweepBlur), look.vessaSweepBlur, 43, static_cast<int>(x),
                                                 static_cast<int>(y)));
    blur_->SetAngle(1.884f);
    blur_->SetScaleX(1);
    blur_->SetScaleY(400);
    startTime_ = Now();
    kit_.sprites->Add(sweep.Get());
  }

  SpriteFate Step(Sprite* s, float dt) override {
    const int32_t t = Now() - startTime_;
    // The angle is read before this frame's turn, so the bursts follow the direction the sweep had
    // when the frame began.
    const float a = s->GetAngle();
    // One flash per Step while the countdown lasts: three flashes in all, each within ±70 px of
    // the sweep.
    if (s->GetUserValue(kPropLocal64) > 0) {
      s->SetUserValue(kPropLocal64, s->GetUserValue(kPropLocal64) - 1);
      const char* fx = kit_.look->vessaSweepFx;
      const float fxX = s->GetX() + kit_.random->NextFloat() * 140 - 70;
      const float fxY = s->GetY() + kit_.random->NextFloat() * 140 - 70;
      EmitterSetup(fx, fx, 15)
          .At(fxX, fxY)
          .Listener(kit_.listener)
          .Gravity(0)
          .PerEmit(2)
          .Interval(100)
          .Count(2)
          .Intensity(100)
          .Growth(1000)
          .Fade(300)
          .Lifetime(1000)
          .Flag(false)
          .Rotations(1.57f, 1.57f)
          .Sizes(150, 150)
          .Emitting();
    }
    // For 650 ms, the sweep and the blur turn together at 4 rad per second, about 2.6 rad in
    // total: from 1.884 to roughly 4.48 rad. Bursts come whenever more than 20 ms have passed.
    if (t < 650) {
      s->SetAngle(s->GetAngle() + 4 * dt);
      blur_->SetAngle(blur_->GetAngle() + 4 * dt);
      if (Now() - s->GetTag() > 20) {
        Bursts(s, a);
        s->SetTag(Now());
      }
    }
    // In the first 200 ms, the sweep widens toward 70. The blur widens at twice that rate toward
    // 140, which keeps it about twice as wide.
    if (t < 200 && s->GetScaleX() < 70) {
      GrowScaleXTo(s, 500 * dt, 70);
      GrowScaleXTo(blur_.Get(), 1000 * dt, 140);
    }
    // After 650 ms, both narrow: the sweep at 100 per second and the blur at 150 per second. The
    // bursts continue meanwhile. A blur at 140 takes about 0.9 s to drop below 5.
    if (t > 650) {
      s->SetScaleX(s->GetScaleX() - 100 * dt);
      blur_->SetScaleX(blur_->GetScaleX() - 150 * dt);
      if (Now() - s->GetTag() > 20) {
        s->SetTag(Now());
        Bursts(s, a);
      }
    }
    // The end waits for both 2 s to pass and the blur to drop below 5. The sweep's own width is
    // not checked.
    if (t > 2000 && blur_->GetScaleX() < 5) {
      blur_->Dispose();
      g_specialScreenShake = 0;
      return SpriteFate::kDispose;
    }
    return SpriteFate::kKeep;
  }

 private:
  // Plasma at two random points along the sweep.
  void Bursts(Sprite* s, float a) {
    // Each point lies on the line through the sweep at direction a − 1.57, at a random distance of
    // 0–550 px. For example, at a = 1.57 the cosine is 1 and the sine is 0, so both points fall up
    // to 550 px to the sweep's right on the same y.
    const float x1 = s->GetX() + std::cos(a - 1.57f) * kit_.random->NextFloat() * 550;
    const float y1 = s->GetY() - std::sin(a - 1.57f) * kit_.random->NextFloat() * 550;
    const float x2 = s->GetX() + std::cos(a - 1.57f) * kit_.random->NextFloat() * 550;
    const float y2 = s->GetY() - std::sin(a - 1.57f) * kit_.random->NextFloat() * 550;
    PlasmaBurst(s, x1, y1, x2, y2, kit_.listener);
  }

  int32_t startTime_ = 0;
  EnginePtr<Sprite> blur_;
};

}  // namespace

// Each factory builds a fresh attack around the kit it is given. SpecialAttack stores one per
// partner slot.
std::unique_ptr<PartnerAttack> MakeBrevaltAttack(const AttackKit& kit) { return std::make_unique<BrevaltAttack>(kit); }
std::unique_ptr<PartnerAttack> MakeLiruneAttack(const AttackKit& kit) { return std::make_unique<LiruneAttack>(kit); }
std::unique_ptr<PartnerAttack> MakeVessaAttack(const AttackKit& kit) { return std::make_unique<VessaAttack>(kit); }
