/*
 * Holds the boss's spell, arrow and beam controllers and the globals that tie them to the boss.
 * The boss writes g_sovetaBossX/Y every frame, and the spell and beam sprites move onto that spot
 * each update. The spell sets g_sovetaSpellState while it runs, and every fan arrow reads it each
 * frame for its speed. The beam attack keeps one kind, one name plate and the frame's elapsed
 * milliseconds for the whole controller, so it runs one attack at a time, timed in milliseconds
 * rather than dt.
 */
#include "stages/soveta/soveta_boss_shots.h"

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

constexpr int kEffectLayer = 15;

// What each sprite of these attacks keeps for itself.
constexpr int kPropSovetaSpellVariant = kPropLocal60;    // 0 triple, 1 reverse
// These slots share kPropLocal60/61 with the flash's; each pair is only ever read on its own
// attack's sprites.
constexpr int kPropSovetaCountdownStart = kPropLocal61;  // 1 until the countdown plays
constexpr int kPropSovetaFlashBurst = kPropLocal60;      // 1: the filter ends in a burst
constexpr int kPropSovetaFlashArming = kPropLocal61;     // 1 until the filter is shown
constexpr int kPropSovetaBeamSegment = kPropLocal62;     // 0 upper, 1 lower

}  // namespace

// ---- secret spell ------------------------------------------------------------------

namespace {
constexpr int kSpellLayer = 11;
constexpr int kCountdownTakesHoldFrame = 3;
}  // namespace

SovetaSpellShot::SovetaSpellShot() : EnemyShotController(BossSpreadAmmo()) {}

void SovetaSpellShot::Spawn(float x, float y, int /*unused*/) {
  // The plate and countdown live in members, one per controller. At the boss's 10 s spacing and a
  // 5 s spell life, two spells never hold them at once.
  namePlate_ = g_engine->CreateNamedSprite("secret_detail_spname", "secret_detail_spname", 8, 900, 70);
  EnginePtr<Sprite> spell = g_engine->CreateSprite("secret_detail", kSpellLayer);
  spell->SetX(x);
  spell->SetY(y);
  // A draw under 5 gives variant 0, the triple speed; the sprite's frame shows which spell came
  // up.
  const int32_t variant = spell->Random() * 10 < 5 ? 0 : 1;
  spell->SetUserValue(kPropSovetaSpellVariant, variant);
  spell->SetFrame(variant);
  countdown_ = g_engine->CreateNamedSprite("secret_detail_countdown", "secret_detail_countdown", 10, 130, 5);
  // The flag makes the first Update start the countdown animation exactly once.
  countdown_->SetUserValue(kPropSovetaCountdownStart, 1);
  spell->SetUserValue(kPropSpawnTime, g_engine->GetTimeMs());
  sprites_->Add(spell.Get());
}

bool SovetaSpellShot::Update(Sprite* spell, float dt) {
  const int32_t t = SpawnAge(spell);
  // 1000 × dt turns the frame's seconds into the milliseconds the plate helpers take.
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
  // The spell takes effect when the countdown animation reaches this frame. Variant 0 sets triple
  // and 1 sets reverse, and it is set again on each update that sees that frame.
  if (countdown_->GetFrame() == kCountdownTakesHoldFrame) {
    g_sovetaSpellState = spell->GetUserValue(kPropSovetaSpellVariant) == 0 ? kSovetaSpellTriple : kSovetaSpellReverse;
  }
  // At 5 s the spell clears its effect so fan arrows return to 80 px/s, frees its plate and
  // countdown, and is removed.
  if (t <= 5000) return true;
  g_sovetaSpellState = kSovetaSpellNone;
  namePlate_->Dispose();
  countdown_->Dispose();
  return false;
}

// ---- spiral arrows ------------------------------------------------------------------------

namespace {
constexpr int kTrailIntervalMs = 100;
}  // namespace

// The trail controller is made before this one registers.
SovetaSpiralArrowShot::SovetaSpiralArrowShot() : KitShot(kSovetaSpiralArrowShot, MadeLater{}) {
  trails_ = CreateKitShot(kSovetaTrailArrowShot);
  Begin();
}

