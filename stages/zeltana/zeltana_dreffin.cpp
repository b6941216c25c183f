/*
 * Runs dreffin, the world remake her death starts, and the black bars the remake lays.
 * ZeltanaDreffin follows the boss's stored place and blinks every ten seconds. The death callback
 * in her OnHit calls ZeltanaWorldRemake::Spawn, which raises g_zeltanaWorldRemake and adds the
 * title and the cut-in. The remake's OnFrame then has ZeltanaRecreateBars spawn four bars per row,
 * and the bars' own OnFrame slides, arms and drops them. Each class registers itself as a listener
 * in its constructor and keeps its sprites in its own list, walked every frame.
 */
#include "stages/zeltana/zeltana_dreffin.h"

#include "engine/factory.h"
#include "game/codes.h"
#include "game/collision.h"
#include "game/globals.h"
#include "game/sprite_walk.h"
#include "stages/kit/boss/boss_shell.h"
#include "stages/kit/flow/enemy_hits.h"
#include "stages/zeltana/zeltana_globals.h"

namespace {

// The remake and the bars both log these same two lines at start and end.
constexpr const char* kRemakeStartLog = "boss computer shot02:spread_ammo initialized and started";
constexpr const char* kRemakeEndLog = "boss computer shot02:spread_ammo terminated";

int32_t Age(Sprite* sprite) { return g_engine->GetTimeMs() - sprite->GetUserValue(kPropSpawnTime); }

// ---- bars ----
constexpr int kBarLayer = 11;
// Bars are 1600 wide and 60 high in scale units.
constexpr float kBarWidth = 1600;
constexpr float kBarHeight = 60;
constexpr float kBarSpeed = 300;
// Side 0 slides right and stops at x 800, and side 1 slides left and stops at x 0. From the
// remake's starting points, -800 and 800, at 300 px/s, that takes about 5.3 s and 2.7 s.
constexpr float kBarRightEnd = 800;
constexpr float kBarLeftEnd = 0;
constexpr int kSlidesRight = 0;
constexpr int32_t kBarArmsMs = 3000;
constexpr int32_t kBarGoesMs = 12000;
constexpr int kBarDamage = 99999;

// ---- the remake ----
constexpr int kTitleLayer = 10;
constexpr int kCutInLayer = 12;
constexpr float kCutInStop = 100;
constexpr float kCutInSpeed = 1500;
constexpr int32_t kRowsFromMs = 1000;
constexpr int32_t kRowEveryMs = 250;
// Row r puts its top bars at y 25r (0 to 250) and its bottom bars at y 570 − 30r (570 to 270). Row
// 3, for example, lands at 75 and 480.
constexpr int kBarRows = 11;
constexpr float kTitleFadeRate = 100;
constexpr float kTitleGone = 5;
constexpr int32_t kCutInGoesMs = 10000;
constexpr float kBarFarLeft = -800;
constexpr float kBarFarRight = 800;
constexpr int kTopRowStep = 25;
constexpr int kBottomRowTop = 570;
constexpr int kBottomRowStep = 30;

// ---- dreffin ----
// Her bar stands upright by her photo; she has no panel.
const BossKind kDreffin{
    .startLog = "zeltana stage01 enemy01 initialized and started",
    .endLog = "Zeltana stage01 enemy01 terminated",
    .image = "enemy_boss_dreffin",
    .panel = nullptr,
    .panelX = 0,
    .hitPoints = 60000,
    .damage = 40,
    .hpBarName = "dreffin_hp_bar",
    .hpBarImage = "dreffin_hpbar",
    .hpBarX = 785,
    .hpBarY = 520,
    .hpBarUpright = true,
};
constexpr int kDreffinLayer = 64;
constexpr int kPanelLayer = 8;
constexpr float kDreffinBelowBoss = 20;
constexpr int32_t kBlinkEveryMs = 10000;
// The cut-in starts 600 px left of the edge and slides to x 100 at 1500 px/s, in about 0.47 s.
constexpr float kCutInX = -600;
constexpr float kCutInY = 330;

}  // namespace

// ---- bars ---------------------------------------------------------------------------

ZeltanaRecreateBars::ZeltanaRecreateBars() {
  sprites_ = g_engine->CreateSpriteList();
  // Registers the object as a listener, so its frame, hit and emitter handlers can be called.
  g_engine->GetListenerRegistry()->Add(Identity());
  g_engine->Log(kRemakeStartLog);
}

ZeltanaRecreateBars::~ZeltanaRecreateBars() {
  // The engine may already be gone at teardown, and then the log is skipped.
  if (g_engine != nullptr) g_engine->Log(kRemakeEndLog);
}

void ZeltanaRecreateBars::Spawn(float x, float y, int side) {
  EnginePtr<Sprite> bar = g_engine->CreateSprite("recreate_black_filter", kBarLayer);
  bar->SetX(x);
  bar->SetY(y);
  bar->SetScaleX(kBarWidth);
  bar->SetScaleY(kBarHeight);
  bar->SetTransparency(0);
  bar->SetUserValue(kPropDirection, side);
  bar->SetUserValue(kPropSpawnTime, g_engine->GetTimeMs());
  // The bar's listener is this object, so its contacts arrive in OnHit.
  bar->SetListener(Identity());
  sprites_->Add(bar.Get());
}

