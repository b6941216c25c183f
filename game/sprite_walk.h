// The walk the game's controllers make over their sprites once a frame, and
// the small steps that walks on both sides of play share.
#pragma once

#include <initializer_list>
#include <type_traits>
#include <utility>

#include "engine/tavrenix.h"
#include "game/codes.h"

// What becomes of a visited sprite.
enum class SpriteFate { kKeep, kRemove, kDispose };

// Visits each live sprite of the list in order. A sprite that is no longer
// alive (another party disposed of it: a pickup, a hit, the clear flash)
// leaves the list and is handed to `taken`, for attacks that end with it;
// the others get `visit`, whose answer may take them out of the list, disposed
// or not. A visit answering bool keeps the sprite on true and disposes of it
// on false.
template <class Visit, class Taken>
void WalkSprites(SpriteList* list, Visit&& visit, Taken&& taken) {
  list->Rewind();
  while (EnginePtr<Sprite> sprite = list->Next()) {
    if (sprite->IsAlive() == 0) {
      list->RemoveCurrent();
      taken(sprite.Get());
      continue;
    }
    SpriteFate fate;
    if constexpr (std::is_same_v<std::invoke_result_t<Visit&, Sprite*>, bool>) {
      fate = visit(sprite.Get()) ? SpriteFate::kKeep : SpriteFate::kDispose;
    } else {
      fate = visit(sprite.Get());
    }
    if (fate == SpriteFate::kKeep) continue;
    list->RemoveCurrent();
    if (fate == SpriteFate::kDispose) sprite->Dispose();
  }
}

template <class Visit>
void WalkSprites(SpriteList* list, Visit&& visit) {
  WalkSprites(list, std::forward<Visit>(visit), [](Sprite*) {});
}

// Disposes each sprite that was made (a null one was not).
inline void DisposeEach(std::initializer_list<Sprite*> sprites) {
  for (Sprite* sprite : sprites) {
    if (sprite != nullptr) sprite->Dispose();
  }
}

// Milliseconds since the sprite's spawn time (kPropSpawnTime).
inline int32_t SpawnAge(Sprite* sprite) { return g_engine->GetTimeMs() - sprite->GetUserValue(kPropSpawnTime); }

// Raises the transparency by `rate` per second; true once it is past 95.
inline bool FadedOut(Sprite* sprite, float rate, float dt) {
  sprite->SetTransparency(sprite->GetTransparency() + rate * dt);
  return sprite->GetTransparency() > 95;
}

// A sprite comes in from invisible: while more transparent than `floor` it
// clears by `rate` per second, never below fully drawn.
inline void FadeIn(Sprite* sprite, float floor, float rate, float dt) {
  float transparency = sprite->GetTransparency();
  if (transparency > floor) {
    transparency -= rate * dt;
    sprite->SetTransparency(transparency);
  }
  if (transparency <= 0) sprite->SetTransparency(0);
}

// The frame's elapsed time in seconds.
inline float FrameSeconds(FrameEvent* event) { return static_cast<float>(event->GetElapsedMs()) / 1000.0f; }
