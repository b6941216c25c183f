#include "players/cut_in.h"

#include <array>

#include "engine/factory.h"
#include "game/codes.h"
#include "game/collision.h"
#include "game/emitter_setup.h"
#include "game/globals.h"
#include "players/player_globals.h"

namespace {

// Each partner's attack-name plate (pirela has two, below), magic circle and
// the glow under it; slot 0 unused.
constexpr std::array<const char*, kPartnerCount + 1> kPlates = {
    nullptr,           "p_zeltana_spname", "p_soveta_spname", nullptr,           "p_brevalt_spname",
    "p_lirune_spname", "p_vessa_spname",   "p_korrin_spname", "p_dorvia_spname", "p_kirrow_spname",
    "p_drovain_spname"};
constexpr const char* kPirelaPlate1 = "p_pirela_spname01";
constexpr const char* kPirelaPlate2 = "p_pirela_spname02";
constexpr std::array<const char*, kPartnerCount + 1> kMagic = {
    nullptr, nullptr, nullptr, nullptr, nullptr, "p_lirune_magic", "p_vessa_magic", "p_korrin_magic",
    "p_dorvia_magic", nullptr, nullptr};
constexpr std::array<const char*, kPartnerCount + 1> kMagicBlur = {
    nullptr, nullptr, nullptr, nullptr, nullptr, "p_lirune_magic_blur", "p_vessa_magic_blur", "p_korrin_magic_blur",
    nullptr, nullptr, nullptr};

EnginePtr<Sprite> NamedAt(const char* name, const char* image, int layer, float x, float y) {
  return g_engine->CreateNamedSprite(name, image, layer, static_cast<int>(x), static_cast<int>(y));
}

// The glow that opens a charging partner's cut-in (lirune, vessa, korrin).
void ChargeGlow(const char* image, float x, float y, int tint, bool tinted, int lifetime, IUnknown* listener) {
  EmitterSetup glow("sp_effect", image, 42);
  glow.At(x, y).Listener(listener);
  if (tinted) glow.Tint(tint);
  glow.PerEmit(1)
      .Interval(40)
      .Count(3)
      .Growth(100)
      .Intensity(100)
      .Lifetime(lifetime)
      .Flag(false)
      .Sizes(10, 10)
      .Emitting();
}

void DisposeIfMade(EnginePtr<Sprite>& sprite) {
  if (sprite) sprite->Dispose();
}

}  // namespace

CutIn::CutIn(const SpecialLook& look) : look_(&look) {
  sprites_ = g_engine->CreateSpriteList();
  specialAttack_ = CreateSpecialAttack(look);
  projectiles_ = CreateSpecialProjectiles(look);
  variantRandom_ = g_engine->CreateRandom();
  quake_ = CreateQuake();
  effectRandom_ = g_engine->CreateRandom();
  g_engine->GetListenerRegistry()->Add(Identity());
  g_engine->Log("player brevalt cutin initialized and started");
}

CutIn::~CutIn() {
  g_engine->Log("player brevalt cutin terminated");
  // A run cut short by the scene clear: its shake request ends with it.
  if (runActive_) g_specialScreenShake = 0;
}

