// Zeltana's special attack.
#include "game/codes.h"
#include "game/emitter_setup.h"
#include "game/globals.h"
#include "players/partners/partner_specials.h"
#include "players/specials/attack_steps.h"

using namespace attack_steps;

namespace {

// A creature rises from below, strikes left and right with growing shock
// waves under a darkening filter, and sinks again.
class ZeltanaAttack final : public PartnerAttack {
 public:
  using PartnerAttack::PartnerAttack;

  // The body starts at frame 0 with step_ at 0, so the first Step builds the darkening filter
  // before any other stage.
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

  // step_ orders the stages: 0 makes the filter, 1 fades it in, 2 waits, 3 and 6 wait to strike, 4
  // and 7 grow a shock wave, and 5 and 8 hold a frame. Each time test opens its stage only once
  // the stage before it has ended.
  SpriteFate Step(Sprite* s, float dt) override {
    const int32_t t = Now() - startTime_;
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
      // The filter's transparency falls from 100 by 50*dt each step. The strikes wait for step 2,
      // so they start no earlier than the transparency drops below 40.
      AddTransparency(filter_.Get(), -50 * dt);
      if (filter_->GetTransparency() < 40) step_ = 2;
    }
    if (t < 3000 && s->GetY() > 500) s->SetY(s->GetY() - 200 * dt);
    if (t > 3000 && step_ == 2) {
      s->PlayFrames(16, 0, 4, 0, 0);
      step_ = 3;
      StrikeEffects(s->GetX() - 200, s->GetY() - 300);
    }
    // Strike moves step_ from 3 to 4, so this runs once; the right-hand strike moves it from 6 to
    // 7 the same way.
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
    // From 10000 ms the creature sinks and the filter fades, whatever step_ has reached.
    if (t > 10000) {
      s->SetY(s->GetY() + 200 * dt);
      AddTransparency(filter_.Get(), 30 * dt);
    }
    // The filter is disposed of here by hand, because only the body is in kit_.sprites.
    if (t > 12500) {
      filter_->Dispose();
      return SpriteFate::kDispose;
    }
    return SpriteFate::kKeep;
  }

 private:
  void Strike(Sprite* s, int frame, float dx) {
    g_specialScreenShake = 1;
    s->SetFrame(frame);
    ++step_;
    // The second strike replaces crash_; by then GrowCrash has already disposed of the first wave.
    crash_ = Unlisted(Placed(g_engine->CreateSprite("vorrek_crash", 37), s->GetX() + dx, s->GetY() - 300, 0));
    crash_->SetScale(10);
    MakePiercing(crash_.Get(), GrowingDamage(1250, kPartnerZeltana), 20);
  }

  // The shock wave grows and fades; the shake ends with it.
  void GrowCrash(int next) {
    AddScale(crash_.Get(), 2200 * dt_);
    AddTransparency(crash_.Get(), 70 * dt_);
    if (crash_->GetTransparency() > 99) {
      crash_->Dispose();
      g_specialScreenShake = 0;
      step_ = next;
    }
  }

  // Both emitters sit 300 above the body, 200 to the left or right, and play as the strike's
  // wind-up frames start.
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

}  // namespace

std::unique_ptr<PartnerAttack> MakeZeltanaAttack(const AttackKit& kit) { return std::make_unique<ZeltanaAttack>(kit); }