HRESULT ZeltanaRecreateBars::OnFrame(FrameEvent* event, int* result) {
  return RunListenerBody(result, [&] {
    const float dt = FrameSeconds(event);
    WalkSprites(sprites_.Get(), [&](Sprite* bar) {
      // Each slide is clamped at its end, so a bar never overshoots by part of a frame's step.
      if (bar->GetUserValue(kPropDirection) == kSlidesRight) {
        if (bar->GetX() < kBarRightEnd) {
          bar->SetX(bar->GetX() + kBarSpeed * dt);
          if (bar->GetX() >= kBarRightEnd) bar->SetX(kBarRightEnd);
        }
      } else if (bar->GetX() > kBarLeftEnd) {
        bar->SetX(bar->GetX() - kBarSpeed * dt);
        if (bar->GetX() <= kBarLeftEnd) bar->SetX(kBarLeftEnd);
      }
      // Arming repeats every frame after 3 s, setting the same values again each time.
      if (Age(bar) > kBarArmsMs) {
        bar->SetUserValue(kPropDamage, kBarDamage);
        bar->SetCollisionKind(kCollideEnemyBeam);
      }
      // Keeps the bar while it is at most 12 s old.
      return Age(bar) <= kBarGoesMs;
    });
  });
}

// The player's core takes the damage itself; the bar only switches it off.
HRESULT ZeltanaRecreateBars::OnHit(Sprite* /*own*/, Sprite* other) {
  return RunListenerBody([&] { other->SetUserValue(kPropCoreActive, 0); });
}

HRESULT ZeltanaRecreateBars::OnEmitterFinished(ParticleEmitter* emitter) { return DisposeFinishedEmitter(emitter); }

// ---- the remake ---------------------------------------------------------------------

ZeltanaWorldRemake::ZeltanaWorldRemake() {
  bars_ = CreateZeltanaRecreateBars();
  sprites_ = g_engine->CreateSpriteList();
  g_engine->GetListenerRegistry()->Add(Identity());
  g_engine->Log(kRemakeStartLog);
}

ZeltanaWorldRemake::~ZeltanaWorldRemake() {
  if (g_engine != nullptr) g_engine->Log(kRemakeEndLog);
}

void ZeltanaWorldRemake::Spawn(float x, float y) {
  // Raised as soon as the remake starts, before any bar exists.
  g_zeltanaWorldRemake = 1;
  // The title starts fully transparent at (400, 300). OnFrame fades it in from the cut-in's first
  // second on.
  title_ = g_engine->CreateNamedSprite("world_remake", "world_remake", kTitleLayer, 400, 300);
  title_->SetTransparency(100);
  EnginePtr<Sprite> cutIn = g_engine->CreateNamedSprite("zeltana_sp_cutin", "zeltana_sp_cutin", kCutInLayer, 0, 0);
  cutIn->SetX(x);
  cutIn->SetY(y);
  // The row count lives on the object, not on the cut-in sprite, and Spawn resets it to 0.
  barRow_ = 0;
  const int32_t now = g_engine->GetTimeMs();
  cutIn->SetTag(now);  // the last bar row: none yet
  cutIn->SetUserValue(kPropSpawnTime, now);
  sprites_->Add(cutIn.Get());
}

HRESULT ZeltanaWorldRemake::OnFrame(FrameEvent* event, int* result) {
  return RunListenerBody(result, [&] {
    const float dt = FrameSeconds(event);
    const int32_t now = g_engine->GetTimeMs();
    WalkSprites(sprites_.Get(), [&](Sprite* cutIn) {
      // There is no clamp: the cut-in stops on the first frame at or past x 100.
      if (cutIn->GetX() < kCutInStop) cutIn->SetX(cutIn->GetX() + kCutInSpeed * dt);
      const int32_t e = Age(cutIn);
      if (e > kRowsFromMs) {
        // The title fades in only while the cut-in exists, between 1 s and 10 s of its age. Once
        // its transparency is 5 or less, it is set to 0.
        if (title_->GetTransparency() > kTitleGone) {
          title_->SetTransparency(title_->GetTransparency() - kTitleFadeRate * dt);
        } else {
          title_->SetTransparency(0);
        }
        // The tag set in Spawn lets the first row come on the first frame after 1 s. Later rows
        // follow every 250 ms or a little more, so the eleventh comes at about 3.5 s, 44 bars in
        // all.
        if (now - cutIn->GetTag() > kRowEveryMs && barRow_ < kBarRows) {
          const auto top = static_cast<float>(kTopRowStep * barRow_);
          const auto bottom = static_cast<float>(kBottomRowTop - kBottomRowStep * barRow_);
          // Each row has four bars: one from x -800 sliding right and one from x 800 sliding left,
          // at both the top and the bottom.
          bars_->Spawn(kBarFarLeft, top, 0);
          bars_->Spawn(kBarFarRight, top, 1);
          bars_->Spawn(kBarFarLeft, bottom, 0);
          bars_->Spawn(kBarFarRight, bottom, 1);
          barRow_ += 1;
          cutIn->SetTag(now);
        }
      }
      // The title stays.
      return e <= kCutInGoesMs;
    });
  });
}