void CutIn::Start(float x, float y) {
  const int32_t now = g_engine->GetTimeMs();
  EnginePtr<Sprite> portrait = NamedAt(look_->portrait, look_->portrait, 1, -165, 300);
  const int32_t p = look_->Partner();
  if (p < 1 || p > kPartnerCount) return;

  switch (p) {
    case kPartnerSoveta:
      g_specialVariant = variantRandom_->NextFloat() * 10 >= 5 ? 1 : 0;
      break;
    case kPartnerLirune:
    case kPartnerVessa:
    case kPartnerKorrin:
      g_statusSuper = true;
      g_specialScreenShake = 1;
      if (p == kPartnerLirune) ChargeGlow(look_->liruneFlash, g_playerX, g_playerY - 50, 0xFFA8F9, true, 4600, Identity());
      if (p == kPartnerVessa) ChargeGlow("blur_flash", g_playerX, g_playerY, 0xF1DE05, true, 3000, Identity());
      if (p == kPartnerKorrin) ChargeGlow("blur_flash", g_playerX, g_playerY - 100, 0, false, 3100, Identity());
      portrait->SetVisible(VARIANT_FALSE);
      break;
    case kPartnerDorvia:
      g_statusSuper = true;
      g_specialScreenShake = 1;
      portrait->SetVisible(VARIANT_FALSE);
      break;
    case kPartnerDrovain:
      portrait->SetVisible(VARIANT_FALSE);
      EmitterSetup("sp_effect", "feather_fxs", 15)
          .At(g_playerX, g_playerY)
          .Listener(Identity())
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
      break;
    default:
      break;
  }
  if (p <= kPartnerBrevalt) {
    EmitterSetup("sp_effect", look_->startFlash, 0)
        .At(x, y)
        .Gravity(0)
        .Listener(Identity())
        .PerEmit(1)
        .Interval(40)
        .Count(1)
        .Growth(400)
        .Intensity(100)
        .Lifetime(300)
        .Flag(false)
        .Directions(0, 0)
        .Sizes(1, 1)
        .Emitting();
    if (p == kPartnerPirela) portrait->SetTag(now);
    if (p == kPartnerBrevalt) randomX_ = effectRandom_->NextFloat() * 600 + 100;
  }

  x_ = x;
  y_ = y;
  phase_ = 0;
  if (p == kPartnerDrovain) {
    featherSpread_ = 0;
    swordAngle_ = 0;
    swordCount_ = 0;
  }

  const bool charging = p >= kPartnerLirune && p <= kPartnerDorvia;
  focusSprite_ = NamedAt("focus", "focus", 0, 400, 300);
  focusSprite_->SetScale(150);
  focusSprite_->SetAngle(0);
  if (charging || p == kPartnerDrovain) focusSprite_->SetVisible(VARIANT_FALSE);
  startTime_ = static_cast<float>(g_engine->GetTimeMs());

  if (p == kPartnerPirela) {
    namePlate1_ = NamedAt(SpecialLook::Name(look_->plateName1, kPirelaPlate1), kPirelaPlate1, 8, 400, 555);
    namePlate1_->SetTransparency(100);
    namePlate2_ = NamedAt(SpecialLook::Name(look_->plateName2, kPirelaPlate2), kPirelaPlate2, 8, 400, 555);
    namePlate2_->SetVisible(VARIANT_FALSE);
  } else {
    const char* plate = kPlates[static_cast<size_t>(p)];
    namePlate_ = NamedAt(SpecialLook::Name(look_->plateName, plate), plate, 8, 400, 500);
    namePlate_->SetTransparency(100);
  }

  if (p >= kPartnerLirune && p <= kPartnerKorrin) {
    const float dy = p == kPartnerLirune ? -50.0f : 50.0f;
    magicSprite_ = NamedAt(SpecialLook::Name(look_->magicName, kMagic[static_cast<size_t>(p)]), kMagic[static_cast<size_t>(p)], 45, x, y + dy);
    magicSprite_->SetScale(1);
    magicSprite_->LoopFrames(10, 0, -1, 0, 0);
    magicBlurSprite_ = NamedAt(SpecialLook::Name(look_->magicBlurName, kMagicBlur[static_cast<size_t>(p)]), kMagicBlur[static_cast<size_t>(p)], 46, x, y + dy - 25);
    magicBlurSprite_->SetScale(1);
  } else if (p == kPartnerDorvia) {
    magicSprite_ = NamedAt(SpecialLook::Name(look_->magicName, kMagic[kPartnerDorvia]), kMagic[kPartnerDorvia], 45, x, y);
    magicSprite_->SetScale(1);
    initSprite_ = NamedAt("p_corvanth_init", "p_corvanth_init", 42, 0, 0);
    initSprite_->SetX(x);
    initSprite_->SetY(y - 50);
    initSprite_->SetScale(1);
    initSprite_->SetUserValue(kPropDamage, GrowingDamage(50, kPartnerDorvia));
    initSprite_->SetUserValue(kPropHitsLeft, 50);
    initSprite_->SetUserValue(kPropLocal64, 1);
    initSprite_->SetTag(g_engine->GetTimeMs());
    initSprite_->SetCollisionKind(kCollidePiercingShot);
  } else if (p == kPartnerKirrow) {
    for (index_ = 0; index_ < 3; ++index_) {
      EnginePtr<Sprite>& flyer = flyers_[index_];
      flyer = g_engine->CreateSprite("p_pellaflow", 43);
      flyer->SetX(x);
      flyer->SetY(y);
      flyer->SetAngle(3.64f - effectRandom_->NextFloat() * 1);
      flyer->SetAnchor(1);
      flyer->SetUserValue(kPropLocal60, 1);
      MakePiercing(flyer.Get(), GrowingDamage(250, kPartnerKirrow), 10);
      flyer->SetVisible(VARIANT_FALSE);
    }
  }

  filterUp_ = NamedAt("cutin_black_filter_up", "cutin_black_filter", 2, 0, -100);
  filterUp_->SetScaleX(1800);
  filterUp_->SetScaleY(200);
  filterDown_ = NamedAt("cutin_black_filter_down", "cutin_black_filter", 2, 0, 600);
  filterDown_->SetScaleX(1800);
  filterDown_->SetScaleY(200);

  if (p == kPartnerPirela) g_lineBeamMode = true;
  if (p == kPartnerLirune) lastBurstTime_ = g_engine->GetTimeMs();
  if (p >= kPartnerBrevalt && p != kPartnerKirrow) portrait->SetTag(g_engine->GetTimeMs());
  sprites_->Add(portrait.Get());
  runActive_ = true;
}

