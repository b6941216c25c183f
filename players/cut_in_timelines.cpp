// The partners' timelines: what the cut-in does, frame by frame, from the
// start of a special until its end. Each is a list of tests run top to
// bottom, so a step that moves the phase lets later steps of the same frame
// act on the new phase.
#include <algorithm>
#include <cmath>

#include "game/codes.h"
#include "game/collision.h"
#include "game/emitter_setup.h"
#include "game/globals.h"
#include "players/cut_in.h"
#include "players/player_globals.h"

namespace {

// Engine time in ms. The timelines compare it with a sprite's tag or with lastBurstTime_ to space
// out repeated effects.
int32_t Now() { return g_engine->GetTimeMs(); }

// The bullet-clearing flash every blast begins with.
void Blast() { g_engine->TriggerBlastEffect(1000); }

// Kirrow's stream of sparks, at the blast or where a flyer leaves the screen.
void Stream(float x, float y, int lifetime, float fromDirection, float toDirection, IUnknown* listener) {
  // fromDirection and toDirection bound the spray: the callers pass -1.57 to 1.57 at the blast and
  // 1.57 to 4.71 where a flyer leaves.
  EmitterSetup("pellaflow_fxs", "flash", 15)
      .At(x, y)
      .Listener(listener)
      .Gravity(0)
      .Tint(0x6ADE4F)
      .PerEmit(5)
      .Interval(50)
      .Count(25)
      .Intensity(100)
      .Growth(500)
      .Fade(150)
      .Rotations(0, 0)
      .Speeds(100, 200)
      .Sizes(10, 10)
      .Lifetime(lifetime)
      .Directions(fromDirection, toDirection)
      .Flag(false)
      .Emitting();
}

}  // namespace

// Fires only in phase 0, after the 300 ms slide-in, and hands the controls back on that frame.
bool CutIn::BlastDue(Sprite* portrait, float t, float dt) {
  FocusSpin(dt);
  if (t < 300) SlideIn(portrait, dt);
  if (t <= 300 || phase_ != 0) return false;
  Blast();
  g_controlsEnabled = true;
  return true;
}

void CutIn::ChargeStart() {
  if (phase_ != 0) return;
  phase_ = 1;
  QuakeAt(400);
}

// For from = 4500 the portrait slides in between 4500 and 4800 ms, and the blast fires on the
// first later frame while phase_ is still 1.
bool CutIn::LateBlastDue(Sprite* portrait, float t, float dt, float from) {
  if (t > from) FocusSpin(dt);
  if (t > from && t < from + 300) LateSlideIn(portrait, dt);
  if (t <= from + 300 || phase_ != 1) return false;
  Blast();
  return true;
}

void CutIn::LateBlast(Sprite* portrait, float t, float dt, float from) {
  if (LateBlastDue(portrait, t, dt, from)) {
    specialAttack_->Spawn(x_, y_, 0);
    phase_ = 2;
  }
  ZoomThenHide(portrait, dt, 2);
}

void CutIn::ZoomThenHide(Sprite* portrait, float dt, int32_t zoomPhase) {
  if (phase_ == zoomPhase) Zoom(portrait, dt, zoomPhase + 1);
  if (phase_ == zoomPhase + 1) Hide(portrait);
}

bool CutIn::MagicClosed(float t, float dt, float from) {
  if (t <= from) return false;
  MagicShrink(dt);
  return magicSprite_->GetScaleX() < 5;
}

// t counts ms since Start. A partner code not listed keeps the portrait, so that run ends only
// when the portrait is removed elsewhere.
SpriteFate CutIn::RunTimeline(int32_t partner, Sprite* portrait, float dt) {
  const float t = static_cast<float>(Now()) - startTime_;
  switch (partner) {
    case kPartnerZeltana:
    case kPartnerSoveta: return ZeltanaOrSoveta(partner, portrait, t, dt);
    case kPartnerPirela: return Pirela(portrait, t, dt);
    case kPartnerBrevalt: return Brevalt(portrait, t, dt);
    case kPartnerLirune: return Lirune(portrait, t, dt);
    case kPartnerVessa: return Vessa(portrait, t, dt);
    case kPartnerKorrin: return Korrin(portrait, t, dt);
    case kPartnerDorvia: return Dorvia(portrait, t, dt);
    case kPartnerKirrow: return Kirrow(portrait, t, dt);
    case kPartnerDrovain: return Drovain(portrait, t, dt);
    default: return SpriteFate::kKeep;
  }
}

