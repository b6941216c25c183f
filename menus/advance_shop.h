// The upgrade shop: saved points buy six levelled upgrades (page 1) and four
// one-time purchases (page 2). Every purchase is written to the save file at
// once; the main loop opens the shop in state 106 and leaves it on X.
#pragma once

#include <array>
#include <cstdint>

#include "engine/engine_ptr.h"
#include "menus/list_screen.h"

// One item of the shop.
struct ShopItem {
  const char* name;
  const char* markerSprite;
  const char* costSprite;
  int32_t* field;   // the level, or the purchase field
  int32_t offset;   // its save offset
  int32_t price;    // levelled: price × (level + 1); one-time: the price
  int32_t marker;   // one-time: the purchase marker; 0 for a levelled item
};

constexpr int kShopLevelledItems = 6;
constexpr int kShopOneTimeItems = 4;
constexpr int32_t kShopMaxLevel = 5;

// Page 1 in row order, then page 2 in row order.
const std::array<ShopItem, kShopLevelledItems + kShopOneTimeItems>& ShopItems();

// What an item costs now: a levelled item by its current level.
int32_t ShopPrice(const ShopItem& item);

class AdvanceShopScreen : public ListScreen {
 public:
  AdvanceShopScreen();

 private:
  void Update() override;
  void Navigate();
  void ShowPage();
  void OfferItem(const ShopItem& item, bool levelled);
  void SavePurchase(const ShopItem& item);

  int32_t row = 1;       // 1..6 on page 1, 1..4 on page 2
  int32_t page = 1;      // 1 or 2
  int32_t itemCode = 0;  // page × 10 + row, as the frame began

  Sprite* pointNumber_ = nullptr;
  Sprite* background1_ = nullptr;
  Sprite* text1_ = nullptr;
  Sprite* background2_ = nullptr;
  Sprite* text2_ = nullptr;
  Sprite* cursor_ = nullptr;
  std::array<Sprite*, kShopLevelledItems + kShopOneTimeItems> markers_{};
  std::array<Sprite*, kShopLevelledItems + kShopOneTimeItems> costs_{};
  Sprite* status_ = nullptr;
};

EnginePtr<AdvanceShopScreen> CreateAdvanceShopScreen();