bool CutIn::Running() {
  return AnyAlive(sprites_.Get()) || specialAttack_->Running() || projectiles_->Running();
}

HRESULT CutIn::OnFrame(FrameEvent* event, int* result) {
  return RunListenerBody(result, [&] {
    const float dt = static_cast<float>(event->GetElapsedMs());
    const int32_t p = look_->Partner();
    sprites_->Rewind();
    while (sprites_->MoveNext() != 0) {
      EnginePtr<Sprite> portrait = sprites_->GetCurrent();
      if (portrait->IsAlive() == 0) {
        sprites_->RemoveCurrent();
        Abandon(p);
        continue;
      }
      if (p < 1 || p > kPartnerCount) continue;
      const SpriteFate fate = RunTimeline(p, portrait.Get(), dt);
      if (fate == SpriteFate::kKeep) continue;
      sprites_->RemoveCurrent();
      portrait->Dispose();
      runActive_ = false;
    }
  });
}

HRESULT CutIn::OnEmitterFinished(ParticleEmitter* emitter) {
  return RunListenerBody([&] { emitter->Dispose(); });
}

// ---- shared steps -------------------------------------------------------------

void CutIn::FocusSpin(float dt) { focusSprite_->SetAngle(focusSprite_->GetAngle() + dt / 100); }

void CutIn::SlideIn(Sprite* portrait, float dt) {
  filterDown_->SetY(filterDown_->GetY() - dt);
  filterUp_->SetY(filterUp_->GetY() + dt);
  portrait->SetX(portrait->GetX() + 6 * dt);
  if (portrait->GetX() >= 400) portrait->SetX(400);
  if (filterDown_->GetY() <= 500) filterDown_->SetY(500);
  if (filterUp_->GetY() >= 0) filterUp_->SetY(0);
}

void CutIn::LateSlideIn(Sprite* portrait, float dt) {
  portrait->SetVisible(VARIANT_TRUE);
  focusSprite_->SetVisible(VARIANT_TRUE);
  SlideIn(portrait, dt);
}

void CutIn::Zoom(Sprite* portrait, float dt, int32_t next) {
  portrait->SetScaleX(portrait->GetScaleX() + dt);
  portrait->SetScaleY(portrait->GetScaleY() + dt);
  portrait->SetTransparency(portrait->GetTransparency() + dt / 2);
  if (portrait->GetTransparency() > 99) phase_ = next;
}