// Zeltana's attack spawns at the fixed point 400, 900 and Soveta's at the run's start with angle
// 3.14. Their runs last 4000 and 2500 ms.
SpriteFate CutIn::ZeltanaOrSoveta(int32_t partner, Sprite* portrait, float t, float dt) {
  if (BlastDue(portrait, t, dt)) {
    if (partner == kPartnerZeltana) {
      specialAttack_->Spawn(400, 900, 0);
    } else {
      specialAttack_->Spawn(x_, y_, 3.14f);
    }
    QuakeAt(300);
    phase_ = 1;
  }
  ZoomThenHide(portrait, dt, 1);
  if (t > 500) PlateFadeIn(namePlate_.Get(), dt / 4);
  if (t > (partner == kPartnerZeltana ? 4000 : 2500)) return Teardown(partner);
  return SpriteFate::kKeep;
}

// The portrait's tag holds the time of the last burst. The first plate fades in from 500 ms.
SpriteFate CutIn::Pirela(Sprite* portrait, float t, float dt) {
  if (BlastDue(portrait, t, dt)) {
    QuakeAt(300);
    phase_ = 1;
  }
  ZoomThenHide(portrait, dt, 1);
  if (t > 500) PlateFadeIn(namePlate1_.Get(), dt / 5);
  // Three bursts from wherever the ship is, about 5, 7 and 9 s in.
  if (t > 5000 && t < 10000 && Now() - portrait->GetTag() > 2000) {
    // From the first burst on, the second plate replaces the first.
    namePlate1_->SetVisible(VARIANT_FALSE);
    namePlate2_->SetVisible(VARIANT_TRUE);
    specialAttack_->Spawn(g_playerX, g_playerY, 0);
    portrait->SetTag(Now());
  }
  if (t > 10000) return Teardown(kPartnerPirela);
  return SpriteFate::kKeep;
}

// In phase 1 the portrait zooms and in phase 2 it hides. The projectiles wait for both phase 2 and
// 2500 ms, so a zoom still going at 2500 ms delays them. Phase 3 keeps them to one spawn.
SpriteFate CutIn::Brevalt(Sprite* portrait, float t, float dt) {
  if (BlastDue(portrait, t, dt)) {
    specialAttack_->Spawn(randomX_, 700, 0);
    QuakeAt(300);
    phase_ = 1;
  }
  ZoomThenHide(portrait, dt, 1);
  if (phase_ == 2 && t > 2500) {
    projectiles_->Spawn(randomX_, 550, 0);
    phase_ = 3;
  }
  if (t > 2500) PlateFadeIn(namePlate_.Get(), dt / 4);
  if (t > 8000) return Teardown(kPartnerBrevalt);
  return SpriteFate::kKeep;
}

// The circle grows during the first 2000 ms. Sparks and bursts run only in phase 1 after 500 ms,
// so they stop at the blast just after 4800 ms. The run ends once the circle closes after 10000
// ms.
SpriteFate CutIn::Lirune(Sprite* portrait, float t, float dt) {
  ChargeStart();
  if (t < 2000 && magicSprite_->GetScaleX() < 160) MagicGrowth(dt);
  // Sparks close in on the circle from a ring around it.
  if (phase_ == 1 && t > 500 && Now() - portrait->GetTag() > 40) {
    // The start point lies 200 px from the circle's centre at angle a - 1.57, and the sparks head
    // along a + 3.14.
    const float a = effectRandom_->NextFloat() * 6.28f;
    portrait->SetTag(Now());
    EmitterSetup(look_->liruneSpark, "flare", 15)
        .Lifetime(1999)
        .Listener(Identity())
        .At(magicSprite_->GetX() + std::cos(a - 1.57f) * 200, magicSprite_->GetY() + std::sin(a - 1.57f) * 200)
        .Tint(0xFFA8F9)
        .PerEmit(3)
        .Interval(0)
        .Count(3)
        .Spin(2)
        .Growth(-20)
        .Intensity(100)
        .Flag(false)
        .Sizes(30, 30)
        .Directions(a + 3.14f, a + 3.14f)
        .Speeds(150, 150)
        .Emitting();
  }
  // The bursts have their own timer, because the portrait's tag already spaces the sparks 40 ms
  // apart.
  if (phase_ == 1 && t > 500 && Now() - lastBurstTime_ > 700) {
    lastBurstTime_ = Now();
    EmitterSetup("valmyre_fxs", "valmyre_fxs", 16)
        .At(magicSprite_->GetX(), magicSprite_->GetY())
        .Listener(Identity())
        .Gravity(0)
        .PerEmit(1)
        .Interval(100)
        .Count(1)
        .Intensity(100)
        .Growth(600)
        .Fade(300)
        .Lifetime(650)
        .Flag(false)
        .Rotations(0, 0)
        .Sizes(10, 10)
        .Emitting();
  }
  LateBlast(portrait, t, dt, 4500);
  if (t > 5000) PlateFadeIn(namePlate_.Get(), dt / 4);
  if (MagicClosed(t, dt, 10000)) return Finish(kPartnerLirune);
  return SpriteFate::kKeep;
}

