// The partners' special attacks as a player fires them. SpecialAttack plays
// the attack, or the projectiles, of whichever partner the player's look
// names; the cut-in decides when and where. Each partner's attack is a class
// of its own (PartnerAttack, in players/partners/<name>/), shared by every
// player that fires it.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/game_object.h"
#include "game/characters.h"
#include "game/special_look.h"
#include "players/sprite_steps.h"

// What a partner's attack borrows from the object that plays it.
struct AttackKit {
  const SpecialLook* look;
  SpriteList* sprites;      // the listed sprites the frame walk steps
  RandomGenerator* random;  // random effect positions (null for projectiles)
  IUnknown* listener;       // the playing object: its emitters' and sprites' listener
};

class PartnerAttack {
 public:
  explicit PartnerAttack(const AttackKit& kit) : kit_(kit) {}
  virtual ~PartnerAttack() = default;

  // One attack at (x, y) along angle: its sprites, emitters and listing.
  virtual void Spawn(float x, float y, float angle) = 0;
  // The step of one listed sprite; dt in seconds.
  virtual SpriteFate Step(Sprite* sprite, float dt) = 0;

  // The listed sprites are all gone, by their own end or taken by another
  // party: the sprites the attack keeps outside the list go with them.
  void Ended() {
    for (EnginePtr<Sprite>& sprite : unlisted_) sprite->Dispose();
    unlisted_.clear();
  }

 protected:
  // A sprite of the attack that its own steps drive outside the list.
  EnginePtr<Sprite> Unlisted(EnginePtr<Sprite> sprite) {
    unlisted_.push_back(sprite);
    return sprite;
  }

  AttackKit kit_;

 private:
  std::vector<EnginePtr<Sprite>> unlisted_;
};

// Damage that doubles when the partner's points reach the cap.
int32_t GrowingDamage(int32_t base, int32_t rate, int32_t cap);
int32_t GrowingDamage(int32_t base, int32_t partner);

// Gives a sprite the piercing kind with its damage and hit budget.
void MakePiercing(Sprite* sprite, int32_t damage, int32_t hitsLeft);

// The pair of plasma emitters at two points; rotation and spin come from
// the random source of `source`.
void PlasmaBurst(Sprite* source, float x1, float y1, float x2, float y2, IUnknown* listener);
// The scattering flare of a plasma hit, in the given colour.
void PlasmaFlare(Sprite* source, const char* effect, int tint, float x, float y, IUnknown* listener);
// A large flash of the effect (and picture of that key) somewhere within
// 70 px of the sprite.
void FlashNear(const AttackKit& kit, Sprite* sprite, const char* effect, int fade, float rotation);
// A widening ring of the effect (korrin's columns, dorvia's beam).
void Ring(const char* effect, float x, float y, IUnknown* listener);

// Which of a partner's pieces a SpecialAttack plays.
enum class SpecialPart { kAttack, kProjectiles };

class SpecialAttack final : public GameObject<FrameListener, EmitterListener> {
 public:
  SpecialAttack(const SpecialLook& look, SpecialPart part);
  ~SpecialAttack() override;

  void Spawn(float x, float y, float angle);
  // Some sprite of an attack is still in play.
  bool Running();

  HRESULT OnFrame(FrameEvent* event, int* result) override;
  HRESULT OnEmitterFinished(ParticleEmitter* emitter) override;

 private:
  PartnerAttack* Current();

  const SpecialLook* look_;
  EnginePtr<SpriteList> sprites_;
  EnginePtr<RandomGenerator> random_;
  SpecialPart part_;
  std::array<std::unique_ptr<PartnerAttack>, kPartnerCount + 1> attacks_;
  bool running_ = false;
};

EnginePtr<SpecialAttack> CreateSpecialAttack(const SpecialLook& look, SpecialPart part);

// True while some sprite of the list is alive.
bool AnyAlive(SpriteList* list);
