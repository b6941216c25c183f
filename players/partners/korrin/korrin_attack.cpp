// Korrin's special attack.
#include "game/codes.h"
#include "game/collision.h"
#include "game/emitter_setup.h"
#include "game/globals.h"
#include "players/partners/partner_specials.h"
#include "players/specials/attack_steps.h"

using namespace attack_steps;

namespace {

// Three markers light up around a turning magic circle, then three columns
// of light climb from them.
class KorrinAttack final : public PartnerAttack {
 public:
  using PartnerAttack::PartnerAttack;

  // Only the three markers go into kit_.sprites, so Step is handed a marker as s. The circle and
  // columns are Unlisted and kept only in fields, and every change to them happens inside Step.
  // The markers form a triangle: one 280 above the point, and two 160 to either side and 20 above.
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
      // The columns start hidden and unable to collide, with their damage and hit count stored
      // now. Step 2 shows them and switches them to kCollidePiercingShot.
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
      // kPropLocal64 counts down how many times this marker calls Rise in step 2. Starting at 2,
      // each marker triggers Rise on its first two steps of that phase.
      marker->SetUserValue(kPropLocal64, 2);
      // The tag holds the time of the last sparkle, which step 1 uses to space sparkles more than
      // 200 ms apart.
      marker->SetTag(Now());
      marker->SetListener(kit_.listener);
    }
    for (auto& marker : markers) kit_.sprites->Add(marker.Get());
  }

  SpriteFate Step(Sprite* s, float dt) override {
    // step_, startTime_ and pulseRising_ are one copy for all three markers. A phase change made
    // while stepping one marker therefore applies to the others on their next steps.
    const int32_t t = Now() - startTime_;
    PulseIntensity(s, pulseRising_, 90, 20, dt);
    // The phases are separate ifs rather than else-ifs, so a phase entered during a call runs its
    // block in that same call.
    if (step_ == 0) {
      if (circle_->GetAngle() <= 6.28f) circle_->SetAngle(circle_->GetAngle() + 3.25f * dt);
      if (circle_->GetAngle() >= 6.28f) {
        step_ = 1;
        // The last increment can carry the angle past 6.28. It is snapped back so that step 1
        // begins on exactly one full turn.
        circle_->SetAngle(6.28f);
      }
      if (circle_->GetScaleX() < 100) GrowScaleTo(circle_.Get(), 100 * dt, 100);
    }
    if (step_ == 1) {
      GrowScaleTo(s, 100 * dt, 100);
      if (Now() - s->GetTag() > 200) {
        s->SetTag(Now());
        Sparkle(s);
        s->Pulse();
      }
      // Step 1 lasts until 4000 ms after Spawn, however early the circle finished turning.
      if (t > 4000) step_ = 2;
    }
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
      // Only column 0's width is tested. All three grow by the same amount toward 30, so they stay
      // equal.
      if (columns_[0]->GetScaleX() < 30) {
        for (auto& column : columns_) GrowScaleXTo(column.Get(), 200 * dt, 30);
      }
      if (t > 7000) step_ = 3;
    }
    if (step_ == 3) {
      for (auto& column : columns_) column->SetScaleX(column->GetScaleX() - 200 * dt);
      // Once column 0 narrows below 3, all columns are disposed and step 4 begins.
      if (columns_[0]->GetScaleX() < 3) {
        step_ = 4;
        for (auto& column : columns_) column->Dispose();
      }
    }
    // Step 4 also waits until 8500 ms after Spawn. The markers and circle then shrink by 120 * dt
    // and fade, with the circle fading at half the markers' rate and turning back by 2 * dt.
    if (step_ == 4 && t > 8500) {
      AddScale(s, -120 * dt);
      AddTransparency(s, 120 * dt);
      AddTransparency(circle_.Get(), 60 * dt);
      AddScale(circle_.Get(), -120 * dt);
      circle_->SetAngle(circle_->GetAngle() - 2 * dt);
      // Step 5 is reached when the marker being stepped is more than 99 transparent. At that point
      // the circle is disposed and the screen shake is cleared.
      if (s->GetTransparency() > 99) step_ = 5;
    }
    if (step_ == 5) {
      circle_->Dispose();
      g_specialScreenShake = 0;
      return SpriteFate::kDispose;
    }
    return SpriteFate::kKeep;
  }

 private:
  void Sparkle(Sprite* s) {
    // Emits a single plasma particle on the marker, with a random start rotation taken from the
    // marker's own Random.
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
    FlashNear(kit_, s, "duskfall_fxs", 200, 0);
    const char* rings[3] = {"duskfall_ring01", "duskfall_ring02", "duskfall_ring03"};
    // Each ring is placed 130 above its column's current position. The rings and columns are
    // matched by index 0..2.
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

}  // namespace

std::unique_ptr<PartnerAttack> MakeKorrinAttack(const AttackKit& kit) { return std::make_unique<KorrinAttack>(kit); }
