// Jewels and dropped items: every boss and enemy controller owns one ItemDrop,
// which makes the drops, lets them drift down (or home on the player with the
// guidance purchase and a long combo) and removes them off screen. Picking
// them up is the player's work.
#pragma once

#include "engine/game_object.h"

// The kinds passed to ItemDrop::Spawn.
constexpr int kDropJewel1 = 1;
constexpr int kDropJewel10 = 2;
constexpr int kDropJewel100 = 3;
constexpr int kDropChapterItem1 = 11;  // 11..14: chapter items 1..4
constexpr int kDropPartnerItem1 = 21;  // 21..30: partner items of partners 1..10
// Item kinds are above this; a drop's item type is its kind minus this.
constexpr int kDropItemBase = 10;

class ItemDrop : public GameObject<FrameListener> {
 public:
  // The owner's drawing layers of jewels and of items. A drop without items
  // (withItems false) makes jewels only.
  ItemDrop(int jewelLayer, int itemLayer, bool withItems = true);
  ~ItemDrop() override;

  // One jewel or item at (x, y); the third argument is not read. Kinds other
  // than 1 to 3 and above 10 make nothing.
  void Spawn(float x, float y, int unused, int kind);

  HRESULT OnFrame(FrameEvent* event, int* result) override;

 private:
  void Move(Sprite* drop, float dt, int now);

  int jewelLayer_;
  int itemLayer_;
  bool withItems_;
  EnginePtr<SpriteList> sprites_;
  EnginePtr<RandomGenerator> random_;
};

EnginePtr<ItemDrop> CreateItemDrop(int jewelLayer, int itemLayer, bool withItems = true);
