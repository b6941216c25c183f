/*
 * Keeps the sprites of the equipped EX shot type in one list. Fire builds a shot from that type's
 * row of kExTypes, sets its damage, piercing hit count, collision kind and per-type start values,
 * and adds it to the list with this object as listener. Each frame OnFrame reads the equipped type
 * once and walks the list through Move, which fades, moves and ages each shot by that type and
 * tells the walk whether to keep or dispose it. All per-shot state sits in each sprite's user
 * values and tag; the manager holds only the list.
 */
#include "players/ex_shot_manager.h"

#include <cmath>

#include "engine/factory.h"
#include "game/codes.h"
#include "game/collision.h"
#include "game/emitter_setup.h"
#include "game/globals.h"
#include "players/component.h"
#include "players/player_globals.h"

namespace {

struct ExType {
  const char* key;
  int intervalMs;
  int damage;
  int kind;       // at creation
  bool piercing;  // not removed by what it hits; a boss takes at most five hits of it
};

// Row 0 is a placeholder, so kExTypes[type] works directly for types 1..10, and HasSprite keeps
// every lookup inside these 11 rows. Type 10 is created with no collision, and Move makes it
// piercing once it is a second old.
constexpr ExType kExTypes[] = {
    {nullptr, 0, 0, kCollideNone, false},
    {"ex_homming_beam", 100, 50, kCollidePlayerShot, false},
    {"ex_beam", 15000, 1000, kCollidePiercingShot, true},
    {"ex_slash", 200, 200, kCollidePlayerShot, false},
    {"ex_spray", 4000, 2500, kCollidePlayerShot, false},
    {"ex_askance", 100, 100, kCollidePlayerShot, false},
    {"ex_straight", 3000, 2000, kCollidePiercingShot, true},
    {"ex_sphere", 8000, 1000, kCollidePiercingShot, true},
    {"ex_large", 100, 100, kCollidePlayerShot, false},
    {"ex_cross", 100, 100, kCollidePlayerShot, false},
    {"ex_setup", 10000, 1000, kCollideNone, true},  // arms after a second
};

constexpr int kPiercingHits = 5;
constexpr int kNoTint = -1;

bool HasSprite(int32_t type) { return type >= 1 && type <= 10; }

}  // namespace

int ExShotInterval(int32_t type) { return HasSprite(type) ? kExTypes[type].intervalMs : 0; }

ExShotManager::ExShotManager() {
  sprites_ = g_engine->CreateSpriteList();
  EnlistComponent(Identity());
}

ExShotManager::~ExShotManager() { LogComponentEnd(); }

// The type comes from g_equippedExShot, not from an argument, and nothing is created when it has
// no row. Shots start fully transparent (100), and the FadeIn calls in Move bring them in.
void ExShotManager::Fire(float x, float y, float angle, int /*unused*/, int side) {
  const int32_t type = g_equippedExShot;
  if (!HasSprite(type)) return;
  const ExType& row = kExTypes[type];
  const int now = g_engine->GetTimeMs();
  EnginePtr<Sprite> shot = g_engine->CreateSprite(row.key, 42);
  shot->SetUserValue(kPropDamage, row.damage);
  if (row.piercing) shot->SetUserValue(kPropHitsLeft, kPiercingHits);
  switch (type) {
    case 1:
      shot->SetAngle(g_homingAngle);
      shot->SetUserValue(kPropHomingSide, g_homingSide ? 1 : 0);
      break;
    case 2:
      shot->SetAngle(0);
      shot->SetScaleX(1);
      shot->SetAnchor(5);
      // In Move, side 0 puts this beam 40 px left of the ship, and any other value puts it 40 px
      // right.
      shot->SetUserValue(kPropLocal74, side);
      break;
    case 3:
      shot->SetAngle(0);
      break;
    case 6:
      shot->SetAngle(angle);
      shot->SetTag(now);
      // User values are integers, so the launch angle is kept in thousandths. For example, 1.5708
      // is stored as 1570 and read back as 1.570, which leaves the sprite's own angle free to
      // spin.
      shot->SetUserValue(kPropLocal76, static_cast<int>(angle * 1000));
      break;
    case 7:
    case 10:
      shot->SetAngle(angle);
      shot->SetTag(now);
      break;
    default:
      shot->SetAngle(angle);
      break;
  }
  shot->SetCollisionKind(row.kind);
  // Type 1 never reads its age in Move, so it gets no spawn time.
  if (type != 1) shot->SetUserValue(kPropSpawnTime, now);
  shot->SetX(x);
  shot->SetY(y);
  shot->SetTransparency(100);
  shot->SetListener(Identity());
  sprites_->Add(shot.Get());
}

HRESULT ExShotManager::OnFrame(FrameEvent* event, int* result) {
  return RunListenerBody(result, [&] {
    const float dt = FrameSeconds(event);
    // The equipped type does not change during a stage: it moves every shot.
    const int32_t type = g_equippedExShot;
    WalkSprites(sprites_.Get(), [&](Sprite* shot) { return Move(shot, type, dt); });
  });
}

