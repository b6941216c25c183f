/*
 * Runs the upgrade shop over a fixed table of ten items, each pointing at the global that holds
 * its level or purchase marker and at that field's save offset. The constructor loads the points
 * and both groups of fields from the save file and builds every sprite. Each frame Update
 * refreshes the numbers, moves the cursor, shows the current page, places the markers and offers
 * the item under the cursor. A purchase spends the points, raises the item's field and writes both
 * values back to the file at once.
 */
#include "menus/advance_shop.h"

#include "engine/factory.h"
#include "game/codes.h"
#include "game/globals.h"
#include "game/number_text.h"
#include "menus/save_file.h"

namespace {

constexpr int kAnchorBottomRight = 4;

constexpr int kCursorX = 35;
constexpr int kCursorTop = 120;
// Indexed by page 1 or 2, with slot 0 unused: page-1 rows lie 68 px apart, page-2 rows 102 px
// apart.
constexpr int kRowStep[] = {0, 68, 102};  // by page
constexpr int kRowsOnPage[] = {0, kShopLevelledItems, kShopOneTimeItems};

constexpr int kLevelMarkerX = 256;  // at level 1
constexpr int kLevelStepX = 33;
constexpr int kNotBoughtX = 386;
constexpr int kBoughtX = 256;
// The first six entries serve the page-1 rows and the last four the page-2 rows; both pages start
// at 123 because only one page is shown at a time.
constexpr int kMarkerY[] = {123, 191, 259, 327, 395, 463, 123, 226, 329, 432};
constexpr int kCostX = 175;
constexpr int kCostY[] = {185, 252, 319, 386, 453, 520, 185, 285, 386, 486};

constexpr int kStatusNotEnoughPoints = 0;
constexpr int kStatusNothingLeft = 1;

}  // namespace

const std::array<ShopItem, kShopLevelledItems + kShopOneTimeItems>& ShopItems() {
  static const std::array<ShopItem, kShopLevelledItems + kShopOneTimeItems> items = {{
      {"hp", "advance_lv_hp", "advance_hp_cost", &g_levelHp, kSaveLevelHp, 30, 0},
      {"mp", "advance_lv_mp", "advance_mp_cost", &g_levelMp, kSaveLevelMp, 30, 0},
      {"shield", "advance_lv_shield", "advance_shield_cost", &g_levelShield, kSaveLevelShield, 20, 0},
      {"shot", "advance_lv_shot", "advance_shot_cost", &g_levelShot, kSaveLevelShot, 20, 0},
      {"counter", "advance_lv_counter", "advance_counter_cost", &g_levelCounter, kSaveLevelCounter, 10, 0},
      {"combo", "advance_lv_combo", "advance_combo_cost", &g_levelCombo, kSaveLevelCombo, 10, 0},
      {"reinforce", "advance_lv_reinforce", "advance_reinforce_cost", &g_reinforceBought, kSaveReinforce, 20,
       kReinforceMarker},
      {"recover", "advance_lv_recover", "advance_recover_cost", &g_recoverBought, kSaveRecover, 30, kRecoverMarker},
      {"dropup", "advance_lv_dropup", "advance_dropup_cost", &g_dropUpBought, kSaveDropUp, 100, kDropUpMarker},
      {"guidance", "advance_lv_guidance", "advance_guidance_cost", &g_guidanceBought, kSaveGuidance, 50,
       kGuidanceMarker},
  }};
  return items;
}

// A levelled item costs its base price times the next level, so shot at level 2 costs 20 × 3 = 60;
// a one-time item always costs its own price.
int32_t ShopPrice(const ShopItem& item) { return item.marker != 0 ? item.price : item.price * (*item.field + 1); }

AdvanceShopScreen::AdvanceShopScreen() {
  SaveFile file;
  file.Read(kSavePoints, g_points);
  file.Load(kSaveReinforce, kSaveGuidance);
  file.Load(kSaveLevelHp, kSaveLevelCombo);

  const auto& items = ShopItems();
  pointNumber_ = MakeSprite("point_num", "point_number", 1, 740, 94);
  pointNumber_->SetAnchor(kAnchorBottomRight);
  background1_ = MakeSprite("bg_advance1", "bg_advance1", 100, 0, 0);
  text1_ = MakeSprite("advance1_text", "advance1_text", 1, 0, 0);
  // Page-2 sprites start with the trailing false; ShowPage sets the visibility of every page
  // sprite each frame anyway.
  background2_ = MakeSprite("bg_advance2", "bg_advance2", 100, 0, 0, false);
  text2_ = MakeSprite("advance2_text", "advance2_text", 1, 0, 0, false);
  cursor_ = MakeSprite("advance_select", "advance_select", 10, kCursorX, kCursorTop);
  for (int i = 0; i < kShopLevelledItems; ++i) {
    markers_[i] = MakeSprite(items[i].markerSprite, "advance_lv", 10, kLevelMarkerX, kMarkerY[i]);
  }
  for (int i = 0; i < kShopLevelledItems; ++i) {
    costs_[i] = MakeSprite(items[i].costSprite, "cost_number", 10, kCostX, kCostY[i]);
    costs_[i]->SetAnchor(kAnchorBottomRight);
  }
  for (int i = kShopLevelledItems; i < static_cast<int>(items.size()); ++i) {
    markers_[i] = MakeSprite(items[i].markerSprite, "advance_lv", 10, kNotBoughtX, kMarkerY[i], false);
  }
  for (int i = kShopLevelledItems; i < static_cast<int>(items.size()); ++i) {
    costs_[i] = MakeSprite(items[i].costSprite, "cost_number", 10, kCostX, kCostY[i], false);
    costs_[i]->SetAnchor(kAnchorBottomRight);
  }
  status_ = MakeSprite("advance_status", "advance_status", 10, 550, 235, false);

  row = 1;
  page = 1;
  // The Z that opened the shop must not buy at once.
  RestartWait();
  Start();
}

