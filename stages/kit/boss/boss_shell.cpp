/*
 * Runs the shared life of a stage boss, in a set order. Build must come first: it makes the item
 * drop, random source and sprite list that Appear and the death use. Appear then creates the
 * panel, the boss sprite with its hit points, the bar and the optional number, and resets the
 * phase and attack state. Each frame, OnFrame walks the sprite list, recomputes the wander bounds,
 * derives the phase from the hit-point percentage, runs any phase changes not yet run, fades the
 * flash and hands over to PhaseFrame. OnHit applies damage and, when suppressed, puts it back; Die
 * clears the boss away.
 */
#include "stages/kit/boss/boss_shell.h"

#include <algorithm>
#include <cmath>

#include "game/codes.h"
#include "game/collision.h"
#include "game/game_time.h"
#include "game/globals.h"
#include "game/number_text.h"
#include "game/sprite_walk.h"
#include "stages/kit/flow/enemy_hits.h"

namespace {

constexpr int kBossLayer = 65;
constexpr int kPanelLayer = 8;
constexpr int kEntrySpeed = 200;
constexpr float kFlashScale = 1800;
constexpr float kFlashFadeRate = 100;
constexpr float kFlashGone = 95;
constexpr float kWanderSpeed = 200;
constexpr int kPulseWindowMs = 10;
constexpr int kWanderWindowMs = 500;
constexpr int kHpNumberLayer = 5;
constexpr int kAnchorBottomRight = 4;
constexpr int kAnchorBottomCentre = 5;

// std::max keeps each upper bound at or above the lower one, as std::clamp needs. A boss wider
// than the screen has right < left, so it is held at left.
void ClampInto(Sprite* sprite, const JitterBox& box) {
  sprite->SetX(std::clamp(sprite->GetX(), box.left, std::max(box.left, box.right)));
  sprite->SetY(std::clamp(sprite->GetY(), box.top, std::max(box.top, box.bottom)));
}

}  // namespace

BossShell::BossShell(const BossKind& kind) : kind_(kind) {}

// Logs only while the global engine still exists.
BossShell::~BossShell() {
  if (g_engine != nullptr) g_engine->Log(kind_.endLog);
}

// Appear adds the boss to sprites_, so this must run before it.
void BossShell::Build() {
  *kind_.deadFlag = 0;
  itemDrop_ = CreateItemDrop(kind_.jewelLayer, kind_.itemLayer);
  random_ = g_engine->CreateRandom();
  sprites_ = g_engine->CreateSpriteList();
  g_engine->GetListenerRegistry()->Add(Identity());
  g_engine->Log(kind_.startLog);
}

int32_t BossShell::Now() const { return g_engine->GetTimeMs(); }

// Fires only once the span exceeds `interval`: with 500 it must reach 501. The stamp becomes the
// present time, not last + interval, so late volleys are never made up.
bool BossShell::Due(int32_t& last, int32_t interval) const {
  const int32_t now = Now();
  // `last` may be a start set long before the clock's start (sarvel's mines).
  if (MsBetween(last, now) <= interval) return false;
  last = now;
  return true;
}

// Every phase and attack field is reset here, so a boss brought in again starts in phase 0 with
// fresh attack timers. The panel's sprite name falls back to its image name.
void BossShell::Appear(float x, float y) {
  if (kind_.panel != nullptr) {
    const char* name = kind_.panelName != nullptr ? kind_.panelName : kind_.panel;
    panel_ = g_engine->CreateNamedSprite(name, kind_.panel, kPanelLayer, kind_.panelX, 5);
  }
  EnginePtr<Sprite> boss = g_engine->CreateSprite(kind_.image, kBossLayer);
  boss->SetX(x);
  boss->SetY(y);
  boss->SetCollisionKind(kCollideEnemyBody);
  boss->SetUserValue(kPropHitPoints, kind_.hitPoints);
  boss->SetUserValue(kPropMaxHitPoints, kind_.hitPoints);
  hpPercent_ = 100;
  boss->SetUserValue(kPropDamage, kind_.damage);
  appearTime_ = Now();
  wanderCycleStart_ = appearTime_;
  boss->SetListener(Identity());
  hpBar_ = MakeHitPointBar(kind_);
  boss->SetUserValue(kPropDropValue, kind_.dropValue);
  if (kind_.hpNumber) {
    hpNumber_ = g_engine->CreateNamedSprite(kind_.hpNumberName, "record_number", kHpNumberLayer, 600, 30);
    hpNumber_->SetAnchor(kAnchorBottomRight);
    hpNumber_->SetVisible(VARIANT_FALSE);
  }
  heldPhase_ = -1;
  damageSuppressed_ = false;
  phase_ = 0;
  phaseStep_ = 0;
  std::fill(attackStamps_.begin(), attackStamps_.end(), 0);
  // Decorate runs before the boss joins the list, so the first frame already finds its sprites.
  Decorate(boss.Get());
  sprites_->Add(boss.Get());
}