HRESULT ZeltanaWorldRemake::OnHit(Sprite* own, Sprite* other) {
  return RunListenerBody([&] { HandleBulletContact(own, other, Identity()); });
}

HRESULT ZeltanaWorldRemake::OnEmitterFinished(ParticleEmitter* emitter) { return DisposeFinishedEmitter(emitter); }

// ---- dreffin ------------------------------------------------------------------------

ZeltanaDreffin::ZeltanaDreffin() {
  worldRemake_ = CreateZeltanaWorldRemake();
  sprites_ = g_engine->CreateSpriteList();
  g_engine->GetListenerRegistry()->Add(Identity());
  g_engine->Log(kDreffin.startLog);
}

ZeltanaDreffin::~ZeltanaDreffin() {
  if (g_engine != nullptr) g_engine->Log(kDreffin.endLog);
}

void ZeltanaDreffin::Appear(float x, float y) {
  EnginePtr<Sprite> dreffin = g_engine->CreateSprite(kDreffin.image, kDreffinLayer);
  dreffin->SetX(x);
  dreffin->SetY(y);
  hpBar_ = MakeHitPointBar(kDreffin);
  // Her photo sits beside her hit-point bar at (785, 520).
  photo_ = g_engine->CreateNamedSprite("dreffin_photo", "dreffin_photo", kPanelLayer, 765, 525);
  photo_->SetScaleX(100);
  dreffin->SetCollisionKind(kCollideEnemyBody);
  dreffin->SetUserValue(kPropHitPoints, kDreffin.hitPoints);
  dreffin->SetUserValue(kPropMaxHitPoints, kDreffin.hitPoints);
  dreffin->SetUserValue(kPropDamage, kDreffin.damage);
  const int32_t now = g_engine->GetTimeMs();
  dreffin->SetUserValue(kPropSpawnTime, now);
  dreffin->SetTag(now);  // the last show or hide
  dreffin->SetListener(Identity());
  sprites_->Add(dreffin.Get());
}

HRESULT ZeltanaDreffin::OnFrame(FrameEvent* event, int* result) {
  return RunListenerBody(result, [&] {
    (void)event;
    const int32_t now = g_engine->GetTimeMs();
    WalkSprites(sprites_.Get(), [&](Sprite* dreffin) {
      // She keeps the boss's last place once the boss has gone.
      dreffin->SetX(g_zeltanaBossX);
      dreffin->SetY(g_zeltanaBossY + kDreffinBelowBoss);
      if (now - dreffin->GetTag() > kBlinkEveryMs) {
        // show is the opposite of her present visibility. Her photo and bar follow it, and she
        // collides only while shown.
        const VARIANT_BOOL show = dreffin->IsVisible() != 0 ? VARIANT_FALSE : VARIANT_TRUE;
        dreffin->SetVisible(show);
        photo_->SetVisible(show);
        hpBar_->SetVisible(show);
        dreffin->SetCollisionKind(show != 0 ? kCollideEnemyBody : kCollideNone);
        dreffin->SetTag(now);
      }
      // The walk never drops her on its own.
      return SpriteFate::kKeep;
    });
  });
}

HRESULT ZeltanaDreffin::OnHit(Sprite* own, Sprite* other) {
  return RunListenerBody([&] {
    // Read before the contact is handled, so the test below uses the kind the contact arrived
    // with.
    const int kind = other->GetCollisionKind();
    // No jewels, no items: her death only starts the remake.
    HandleEnemyContact(own, other, Identity(), [&](Sprite*) {
      worldRemake_->Spawn(kCutInX, kCutInY);
      // Her photo is disposed with her, and an empty photo_ is skipped.
      if (photo_) photo_->Dispose();
    });
    // The hit-point bar is shown only on hits by player shots and piercing shots. Other contact
    // kinds leave it as it is.
    if (kind == kCollidePlayerShot || kind == kCollidePiercingShot) ShowHitPointBar(kDreffin, hpBar_.Get(), own);
  });
}

HRESULT ZeltanaDreffin::OnEmitterFinished(ParticleEmitter* emitter) { return DisposeFinishedEmitter(emitter); }

EnginePtr<ZeltanaRecreateBars> CreateZeltanaRecreateBars() { return CreateObject<ZeltanaRecreateBars>(); }
EnginePtr<ZeltanaWorldRemake> CreateZeltanaWorldRemake() { return CreateObject<ZeltanaWorldRemake>(); }
EnginePtr<ZeltanaDreffin> CreateZeltanaDreffin() { return CreateObject<ZeltanaDreffin>(); }
