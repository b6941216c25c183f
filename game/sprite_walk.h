// The walk the game's controllers make over their sprites once a frame, and
// the small steps that walks on both sides of play share.
#pragma once

#include <type_traits>

#include "engine/tavrenix.h"

// What becomes of a visited sprite.
enum class SpriteFate { kKeep, kRemove, kDispose };

// Visits each live sprite of the list in order. A sprite that is no longer
// alive (another party disposed of it: a pickup, a hit) only leaves the list;
// the others get `visit`, whose answer may take them out of the list, disposed
// or not. A visit answering bool keeps the sprite on true and disposes of it
// on false.
template <class Visit>
void WalkSprites(SpriteList* list, Visit&& visit) {
  list->Rewind();
  while (list->MoveNext() != 0) {
    EnginePtr<Sprite> sprite = list->GetCurrent();
    if (sprite->IsAlive() == 0) {
      list->RemoveCurrent();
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