// Bounds come from the boss's current size each frame. Example: width 100 on a 640 screen gives x
// 50..590; height 60 on a 480 screen with no wanderBottom gives bottom 160 and y 30..130.
HRESULT BossShell::OnFrame(FrameEvent* event, int* result) {
  return RunListenerBody(result, [&] {
    const float dt = FrameSeconds(event);
    SpriteList& list = *sprites_.Get();
    list.Rewind();
    while (list.MoveNext() != 0) {
      EnginePtr<Sprite> boss = list.GetCurrent();
      // A dead boss is removed once, so DisposeAfterDeath runs once per boss sprite.
      if (boss->IsAlive() == 0) {
        DisposeAfterDeath();
        list.RemoveCurrent();
        continue;
      }
      minX_ = boss->GetWidth() / 2;
      maxX_ = static_cast<float>(g_engine->GetScreenWidth()) - minX_;
      minY_ = kind_.wanderTop > 0 ? kind_.wanderTop : boss->GetHeight() / 2;
      const float bottom = kind_.wanderBottom > 0 ? kind_.wanderBottom
                                                  : static_cast<float>(g_engine->GetScreenHeight() / 3);
      maxY_ = bottom - boss->GetHeight() / 2;
      if (SinceAppear() < kind_.entryMs) boss->SetY(boss->GetY() + kEntrySpeed * dt);

      const int32_t max = boss->GetUserValue(kPropMaxHitPoints);
      // Integer division truncates: 3333 of 5000 gives 66. A zero maximum gives 0.
      const int32_t percent = max != 0 ? boss->GetUserValue(kPropHitPoints) * 100 / max : 0;
      hpPercent_ = static_cast<float>(percent);
      if (hpNumber_) {
        _ltoa(boss->GetUserValue(kPropHitPoints), g_numberText, 10);
        hpNumber_->SetText(g_numberText);
      }
      phase_ = heldPhase_ >= 0 ? heldPhase_ : PhaseOf(percent);
      // A phase passed over between two frames still has its change run
      // first, so the next one finds the flash it expects.
      for (int32_t step = phaseStep_ + 1; step <= phase_; ++step) ChangePhase(step);
      if (phase_ > 0) FadeFlash(dt);
      PhaseFrame(phase_, boss.Get(), dt);
    }
  });
}

// Counts the leading floors that the percentage is at or below, stopping at a -1 floor or the end.
// With {66, 33, -1, -1}: 70 gives 0, 66 gives 1, 20 gives 2.
int32_t BossShell::PhaseOf(int32_t percent) const {
  int32_t phase = 0;
  while (phase < static_cast<int32_t>(kind_.phaseFloors.size()) && kind_.phaseFloors[phase] >= 0 &&
         percent <= kind_.phaseFloors[phase]) {
    ++phase;
  }
  return phase;
}

