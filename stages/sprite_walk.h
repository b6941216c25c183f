// The walk every stage controller makes over its sprites once a frame.
#pragma once

#include "engine/tavrenix.h"

// Visits each live sprite of the list in order. A sprite disposed by someone
// else (a pickup, a hit) only leaves the list; one for which `update` answers
// false leaves the list and is disposed.
template <class Update>
void WalkSprites(SpriteList& list, Update&& update) {
  list.Rewind();
  while (list.MoveNext() != 0) {
    EnginePtr<Sprite> sprite = list.GetCurrent();
    if (sprite->IsAlive() == 0) {
      list.RemoveCurrent();
      continue;
    }
    if (!update(sprite.Get())) {
      list.RemoveCurrent();
      sprite->Dispose();
    }
  }
}

// The frame's elapsed time in seconds.
inline float FrameSeconds(FrameEvent* event) { return static_cast<float>(event->GetElapsedMs()) / 1000.0f; }
