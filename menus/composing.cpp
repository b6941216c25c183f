/*
 * Turns four chapter picks into a code, looks the code up in a fixed recipe table, and derives the
 * timing bar's length from the code and the dexterity. A code found in the table names an SP or EX
 * shot. Any other code gets the 3000 ms bar here and leaves its EX shot to ChanceExShot.
 * ShotOffset then gives the save place for either kind.
 */
#include "menus/composing.h"

#include <algorithm>
#include <limits>

#include "menus/save_file.h"

namespace {

// EX shots 3, 4 and 8 have no row here, which leaves them to ChanceExShot. FindRecipe and
// RecipeFor each return the first row that matches.
constexpr Recipe kRecipes[] = {
    {2121, ShotKind::kSp, 1, 400},   {3214, ShotKind::kSp, 2, 2000},  {4334, ShotKind::kSp, 3, 800},
    {1232, ShotKind::kSp, 4, 2000},  {2212, ShotKind::kSp, 5, 200},   {3123, ShotKind::kSp, 6, 1000},
    {1423, ShotKind::kSp, 7, 400},   {2432, ShotKind::kSp, 8, 1500},  {3241, ShotKind::kSp, 9, 1000},
    {1144, ShotKind::kSp, 10, 800},  {4134, ShotKind::kEx, 1, 800},   {2341, ShotKind::kEx, 2, 200},
    {1331, ShotKind::kEx, 5, 3000},  {2122, ShotKind::kEx, 6, 1500},  {4243, ShotKind::kEx, 7, 600},
    {3134, ShotKind::kEx, 9, 2000},  {2411, ShotKind::kEx, 10, 400},  {1433, ShotKind::kEx, 11, 1500},
};

constexpr int32_t kChanceBarMs = 3000;
constexpr int32_t kShortestBarMs = 200;
constexpr int32_t kLongestBarMs = 3500;

// A dexterity stored far below 0 would overflow its products: they stop at
// the lowest (or highest) value they can hold.
int32_t DexterityTimes(int32_t dexterity, int32_t factor) {
  return static_cast<int32_t>(std::clamp<int64_t>(int64_t{dexterity} * factor, std::numeric_limits<int32_t>::min(),
                                                  std::numeric_limits<int32_t>::max()));
}

}  // namespace

std::span<const Recipe> Recipes() { return kRecipes; }

const Recipe* FindRecipe(int32_t code) {
  for (const Recipe& recipe : kRecipes) {
    if (recipe.code == code) return &recipe;
  }
  return nullptr;
}

const Recipe* RecipeFor(ShotKind kind, int32_t shot) {
  for (const Recipe& recipe : kRecipes) {
    if (recipe.kind == kind && recipe.shot == shot) return &recipe;
  }
  return nullptr;
}

// Example: picks 2, 1, 2, 1 give 2000 + 100 + 20 + 1 = 2121, the first row's code.
int32_t RecipeCode(int32_t first, int32_t second, int32_t third, int32_t fourth) {
  return 1000 * first + 100 * second + 10 * third + fourth;
}

// Example: RecipeDigit(3214, 1) is 3214 / 100 = 32, then 32 % 10 = 2.
int32_t RecipeDigit(int32_t code, int place) {
  static constexpr int32_t kPlaces[] = {1000, 100, 10, 1};
  return code / kPlaces[place] % 10;
}

int32_t BarDurationMs(int32_t code, int32_t dexterity) {
  const Recipe* recipe = FindRecipe(code);
  // Example: code 2121 at dexterity 20 gives 400 + 10000 / 100 = 500. At dexterity −100 it gives
  // 400 − 500 = −100, which the clamp raises to 200.
  const int32_t ms = recipe != nullptr ? recipe->barBaseMs + DexterityTimes(dexterity, 500) / 100 : kChanceBarMs;
  return std::clamp(ms, kShortestBarMs, kLongestBarMs);
}

int32_t DexterityBarScale(int32_t dexterity) { return DexterityTimes(dexterity, 100) / 100; }

int32_t ChanceExShot(int32_t r) {
  if (r < 60) return 3;
  if (r < 90) return 8;
  return 4;
}

int32_t ShotOffset(ShotKind kind, int32_t shot) {
  return kind == ShotKind::kSp ? SpShotOffset(shot) : ExShotOffset(shot);
}
