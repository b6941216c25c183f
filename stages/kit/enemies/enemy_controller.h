// The shape every stage enemy kind shares: one controller per kind with its
// sprite list, its bullet controller, its own item drop and a random source;
// one frame walk over its sprites; the shared hit handling. The bullet
// controllers share their own smaller shape.
#pragma once

#include <cstddef>
#include <string>
#include <type_traits>
#include <utility>

#include "engine/game_object.h"
#include "game/codes.h"
#include "game/collision.h"
#include "game/sprite_walk.h"
#include "stages/kit/flow/enemy_hits.h"
#include "stages/kit/flow/item_drop.h"

// The values that set one enemy kind apart in the shared parts: its logs and
// drops, and the body every one of its sprites starts with.
struct EnemyKind {
  const char* startLog;
  const char* endLog;
  int jewelLayer = 75;
  int itemLayer;
  int chanceItem;     // drop kind of the chance item; 0: the kind has no chance drop
  int chancePercent;  // 0: the draw is made but never wins
  const char* image = nullptr;
  int layer = 65;
  int hitPoints = 0;
  int damage = 0;  // to the player on contact
  int worth = 0;   // of the jewels at its death
  // Its pictures loop at this rate over first..last (-1: to the end); 0: they do not loop.
  float loopFps = 0;
  int loopFirst = 0;
  int loopLast = -1;
  const ExplosionSize* explosion = &kEnemyExplosion;
  bool piercingImmune = false;
  const HitFlashSize* hitFlash = &kHitFlash;
  bool dropsItems = true;  // false: its drop makes jewels only
  // Its own bound (a line beyond an edge) alone ends its life off screen, and
  // it may fire from just outside until then. Otherwise the kit takes it
  // once it is wholly past an edge, where it would fire on out of sight; a
  // mover keeps that removal where the own bound can never come.
  bool ownBoundOnly = false;
  bool hasItemDrop = true;  // false: it owns no item drop at all, and its death leaves nothing
};

// A kind with a second bullet controller (bars and bullets, shots and beams)
// names its class as `MoreShots`.
template <class Shots, class MoreShots = void>
class EnemyController : public GameObject<FrameListener, CollisionListener, EmitterListener> {
 public:
  HRESULT OnFrame(FrameEvent* event, int* result) override {
    return RunListenerBody(result, [&] {
      const float dt = FrameSeconds(event);
      WalkSprites(sprites_.Get(), [&](Sprite* sprite) { return Update(sprite, dt); });
    });
  }

  HRESULT OnHit(Sprite* own, Sprite* other) override {
    return RunListenerBody([&] {
      HandleEnemyContact(
          own, other, Identity(),
          [this](Sprite* dying) { LeaveDrops(dying); },
          *kind_.explosion, kind_.piercingImmune, *kind_.hitFlash);
    });
  }

  HRESULT OnEmitterFinished(ParticleEmitter* emitter) override { return DisposeFinishedEmitter(emitter); }

 protected:
  using MoreShotsPtr = std::conditional_t<std::is_void_v<MoreShots>, std::nullptr_t, EnginePtr<MoreShots>>;

  // Both bullet controllers of a kind with two. Written as a braced list
  // they are made in the order written, before the kind's own parts.
  struct BothShots {
    EnginePtr<Shots> shots;
    MoreShotsPtr more;
  };

  // `shots` is made first, by the derived class's factory call.
  EnemyController(const EnemyKind& kind, EnginePtr<Shots> shots) : kind_(kind) { Start(std::move(shots)); }
  EnemyController(const EnemyKind& kind, BothShots both) : kind_(kind) {
    moreShots_ = std::move(both.more);
    Start(std::move(both.shots));
  }

  ~EnemyController() override {
    if (g_engine != nullptr) g_engine->Log(kind_.endLog);
  }

  // Moves, fires and animates one live sprite; false when it has gone for
  // good (the walk then removes and disposes it).
  virtual bool Update(Sprite* sprite, float dt) = 0;

  // What its death leaves, after the bursts: the chance item, then jewels.
  virtual void LeaveDrops(Sprite* dying) {
    if (!itemDrop_) return;
    const float x = dying->GetX(), y = dying->GetY();
    if (kind_.chanceItem != 0) {
      DropChanceItem(*itemDrop_.Get(), *random_.Get(), x, y, kind_.chanceItem, kind_.chancePercent);
    }
    DropJewels(*itemDrop_.Get(), *random_.Get(), x, y, dying->GetUserValue(kPropDropValue));
  }

  void Start(EnginePtr<Shots> shots) {
    shots_ = std::move(shots);
    if (kind_.hasItemDrop) itemDrop_ = CreateItemDrop(kind_.jewelLayer, kind_.itemLayer, kind_.dropsItems);
    random_ = g_engine->CreateRandom();
    sprites_ = g_engine->CreateSpriteList();
    g_engine->GetListenerRegistry()->Add(Identity());
    g_engine->Log(kind_.startLog);
  }

  // A new body of this kind at (x, y), with its values and its loop; `image`
  // stands in for the kind's picture (troupes of several looks).
  EnginePtr<Sprite> NewBody(float x, float y, const char* image = nullptr) {
    EnginePtr<Sprite> body = g_engine->CreateSprite(image != nullptr ? image : kind_.image, kind_.layer);
    body->SetX(x);
    body->SetY(y);
    body->SetCollisionKind(kCollideEnemyBody);
    body->SetUserValue(kPropHitPoints, kind_.hitPoints);
    body->SetUserValue(kPropDamage, kind_.damage);
    body->SetUserValue(kPropDropValue, kind_.worth);
    if (kind_.loopFps > 0) body->LoopFrames(kind_.loopFps, kind_.loopFirst, kind_.loopLast, 0, 0);
    return body;
  }

  bool OwnBoundOnly() const { return kind_.ownBoundOnly; }

  // Hands a new sprite to this controller: its contacts come here, and the
  // walk visits it from now on.
  void Enlist(Sprite* sprite) {
    sprite->SetListener(Identity());
    sprites_->Add(sprite);
  }

  EnginePtr<SpriteList> sprites_;
  EnginePtr<Shots> shots_;
  MoreShotsPtr moreShots_{};
  EnginePtr<ItemDrop> itemDrop_;
  EnginePtr<RandomGenerator> random_;

 private:
  EnemyKind kind_;
};

// The log lines and hit answer of one bullet kind.
struct ShotKind {
  std::string startLog;
  std::string endLog;
  BulletHitForm hitForm;
};

class EnemyShotController : public GameObject<FrameListener, CollisionListener, EmitterListener> {
 public:
  HRESULT OnFrame(FrameEvent* event, int* result) override;
  HRESULT OnHit(Sprite* own, Sprite* other) override;
  HRESULT OnEmitterFinished(ParticleEmitter* emitter) override;

 protected:
  explicit EnemyShotController(const ShotKind& kind);
  // For a controller that makes controllers of its own first: its list, its
  // registration and its log line wait for Begin(), the last step of the
  // derived constructor.
  struct MadeLater {};
  EnemyShotController(const ShotKind& kind, MadeLater);
  void Begin();
  ~EnemyShotController() override;

  // Moves one live bullet; false when it has gone for good.
  virtual bool Update(Sprite* bullet, float dt) = 0;
  // The answer to a contact now; kinds whose answer changes in play override it.
  virtual BulletHitForm HitForm() const { return kind_.hitForm; }
  void Enlist(Sprite* bullet);

  EnginePtr<SpriteList> sprites_;

 private:
  ShotKind kind_;
};
