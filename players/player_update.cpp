// The ship's frame update and its key operations.
#include <algorithm>

#include "game/codes.h"
#include "game/collision.h"
#include "game/emitter_setup.h"
#include "game/game_time.h"
#include "game/globals.h"
#include "game/number_text.h"
#include "players/player_globals.h"
#include "players/player_ship.h"

namespace {

constexpr int kHitWindowMs = 1500;
constexpr int kStatusEffectMs = 5000;
constexpr int kSpecialPauseMs = 3000;
constexpr int kSwitchPauseMs = 500;

// What a combo milestone announces, and the purchase that makes it work.
struct MilestoneReward {
  int milestone;
  const char* image;
  const int32_t* purchase;
  int32_t marker;
  int recoveryShare;  // hit points regained: the maximum divided by this (0: none)
};

const MilestoneReward kMilestoneRewards[] = {
    {1, "status_reinforce", &g_reinforceBought, kReinforceMarker, 0},
    {3, "status_guidance", &g_guidanceBought, kGuidanceMarker, 0},
    {4, "status_dropup", &g_dropUpBought, kDropUpMarker, 0},
    {5, "status_reinforce", &g_reinforceBought, kReinforceMarker, 0},
    {6, "status_recover", &g_recoverBought, kRecoverMarker, 10},
    {8, "status_dropup", &g_dropUpBought, kDropUpMarker, 0},
    {12, "status_dropup", &g_dropUpBought, kDropUpMarker, 0},
    {16, "status_dropup", &g_dropUpBought, kDropUpMarker, 0},
    {17, "status_recover", &g_recoverBought, kRecoverMarker, 4},
};

constexpr int kLastMilestone = 19;

bool KeyDown(int code) { return g_engine->IsKeyDown(code) != 0; }

void Show(Sprite* sprite, bool shown) { sprite->SetVisible(shown ? VARIANT_TRUE : VARIANT_FALSE); }

}  // namespace

int32_t PlayerShip::ComboWindow() const { return 2500 + 500 * g_levelCombo; }

HRESULT PlayerShip::OnSpriteFrame(Sprite* core, int elapsedMs) {
  return RunListenerBody([&] {
    // Followers and the published position: where the last frame left the ship.
    const float shipX = shipSprite_->GetX();
    const float shipY = shipSprite_->GetY();
    coreSprite_->SetX(shipX);
    coreSprite_->SetY(shipY);
    podSprite1_->SetX(shipX + 40);
    podSprite1_->SetY(shipY);
    podSprite2_->SetX(shipX - 40);
    podSprite2_->SetY(shipY);
    g_playerX = shipX;
    g_playerY = shipY;

    const int32_t window = ComboWindow();
    hpBar_->SetScaleX(static_cast<float>(hitPoints_ * 100 / maxHitPoints_));
    mpBar_->SetScaleX(static_cast<float>(g_mp * 100 / g_mpMax));
    const int64_t sinceHit = MsBetween(g_lastComboHitTime, g_engine->GetTimeMs());
    comboBar_->SetScaleX(static_cast<float>((window - sinceHit) * 100 / window));

    // Some stage attacks put the core out of action for good.
    if (coreSprite_->GetUserValue(kPropCoreActive) == 0) {
      g_controlsEnabled = false;
      g_statusSuper = false;
    }
    if (g_mp == g_mpMax) mpMaxSprite_->SetVisible(VARIANT_TRUE);
    g_radarActive = (character_->shots.lineBeams && g_lineBeamMode) || g_equippedExShot == 1;

    Move(elapsedMs);
    if (g_playerHit) RunHitWindow();
    // The rest of this frame still runs after a death.
    if (hitPoints_ < 0) Die(core);

    if (KeyDown(kKeyV)) TriggerSpecial();
    if (KeyDown(kKeyC)) SwitchShotType();
    RunCombo();
    UpdateShieldGauge();
    if (KeyDown(kKeyX)) RaiseShield();
    if (KeyDown(kKeyZ) && !g_statusNoShot) Fire();
    EndStatusEffects();
  });
}