void CutIn::Hide(Sprite* portrait) {
  portrait->SetVisible(VARIANT_FALSE);
  focusSprite_->SetVisible(VARIANT_FALSE);
  filterDown_->SetVisible(VARIANT_FALSE);
  filterUp_->SetVisible(VARIANT_FALSE);
}

void CutIn::PlateFadeIn(Sprite* plate, float step) {
  if (plate->GetTransparency() > 3) plate->SetTransparency(plate->GetTransparency() - step);
}

void CutIn::MagicGrowth(float dt) {
  Sprite* circle = magicSprite_.Get();
  Sprite* glow = magicBlurSprite_.Get();
  circle->SetScaleX(circle->GetScaleX() + 0.4f * dt);
  circle->SetScaleY(circle->GetScaleY() + 0.1f * dt);
  glow->SetScaleX(glow->GetScaleX() + 0.4f * dt);
  glow->SetScaleY(glow->GetScaleY() + 0.4f * dt);
  if (circle->GetScaleX() > 160) circle->SetScaleX(160);
  if (circle->GetScaleY() > 40) circle->SetScaleY(40);
  if (glow->GetScaleX() > 160) glow->SetScaleX(160);
  if (glow->GetScaleY() > 160) glow->SetScaleY(160);
}

void CutIn::MagicShrink(float dt) {
  Sprite* circle = magicSprite_.Get();
  Sprite* glow = magicBlurSprite_.Get();
  circle->SetScaleX(circle->GetScaleX() - 0.4f * dt);
  circle->SetScaleY(circle->GetScaleY() - 0.1f * dt);
  glow->SetScaleX(glow->GetScaleX() - 0.4f * dt);
  glow->SetScaleY(glow->GetScaleY() - 0.4f * dt);
}

SpriteFate CutIn::Finish(int32_t partner) {
  g_controlsEnabled = true;
  g_statusSuper = false;
  if (partner == kPartnerDorvia) initSprite_->Dispose();
  namePlate_->Dispose();
  focusSprite_->Dispose();
  magicSprite_->Dispose();
  if (partner != kPartnerDorvia) magicBlurSprite_->Dispose();
  filterDown_->Dispose();
  filterUp_->Dispose();
  return SpriteFate::kDispose;
}

SpriteFate CutIn::Teardown(int32_t partner) {
  if (partner == kPartnerPirela) {
    namePlate1_->Dispose();
    namePlate2_->Dispose();
  } else {
    if (partner == kPartnerKirrow) {
      for (auto& flyer : flyers_) flyer->Dispose();
    }
    namePlate_->Dispose();
  }
  focusSprite_->Dispose();
  filterDown_->Dispose();
  filterUp_->Dispose();
  if (partner == kPartnerPirela) g_lineBeamMode = false;
  if (partner == kPartnerBrevalt) g_moneyShotMode = false;
  if (partner == kPartnerDrovain) g_statusSuper = false;
  return SpriteFate::kDispose;
}

void CutIn::QuakeAt(int maxScale) { quake_->Start(x_, y_, 0, maxScale); }

void CutIn::Abandon(int32_t partner) {
  for (EnginePtr<Sprite>* sprite : {&namePlate_, &namePlate1_, &namePlate2_, &focusSprite_, &magicSprite_,
                                    &magicBlurSprite_, &initSprite_, &flyers_[0], &flyers_[1], &flyers_[2],
                                    &filterDown_, &filterUp_}) {
    DisposeIfMade(*sprite);
  }
  g_controlsEnabled = true;
  g_statusSuper = false;
  if (partner == kPartnerPirela) g_lineBeamMode = false;
  if (!specialAttack_->Running()) g_specialScreenShake = 0;
  runActive_ = false;
}

EnginePtr<CutIn> CreateCutIn(const SpecialLook& look) { return CreateObject<CutIn>(look); }