void AdvanceShopScreen::Update() {
  // Taken before Navigate moves the cursor, so OfferItem works on the row and page as they were
  // when the frame began, a pair that belongs together even when a page turn changes the row
  // count.
  itemCode = page * 10 + row;

  const auto& items = ShopItems();
  pointNumber_->SetText(_ltoa(g_points, g_numberText, 10));
  for (size_t i = 0; i < items.size(); ++i) costs_[i]->SetText(_ltoa(ShopPrice(items[i]), g_numberText, 10));

  Navigate();
  ShowPage();

  for (int i = 0; i < kShopLevelledItems; ++i) {
    // A level-L marker sits at 256 + 33 × (L − 1), so level 3 lands at 322; level 0 would land at
    // 223, but ShowPage hides that marker.
    markers_[i]->SetX(static_cast<float>(kLevelMarkerX + kLevelStepX * (*items[i].field - 1)));
  }
  for (size_t i = kShopLevelledItems; i < items.size(); ++i) {
    markers_[i]->SetX(static_cast<float>(*items[i].field == items[i].marker ? kBoughtX : kNotBoughtX));
  }

  const int itemPage = itemCode / 10;
  const int itemRow = itemCode % 10;
  // Page 2, row 3 gives index 6 + 3 − 1 = 8, the dropup item.
  const int index = itemPage == 1 ? itemRow - 1 : kShopLevelledItems + itemRow - 1;
  OfferItem(items[index], itemPage == 1);
}

void AdvanceShopScreen::Navigate() {
  // Every accepted key restarts the wait, also when nothing moves.
  if (TakeKey(kKeyMenuRight)) TurnPage(page, +1, 2, row, cursor_, kCursorTop);
  if (TakeKey(kKeyMenuLeft)) TurnPage(page, -1, 2, row, cursor_, kCursorTop);
  if (TakeKey(kKeyMenuUp)) StepRow(row, -1, kRowsOnPage[page], cursor_, kRowStep[page]);
  if (TakeKey(kKeyMenuDown)) StepRow(row, +1, kRowsOnPage[page], cursor_, kRowStep[page]);
}

void AdvanceShopScreen::ShowPage() {
  const auto& items = ShopItems();
  const bool first = page == 1;
  for (int i = 0; i < kShopLevelledItems; ++i) {
    // Level 0 has no marker, and a cost is shown only below kShopMaxLevel.
    Show(markers_[i], first && *items[i].field >= 1);
    Show(costs_[i], first && *items[i].field < kShopMaxLevel);
  }
  for (size_t i = kShopLevelledItems; i < items.size(); ++i) {
    Show(markers_[i], !first);
    Show(costs_[i], !first && *items[i].field != items[i].marker);
  }
  Show(background1_, first);
  Show(text1_, first);
  Show(background2_, !first);
  Show(text2_, !first);
}

void AdvanceShopScreen::OfferItem(const ShopItem& item, bool levelled) {
  // The sold-out check comes before the price check, so a maxed item never reports too few points.
  const bool soldOut = levelled ? *item.field >= kShopMaxLevel : *item.field == item.marker;
  if (soldOut) {
    Show(status_, true);
    status_->SetFrame(kStatusNothingLeft);
    return;
  }
  const int32_t price = ShopPrice(item);
  if (g_points < price) {
    Show(status_, true);
    status_->SetFrame(kStatusNotEnoughPoints);
    return;
  }
  Show(status_, false);
  // Z is taken only for an affordable, unsold item; otherwise the status sprite says why no
  // purchase is possible.
  if (!TakeKey(kKeyZ)) return;
  PlayMenuSound("buy_sound");
  g_points -= price;
  *item.field = levelled ? *item.field + 1 : item.marker;
  SavePurchase(item);
}

void AdvanceShopScreen::SavePurchase(const ShopItem& item) {
  // The purchase is in memory already: a lost write keeps it for this run.
  SaveFile file;
  file.Write(kSavePoints, g_points);
  file.Write(item.offset, *item.field);
  // Restarting the wait keeps a held Z from buying again in the next frames.
  RestartWait();
}

EnginePtr<AdvanceShopScreen> CreateAdvanceShopScreen() { return CreateObject<AdvanceShopScreen>(); }
