// Pirela's special attack.
#include "game/codes.h"
#include "game/collision.h"
#include "game/emitter_setup.h"
#include "game/globals.h"
#include "players/partners/partner_specials.h"
#include "players/specials/attack_steps.h"

using namespace attack_steps;

namespace {

// Bursts at the heroine's position that open after 1700 ms and spin up.
class PirelaAttack final : public PartnerAttack {
 public:
  using PartnerAttack::PartnerAttack;

  // The burst stays harmless until Step opens it. It starts at scale 60 and stage 2 in
  // kPropLocal62, with its spawn time in its tag.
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
    // Step is driven by age and the kPropLocal62 stage, which only ever goes down, so each stage
    // action happens once. Stage 2 to 1 at 1500 ms plays frames. Stage 1 to 0 at 1700 ms holds
    // frame 5, drops the scale to 1, makes the burst piercing for one hit, and emits the opening
    // effects.
    const int32_t u = Now() - s->GetTag();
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
    // In stage 0 the burst grows by 2000 * dt each step while its X scale is under 300. It also
    // turns by (1000 * dt) / 120 and keeps the screen shake on.
    if (s->GetUserValue(kPropLocal62) == 0 && s->GetScaleX() < 300) {
      g_specialScreenShake = 1;
      AddScale(s, 2000 * dt);
      s->SetAngle(s->GetAngle() + (1000 * dt) / 120);
    }
    // The fade does not check the stage. A burst spawned at scale 60 only fades after the stage-0
    // growth has passed 150.
    if (s->GetScaleX() > 150) AddTransparency(s, (1000 * dt) / 8);
    // Every burst is disposed 3000 ms after spawn, whatever its stage, and the screen shake is
    // cleared then.
    if (u > 3000) {
      g_specialScreenShake = 0;
      return SpriteFate::kDispose;
    }
    return SpriteFate::kKeep;
  }

 private:
  void Open(Sprite* s) {
    // Opens with two emitters at the burst's centre. The second takes its spin and intensity from
    // the burst's own Random.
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

std::unique_ptr<PartnerAttack> MakePirelaAttack(const AttackKit& kit) { return std::make_unique<PirelaAttack>(kit); }