void PlayerShip::Move(int elapsedMs) {
  moveX_ = 0;
  moveY_ = 0;
  if (g_controlsEnabled) {
    if (KeyDown(kKeyUp)) moveY_ = -1;
    if (KeyDown(kKeyDown)) moveY_ += 1;
    if (!g_statusReverse) {
      if (KeyDown(kKeyLeft)) moveX_ = -1;
      if (KeyDown(kKeyRight)) moveX_ += 1;
    } else {
      if (KeyDown(kKeyLeft)) moveX_ = 1;
      if (KeyDown(kKeyRight)) moveX_ -= 1;
    }
  }
  // 400 pixels a second, 160 with the focused shot type.
  const float divisor = shotType_ == 0 ? 1000.f : 2500.f;
  float x = shipSprite_->GetX() + static_cast<float>(moveX_ * 400 * elapsedMs) / divisor;
  float y = shipSprite_->GetY() + static_cast<float>(moveY_ * 400 * elapsedMs) / divisor;
  if (x < minX_) {
    x = minX_;
  } else if (x > maxX_) {
    x = maxX_;
  }
  shipSprite_->SetX(x);
  // The fire sound follows the ship from left to right.
  const int width = g_engine->GetScreenWidth();
  g_engine->SetChannelPan(1, static_cast<int>((x - static_cast<float>(width / 2)) * 200 / static_cast<float>(width)));
  if (y < minY_) {
    y = minY_;
  } else if (y > maxY_) {
    y = maxY_;
  }
  shipSprite_->SetY(y);
}

void PlayerShip::RunHitWindow() {
  shipSprite_->SetTransparency(50);
  shipSprite_->GetColor()->SetColor(0xFF0000);
  coreSprite_->SetCollisionKind(kCollideNone);
  if (hitEffectShown_ == 0) {
    EmitterSetup("player_hitted", "player_hitted", 13)
        .At(shipSprite_->GetX(), shipSprite_->GetY())
        .Gravity(0)
        .Listener(Identity())
        .PerEmit(1)
        .Interval(40)
        .Count(2)
        .Intensity(1000)
        .Lifetime(80)
        .Flag(false)
        .Sizes(100, 100)
        .Rotations(-3.14f, 3.14f)
        .Emitting();
    hitEffectShown_ = 1;
  }
  if (TimeAfter(hitTime_, kHitWindowMs) < g_engine->GetTimeMs()) {
    // The window ends with a blast that clears the bullets around the ship.
    quake_->Start(shipSprite_->GetX(), shipSprite_->GetY(), 0, 100);
    g_playerHit = false;
    coreSprite_->SetCollisionKind(kCollidePlayerCore);
    shipSprite_->SetTransparency(0);
    shipSprite_->GetColor()->SetColor(0xFFFFFF);
    hitEffectShown_ = 0;
  }
}

void PlayerShip::RunCombo() {
  const int32_t window = ComboWindow();
  if (MsBetween(g_lastComboHitTime, g_engine->GetTimeMs()) > window) {
    g_comboCount = 0;
    comboLevel_ = 0;
    for (Sprite* sprite :
         {comboLabel_.Get(), comboNumber_.Get(), comboBar_.Get(), podSprite1_.Get(), podSprite2_.Get()}) {
      Show(sprite, false);
    }
  } else {
    for (Sprite* sprite : {comboLabel_.Get(), comboNumber_.Get(), comboBar_.Get()}) Show(sprite, true);
  }
  g_maxCombo = std::max(g_maxCombo, g_comboCount);
  if (g_comboCount >= 999) g_comboCount = 999;
  comboNumber_->SetText(_ltoa(g_comboCount, g_numberText, 10));
  // Each milestone needs the one before it: a band jumped over in one frame
  // blocks the rest until the combo lapses.
  for (int i = 1; i <= kLastMilestone; ++i) {
    if (50 * i <= g_comboCount && g_comboCount <= 50 * i + 45 && comboLevel_ == i - 1) ReachMilestone(i);
  }
}

