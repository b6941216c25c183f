/*
 * Plays either the attacks or the projectiles of every partner through one engine object. At
 * construction it builds one PartnerAttack per partner from that partner's factory, all sharing a
 * kit that points at this object's sprite list, random source and listener. Spawn and each frame
 * ask the look for its current partner and pass the work to that partner's attack. Once a spawned
 * attack has no living sprite left, the frame clears the screen shake and calls Ended. The free
 * helpers handle scaled damage, piercing setup and shared emitter shapes.
 */
#include "players/specials/special_attack.h"

#include "engine/factory.h"
#include "game/codes.h"
#include "game/collision.h"
#include "game/emitter_setup.h"
#include "game/globals.h"
#include "players/component.h"
#include "players/partners/partner_specials.h"

// The product is taken before the division, and integer division truncates. For example, base 400,
// rate 400, 500 points and cap 1000 give 400 + 200000 / 1000 = 600. cap must not be zero.
int32_t GrowingDamage(int32_t base, int32_t rate, int32_t cap) { return base + rate * g_partnerPoints / cap; }

// Because rate equals base, damage runs from base at 0 points to twice base when the points reach
// the partner's cap.
int32_t GrowingDamage(int32_t base, int32_t partner) {
  return GrowingDamage(base, base, kPartnerPointCaps[static_cast<size_t>(partner)]);
}

void MakePiercing(Sprite* sprite, int32_t damage, int32_t hitsLeft) {
  sprite->SetCollisionKind(kCollidePiercingShot);
  sprite->SetUserValue(kPropDamage, damage);
  sprite->SetUserValue(kPropHitsLeft, hitsLeft);
}

// The first point gets a purple burst of 11 particles, turned at random by the source sprite. The
// second point gets a flare in the same tint.
void PlasmaBurst(Sprite* source, float x1, float y1, float x2, float y2, IUnknown* listener) {
  EmitterSetup("plasma_fxs", "plasma_fxs", 15)
      .At(x1, y1)
      .Listener(listener)
      .Tint(0xA749DD)
      .Gravity(0)
      .PerEmit(11)
      .Interval(100)
      .Count(11)
      .Intensity(100)
      .Growth(1000)
      .Fade(500)
      .Lifetime(1000)
      .Flag(false)
      .Directions(0, 0)
      .Rotations(source->Random() * 6.28f, source->Random() * 6.28f)
      .Sizes(10, 30)
      .Emitting();
  PlasmaFlare(source, "plasma_part", 0xA749DD, x2, y2, listener);
}

void PlasmaFlare(Sprite* source, const char* effect, int tint, float x, float y, IUnknown* listener) {
  EmitterSetup(effect, "blur_flash", 15)
      .At(x, y)
      .Listener(listener)
      .Tint(tint)
      .PerEmit(6)
      .Interval(33)
      .Count(18)
      .Growth(30)
      .Spin(source->Random() * 3.14f)
      .Intensity(100)
      .Fade(150)
      .Lifetime(1000)
      .Flag(false)
      .Sizes(10, 20)
      .Directions(-3.14f, 3.14f)
      .Speeds(50, 100)
      .Emitting();
}

// The flash lands at a random offset of −70 to +70 px on each axis from the sprite.
void FlashNear(const AttackKit& kit, Sprite* sprite, const char* effect, int fade, float rotation) {
  const float x = sprite->GetX() + kit.random->NextFloat() * 140 - 70;
  const float y = sprite->GetY() + kit.random->NextFloat() * 140 - 70;
  EmitterSetup(effect, effect, 15)
      .At(x, y)
      .Listener(kit.listener)
      .Gravity(0)
      .PerEmit(2)
      .Interval(100)
      .Count(2)
      .Intensity(100)
      .Growth(1000)
      .Fade(static_cast<float>(fade))
      .Lifetime(1000)
      .Flag(false)
      .Rotations(rotation, rotation)
      .Sizes(150, 150)
      .Emitting();
}

