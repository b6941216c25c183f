/*
 * Bottles sink as vertical sinkers and keep a look frame. A bottle that dies in look 0 spawns one
 * strike shot at the player's place of that moment instead of drops, and any other look falls back
 * to the base drops.
 */
#include "stages/dorvia/dorvia_bottle.h"

#include "engine/factory.h"
#include "game/globals.h"
#include "stages/dorvia/dorvia_kinds.h"

namespace {

constexpr VerticalSinkerRow kBottleFall{.speed = 160};
constexpr int kStrikingLook = 0;

}  // namespace

DorviaBottle::DorviaBottle() : VerticalSinker(kDorviaBottle, kBottleFall, CreateKitShot(kDorviaStrike)) {}

void DorviaBottle::Spawn(float x, float y, int frame) {
  EnginePtr<Sprite> bottle = NewBody(x, y);
  bottle->SetFrame(frame);
  Enlist(bottle.Get());
}

void DorviaBottle::LeaveDrops(Sprite* dying) {
  if (dying->GetFrame() != kStrikingLook) {
    VerticalSinker::LeaveDrops(dying);
    return;
  }
  shots_->Spawn(g_playerX, g_playerY, 0);
}

EnginePtr<DorviaBottle> CreateDorviaBottle() { return CreateObject<DorviaBottle>(); }