// Step 1 creates the flash; later steps reuse it, made opaque and visible again. The time stamp
// starts the phase pause that PauseOver and StepHomeInPause measure.
void BossShell::ChangePhase(int32_t step) {
  if (step == 1) {
    phaseFlash_ = g_engine->CreateNamedSprite(kind_.flashName, "step_clear_filter", kind_.flashLayer, 0, 0);
    phaseFlash_->SetScale(kFlashScale);
  } else if (phaseFlash_) {
    phaseFlash_->SetTransparency(0);
    phaseFlash_->SetVisible(VARIANT_TRUE);
  }
  phaseChangeTime_ = Now();
  phaseStep_ = step;
  PhaseChanged(step);
}

// Transparency rises 100 per second, so the flash hides after about 0.95 s.
void BossShell::FadeFlash(float dt) {
  if (!phaseFlash_) return;
  if (phaseFlash_->GetTransparency() > kFlashGone) {
    phaseFlash_->SetVisible(VARIANT_FALSE);
  } else {
    phaseFlash_->SetTransparency(phaseFlash_->GetTransparency() + kFlashFadeRate * dt);
  }
}

void BossShell::PulseAndWander(Sprite* boss, float dt, int32_t sinceMark, int32_t at) {
  PulseAndWander(boss, dt, sinceMark, at, at, at + kWanderWindowMs);
}

void BossShell::PulseAndWander(Sprite* boss, float dt, int32_t sinceMark, int32_t at, int32_t wanderFrom,
                               int32_t wanderTo) {
  PulseAndJitter(boss, dt, sinceMark, at, wanderFrom, wanderTo, WanderBox());
}

// Both windows are open at each end. The pulse window is only 10 ms wide, so it fires only if a
// frame lands inside it. Each wander frame picks a new direction, so the sprite jitters rather
// than travels.
void PulseAndJitter(Sprite* sprite, float dt, int32_t sinceMark, int32_t at, int32_t wanderFrom, int32_t wanderTo,
                    const JitterBox& box) {
  if (at < sinceMark && sinceMark < at + kPulseWindowMs) sprite->Pulse();
  if (wanderFrom < sinceMark && sinceMark < wanderTo) {
    const float a = sprite->Random() * 6.28f;
    sprite->SetY(sprite->GetY() + std::sin(a) * kWanderSpeed * dt);
    sprite->SetX(sprite->GetX() + std::cos(a) * kWanderSpeed * dt);
    ClampInto(sprite, box);
  }
}

void BossShell::PulseAndWanderInCycles(Sprite* boss, float dt, int32_t cycleMs, int32_t at) {
  PulseAndWander(boss, dt, CycleTime(wanderCycleStart_, cycleMs), at);
}

void BossShell::ClampToUpperThird(Sprite* boss) const { ClampInto(boss, WanderBox()); }

// kEitherWay takes one step per frame: from 9 toward 10 by 3 it gives 12, then 9 on the next
// frame. kRaiseThenLower raises and lowers in the same call: 9 → 12 → 9, so it never ends above
// the target.
float StepToward(float from, float to, float step, HomeStep form) {
  if (form == HomeStep::kRaiseThenLower) {
    if (from < to) from += step;
    if (from > to) from -= step;
    return from;
  }
  if (from < to) return from + step;
  if (from > to) return from - step;
  return from;
}

void BossShell::StepHome(Sprite* boss, float dt, float x, float y, HomeStep form, float speed) {
  boss->SetX(StepToward(boss->GetX(), x, speed * dt, form));
  boss->SetY(StepToward(boss->GetY(), y, speed * dt, form));
}

// Only the parts named by the kind's afterDeath bits are disposed. The bar waits for this frame,
// because Die does not take it.
void BossShell::DisposeAfterDeath() {
  const uint8_t what = kind_.afterDeath;
  if ((what & kAfterDeathBar) != 0 && hpBar_) hpBar_->Dispose();
  if ((what & kAfterDeathPanel) != 0 && panel_) panel_->Dispose();
  if ((what & kAfterDeathFlash) != 0 && phaseFlash_) phaseFlash_->Dispose();
  if ((what & kAfterDeathOwnSprites) != 0) DisposeOwnSprites();
}

void BossShell::GoesWithBoss(std::initializer_list<Sprite*> sprites) {
  for (Sprite* sprite : sprites) goesWithBoss_.emplace_back(sprite, true);
}

