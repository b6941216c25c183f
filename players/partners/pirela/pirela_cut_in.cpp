// Pirela's cut-in: the shots turn into line beams for ten seconds, and three
// bursts go off from wherever the ship is, under her two name plates.
#include "game/globals.h"
#include "players/partners/partner_specials.h"
#include "players/player_globals.h"

namespace {

class PirelaCutIn final : public CutInScript {
 public:
  const char* Plate() const override { return nullptr; }

  void Open(CutIn& cut, Sprite* portrait, float x, float y) override {
    cut.StartFlash(x, y);
    portrait->SetTag(g_engine->GetTimeMs());
  }

  void Dress(CutIn& cut, Sprite* /*portrait*/, float /*x*/, float /*y*/) override {
    plate1_ = CutIn::NamedAt(cut.Look().plateName1, "p_pirela_spname01", 8, 400, 555);
    plate1_->SetTransparency(100);
    plate2_ = CutIn::NamedAt(cut.Look().plateName2, "p_pirela_spname02", 8, 400, 555);
    plate2_->SetVisible(VARIANT_FALSE);
    g_lineBeamMode = true;
  }

  SpriteFate Step(CutIn& cut, Sprite* portrait, float t, float dt) override {
    const int32_t now = g_engine->GetTimeMs();
    cut.BlastAtOnce(portrait, t, dt);
    if (t > 500) CutIn::PlateFadeIn(plate1_.Get(), dt / 5);
    // About 5, 7 and 9 s in.
    if (t > 5000 && t < 10000 && now - portrait->GetTag() > 2000) {
      plate1_->SetVisible(VARIANT_FALSE);
      plate2_->SetVisible(VARIANT_TRUE);
      cut.Attack().Spawn(g_playerX, g_playerY, 0);
      portrait->SetTag(now);
    }
    if (t > 10000) {
      Abandon();
      return cut.Teardown();
    }
    return SpriteFate::kKeep;
  }

  void Abandon() override {
    if (plate1_) plate1_->Dispose();
    if (plate2_) plate2_->Dispose();
    g_lineBeamMode = false;
  }

 private:
  EnginePtr<Sprite> plate1_;
  EnginePtr<Sprite> plate2_;
};

}  // namespace

const PartnerSpecial kPirelaSpecial = {MakeScript<PirelaCutIn>, MakePirelaAttack, nullptr};