SpriteFate ExShotManager::Move(Sprite* shot, int32_t type, float dt) {
  const int now = g_engine->GetTimeMs();
  const int age = now - shot->GetUserValue(kPropSpawnTime);
  switch (type) {
    case 1:
      FadeIn(shot, 50, 800, dt);
      TravelAimed(shot, shot->GetUserValue(kPropHomingSide) != 0, 1000, dt);
      return DisposeIfOffScreen(shot);
    case 2: {
      // The beam stands on the ship's row beside it and opens, holds, closes.
      shot->SetX(shot->GetUserValue(kPropLocal74) == 0 ? g_playerX - 40 : g_playerX + 40);
      shot->SetY(g_playerY);
      FadeIn(shot, 1, 800, dt);
      // The beam opens at 300 per second up to 100. From a width of 1 this takes about 0.33 s,
      // inside the 500 ms window, and the width then holds until 2000 ms.
      if (age < 500) shot->SetScaleX(std::fmin(shot->GetScaleX() + 300 * dt, 100));
      if (age > 2000) {
        shot->SetScaleX(shot->GetScaleX() - 300 * dt);
        // Closing from 100 at 300 per second, the width drops below 5 after about 0.32 s.
        if (shot->GetScaleX() < 5) return SpriteFate::kDispose;
      }
      return SpriteFate::kKeep;
    }
    case 3:
      shot->SetY(shot->GetY() - 500 * dt);
      if (age < 200) FadeIn(shot, 25, 800, dt);
      // After 400 ms, transparency climbs at 800 per second, so from 25 it passes 95 in under 0.1
      // s.
      if (age > 400) {
        shot->SetTransparency(shot->GetTransparency() + 800 * dt);
        if (shot->GetTransparency() > 95) return SpriteFate::kDispose;
      }
      return SpriteFate::kKeep;
    case 4:
      FadeIn(shot, 25, 800, dt);
      TravelAimed(shot, false, age < 230 ? 600.f : 300.f, dt);
      return DisposeIfOffScreen(shot);
    case 5: {
      FadeIn(shot, 25, 800, dt);
      const float a = shot->GetAngle();
      // The added 3.14 sends this type roughly opposite to where types 8 and 9 go for the same
      // angle. With angle 0, y falls by about 1000 px/s here but rises in types 8 and 9.
      shot->SetY(shot->GetY() + std::cos(a + 3.14f) * 1000 * dt);
      shot->SetX(shot->GetX() + std::sin(a + 3.14f) * 1000 * dt);
      return DisposeIfOffScreen(shot);
    }
    case 6: {
      FadeIn(shot, 25, 500, dt);
      shot->SetAngle(shot->GetAngle() + 3 * dt);
      // Sparks start only once the shot has faded to 25 or lower, and then come at most every 100
      // ms, timed from the tag.
      if (shot->GetTransparency() <= 25 && now - shot->GetTag() > 100) {
        FlareBurst(shot, shot->GetX(), shot->GetY(), 18, 0xF188FF, 30, 70);
        shot->SetTag(now);
      }
      // It turns as it flies, but flies along its launch angle.
      const float launch = static_cast<float>(shot->GetUserValue(kPropLocal76)) * 0.001f;
      shot->SetY(shot->GetY() + std::cos(launch) * 500 * dt);
      shot->SetX(shot->GetX() + std::sin(launch) * 500 * dt);
      return DisposeIfOffScreen(shot);
    }
    case 7: {
      if (age < 500) FadeIn(shot, 25, 800, dt);
      if (now - shot->GetTag() > 150) {
        const float a = shot->GetAngle();
        // Every 150 ms a burst appears 100 px back along the shot's angle, so the sparks trail
        // behind it.
        FlareBurst(shot, shot->GetX() - std::sin(a) * 100, shot->GetY() - std::cos(a) * 100, 6, kNoTint, 20, 40);
        shot->SetTag(now);
      }
      shot->SetAngle(shot->GetAngle() + 4 * dt);
      if (age > 3000) {
        shot->SetTransparency(shot->GetTransparency() + 300 * dt);
        if (shot->GetTransparency() > 95) return SpriteFate::kDispose;
      }
      return SpriteFate::kKeep;
    }
    case 8:
    case 9: {
      FadeIn(shot, 25, 800, dt);
      const float a = shot->GetAngle();
      shot->SetY(shot->GetY() + std::cos(a) * 1000 * dt);
      shot->SetX(shot->GetX() + std::sin(a) * 1000 * dt);
      return DisposeIfOffScreen(shot);
    }
    case 10:
      FadeIn(shot, 25, 100, dt);
      // For its first second the shot stays in place, fading in with no collision. After that it
      // becomes piercing, spins, sparks and moves toward smaller y at 500 px/s until it is off
      // screen.
      if (age > 1000) {
        shot->SetCollisionKind(kCollidePiercingShot);
        shot->SetAngle(shot->GetAngle() + 3 * dt);
        if (shot->GetTransparency() <= 25 && now - shot->GetTag() > 100) {
          FlareBurst(shot, shot->GetX(), shot->GetY(), 18, 0xF7FF47, 30, 70);
          shot->SetTag(now);
        }
        shot->SetY(shot->GetY() - 500 * dt);
      }
      return DisposeIfOffScreen(shot);
    // If the equipped type has no row, every shot is kept as it is.
    default:
      return SpriteFate::kKeep;
  }
}

// Each call starts one emitter with this object as listener. count sets how many emits it runs,
// six particles each, 33 ms apart, sprayed in all directions. kNoTint leaves the emitter's own
// colouring.
void ExShotManager::FlareBurst(Sprite* shot, float x, float y, int count, int tint, float minSize, float maxSize) {
  EmitterSetup burst("exfxs_part", "flare", 15);
  burst.Listener(Identity()).PerEmit(6).Interval(33).Count(count).Growth(50);
  if (tint != kNoTint) burst.Tint(tint);
  burst.Spin(shot->Random() * 3.14f)
      .Intensity(shot->Random() * 50 + 50)
      .Fade(150)
      .Lifetime(2000)
      .Flag(false)
      .Sizes(minSize, maxSize)
      .Directions(-3.14f, 3.14f)
      .Speeds(60, 200)
      .Emitting()
      .At(x, y);
}

EnginePtr<ExShotManager> CreateExShotManager() { return CreateObject<ExShotManager>(); }
