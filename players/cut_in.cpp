/*
 * Plays a partner special's cut-in and owns its attack objects. The constructor builds one script
 * for each partner the look allows, then the attacks, a quake and two random sources, and
 * registers for frame and emitter calls. Start picks the script of the look's current partner,
 * makes the portrait, focus lines, plate and bars, and lists the portrait. OnFrame hands each
 * listed portrait to that script's Step, which moves phase_ and the global flags through the
 * shared steps below.
 */
#include "players/cut_in.h"

#include "engine/factory.h"
#include "game/emitter_setup.h"
#include "game/globals.h"
#include "players/partners/partner_specials.h"
#include "players/player_globals.h"

namespace {

void DisposeIfMade(EnginePtr<Sprite>& sprite) {
  if (sprite) sprite->Dispose();
}

}  // namespace

CutIn::CutIn(const SpecialLook& look) : look_(&look) {
  // A heroine may fly with any partner; a partner flies its own special only.
  bool throws = look.partnerGlobal != nullptr;
  // Partner codes 1 to kPartnerCount index scripts_ directly, so slot 0 stays empty; with no
  // partner global only ownPartner's slot is filled.
  for (int32_t partner = 1; partner <= kPartnerCount; ++partner) {
    const PartnerSpecial* special = FindPartnerSpecial(partner);
    if (look.partnerGlobal == nullptr && partner != look.ownPartner) continue;
    scripts_[static_cast<size_t>(partner)] = special->script();
    // A look with no partner global whose own special has no projectiles leaves throws false, so
    // projectiles_ stays empty.
    throws |= special->projectiles != nullptr;
  }
  sprites_ = g_engine->CreateSpriteList();
  specialAttack_ = CreateSpecialAttack(look, SpecialPart::kAttack);
  // The cut-in owns the attack objects its partner's special has: the
  // heroines' always both.
  if (throws) projectiles_ = CreateSpecialAttack(look, SpecialPart::kProjectiles);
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

const char* CutInScript::Portrait(CutIn& cut) { return cut.Look().portrait; }

EnginePtr<Sprite> CutIn::NamedAt(const char* name, const char* image, int layer, float x, float y) {
  return g_engine->CreateNamedSprite(SpecialLook::Name(name, image), image, layer, static_cast<int>(x),
                                     static_cast<int>(y));
}

void CutIn::Start(float x, float y) {
  const int32_t p = look_->Partner();
  // A code outside 1 to kPartnerCount, or one the look gave no script, starts nothing and leaves
  // runActive_ as it was.
  CutInScript* script = p >= 1 && p <= kPartnerCount ? scripts_[static_cast<size_t>(p)].get() : nullptr;
  if (script == nullptr) return;
  script_ = script;
  const char* portraitKey = script_->Portrait(*this);
  EnginePtr<Sprite> portrait = NamedAt(portraitKey, portraitKey, 1, -165, 300);
  // Open runs before x_, y_ and phase_ are set, so it must use the x and y passed in: X(), Y() and
  // Phase() still hold the last run's values.
  script_->Open(*this, portrait.Get(), x, y);

  x_ = x;
  y_ = y;
  phase_ = 0;
  focusSprite_ = NamedAt("focus", "focus", 0, 400, 300);
  focusSprite_->SetScale(150);
  focusSprite_->SetAngle(0);
  startTime_ = static_cast<float>(g_engine->GetTimeMs());

  // Dropped so Teardown, Finish and Abandon meet only this run's sprites; a script whose Plate is
  // null leaves namePlate_ empty.
  namePlate_.Reset();
  magicSprite_.Reset();
  magicBlurSprite_.Reset();
  if (const char* plate = script_->Plate(); plate != nullptr) {
    namePlate_ = NamedAt(look_->plateName, plate, 8, 400, 500);
    // It starts at 100, and PlateFadeIn lowers it while above 3.
    namePlate_->SetTransparency(100);
  }
  script_->Dress(*this, portrait.Get(), x, y);

  filterUp_ = NamedAt("cutin_black_filter_up", "cutin_black_filter", 2, 0, -100);
  filterUp_->SetScaleX(1800);
  filterUp_->SetScaleY(200);
  filterDown_ = NamedAt("cutin_black_filter_down", "cutin_black_filter", 2, 0, 600);
  filterDown_->SetScaleX(1800);
  filterDown_->SetScaleY(200);

  // Only the portrait is listed: every frame of the run goes through it, and its removal ends the
  // run.
  sprites_->Add(portrait.Get());
  runActive_ = true;
}

bool CutIn::Running() {
  return AnyAlive(sprites_.Get()) || specialAttack_->Running() || (projectiles_ && projectiles_->Running());
}

HRESULT CutIn::OnFrame(FrameEvent* event, int* result) {
  return RunListenerBody(result, [&] {
    const float dt = static_cast<float>(event->GetElapsedMs());
    // Each listed portrait gets one Step a frame; one found dead was removed by someone else, so
    // Abandon clears the run instead.
    sprites_->Rewind();
    while (sprites_->MoveNext() != 0) {
      EnginePtr<Sprite> portrait = sprites_->GetCurrent();
      if (portrait->IsAlive() == 0) {
        sprites_->RemoveCurrent();
        Abandon();
        continue;
      }
      // For a start at 12000 ms, a frame at 12350 ms gives t = 350.
      const float t = static_cast<float>(g_engine->GetTimeMs()) - startTime_;
      // Any fate but kKeep ends the run: the portrait leaves the list and is disposed, and the
      // destructor no longer clears the shake.
      if (script_->Step(*this, portrait.Get(), t, dt) == SpriteFate::kKeep) continue;
      sprites_->RemoveCurrent();
      portrait->Dispose();
      runActive_ = false;
    }
  });
}

// Every emitter made with this object as its listener is disposed here when it finishes, so the
// steps keep no emitter handles.
HRESULT CutIn::OnEmitterFinished(ParticleEmitter* emitter) {
  return RunListenerBody([&] { emitter->Dispose(); });
}

// ---- the start's shared steps ---------------------------------------------------

void CutIn::StartFlash(float x, float y) {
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
}

void CutIn::BeginCharge(Sprite* portrait) {
  g_statusSuper = true;
  g_specialScreenShake = 1;
  portrait->SetVisible(VARIANT_FALSE);
}

void CutIn::ChargeGlow(const char* image, float x, float y, int tint, bool tinted, int lifetime) {
  EmitterSetup glow("sp_effect", image, 42);
  glow.At(x, y).Listener(Identity());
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

Sprite* CutIn::MakeMagic(const char* image, float x, float y) {
  magicSprite_ = NamedAt(look_->magicName, image, 45, x, y);
  magicSprite_->SetScale(1);
  return magicSprite_.Get();
}

void CutIn::ChargeCircle(const char* image, const char* glowImage, float x, float y) {
  focusSprite_->SetVisible(VARIANT_FALSE);
  MakeMagic(image, x, y)->LoopFrames(10, 0, -1, 0, 0);
  magicBlurSprite_ = NamedAt(look_->magicBlurName, glowImage, 46, x, y - 25);
  magicBlurSprite_->SetScale(1);
}

// ---- the timelines' shared steps ------------------------------------------------

void CutIn::FocusSpin(float dt) { focusSprite_->SetAngle(focusSprite_->GetAngle() + dt / 100); }

// Each frame moves the portrait 6·dt px right and the bars dt px toward the middle, then clamps.
// From Start's x of -165 the portrait needs 565/6, about 94 ms of frames, to reach 400, and the
// bars need 100 ms.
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

// At 16 ms frames the transparency rises 8 a frame, so from 0 it passes 99 after 13 frames and the
// phase moves to next.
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

// The circle widens four times faster than it grows tall and stops at 160 by 40. At 16 ms frames
// it gains 6.4 in width, so from 1 it reaches 160 in 25 frames.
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

// The portrait slides only before 300 ms. The blast fires on the first frame after 300 ms while
// phase_ is 0, so the caller must move phase_ on or it fires again.
bool CutIn::BlastDue(Sprite* portrait, float t, float dt) {
  FocusSpin(dt);
  if (t < 300) SlideIn(portrait, dt);
  if (t <= 300 || phase_ != 0) return false;
  g_engine->TriggerBlastEffect(1000);
  g_controlsEnabled = true;
  return true;
}

bool CutIn::BlastAtOnce(Sprite* portrait, float t, float dt) {
  const bool due = BlastDue(portrait, t, dt);
  if (due) {
    QuakeAt(300);
    phase_ = 1;
  }
  ZoomThenHide(portrait, dt, 1);
  return due;
}

void CutIn::ChargeStart() {
  if (phase_ != 0) return;
  phase_ = 1;
  QuakeAt(400);
}

// This needs phase_ 1, so only a run past ChargeStart blasts. With from = 3000 the portrait slides
// in from 3000 to 3300 ms, and the blast fires on the first later frame.
bool CutIn::LateBlastDue(Sprite* portrait, float t, float dt, float from) {
  if (t > from) FocusSpin(dt);
  if (t > from && t < from + 300) LateSlideIn(portrait, dt);
  if (t <= from + 300 || phase_ != 1) return false;
  g_engine->TriggerBlastEffect(1000);
  return true;
}

void CutIn::LateBlast(Sprite* portrait, float t, float dt, float from) {
  if (LateBlastDue(portrait, t, dt, from)) {
    specialAttack_->Spawn(x_, y_, 0);
    phase_ = 2;
  }
  ZoomThenHide(portrait, dt, 2);
}

// Both tests run in one frame, so the frame whose Zoom moves the phase on also hides the portrait.
void CutIn::ZoomThenHide(Sprite* portrait, float dt, int32_t zoomPhase) {
  if (phase_ == zoomPhase) Zoom(portrait, dt, zoomPhase + 1);
  if (phase_ == zoomPhase + 1) Hide(portrait);
}

bool CutIn::MagicClosed(float t, float dt, float from) {
  if (t <= from) return false;
  MagicShrink(dt);
  return magicSprite_->GetScaleX() < 5;
}

// With blastFrom 3000 and closeFrom 5500, the blast fires just after 3300 ms, the plate fades from
// 3500 ms, and the run ends once the circle closes after 5500 ms.
SpriteFate CutIn::ChargedRun(Sprite* portrait, float t, float dt, float blastFrom, float closeFrom) {
  if (t < 2000 && magicSprite_->GetScaleX() < 160) MagicGrowth(dt);
  LateBlast(portrait, t, dt, blastFrom);
  if (t > blastFrom + 500) PlateFadeIn(namePlate_.Get(), dt / 4);
  if (MagicClosed(t, dt, closeFrom)) return Finish();
  return SpriteFate::kKeep;
}

// namePlate_ and magicSprite_ are disposed without a check, so Finish fits only runs that made
// both.
SpriteFate CutIn::Finish() {
  g_controlsEnabled = true;
  g_statusSuper = false;
  namePlate_->Dispose();
  focusSprite_->Dispose();
  magicSprite_->Dispose();
  DisposeIfMade(magicBlurSprite_);
  filterDown_->Dispose();
  filterUp_->Dispose();
  return SpriteFate::kDispose;
}

SpriteFate CutIn::Teardown() {
  DisposeIfMade(namePlate_);
  focusSprite_->Dispose();
  filterDown_->Dispose();
  filterUp_->Dispose();
  return SpriteFate::kDispose;
}

void CutIn::QuakeAt(int maxScale) { quake_->Start(x_, y_, 0, maxScale); }

void CutIn::Abandon() {
  for (EnginePtr<Sprite>* sprite :
       {&namePlate_, &focusSprite_, &magicSprite_, &magicBlurSprite_, &filterDown_, &filterUp_}) {
    DisposeIfMade(*sprite);
  }
  script_->Abandon();
  g_controlsEnabled = true;
  g_statusSuper = false;
  // The shake is kept while the launched attack still runs.
  if (!specialAttack_->Running()) g_specialScreenShake = 0;
  runActive_ = false;
}

EnginePtr<CutIn> CreateCutIn(const SpecialLook& look) { return CreateObject<CutIn>(look); }