// Hits come more than 200 ms apart in every phase until the run ends. x is the second draw times
// 800 and y is the first draw times 600.
SpriteFate CutIn::Vessa(Sprite* portrait, float t, float dt) {
  ChargeStart();
  // A plasma hit at a random point of the screen about five times a second.
  if (Now() - portrait->GetTag() > 200) {
    portrait->SetTag(Now());
    const float r1 = effectRandom_->NextFloat();
    const float r2 = effectRandom_->NextFloat();
    projectiles_->Spawn(r2 * 800, r1 * 600, 0);
  }
  if (t < 2000 && magicSprite_->GetScaleX() < 160) MagicGrowth(dt);
  LateBlast(portrait, t, dt, 3000);
  if (t > 3500) PlateFadeIn(namePlate_.Get(), dt / 4);
  if (MagicClosed(t, dt, 5500)) return Finish(kPartnerVessa);
  return SpriteFate::kKeep;
}

// Every 80 ms in phase 1 after 500 ms, one shard starts 100 px from a point 100 px above the run's
// start and moves along a + 3.14.
SpriteFate CutIn::Korrin(Sprite* portrait, float t, float dt) {
  ChargeStart();
  if (phase_ == 1 && t > 500 && Now() - portrait->GetTag() > 80) {
    const float a = effectRandom_->NextFloat() * 6.28f;
    portrait->SetTag(Now());
    EmitterSetup("duskfall_trifxs", "duskfall_trifxs", 15)
        .At(x_ + std::cos(a - 1.57f) * 100, y_ - 100 + std::sin(a - 1.57f) * 100)
        .Listener(Identity())
        .PerEmit(1)
        .Interval(40)
        .Count(1)
        .Growth(-75)
        .Intensity(100)
        .Lifetime(2500)
        .Flag(false)
        .Sizes(50, 50)
        .Directions(a + 3.14f, a + 3.14f)
        .Speeds(110, 110)
        .Emitting();
  }
  if (t < 2000 && magicSprite_->GetScaleX() < 160) MagicGrowth(dt);
  LateBlast(portrait, t, dt, 3000);
  if (t > 3500) PlateFadeIn(namePlate_.Get(), dt / 4);
  if (MagicClosed(t, dt, 11500)) return Finish(kPartnerKorrin);
  return SpriteFate::kKeep;
}

// The sphere and the circle are read without a check, so this partner's start must have made both.
SpriteFate CutIn::Dorvia(Sprite* portrait, float t, float dt) {
  Sprite* circle = magicSprite_.Get();
  Sprite* sphere = initSprite_.Get();
  ChargeStart();
  circle->SetAngle(circle->GetAngle() + 0.001f * dt);
  if (t < 3000 && sphere->GetScaleX() < 100) {
    // A user value of 1 marks the flash as not yet made; clearing it keeps the run to one flash.
    if (sphere->GetUserValue(kPropLocal64) == 1) {
      sphere->SetUserValue(kPropLocal64, 0);
      EmitterSetup("sp_effect", look_->dorviaFlash, 43)
          .At(x_, y_ - 50)
          .Tint(0x6877FE)
          .Listener(Identity())
          .PerEmit(1)
          .Interval(40)
          .Count(3)
          .Growth(250)
          .Intensity(100)
          .Lifetime(3500)
          .Flag(false)
          .Sizes(10, 10)
          .Emitting();
    }
    // The sphere grows 0.05·dt a frame, capped at 100, which is 0.8 a frame at 16 ms.
    sphere->SetScaleX(std::min(sphere->GetScaleX() + 0.05f * dt, 100.0f));
    sphere->SetScaleY(std::min(sphere->GetScaleY() + 0.05f * dt, 100.0f));
  }
  // The circle grows four times faster, 3.2 a frame at 16 ms, also capped at 100.
  if (t < 2000 && circle->GetScaleX() < 100) {
    circle->SetScaleX(std::min(circle->GetScaleX() + 0.2f * dt, 100.0f));
    circle->SetScaleY(std::min(circle->GetScaleY() + 0.2f * dt, 100.0f));
  }
  LateBlast(portrait, t, dt, 3000);
  if (t > 2000) PlateFadeIn(namePlate_.Get(), dt / 4);
  // From 7000 ms both shrink 0.2·dt a frame. From 100 at 16 ms frames, the circle drops under 5
  // after 30 frames, about 480 ms.
  if (t > 7000) {
    for (Sprite* sprite : {sphere, circle}) {
      sprite->SetScaleX(sprite->GetScaleX() - 0.2f * dt);
      sprite->SetScaleY(sprite->GetScaleY() - 0.2f * dt);
    }
  }
  if (t > 7000 && circle->GetScaleX() < 5) return Finish(kPartnerDorvia);
  return SpriteFate::kKeep;
}

