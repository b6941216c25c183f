// The ship's construction, teardown, effects and death.
#include "players/player_ship.h"

#include <algorithm>

#include "game/collision.h"
#include "game/emitter_setup.h"
#include "game/globals.h"
#include "players/player_globals.h"

namespace {

// The lifetime that marks the death fragments: their end is the game's end.
constexpr int kDeathBurstLifetime = 2002;

EnginePtr<Sprite> Panel(const char* name, const char* image, int layer, int x, int y) {
  return g_engine->CreateNamedSprite(name, image, layer, x, y);
}
// This form uses the name as the image key too.
EnginePtr<Sprite> Panel(const char* name, int layer, int x, int y) { return Panel(name, name, layer, x, y); }

// Returns the sprite it hid, so it can wrap a Panel call in an assignment.
EnginePtr<Sprite> Hidden(EnginePtr<Sprite> sprite) {
  sprite->SetVisible(VARIANT_FALSE);
  return sprite;
}

// Gauges start full: the frame update sets their ScaleX as a percentage, with 100 being full.
EnginePtr<Sprite> Gauge(const char* name, int x) {
  EnginePtr<Sprite> gauge = Panel(name, 9, x, 589);
  gauge->SetScaleX(100);
  return gauge;
}

// Caps the level at 5 only; lower values, negative ones included, pass unchanged.
void ClampLevel(int32_t& level) { level = std::min(level, 5); }

}  // namespace

PlayerShip::PlayerShip(const Character& character) : character_(&character) {
  // The levels are clamped first because the hit points, magic maximum and shield recharge below
  // are computed from them.
  for (int32_t* level : {&g_levelHp, &g_levelMp, &g_levelShield, &g_levelShot, &g_levelCounter, &g_levelCombo}) {
    ClampLevel(*level);
  }

  shotManager_ = CreateShotManager(character_->shots);
  exShotManager_ = CreateExShotManager();
  radar_ = CreateRadar();
  shield_ = CreateShield(character_->shots);
  graze_ = CreateGraze();
  random_ = g_engine->CreateRandom();
  cutIn_ = CreateCutIn(character_->specials);
  quake_ = CreateQuake();

  shipSprite_ = g_engine->CreateSprite(character_->shipKey, 41);
  uiSprite_ = Panel("ui", character_->portraitKey, 8, 5, 5);
  if (character_->IsHeroine()) {
    noEquipSprite_ = Panel("no_equip", 7, 195, 585);
    noEquipSprite_->SetVisible(Partner() == kPartnerNone ? VARIANT_TRUE : VARIANT_FALSE);
  }
  mainUiSprite_ = Panel("main_ui", 8, 8, 588);
  mainUiUnderSprite_ = Panel("main_ui_under", 10, 9, 590);
  reverseIcon_ = Hidden(Panel("status_reverse_ui", 8, 430, 572));
  noShotIcon_ = Hidden(Panel("status_noshot_ui", 8, 460, 572));
  noGrazeIcon_ = Hidden(Panel("status_nograze_ui", 8, 490, 572));
  weakIcon_ = Hidden(Panel("status_weak_ui", 8, 520, 572));
  superIcon_ = Hidden(Panel("status_super_ui", 8, 550, 572));
  typeSelectSprite_ = Panel("type_select", 8, 800, 600);
  typeSelectSprite_->SetAnchor(4);
  mpMaxSprite_ = Hidden(Panel("mpmax", 11, 235, 588));
  shieldBar_ = Gauge("green_bar", 87);
  hpBar_ = Gauge("blue_bar", 9);
  mpBar_ = Gauge("red_bar", 166);
  // The pods stay hidden until FireNormalVolley shows them for a combo tier, and RunCombo hides
  // them again when the combo lapses.
  podSprite1_ = Panel("reinforce_part01", character_->optionKey, 42, 5, 5);
  podSprite2_ = Panel("reinforce_part02", character_->optionKey, 42, 5, 5);
  podSprite1_->SetVisible(VARIANT_FALSE);
  podSprite2_->SetVisible(VARIANT_FALSE);
  comboLabel_ = Hidden(Panel("combo", 8, 0, 125));
  comboNumber_ = Panel("combo_number", 8, 110, 150);
  comboNumber_->SetScale(80);
  comboNumber_->SetVisible(VARIANT_FALSE);
  comboNumber_->SetAnchor(4);
  comboBar_ = Panel("combo_bar", 8, 10, 170);
  comboBar_->SetScaleX(100);
  comboBar_->SetVisible(VARIANT_FALSE);

  comboLevel_ = 0;
  g_maxCombo = 0;
  g_comboCount = 0;
  // A level of 3 gives 100 + 45 = 145; with the cap at 5 the most is 175.
  hitPoints_ = maxHitPoints_ = 100 + 15 * g_levelHp;

  g_mp = 0;
  // For example, partner 1 (base 140) at magic level 2 gives 120, and no partner gives 100.
  g_mpMax = MagicMaxFor(Partner(), g_levelMp);

  // Only characters whose shots use a mode have that mode reset.
  if (character_->shots.lineBeams) g_lineBeamMode = false;
  if (character_->shots.moneyShots) g_moneyShotMode = false;
  g_controlsEnabled = true;
  g_radarActive = false;

  radar_->Start(0, 0, 0);

  shieldDuration_ = 3000;
  // At shield level 5 the recharge is 10000 - 3500 = 6500 ms.
  shieldRecharge_ = 10000 - 700 * g_levelShield;
  shieldActive_ = false;
  g_playerHit = false;

  shipSprite_->SetFrame(0);
  shipSprite_->SetX(static_cast<float>(g_engine->GetScreenWidth() / 2));
  shipSprite_->SetY(static_cast<float>(g_engine->GetScreenHeight()) - shipSprite_->GetHeight());
  shipSprite_->LoopFrames(5, 0, -1, 0, 0);

  moveY_ = 0;
  moveX_ = 0;
  hitEffectShown_ = 0;
  shotType_ = 0;

  coreSprite_ = g_engine->CreateSprite("core", 40);
  coreSprite_->SetAngle(0);
  coreSprite_->SetScale(40);
  coreSprite_->SetCollisionKind(kCollidePlayerCore);
  // OnSpriteFrame takes the controls away for good once this reads 0.
  coreSprite_->SetUserValue(kPropCoreActive, 1);

  // Move clamps the ship's position to these limits, so the core's width and height are kept as a
  // margin from each screen edge.
  minX_ = coreSprite_->GetWidth();
  maxX_ = static_cast<float>(g_engine->GetScreenWidth()) - minX_;
  minY_ = coreSprite_->GetHeight();
  maxY_ = static_cast<float>(g_engine->GetScreenHeight()) - minY_;

  // Every timer starts now: no volley, switch, special or shield at once, and
  // the combo window has already lapsed.
  lastExShotTime_ = g_engine->GetTimeMs();
  // The combo window is 2500 + 500 per level, at most 5000 ms with the level capped at 5, so
  // starting 6000 ms back always reads as lapsed.
  g_lastComboHitTime = g_engine->GetTimeMs() - 6000;
  lastShotTime_ = lastSwitchTime_ = lastSpecialTime_ = shieldStartTime_ = g_engine->GetTimeMs();

  graze_->Start(400, 500, 0);

  // Each status effect starts off, with its timer at now.
  g_statusReverse = false;
  reverseStartTime_ = g_engine->GetTimeMs();
  g_statusNoShot = false;
  noShotStartTime_ = g_engine->GetTimeMs();
  g_statusNoGraze = false;
  noGrazeStartTime_ = g_engine->GetTimeMs();
  g_statusWeak = false;
  weakStartTime_ = g_engine->GetTimeMs();
  g_statusSuper = false;
  g_specialScreenShake = 0;

  g_engine->SetChannelVolume(1, 50);  // the fire sound's channel
  g_engine->Log("player brevalt initialized");
  // Handed to the engine last: a failure above frees the object with nothing
  // in the scene pointing at it.
  coreSprite_->SetListener(Identity());
}