void PlayerShip::ReachMilestone(int level) {
  EmitterSetup("combo_round", "combo_round", 4)
      .At(100, 140)
      .Listener(Identity())
      .PerEmit(1)
      .Interval(10)
      .Count(3)
      .Growth(2000)
      .Intensity(100)
      .Fade(350)
      .Lifetime(500)
      .Flag(false)
      .Directions(0, 0)
      .Sizes(1, 1)
      .Emitting();
  const auto reward = std::find_if(std::begin(kMilestoneRewards), std::end(kMilestoneRewards),
                                   [level](const MilestoneReward& row) { return row.milestone == level; });
  if (reward != std::end(kMilestoneRewards)) {
    const bool bought = *reward->purchase == reward->marker;
    // Without the purchase the notice is made but never shows.
    EmitterSetup("status", reward->image, 12)
        .Emitting(bought)
        .At(shipSprite_->GetX(), shipSprite_->GetY() - 30)
        .Listener(Identity())
        .PerEmit(1)
        .Interval(10)
        .Count(1)
        .Intensity(100)
        .Fade(100)
        .Lifetime(1500)
        .Flag(false)
        .Directions(0, 0)
        .Speeds(7, 7)
        .Sizes(100, 100);
    if (reward->recoveryShare != 0 && g_recoverBought == kRecoverMarker) {
      hitPoints_ = std::min(hitPoints_ + maxHitPoints_ / reward->recoveryShare, maxHitPoints_);
    }
  }
  comboLevel_ = level;
}

void PlayerShip::UpdateShieldGauge() {
  // Drains while the shield is up, refills over the recharge time after.
  // In 64 bits: hours since the last shield (a long pause) are more
  // hundredths than an int holds.
  const int32_t now = g_engine->GetTimeMs();
  const int64_t since = MsBetween(shieldStartTime_, now);
  int64_t scale = 0;
  if (shieldActive_) {
    scale = (shieldDuration_ - since) * 100 / shieldDuration_;
    if (since > shieldDuration_) shieldActive_ = false;
  } else {
    scale = (since - shieldDuration_) * 100 / shieldRecharge_;
  }
  shieldBar_->SetScaleX(static_cast<float>(std::min<int64_t>(scale, 100)));
}

void PlayerShip::EndStatusEffects() {
  const int32_t now = g_engine->GetTimeMs();
  struct Effect {
    bool& on;
    int32_t since;
    Sprite* icon;
  };
  for (const Effect& effect : {Effect{g_statusReverse, reverseStartTime_, reverseIcon_.Get()},
                               Effect{g_statusNoShot, noShotStartTime_, noShotIcon_.Get()},
                               Effect{g_statusNoGraze, noGrazeStartTime_, noGrazeIcon_.Get()},
                               Effect{g_statusWeak, weakStartTime_, weakIcon_.Get()}}) {
    if (effect.on && now - effect.since > kStatusEffectMs) {
      effect.on = false;
      Show(effect.icon, false);
    }
  }
  Show(superIcon_.Get(), g_statusSuper);
}

void PlayerShip::TriggerSpecial() {
  const int32_t now = g_engine->GetTimeMs();
  if (!(TimeAfter(lastSpecialTime_, kSpecialPauseMs) < now && g_mp == g_mpMax && Partner() != kPartnerNone)) return;
  // One special at a time: a second would take over the running one's
  // timeline and leave its sprites and flags behind.
  if (cutIn_ && cutIn_->Running()) return;
  g_controlsEnabled = false;
  lastSpecialTime_ = now;
  // The cut-in runs the partner's special attack and gives the controls back.
  if (cutIn_) cutIn_->Start(shipSprite_->GetX(), shipSprite_->GetY());
  g_mp = 0;
  mpMaxSprite_->SetVisible(VARIANT_FALSE);
}

void PlayerShip::SwitchShotType() {
  const int32_t now = g_engine->GetTimeMs();
  if (!(now - lastSwitchTime_ > kSwitchPauseMs)) return;
  g_engine->PlaySound("switch_sound", 5, 0, 0);
  lastSwitchTime_ = now;
  shotType_ = shotType_ == 0 ? 1 : 0;
  typeSelectSprite_->SetFrame(shotType_);
}

void PlayerShip::RaiseShield() {
  const int32_t now = g_engine->GetTimeMs();
  if (!(TimeAfter(shieldStartTime_, int64_t{shieldRecharge_} + shieldDuration_) < now)) return;
  g_engine->PlaySound("shield_sound", 5, 0, 0);
  shieldStartTime_ = now;
  shield_->Start(shipSprite_->GetX(), shipSprite_->GetY(), 0);
  shieldActive_ = true;
}