SpriteFate CutIn::Kirrow(Sprite* portrait, float t, float dt) {
  if (BlastDue(portrait, t, dt)) {
    QuakeAt(300);
    Stream(x_, y_, 1500, -1.57f, 1.57f, Identity());
    phase_ = 1;
  }
  ZoomThenHide(portrait, dt, 1);
  if (t > 500) {
    for (auto& flyer : flyers_) {
      const float a = flyer->GetAngle();
      flyer->SetVisible(VARIANT_TRUE);
      // Each flyer moves 0.25 px per ms along its angle, which is 4 px a frame at 16 ms.
      flyer->SetY(flyer->GetY() + std::sin(a + 1.57f) * 0.25f * dt);
      flyer->SetX(flyer->GetX() + std::cos(a - 1.57f) * 0.25f * dt);
    }
    PlateFadeIn(namePlate_.Get(), dt / 4);
  }
  // Each flyer bursts once, where it first leaves the screen.
  for (index_ = 0; index_ < 3; ++index_) {
    Sprite* flyer = flyers_[index_].Get();
    // A user value of 1 marks a flyer that has not burst. Clearing it keeps the flyer to one burst
    // while it stays off screen.
    if (flyer->GetUserValue(kPropLocal60) == 1 && flyer->IsOffScreen() != 0) {
      specialAttack_->Spawn(flyer->GetX(), flyer->GetY(), 3.14f);
      Stream(flyer->GetX(), flyer->GetY(), 2000, 1.57f, 4.71f, Identity());
      flyer->SetUserValue(kPropLocal60, 0);
    }
  }
  if (t > 4000) return Teardown(kPartnerKirrow);
  return SpriteFate::kKeep;
}

// There is no slide-in opening here: controls come back at once, and phase 1 starts with a quake.
SpriteFate CutIn::Drovain(Sprite* portrait, float t, float dt) {
  if (phase_ == 0) {
    g_controlsEnabled = true;
    phase_ = 1;
    QuakeAt(400);
  }
  // Two feather streams from the ship that turn apart volley by volley.
  if (phase_ < 3 && t > 1000 && Now() - portrait->GetTag() > 50) {
    portrait->SetTag(Now());
    // Each volley lowers featherSpread_ by 0.1. This raises the left stream's angle by 0.1 and
    // lowers the right stream's angle by 0.1.
    featherSpread_ -= 0.1f;
    projectiles_->Spawn(g_playerX - 20, g_playerY - 40, 4.71f - featherSpread_);
    projectiles_->Spawn(g_playerX + 20, g_playerY - 40, 1.57f + featherSpread_);
  }
  // The blast just after 5300 ms needs phase 1 and moves the run to phase 2, where the portrait
  // zooms until phase 3.
  if (LateBlastDue(portrait, t, dt, 5000)) phase_ = 2;
  if (phase_ == 2) Zoom(portrait, dt, 3);
  // The ring of 21 swords above the ship, one a frame at most.
  if (phase_ == 3) {
    g_controlsEnabled = false;
    Hide(portrait);
    if (Now() - portrait->GetTag() > 50) {
      portrait->SetTag(Now());
      // Each sword turns the ring by 0.314. Each sits 100 px from a point 350 px above the ship
      // and is angled as the ring.
      swordAngle_ += 0.314f;
      specialAttack_->Spawn(g_playerX + std::sin(swordAngle_) * 100, g_playerY - 350 + std::cos(swordAngle_) * 100,
                            swordAngle_);
      swordCount_ += 1;
    }
    // Phase 4 ends the run in this same frame, through the test below.
    if (swordCount_ > 20) {
      phase_ = 4;
      g_controlsEnabled = true;
    }
  }
  if (t > 3500) PlateFadeIn(namePlate_.Get(), dt / 4);
  if (phase_ == 4) {
    g_statusSuper = false;
    return Teardown(kPartnerDrovain);
  }
  return SpriteFate::kKeep;
}
