#include "stages/soveta/soveta_boss_shots.h"

#include <utility>

#include "engine/factory.h"
#include "game/codes.h"
#include "game/collision.h"
#include "game/emitter_setup.h"
#include "game/globals.h"
#include "stages/kit/boss/beam.h"
#include "stages/kit/boss/boss_effects.h"
#include "stages/kit/bullets/aiming.h"
#include "stages/soveta/soveta_kinds.h"

int32_t g_sovetaSpellState = kSovetaSpellNone;
float g_sovetaBossX = 0;
float g_sovetaBossY = 0;

namespace {

constexpr int kBulletLayer = 40;
constexpr int kEffectLayer = 15;

// What each sprite of these attacks keeps for itself.
constexpr int kPropSovetaSpellVariant = kPropLocal60;    // 0 triple, 1 reverse
constexpr int kPropSovetaCountdownStart = kPropLocal61;  // 1 until the countdown plays
constexpr int kPropSovetaFlashBurst = kPropLocal60;      // 1: the filter ends in a burst
constexpr int kPropSovetaFlashArming = kPropLocal61;     // 1 until the filter is shown
constexpr int kPropSovetaBeamSegment = kPropLocal62;     // 0 upper, 1 lower

int32_t Now() { return g_engine->GetTimeMs(); }
int32_t Age(Sprite* sprite) { return Now() - sprite->GetUserValue(kPropSpawnTime); }

EnginePtr<Sprite> NewBullet(const char* image, int layer, float x, float y) {
  EnginePtr<Sprite> bullet = g_engine->CreateSprite(image, layer);
  bullet->SetX(x);
  bullet->SetY(y);
  return bullet;
}

// Raises the transparency by `rate` per second; true once it is past 95.
bool FadedOut(Sprite* bullet, float rate, float dt) {
  bullet->SetTransparency(bullet->GetTransparency() + rate * dt);
  return bullet->GetTransparency() > 95;
}

}  // namespace

// ---- secret spell ------------------------------------------------------------------

namespace {
constexpr int kSpellLayer = 11;
constexpr int kCountdownTakesHoldFrame = 3;
}  // namespace

SovetaSpellShot::SovetaSpellShot() {
  sprites_ = g_engine->CreateSpriteList();
  g_engine->GetListenerRegistry()->Add(Identity());
  g_engine->Log(BossSpreadAmmo().startLog.c_str());
}

SovetaSpellShot::~SovetaSpellShot() {
  if (g_engine != nullptr) g_engine->Log(BossSpreadAmmo().endLog.c_str());
}

void SovetaSpellShot::Spawn(float x, float y, int /*unused*/) {
  namePlate_ = g_engine->CreateNamedSprite("secret_detail_spname", "secret_detail_spname", 8, 900, 70);
  EnginePtr<Sprite> spell = NewBullet("secret_detail", kSpellLayer, x, y);
  const int32_t variant = spell->Random() * 10 < 5 ? 0 : 1;
  spell->SetUserValue(kPropSovetaSpellVariant, variant);
  spell->SetFrame(variant);
  countdown_ = g_engine->CreateNamedSprite("secret_detail_countdown", "secret_detail_countdown", 10, 130, 5);
  countdown_->SetUserValue(kPropSovetaCountdownStart, 1);
  spell->SetUserValue(kPropSpawnTime, Now());
  sprites_->Add(spell.Get());
}

HRESULT SovetaSpellShot::OnFrame(FrameEvent* event, int* result) {
  return RunListenerBody(result, [&] {
    const float dt = FrameSeconds(event);
    WalkSprites(sprites_.Get(), [&](Sprite* spell) { return Update(spell, dt); });
  });
}

SpriteFate SovetaSpellShot::Update(Sprite* spell, float dt) {
  const int32_t t = Age(spell);
  if (t < 1000) SlidePlateIn(namePlate_.Get(), 1000 * dt);
  if (t > 3500) BurstPlate(namePlate_.Get(), 1000 * dt);
  spell->SetX(g_sovetaBossX);
  spell->SetY(g_sovetaBossY);
  countdown_->SetX(g_sovetaBossX);
  countdown_->SetY(g_sovetaBossY - 10);
  if (countdown_->GetUserValue(kPropSovetaCountdownStart) == 1) {
    countdown_->SetUserValue(kPropSovetaCountdownStart, 0);
    countdown_->PlayFrames(2, 0, -1, 0, 0);
  }
  if (t > 2000) countdown_->SetVisible(VARIANT_FALSE);
  if (countdown_->GetFrame() == kCountdownTakesHoldFrame) {
    g_sovetaSpellState = spell->GetUserValue(kPropSovetaSpellVariant) == 0 ? kSovetaSpellTriple : kSovetaSpellReverse;
  }
  if (t <= 5000) return SpriteFate::kKeep;
  g_sovetaSpellState = kSovetaSpellNone;
  namePlate_->Dispose();
  countdown_->Dispose();
  return SpriteFate::kDispose;
}

HRESULT SovetaSpellShot::OnHit(Sprite* /*own*/, Sprite* /*other*/) { return S_OK; }

