// Fire (Z): the equipped EX shot at its own interval, then the normal volley
// with the option pods' shots and the backward shots of EX type 11.
#include "game/codes.h"
#include "game/game_time.h"
#include "game/globals.h"
#include "players/player_globals.h"
#include "players/player_ship.h"

namespace {

// Angles of the pods' shots for one shot type: first pod (right), second pod
// (left); forward, then backward for EX type 11.
struct PodTier {
  int comboAbove;
  int damage;
  float forward[2];
  float backward[2];
};

struct VolleyPattern {
  PodTier tiers[2];
};

constexpr VolleyPattern kVolleys[] = {
    // Spread: the options fan out.
    {{{50, 150, {-0.3f, 0.3f}, {3.44f, 2.84f}}, {250, 100, {-0.6f, 0.6f}, {3.74f, 2.54f}}}},
    // Focused: the options point forward.
    {{{50, 150, {0, 0}, {3.14f, 3.14f}}, {250, 100, {-0.2f, 0.2f}, {3.34f, 2.94f}}}},
};

// The spread type fires every 100 ms; the focused type's pace is the
// character's own.
constexpr int kSpreadVolleyMs = 100;
constexpr int kMainDamage = 200;
constexpr float kBackward = 3.14f;

}  // namespace

void PlayerShip::Fire() {
  FireExVolley();
  FireNormalVolley();
}

void PlayerShip::FireExVolley() {
  const int32_t type = g_equippedExShot;
  const int interval = ExShotInterval(type);
  if (interval == 0) return;
  const int32_t now = g_engine->GetTimeMs();
  if (!(TimeAfter(lastExShotTime_, interval) < now)) return;
  lastExShotTime_ = now;
  const float x = shipSprite_->GetX(), y = shipSprite_->GetY();
  const float x1 = podSprite1_->GetX(), y1 = podSprite1_->GetY();
  const float x2 = podSprite2_->GetX(), y2 = podSprite2_->GetY();
  ExShotManager& ex = *exShotManager_.Get();
  switch (type) {
    case 1:
      ex.Fire(x1, y1, 0, 0, 0);
      ex.Fire(x2, y2, 0, 0, 0);
      break;
    case 2:
      ex.Fire(x1, y1, 0, 0, 0);
      ex.Fire(x2, y2, 0, 0, 1);
      break;
    case 4:
      for (int i = 0; i < 20; ++i) ex.Fire(x, y, static_cast<float>(i) * 0.314f, 0, 0);
      break;
    case 5:
      ex.Fire(x, y + 20, 1.57f, 0, 0);
      ex.Fire(x, y + 20, 4.71f, 0, 0);
      ex.Fire(x, y - 20, 1.57f, 0, 0);
      ex.Fire(x, y - 20, 4.71f, 0, 0);
      break;
    case 6:
      ex.Fire(x, y, random_->NextFloat() * 6.28f, 0, 0);
      break;
    case 8:
      ex.Fire(x1, y1, 3.14f - 0.8f, 0, 0);
      ex.Fire(x2, y2, 3.14f + 0.8f, 0, 0);
      break;
    case 9:
      ex.Fire(x1, y1, 3.14f + 0.12f, 0, 0);
      ex.Fire(x2, y2, 3.14f - 0.12f, 0, 0);
      break;
    default:  // 3, 7 and 10: one from the ship, straight up
      ex.Fire(x, y, 0, 0, 0);
      break;
  }
}

void PlayerShip::FireNormalVolley() {
  const VolleyPattern& pattern = kVolleys[shotType_];
  const int32_t now = g_engine->GetTimeMs();
  const int interval = shotType_ == 0 ? kSpreadVolleyMs : character_->focusedVolleyMs;
  if (!(TimeAfter(lastShotTime_, interval) < now)) return;
  lastShotTime_ = now;
  const bool backward = g_equippedExShot == kExBackward;
  const float x = shipSprite_->GetX(), y = shipSprite_->GetY();
  ShotManager& shots = *shotManager_.Get();
  shots.Fire(x - 15, y - 10, 0, kMainDamage, kShotNormal);
  shots.Fire(x + 15, y - 10, 0, kMainDamage, kShotNormal);
  if (backward) {
    shots.Fire(x - 15, y - 10, kBackward, kMainDamage, kShotNormal);
    shots.Fire(x + 15, y - 10, kBackward, kMainDamage, kShotNormal);
  }
  for (const PodTier& tier : pattern.tiers) {
    if (!(g_comboCount > tier.comboAbove && g_reinforceBought == kReinforceMarker)) continue;
    podSprite1_->SetVisible(VARIANT_TRUE);
    podSprite2_->SetVisible(VARIANT_TRUE);
    Sprite* pods[2] = {podSprite1_.Get(), podSprite2_.Get()};
    for (int i = 0; i < 2; ++i) shots.Fire(pods[i]->GetX(), pods[i]->GetY(), tier.forward[i], tier.damage, kShotNormal);
    if (backward) {
      for (int i = 0; i < 2; ++i)
        shots.Fire(pods[i]->GetX(), pods[i]->GetY(), tier.backward[i], tier.damage, kShotNormal);
    }
  }
  g_engine->PlaySound("player_fire_sound", 1, 0, 0);
}
