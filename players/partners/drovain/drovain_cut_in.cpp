// Drovain's cut-in: the controls stay with the player while two feather
// streams turn apart; after the late blast the controls go off while a ring
// of 21 swords forms above the ship, and come back with the last one.
#include <cmath>

#include "game/emitter_setup.h"
#include "game/globals.h"
#include "players/partners/partner_specials.h"
#include "players/player_globals.h"

namespace {

class DrovainCutIn final : public CutInScript {
 public:
  const char* Plate() const override { return "p_drovain_spname"; }

  void Open(CutIn& cut, Sprite* portrait, float /*x*/, float /*y*/) override {
    portrait->SetVisible(VARIANT_FALSE);
    EmitterSetup("sp_effect", "feather_fxs", 15)
        .At(g_playerX, g_playerY)
        .Listener(cut.Listener())
        .PerEmit(10)
        .Interval(30)
        .Count(80)
        .Growth(70)
        .Intensity(portrait->Random() * 50 + 50)
        .Fade(100)
        .Lifetime(2500)
        .Flag(false)
        .Sizes(20, 40)
        .Rotations(-3.14f, 3.14f)
        .Directions(-3.14f, 3.14f)
        .Speeds(50, 200)
        .Emitting();
  }

  void Dress(CutIn& cut, Sprite* portrait, float /*x*/, float /*y*/) override {
    cut.Focus()->SetVisible(VARIANT_FALSE);
    featherSpread_ = 0;
    swordAngle_ = 0;
    swordCount_ = 0;
    portrait->SetTag(g_engine->GetTimeMs());
  }

  SpriteFate Step(CutIn& cut, Sprite* portrait, float t, float dt) override {
    const int32_t now = g_engine->GetTimeMs();
    // Phase 0 lasts a single frame. It hands control to the player and starts a quake.
    if (cut.Phase() == 0) {
      g_controlsEnabled = true;
      cut.SetPhase(1);
      cut.QuakeAt(400);
    }
    // From 1 s until phase 3, a pair of feathers fires every 50 ms. featherSpread_ falls by 0.1
    // per pair, so after three pairs the left one leaves at 5.01 and the right one at 1.27, and
    // the streams turn apart. The portrait tag is the timer for both feathers and swords.
    if (cut.Phase() < 3 && t > 1000 && now - portrait->GetTag() > 50) {
      portrait->SetTag(now);
      featherSpread_ -= 0.1f;
      cut.Projectiles().Spawn(g_playerX - 20, g_playerY - 40, 4.71f - featherSpread_);
      cut.Projectiles().Spawn(g_playerX + 20, g_playerY - 40, 1.57f + featherSpread_);
    }
    if (cut.LateBlastDue(portrait, t, dt, 5000)) cut.SetPhase(2);
    if (cut.Phase() == 2) cut.Zoom(portrait, dt, 3);
    // One sword a frame at most.
    if (cut.Phase() == 3) {
      g_controlsEnabled = false;
      cut.Hide(portrait);
      if (now - portrait->GetTag() > 50) {
        portrait->SetTag(now);
        // Swords step 0.314 rad around a 100 px circle centred 350 px above the ship. Sword 20
        // comes back near angle 0, and sword 21 lands near the first. Each Spawn restarts the
        // attack's one-second wait, so the ring leaves together after the last sword.
        swordAngle_ += 0.314f;
        cut.Attack().Spawn(g_playerX + std::sin(swordAngle_) * 100, g_playerY - 350 + std::cos(swordAngle_) * 100,
                           swordAngle_);
        swordCount_ += 1;
      }
      // The count is checked after the spawn, so 21 swords are placed before controls return.
      if (swordCount_ > 20) {
        cut.SetPhase(4);
        g_controlsEnabled = true;
      }
    }
    if (t > 3500) CutIn::PlateFadeIn(cut.Plate(), dt / 4);
    if (cut.Phase() == 4) {
      // Super status is cleared here, before teardown.
      g_statusSuper = false;
      return cut.Teardown();
    }
    return SpriteFate::kKeep;
  }

 private:
  float featherSpread_ = 0;
  float swordAngle_ = 0;
  int32_t swordCount_ = 0;
};

}  // namespace

const PartnerSpecial kDrovainSpecial = {MakeScript<DrovainCutIn>, MakeDrovainAttack, MakeDrovainFeathers};