HRESULT SovetaSpellShot::OnEmitterFinished(ParticleEmitter* emitter) { return DisposeFinishedEmitter(emitter); }

// ---- spiral arrows ------------------------------------------------------------------------

namespace {
constexpr int kSpiralLayer = 39;
constexpr int kTrailIntervalMs = 100;
}  // namespace

SovetaSpiralArrowShot::SovetaSpiralArrowShot() : SovetaSpiralArrowShot(CreateKitShot(kSovetaTrailArrowShot)) {}

SovetaSpiralArrowShot::SovetaSpiralArrowShot(EnginePtr<KitShot> trails)
    : EnemyShotController(BossSpreadAmmo()), trails_(std::move(trails)) {}

SovetaSpiralArrowShot::~SovetaSpiralArrowShot() = default;

void SovetaSpiralArrowShot::Spawn(float x, float y, float heading) {
  EnginePtr<Sprite> arrow = NewBullet("arrow_ammo", kSpiralLayer, x, y);
  arrow->SetScale(100);
  arrow->SetAngle(heading);
  StartBlueShotFlash("boss01shot02_flash", x, y, Identity());
  arrow->SetTransparency(100);
  arrow->SetCollisionKind(StandardLastingKind());
  arrow->SetTag(0);
  arrow->SetUserValue(kPropDamage, 25);
  arrow->SetUserValue(kPropSpawnTime, Now());
  Enlist(arrow.Get());
}

bool SovetaSpiralArrowShot::Update(Sprite* arrow, float dt) {
  const int32_t t = Age(arrow);
  if (t < 1000) FadeInBullet(arrow, dt);
  if (Now() - arrow->GetTag() > kTrailIntervalMs) {
    arrow->SetTag(Now());
    trails_->Spawn(arrow->GetX(), arrow->GetY(), arrow->GetAngle());
  }
  arrow->SetAngle(arrow->GetAngle() + dt);
  StepAlong(arrow, arrow->GetAngle(), 200 * dt);
  // Off screen it flies on until it has faded.
  return !(t > 5000 && FadedOut(arrow, 100, dt));
}

BulletHitForm SovetaSpiralArrowShot::HitForm() const { return StandardLastingForm(); }

// ---- fan arrows -----------------------------------------------------------------------------

SovetaFanArrowShot::SovetaFanArrowShot() : EnemyShotController(BossSpreadAmmo()) {}

void SovetaFanArrowShot::Spawn(float x, float y, float heading) {
  EnginePtr<Sprite> arrow = NewBullet("arrow_ammo", kBulletLayer, x, y);
  arrow->SetFrame(3);
  arrow->SetScale(50);
  arrow->SetAngle(heading);
  StartBlueShotFlash("boss01shot03_flash", x, y, Identity());
  arrow->SetTransparency(100);
  arrow->SetCollisionKind(kCollideEnemyShot);
  arrow->SetUserValue(kPropDamage, 20);
  arrow->SetUserValue(kPropStatusEffect, kStatusNoGraze);
  arrow->SetUserValue(kPropSpawnTime, Now());
  Enlist(arrow.Get());
}

bool SovetaFanArrowShot::Update(Sprite* arrow, float dt) {
  const int32_t t = Age(arrow);
  if (t < 1000) FadeInBullet(arrow, dt);
  // The spell is read afresh every frame: arrows in flight turn with it.
  float speed = 80;
  if (g_sovetaSpellState == kSovetaSpellReverse) speed = -80;
  if (g_sovetaSpellState == kSovetaSpellTriple) speed = 240;
  StepAlong(arrow, arrow->GetAngle(), speed * dt);
  return !(t > 10000 && FadedOut(arrow, 100, dt));
}

// ---- beam attack --------------------------------------------------------------------------------

namespace {
constexpr int kFilterLayer = 1;
constexpr int kBeamLayer = 42;
constexpr int kBurstLayer = 16;
constexpr int kAnchorTopMiddle = 1;
constexpr int kArmedMs = 1000;
constexpr float kLowerBeamOffset = 260;
constexpr float kGoneWidth = 5;
}  // namespace

SovetaBeamAttack::SovetaBeamAttack() {
  sprites_ = g_engine->CreateSpriteList();
  g_engine->GetListenerRegistry()->Add(Identity());
  g_engine->Log("player's shot manager initialized and started");
}

SovetaBeamAttack::~SovetaBeamAttack() {
  if (g_engine != nullptr) g_engine->Log("player's shot manager terminated");
}

