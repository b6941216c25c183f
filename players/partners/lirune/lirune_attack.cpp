// Lirune's special attack.
#include "game/codes.h"
#include "game/emitter_setup.h"
#include "game/globals.h"
#include "players/partners/partner_specials.h"
#include "players/specials/attack_steps.h"

using namespace attack_steps;

namespace {

// A beam widens above the heroine while sparks flash over the upper screen.
class LiruneAttack final : public PartnerAttack {
 public:
  using PartnerAttack::PartnerAttack;

  void Spawn(float x, float y, float /*angle*/) override {
    // The beam is created at x and y truncated to int. The two emitters below start at spawn, 50
    // and 70 above the beam.
    EnginePtr<Sprite> beam = g_engine->CreateNamedSprite("valmyre", "valmyre", 42, static_cast<int>(x),
                                                         static_cast<int>(y));
    // The beam starts fully opaque and one unit wide, and Step widens it.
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
    // startTime_ is a single field, so every beam this instance spawns follows the timeline of the
    // latest Spawn.
    startTime_ = Now();
    MakePiercing(beam.Get(), GrowingDamage(400, kPartnerLirune), 150);
    // The tag holds the time of the last spark pair, which spaces the pairs more than 50 ms apart.
    beam->SetTag(Now());
    beam->SetListener(kit_.listener);
    kit_.sprites->Add(beam.Get());
  }

  SpriteFate Step(Sprite* s, float dt) override {
    const int32_t t = Now() - startTime_;
    // For the first 1000 ms the beam widens by 500 * dt each step, up to an X scale of 200.
    if (t < 1000 && s->GetScaleX() < 200) GrowScaleXTo(s, 500 * dt, 200);
    // Spark pairs only fire strictly between 1000 and 5000 ms.
    if (t > 1000 && t < 5000 && Now() - s->GetTag() > 50) {
      s->SetTag(Now());
      Sparks(s);
    }
    if (t > 5000) s->SetScaleX(s->GetScaleX() - 500 * dt);
    // After 5000 ms the beam narrows by 500 * dt each step. Once it is below 5 the screen shake is
    // cleared and the beam disposed. On the step where t is exactly 5000, neither of these
    // happens.
    if (t > 5000 && s->GetScaleX() < 5) {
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
    // Each point takes two fresh draws. X is the draw times 800, and Y is the draw times the
    // beam's own Y, so the two flashes land independently of each other.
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
    PlasmaFlare(s, "plasma_part2", 0xFFA8F9, x2, y2, kit_.listener);
  }

  int32_t startTime_ = 0;
};

}  // namespace

std::unique_ptr<PartnerAttack> MakeLiruneAttack(const AttackKit& kit) { return std::make_unique<LiruneAttack>(kit); }