// The derived boss's own disposal runs first, then the sprites marked with GoesWithBoss.
void BossShell::DisposeOwnSprites() {
  DisposeDecorations();
  for (EnginePtr<Sprite>& sprite : goesWithBoss_) {
    if (sprite) sprite->Dispose();
  }
}

HRESULT BossShell::OnHit(Sprite* own, Sprite* other) {
  return RunListenerBody([&] {
    // The test uses the hit points from before this contact. A boss brought below 1 therefore dies
    // on the contact after that.
    if (own->GetUserValue(kPropHitPoints) < 1) Die(own);
    // This snapshot is what a suppressed hit restores.
    const int32_t hitPoints = own->GetUserValue(kPropHitPoints);
    const int kind = other->GetCollisionKind();
    if (kind == kCollidePlayerShot) {
      TakePlayerShot(own, other, Identity());
      ShowHitPoints(own);
    } else if (kind == kCollidePiercingShot && other->GetUserValue(kPropHitsLeft) > 0) {
      // A boss takes a piercing attack's hits only while it has some left.
      other->SetUserValue(kPropHitsLeft, other->GetUserValue(kPropHitsLeft) - 1);
      own->SetUserValue(kPropHitPoints, own->GetUserValue(kPropHitPoints) - other->GetUserValue(kPropDamage));
      ShowHitPoints(own);
    }
    const bool suppressed = damageSuppressed_ || (kind_.damageOffWhile != nullptr && *kind_.damageOffWhile != 0);
    if (suppressed && own->GetUserValue(kPropHitPoints) != hitPoints) {
      own->SetUserValue(kPropHitPoints, hitPoints);
      ShowHitPoints(own);
    }
    // Skipped once Die has disposed the boss.
    if (own->IsAlive() != 0) AfterHit(own, other);
  });
}

void BossShell::Die(Sprite* boss) {
  Explode(boss, Identity(), kBossExplosion);
  // The position is read before the boss sprite is disposed below.
  const float x = boss->GetX(), y = boss->GetY();
  // A zero partner item skips the random draw entirely.
  if (kind_.partnerItem != 0) {
    DropChanceItem(*itemDrop_.Get(), *random_.Get(), x, y, kind_.partnerItem, kind_.partnerItemPercent);
  }
  *kind_.deadFlag = 1;
  // The bar stays until the next frame at least (the kind's afterDeath).
  if (panel_) panel_->Dispose();
  if (phaseFlash_) phaseFlash_->Dispose();
  DisposeOwnSprites();
  DropJewels(*itemDrop_.Get(), *random_.Get(), x, y, boss->GetUserValue(kPropDropValue));
  boss->Dispose();
  g_engine->PlaySound("explode_sound", 2, 0, 0);
}

void BossShell::ShowHitPoints(Sprite* boss) { ShowHitPointBar(kind_, hpBar_.Get(), boss); }

// Starts full at 100. An upright bar is anchored at its bottom centre, so shrinking its y scale
// lowers its top toward its foot.
EnginePtr<Sprite> MakeHitPointBar(const BossKind& kind) {
  EnginePtr<Sprite> bar =
      g_engine->CreateNamedSprite(kind.hpBarName, kind.hpBarImage, kPanelLayer, kind.hpBarX, kind.hpBarY);
  bar->SetScaleX(100);
  if (kind.hpBarUpright) bar->SetAnchor(kAnchorBottomCentre);
  return bar;
}

void ShowHitPointBar(const BossKind& kind, Sprite* bar, Sprite* boss) {
  const int32_t max = boss->GetUserValue(kPropMaxHitPoints);
  if (max == 0 || bar == nullptr) return;
  // Integer percent: 2500 of 5000 gives 50.
  const auto percent = static_cast<float>(boss->GetUserValue(kPropHitPoints) * 100 / max);
  if (kind.hpBarUpright) {
    bar->SetScaleY(percent);
  } else {
    bar->SetScaleX(percent);
  }
}

HRESULT BossShell::OnEmitterFinished(ParticleEmitter* emitter) { return DisposeFinishedEmitter(emitter); }
