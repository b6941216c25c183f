/*
 * Makes jewel and item drops, keeps them in one sprite list and moves them once per frame until
 * they leave the screen. Spawn picks the image and the stored worth or item type from the kind,
 * and gives each drop a random drift angle, kept in its transparency, and a speed. OnFrame walks
 * the list with one timestamp per frame. Move either drifts a drop or, once guidance, combo and
 * age allow, turns it toward the player and speeds it up.
 */
#include "stages/kit/flow/item_drop.h"

#include <cmath>

#include "engine/factory.h"
#include "game/codes.h"
#include "game/collision.h"
#include "game/globals.h"
#include "game/sprite_walk.h"
#include "stages/kit/bullets/aiming.h"

namespace {

constexpr float kDropScale = 50;
constexpr float kHomingSpeed = 1300;
constexpr int kHomingDelayMs = 1000;
constexpr int kHomingCombo = 150;

// Returns null for every non-jewel kind, and Spawn uses that null to fall through to the item
// branch.
const char* JewelImage(int kind) {
  switch (kind) {
    case kDropJewel1: return "jewel1";
    case kDropJewel10: return "jewel10";
    case kDropJewel100: return "jewel100";
    default: return nullptr;
  }
}

// Only called for the three jewel kinds. Any other kind would come out as 100.
int JewelWorth(int kind) { return kind == kDropJewel1 ? 1 : kind == kDropJewel10 ? 10 : 100; }

}  // namespace

ItemDrop::ItemDrop(int jewelLayer, int itemLayer, bool withItems)
    : jewelLayer_(jewelLayer), itemLayer_(itemLayer), withItems_(withItems) {
  sprites_ = g_engine->CreateSpriteList();
  random_ = g_engine->CreateRandom();
  // The object registers itself as a frame listener, so OnFrame starts running without any call
  // from its owner.
  g_engine->GetListenerRegistry()->Add(Identity());
  g_engine->Log("Item drop initialized");
}

ItemDrop::~ItemDrop() {
  // Logs only while the engine still exists, since this can run after the engine is gone.
  if (g_engine != nullptr) g_engine->Log("Item drop terminated");
}

void ItemDrop::Spawn(float x, float y, int /*unused*/, int kind) {
  EnginePtr<Sprite> drop;
  if (const char* jewel = JewelImage(kind)) {
    drop = g_engine->CreateSprite(jewel, jewelLayer_);
    drop->SetUserValue(kPropItemScore, JewelWorth(kind));
  } else if (kind > kDropItemBase && withItems_) {
    drop = g_engine->CreateSprite("drop_item", itemLayer_);
    // For example, kind 21 stores item type 11 and kind 11 stores item type 1.
    drop->SetUserValue(kPropItemType, kind - kDropItemBase);
  } else {
    return;
  }
  drop->SetX(x);
  drop->SetY(y);
  drop->SetScale(kDropScale);
  drop->SetAngle(0);
  drop->LoopFrames(9, 0, -1, 0, 0);
  // The drift angle lives in the transparency: a few tenths either side of 0
  // still draw the drop fully.
  drop->SetTransparency(random_->NextFloat() * 0.6f - 0.3f);
  // The drift speed, in px/s, is stored as a truncated integer in a user value.
  drop->SetUserValue(kPropItemSpeed, static_cast<int>(drop->Random() * 80 + 150));
  // This stamp starts the 1000 ms delay before a drop may home on the player.
  drop->SetUserValue(kPropSpawnTime, g_engine->GetTimeMs());
  drop->SetCollisionKind(kCollideItem);
  sprites_->Add(drop.Get());
}

void ItemDrop::Move(Sprite* drop, float dt, int now) {
  // All three conditions must hold. For example, with guidance bought, a combo of 151 and a drop
  // 1000 ms old, the drop homes. At a combo of exactly 150 it keeps drifting.
  const bool homing = g_guidanceBought == kGuidanceMarker && g_comboCount > kHomingCombo &&
                      now - drop->GetUserValue(kPropSpawnTime) >= kHomingDelayMs;
  if (homing) {
    float angle = drop->GetAngle();
    // The angle is written back only when AimAt reports success. Otherwise the drop keeps its last
    // heading.
    if (AimAt(drop->GetX(), drop->GetY(), g_playerX, g_playerY, angle)) drop->SetAngle(angle);
    // Moves at 1300 px/s along the heading, then returns so the drift step is skipped.
    StepAlong(drop, drop->GetAngle(), kHomingSpeed * dt);
    return;
  }
  const float drift = drop->GetTransparency();
  StepAlong(drop, drift, static_cast<float>(drop->GetUserValue(kPropItemSpeed)) * dt);
}

HRESULT ItemDrop::OnFrame(FrameEvent* event, int* result) {
  return RunListenerBody(result, [&] {
    const float dt = FrameSeconds(event);
    const int now = g_engine->GetTimeMs();
    WalkSprites(sprites_.Get(), [&](Sprite* drop) {
      Move(drop, dt, now);
      // Returning false for an off-screen drop is what lets WalkSprites drop it from the list.
      return drop->IsOffScreen() == 0;
    });
  });
}

EnginePtr<ItemDrop> CreateItemDrop(int jewelLayer, int itemLayer, bool withItems) {
  return CreateObject<ItemDrop>(jewelLayer, itemLayer, withItems);
}