void SovetaBeamAttack::Spawn(float x, float y, float heading, int32_t kind) {
  kind_ = kind;
  namePlate_ = g_engine->CreateNamedSprite("soveta_beam_spname", "soveta_beam_spname", 8, 900, 70);
  const int32_t now = Now();
  if (kind == kSovetaBeamFlash) {
    StartBeamCharge(x, y, heading, kEffectLayer, Identity());
    // Its x stays where a new sprite stands; at 1600 % it covers the screen anyway.
    EnginePtr<Sprite> filter = g_engine->CreateSprite("white_filter", kFilterLayer);
    filter->SetScaleX(1600);
    filter->SetScaleY(1200);
    filter->SetY(y);
    filter->SetAngle(heading);
    filter->SetUserValue(kPropSovetaFlashBurst, 1);
    filter->SetVisible(VARIANT_FALSE);
    filter->SetCollisionKind(kCollideNone);
    filter->SetUserValue(kPropDamage, 40);
    filter->SetUserValue(kPropSovetaFlashArming, 1);
    filter->SetUserValue(kPropSpawnTime, now);
    sprites_->Add(filter.Get());
    return;
  }
  for (int32_t segment : {0, 1}) {
    EnginePtr<Sprite> beam = g_engine->CreateSprite("soveta_beam", kBeamLayer);
    if (segment == 1) beam->SetMirrorY(VARIANT_TRUE);
    beam->SetX(x);
    beam->SetY(y + kLowerBeamOffset * static_cast<float>(segment));
    beam->SetAngle(heading);
    beam->SetScaleY(105);
    beam->LoopFrames(10, 0, -1, 0, 0);
    beam->SetCollisionKind(kCollideNone);
    beam->SetAnchor(kAnchorTopMiddle);
    beam->SetUserValue(kPropDamage, 25);
    beam->SetUserValue(kPropSovetaBeamSegment, segment);
    beam->SetUserValue(kPropSpawnTime, now);
    sprites_->Add(beam.Get());
  }
}

HRESULT SovetaBeamAttack::OnFrame(FrameEvent* event, int* result) {
  return RunListenerBody(result, [&] {
    // This attack counts in milliseconds: its plate slides one pixel per ms.
    const auto ms = static_cast<float>(event->GetElapsedMs());
    WalkSprites(sprites_.Get(), [&](Sprite* sprite) {
      const int32_t t = Age(sprite);
      // With two beam sprites the one plate takes both steps each frame.
      if (t < 1000) SlidePlateIn(namePlate_.Get(), ms);
      if (1500 < t && t < 2000) BurstPlate(namePlate_.Get(), ms);
      return kind_ == kSovetaBeamFlash ? UpdateFilter(sprite, t, ms) : UpdateBeam(sprite, t, ms);
    });
  });
}

SpriteFate SovetaBeamAttack::UpdateFilter(Sprite* filter, int32_t age, float ms) {
  if (age > kArmedMs && filter->GetUserValue(kPropSovetaFlashArming) == 1) {
    filter->SetUserValue(kPropSovetaFlashArming, 0);
    filter->SetVisible(VARIANT_TRUE);
    // Only a player below the boss at this moment can be hurt by it.
    if (g_playerY > g_sovetaBossY) filter->SetCollisionKind(kCollideEnemyBeam);
  }
  if (age > kArmedMs) filter->SetTransparency(filter->GetTransparency() + ms / 12);
  if (filter->GetTransparency() <= 95) return SpriteFate::kKeep;
  if (filter->GetUserValue(kPropSovetaFlashBurst) == 1) {
    StartEmitter({.effect = "soveta_beam_part", .image = "part", .layer = kBurstLayer, .perEmit = 60, .interval = 50,
                  .count = 180, .growth = -10, .intensity = filter->Random() * 50 + 50, .fade = 250,
                  .sizeMin = 20, .sizeMax = 30, .dirMin = -3.14f, .dirMax = 3.14f, .speedMin = 50, .speedMax = 150},
                 g_sovetaBossX, g_sovetaBossY, Identity());
  }
  namePlate_->Dispose();
  return SpriteFate::kDispose;
}

HRESULT SovetaBeamAttack::OnEmitterFinished(ParticleEmitter* emitter) {
  return FinishBeamEffect(emitter, kEffectLayer, Identity());
}

SpriteFate SovetaBeamAttack::UpdateBeam(Sprite* beam, int32_t age, float ms) {
  const bool armed = age >= kArmedMs;
  beam->SetVisible(armed ? VARIANT_TRUE : VARIANT_FALSE);
  beam->SetCollisionKind(armed ? kCollideEnemyBeam : kCollideNone);
  beam->SetX(g_sovetaBossX);
  beam->SetY(g_sovetaBossY + kLowerBeamOffset * static_cast<float>(beam->GetUserValue(kPropSovetaBeamSegment)));
  if (age > 2500) beam->SetScaleX(beam->GetScaleX() - ms / 4);
  if (beam->GetScaleX() >= kGoneWidth) return SpriteFate::kKeep;
  namePlate_->Dispose();
  return SpriteFate::kDispose;
}

// ---- factories -------------------------------------------------------------------------------------

EnginePtr<SovetaSpellShot> CreateSovetaSpellShot() { return CreateObject<SovetaSpellShot>(); }
EnginePtr<SovetaSpiralArrowShot> CreateSovetaSpiralArrowShot() { return CreateObject<SovetaSpiralArrowShot>(); }
EnginePtr<SovetaFanArrowShot> CreateSovetaFanArrowShot() { return CreateObject<SovetaFanArrowShot>(); }
EnginePtr<SovetaBeamAttack> CreateSovetaBeamAttack() { return CreateObject<SovetaBeamAttack>(); }