SovetaSpiralArrowShot::~SovetaSpiralArrowShot() = default;

bool SovetaSpiralArrowShot::Update(Sprite* arrow, float dt) {
  const int32_t t = SpawnAge(arrow);
  if (t < 1000) FadeInBullet(arrow, dt);
  // The tag keeps the time of its latest trail (0: none yet).
  if (g_engine->GetTimeMs() - arrow->GetTag() > kTrailIntervalMs) {
    arrow->SetTag(g_engine->GetTimeMs());
    trails_->Spawn(arrow->GetX(), arrow->GetY(), arrow->GetAngle());
  }
  // The heading grows by 1 rad per second, so the arrow flies on a curve of 200 px/s.
  arrow->SetAngle(arrow->GetAngle() + dt);
  StepAlong(arrow, arrow->GetAngle(), 200 * dt);
  // Off screen it flies on until it has faded.
  return !(t > 5000 && FadedOut(arrow, 100, dt));
}

// ---- fan arrows -----------------------------------------------------------------------------

SovetaFanArrowShot::SovetaFanArrowShot() : KitShot(kSovetaFanArrowShot) {}

bool SovetaFanArrowShot::Update(Sprite* arrow, float dt) {
  const int32_t t = SpawnAge(arrow);
  if (t < 1000) FadeInBullet(arrow, dt);
  // The spell is read afresh every frame: arrows in flight turn with it.
  float speed = 80;
  // Reverse flies the arrow back along its heading at the same 80 px/s; triple gives 240 px/s.
  if (g_sovetaSpellState == kSovetaSpellReverse) speed = -80;
  if (g_sovetaSpellState == kSovetaSpellTriple) speed = 240;
  StepAlong(arrow, arrow->GetAngle(), speed * dt);
  // After 10 s it starts fading and is removed once faded.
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

// It logs as the player's shot manager.
SovetaBeamAttack::SovetaBeamAttack()
    : EnemyShotController({"player's shot manager initialized and started", "player's shot manager terminated",
                           BulletHitForm::kBurst}) {}

void SovetaBeamAttack::Spawn(float x, float y, float heading, int32_t kind) {
  // One kind per controller; a new Spawn switches the kind for every sprite still alive.
  kind_ = kind;
  namePlate_ = g_engine->CreateNamedSprite("soveta_beam_spname", "soveta_beam_spname", 8, 900, 70);
  const int32_t now = g_engine->GetTimeMs();
  if (kind == kSovetaBeamFlash) {
    // The flash plays the shared charge effect; its end is handled in OnEmitterFinished.
    StartBeamCharge(x, y, heading, kEffectLayer, Identity());
    // Its x stays where a new sprite stands; at 1600 % it covers the screen anyway.
    EnginePtr<Sprite> filter = g_engine->CreateSprite("white_filter", kFilterLayer);
    filter->SetScaleX(1600);
    filter->SetScaleY(1200);
    filter->SetY(y);
    filter->SetAngle(heading);
    filter->SetUserValue(kPropSovetaFlashBurst, 1);
    // Hidden and harmless until UpdateFilter arms it after a second.
    filter->SetVisible(VARIANT_FALSE);
    filter->SetCollisionKind(kCollideNone);
    filter->SetUserValue(kPropDamage, 40);
    filter->SetUserValue(kPropSovetaFlashArming, 1);
    filter->SetUserValue(kPropSpawnTime, now);
    sprites_->Add(filter.Get());
    return;
  }
  // Segment 0 hangs from the boss and segment 1 starts 260 px lower, mirrored, so the two read as
  // one long beam.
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

// This attack counts in milliseconds: its plate slides one pixel per ms.
HRESULT SovetaBeamAttack::OnFrame(FrameEvent* event, int* result) {
  // Stored before the base class calls Update, so every sprite this frame sees the same elapsed
  // time.
  ms_ = static_cast<float>(event->GetElapsedMs());
  return EnemyShotController::OnFrame(event, result);
}

bool SovetaBeamAttack::Update(Sprite* sprite, float /*dt*/) {
  const int32_t t = SpawnAge(sprite);
  // With two beam sprites the one plate takes both steps each frame.
  if (t < 1000) SlidePlateIn(namePlate_.Get(), ms_);
  if (1500 < t && t < 2000) BurstPlate(namePlate_.Get(), ms_);
  return kind_ == kSovetaBeamFlash ? UpdateFilter(sprite, t, ms_) : UpdateBeam(sprite, t, ms_);
}

bool SovetaBeamAttack::UpdateFilter(Sprite* filter, int32_t age, float ms) {
  // Arming happens once: the flag stops a later frame from re-checking the player's position.
  if (age > kArmedMs && filter->GetUserValue(kPropSovetaFlashArming) == 1) {
    filter->SetUserValue(kPropSovetaFlashArming, 0);
    filter->SetVisible(VARIANT_TRUE);
    // Only a player below the boss at this moment can be hurt by it.
    if (g_playerY > g_sovetaBossY) filter->SetCollisionKind(kCollideEnemyBeam);
  }
  // The transparency rises one point per 12 ms, so 95 points take about 1.14 s.
  if (age > kArmedMs) filter->SetTransparency(filter->GetTransparency() + ms / 12);
  if (filter->GetTransparency() <= 95) return true;
  // Spawn sets this flag on every filter, so each flash ends in a burst of particles at the boss.
  if (filter->GetUserValue(kPropSovetaFlashBurst) == 1) {
    StartEmitter({.effect = "soveta_beam_part", .image = "part", .layer = kBurstLayer, .perEmit = 60, .interval = 50,
                  .count = 180, .growth = -10, .intensity = filter->Random() * 50 + 50, .fade = 250,
                  .sizeMin = 20, .sizeMax = 30, .dirMin = -3.14f, .dirMax = 3.14f, .speedMin = 50, .speedMax = 150},
                 g_sovetaBossX, g_sovetaBossY, Identity());
  }
  namePlate_->Dispose();
  return false;
}

HRESULT SovetaBeamAttack::OnEmitterFinished(ParticleEmitter* emitter) {
  return FinishBeamEffect(emitter, kEffectLayer, Identity());
}

bool SovetaBeamAttack::UpdateBeam(Sprite* beam, int32_t age, float ms) {
  // The sweep beams are visible and harmful from 1 s, the same time the boss starts sweeping.
  const bool armed = age >= kArmedMs;
  beam->SetVisible(armed ? VARIANT_TRUE : VARIANT_FALSE);
  beam->SetCollisionKind(armed ? kCollideEnemyBeam : kCollideNone);
  beam->SetX(g_sovetaBossX);
  // Follows the boss every frame, keeping segment 1 the 260 px offset below.
  beam->SetY(g_sovetaBossY + kLowerBeamOffset * static_cast<float>(beam->GetUserValue(kPropSovetaBeamSegment)));
  // After 2.5 s the width drops a quarter point per ms, 250 points a second. Once it is under 5
  // the beam is removed.
  if (age > 2500) beam->SetScaleX(beam->GetScaleX() - ms / 4);
  if (beam->GetScaleX() >= kGoneWidth) return true;
  namePlate_->Dispose();
  return false;
}

// ---- factories -------------------------------------------------------------------------------------

EnginePtr<SovetaSpellShot> CreateSovetaSpellShot() { return CreateObject<SovetaSpellShot>(); }
// Each factory returns a new controller; the boss's constructor calls these once per boss.
EnginePtr<SovetaSpiralArrowShot> CreateSovetaSpiralArrowShot() { return CreateObject<SovetaSpiralArrowShot>(); }
EnginePtr<SovetaFanArrowShot> CreateSovetaFanArrowShot() { return CreateObject<SovetaFanArrowShot>(); }
EnginePtr<SovetaBeamAttack> CreateSovetaBeamAttack() { return CreateObject<SovetaBeamAttack>(); }
