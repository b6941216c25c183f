// What touches the core: enemy bodies, bullets and beams hurt; items are
// collected.
#include "game/codes.h"
#include "game/collision.h"
#include "game/emitter_setup.h"
#include "game/globals.h"
#include "players/player_globals.h"
#include "players/player_ship.h"

namespace {

// Only these three kinds hurt; items and any other kind never reach TakeDamage.
bool Hurts(int kind) { return kind == kCollideEnemyBody || kind == kCollideEnemyShot || kind == kCollideEnemyBeam; }

constexpr int32_t kFirstChapterItem = 1;
constexpr int32_t kFirstPartnerItem = 11;

}  // namespace

HRESULT PlayerShip::OnHit(Sprite* /*own*/, Sprite* other) {
  return RunListenerBody([&] {
    const int kind = other->GetCollisionKind();
    // TakeDamage sets g_playerHit, so later contacts do no harm until RunHitWindow clears it.
    // Items are still collected during the window and while invulnerable.
    if (!g_statusSuper && Hurts(kind) && !g_playerHit) TakeDamage(other);
    if (kind == kCollideItem) PickUp(other);
  });
}

void PlayerShip::TakeDamage(Sprite* other) {
  const int32_t now = g_engine->GetTimeMs();
  struct Effect {
    int32_t value;
    bool& on;
    Sprite* icon;
    int32_t& since;
  };
  const int32_t brought = other->GetUserValue(kPropStatusEffect);
  for (const Effect& effect : {Effect{kStatusReverse, g_statusReverse, reverseIcon_.Get(), reverseStartTime_},
                               Effect{kStatusNoShot, g_statusNoShot, noShotIcon_.Get(), noShotStartTime_},
                               Effect{kStatusNoGraze, g_statusNoGraze, noGrazeIcon_.Get(), noGrazeStartTime_},
                               Effect{kStatusWeak, g_statusWeak, weakIcon_.Get(), weakStartTime_}}) {
    if (brought != effect.value) continue;
    effect.on = true;  // a repeated effect starts its time again
    effect.icon->SetVisible(VARIANT_TRUE);
    // EndStatusEffects ends each effect 5000 ms after this time.
    effect.since = now;
  }
  // Tested after the effects: a hit that makes the player weak counts double.
  const int32_t damage = other->GetUserValue(kPropDamage);
  // A 10-damage hit taken while weak removes 20 hit points. The total may go below zero, which the
  // frame update treats as death; exactly zero is not.
  hitPoints_ -= g_statusWeak ? 2 * damage : damage;
  g_engine->PlaySound("explode_sound", 2, 0, 0);
  g_playerHit = true;
  // Starts the 1500 ms hit window that RunHitWindow times.
  hitTime_ = now;
}

void PlayerShip::PickUp(Sprite* item) {
  EmitterSetup("item_flash", "item_flash", 12)
      .At(item->GetX(), item->GetY())
      .Listener(Identity())
      .PerEmit(1)
      .Spin(10)
      .Interval(40)
      .Count(1)
      .Growth(1500)
      .Intensity(100)
      .Fade(-20)
      .Lifetime(100)
      .Flag(false)
      .Directions(0, 0)
      .Sizes(50, 100)
      .Emitting();
  g_score += item->GetUserValue(kPropItemScore);
  const int32_t type = item->GetUserValue(kPropItemType);
  if (character_->findsItems) {
    // Chapter item types index g_chapterItems directly. Partner types are shifted down to slots
    // from 1, so type 11 goes to slot 1 and type 12 to slot 2. Only characters with findsItems
    // count them.
    if (type >= kFirstChapterItem && type < kFirstChapterItem + kChapterKindCount) g_chapterItems[type] += 1;
    if (type >= kFirstPartnerItem && type < kFirstPartnerItem + kPartnerCount) {
      g_partnerItemFound[type - kFirstPartnerItem + 1] = 1;
    }
  }
  g_engine->PlaySound("score_sound", 6, 0, 0);
  // Money items turn on money shots only for characters whose shots have them.
  if (type == kItemMoney && character_->shots.moneyShots) g_moneyShotMode = true;
  // The item is disposed of last, after its score and type are read.
  item->Dispose();
}