void Ring(const char* effect, float x, float y, IUnknown* listener) {
  EmitterSetup(effect, "ring", 15)
      .At(x, y)
      .Listener(listener)
      .Gravity(0)
      .PerEmit(4)
      .Interval(100)
      .Count(120)
      .Intensity(100)
      .Lifetime(3000)
      .Flag(false)
      .Sizes(80, 80)
      .Directions(0, 0)
      .Speeds(500, 500)
      .Emitting();
}

// Rewind moves the list's cursor back to the start, so calling this leaves the cursor at the end
// of the walk or at the first living sprite. An empty list gives false.
bool AnyAlive(SpriteList* list) {
  list->Rewind();
  while (list->MoveNext() != 0) {
    if (list->GetCurrent()->IsAlive() != 0) return true;
  }
  return false;
}

// Slot 0 of attacks_ stays empty, because partners are numbered from 1. A partner whose factory
// for this part is null also leaves an empty slot. Spawn and OnFrame then do nothing for that
// partner. A projectiles object gets a null random source in its kit.
SpecialAttack::SpecialAttack(const SpecialLook& look, SpecialPart part) : look_(&look), part_(part) {
  sprites_ = g_engine->CreateSpriteList();
  // Only the attacks draw effect positions at random.
  if (part == SpecialPart::kAttack) random_ = g_engine->CreateRandom();
  const AttackKit kit{look_, sprites_.Get(), random_.Get(), Identity()};
  for (int32_t partner = 1; partner <= kPartnerCount; ++partner) {
    const PartnerSpecial* special = FindPartnerSpecial(partner);
    const auto make = part == SpecialPart::kAttack ? special->attack : special->projectiles;
    if (make != nullptr) attacks_[static_cast<size_t>(partner)] = make(kit);
  }
  EnlistComponent(Identity());
}

SpecialAttack::~SpecialAttack() {
  LogComponentEnd();
  // An attack cut short (the scene cleared under it) takes its shake along.
  if (running_ && part_ == SpecialPart::kAttack) g_specialScreenShake = 0;
}

// An empty slot, or a partner number outside 1..kPartnerCount, gives null.
PartnerAttack* SpecialAttack::Current() {
  const int32_t partner = look_->Partner();
  if (partner < 1 || partner > kPartnerCount) return nullptr;
  return attacks_[static_cast<size_t>(partner)].get();
}

// running_ is set only when an attack actually spawned, so OnFrame's end check runs only after a
// real spawn.
void SpecialAttack::Spawn(float x, float y, float angle) {
  PartnerAttack* attack = Current();
  if (attack == nullptr) return;
  attack->Spawn(x, y, angle);
  running_ = true;
}

bool SpecialAttack::Running() { return AnyAlive(sprites_.Get()); }

// If the look's partner changes while sprites are listed, they are stepped by the new partner's
// attack.
HRESULT SpecialAttack::OnFrame(FrameEvent* event, int* result) {
  return RunListenerBody(result, [&] {
    const float dt = FrameSeconds(event);
    PartnerAttack* attack = Current();
    if (attack == nullptr) return;
    WalkSprites(sprites_.Get(), [&](Sprite* sprite) { return attack->Step(sprite, dt); });
    // However the attack's last sprite went (its own end or another party
    // disposing it), the shake it may have asked for and its other sprites
    // end with it.
    if (running_ && !AnyAlive(sprites_.Get())) {
      running_ = false;
      if (part_ == SpecialPart::kAttack) g_specialScreenShake = 0;
      // Ended disposes the sprites kept outside the list, such as circles, columns and blurs.
      attack->Ended();
    }
  });
}

// Each emitter created with this object as listener is disposed once it reports that it has
// finished.
HRESULT SpecialAttack::OnEmitterFinished(ParticleEmitter* emitter) {
  return RunListenerBody([&] { emitter->Dispose(); });
}

EnginePtr<SpecialAttack> CreateSpecialAttack(const SpecialLook& look, SpecialPart part) {
  return CreateObject<SpecialAttack>(look, part);
}