PlayerShip::~PlayerShip() { g_engine->Log("player brevalt removed"); }

int32_t PlayerShip::Partner() const {
  return character_->specials.Partner();
}

// Every finished emitter that names the ship as its listener ends here and is disposed of. The
// lifetime alone picks out the death fragments.
HRESULT PlayerShip::OnEmitterFinished(ParticleEmitter* emitter) {
  return RunListenerBody([&] {
    // A death after the boss is beaten does not undo the clear.
    if (emitter->GetLifetime() == kDeathBurstLifetime && g_stageClearRunning == 0) g_gameOver = 1;
    emitter->Dispose();
  });
}

// Makes two bursts: a circle with lifetime 200, and the fragments, whose lifetime
// kDeathBurstLifetime tells OnEmitterFinished to end the game.
void PlayerShip::Die(Sprite* core) {
  EmitterSetup("player_explode_circle", "explode", 15)
      .At(core->GetX(), core->GetY())
      .Gravity(0)
      .Listener(Identity())
      .PerEmit(1)
      .Interval(40)
      .Count(1)
      .Growth(500)
      .Intensity(100)
      .Fade(200)
      .Lifetime(200)
      .Flag(false)
      .Directions(0, 0)
      .Sizes(0, 10)
      .Emitting();
  // Emits 18 fragments, 6 per emit every 33, scattered in all directions with a random spin and
  // intensity taken from the core.
  EmitterSetup("player_explode_part", "part", 15)
      .Listener(Identity())
      .PerEmit(6)
      .Interval(33)
      .Count(18)
      .Growth(50)
      .Spin(core->Random() * 3.14f)
      .Intensity(core->Random() * 50 + 50)
      .Fade(150)
      .Lifetime(kDeathBurstLifetime)
      .Flag(false)
      .Sizes(10, 20)
      .Directions(-3.14f, 3.14f)
      .Speeds(30, 90)
      .Emitting()
      .At(core->GetX(), core->GetY());
  g_engine->SetChannelVolume(2, 50);
  // The ship is hidden, not disposed of; the pods and the panel are left as they are.
  shipSprite_->SetVisible(VARIANT_FALSE);
  // Without its core the ship gets no more frame calls and no more hits; its
  // bursts keep it until the fragments end the game.
  core->Dispose();
  g_engine->PlaySound("explode_sound", 2, 0, 0);
}
