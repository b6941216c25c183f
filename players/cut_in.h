// The cut-in of a partner's special attack: the player's portrait slides in
// between two letterbox bars, focus lines spin, the attack's name plate fades
// in, a bullet-clearing blast goes off, and at the moments of the partner's
// timeline the attack is launched. The frame is one for every player; each
// partner's script (players/partners/<name>/) gives its opening, its own
// sprites and its timeline. The look gives the player's own pictures and
// whose partner it reads.
#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "engine/game_object.h"
#include "game/codes.h"
#include "game/special_look.h"
#include "players/quake.h"
#include "players/specials/special_attack.h"
#include "players/sprite_steps.h"

class CutIn;

// One partner's part of the cut-in. Made once with the cut-in and used for
// every run of that partner's special.
class CutInScript {
 public:
  virtual ~CutInScript() = default;

  // The picture of the attack-name plate the frame makes (null: the script
  // makes its own plates in Dress).
  virtual const char* Plate() const = 0;
  // The portrait's picture, chosen before the portrait is made: a partner
  // whose draw picks the picture draws here.
  virtual const char* Portrait(CutIn& cut);
  // The start's first steps, before the focus lines and the plate: the
  // partner's flags, glows and flashes.
  virtual void Open(CutIn& cut, Sprite* portrait, float x, float y) {}
  // The start's last steps, after the plate: the partner's circles and other
  // sprites of its own.
  virtual void Dress(CutIn& cut, Sprite* portrait, float x, float y) {}
  // One frame of the timeline on the live portrait; t in ms since the start,
  // dt the frame's ms.
  virtual SpriteFate Step(CutIn& cut, Sprite* portrait, float t, float dt) = 0;
  // A run cut short: the script's own sprites go and its flags end.
  virtual void Abandon() {}
};

class CutIn final : public GameObject<FrameListener, EmitterListener> {
 public:
  explicit CutIn(const SpecialLook& look);
  ~CutIn() override;

  // Starts the partner's cut-in at the ship's position.
  void Start(float x, float y);
  // The cut-in, its attack or its projectiles are still in play: no second
  // special may start.
  bool Running();

  HRESULT OnFrame(FrameEvent* event, int* result) override;
  HRESULT OnEmitterFinished(ParticleEmitter* emitter) override;

  // ---- what the partners' scripts use --------------------------------------

  const SpecialLook& Look() const { return *look_; }
  IUnknown* Listener() { return Identity(); }
  SpecialAttack& Attack() { return *specialAttack_.Get(); }
  // Only the partners that throw projectiles ask for them.
  SpecialAttack& Projectiles() { return *projectiles_.Get(); }
  RandomGenerator& EffectRandom() { return *effectRandom_.Get(); }
  RandomGenerator& VariantRandom() { return *variantRandom_.Get(); }
  float X() const { return x_; }  // where the run started
  float Y() const { return y_; }
  // The timeline's step.
  int32_t Phase() const { return phase_; }
  void SetPhase(int32_t phase) { phase_ = phase; }

  Sprite* Focus() { return focusSprite_.Get(); }
  Sprite* Plate() { return namePlate_.Get(); }
  Sprite* Magic() { return magicSprite_.Get(); }

  // A sprite named by the look (null: as its picture) at a truncated position.
  static EnginePtr<Sprite> NamedAt(const char* name, const char* image, int layer, float x, float y);

  // The start flash of the partners whose blast comes at once.
  void StartFlash(float x, float y);
  // A charging partner's start: invulnerable, the screen shakes, and the
  // portrait waits hidden.
  static void BeginCharge(Sprite* portrait);
  // The glow that opens a charging partner's cut-in.
  void ChargeGlow(const char* image, float x, float y, int tint, bool tinted, int lifetime);
  // The magic circle, opening from 1 %.
  Sprite* MakeMagic(const char* image, float x, float y);
  // A charging partner's turning circle with its glow 25 px above it; the
  // focus lines wait hidden.
  void ChargeCircle(const char* image, const char* glowImage, float x, float y);
  // The blast of the partners whose blast comes at once, with its quake,
  // then the portrait zooms away: true on the blast's frame.
  bool BlastAtOnce(Sprite* portrait, float t, float dt);

  void FocusSpin(float dt);
  void SlideIn(Sprite* portrait, float dt);
  void LateSlideIn(Sprite* portrait, float dt);
  void Zoom(Sprite* portrait, float dt, int32_t next);
  void Hide(Sprite* portrait);
  static void PlateFadeIn(Sprite* plate, float step);
  void MagicGrowth(float dt);
  void MagicShrink(float dt);
  // The opening of the partners whose blast comes at once: true on the frame
  // the blast goes off (300 ms in), the attack's launch left to the caller.
  bool BlastDue(Sprite* portrait, float t, float dt);
  // A charging partner's opening frame.
  void ChargeStart();
  // A charging partner's portrait comes in late, from `from` on: true on the
  // frame the blast goes off, 300 ms later.
  bool LateBlastDue(Sprite* portrait, float t, float dt, float from);
  // The same with the attack launched at the blast and the portrait zoomed
  // away after it.
  void LateBlast(Sprite* portrait, float t, float dt, float from);
  // The portrait zooms away in phase `zoomPhase` and is hidden in the next.
  void ZoomThenHide(Sprite* portrait, float dt, int32_t zoomPhase);
  // From `from` on the magic circle shrinks: true once it is gone.
  bool MagicClosed(float t, float dt, float from);
  // The rest of a charging partner's frame: the circle opens in the first
  // 2000 ms, the late blast comes at `blastFrom` + 300, the plate fades in
  // from `blastFrom` + 500, and the circle closes from `closeFrom` to the end.
  SpriteFate ChargedRun(Sprite* portrait, float t, float dt, float blastFrom, float closeFrom);
  // A charging partner's end: controls and vulnerability back, the frame's
  // sprites gone.
  SpriteFate Finish();
  // The end of the others: the frame's sprites gone.
  SpriteFate Teardown();
  void QuakeAt(int maxScale);

 private:
  // A portrait that went without its timeline's end (another party removed
  // it): what it made goes with it and the flags it set end.
  void Abandon();

  const SpecialLook* look_;
  std::array<std::unique_ptr<CutInScript>, kPartnerCount + 1> scripts_;
  CutInScript* script_ = nullptr;  // the running partner's

  EnginePtr<SpecialAttack> specialAttack_;
  EnginePtr<SpecialAttack> projectiles_;  // empty for a partner that throws none
  EnginePtr<Quake> quake_;
  EnginePtr<Sprite> focusSprite_;
  EnginePtr<RandomGenerator> variantRandom_;
  EnginePtr<Sprite> namePlate_;
  EnginePtr<Sprite> magicSprite_;
  EnginePtr<Sprite> magicBlurSprite_;
  EnginePtr<Sprite> filterUp_;
  EnginePtr<Sprite> filterDown_;
  EnginePtr<RandomGenerator> effectRandom_;
  float x_ = 0;
  float y_ = 0;
  EnginePtr<SpriteList> sprites_;
  int32_t phase_ = 0;
  float startTime_ = 0;
  bool runActive_ = false;  // a portrait of the latest start is still listed
};

EnginePtr<CutIn> CreateCutIn(const SpecialLook& look);
