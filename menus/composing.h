// What composing makes of four chapter picks: the recipes that name a shot,
// the length of the timing bar, and the EX shot that a code naming no shot
// gives at random.
#pragma once

#include <cstdint>
#include <span>

enum class ShotKind { kSp, kEx };

struct Recipe {
  int32_t code;       // the kinds picked, first to fourth, as four digits 1..4
  ShotKind kind;      // SP shot of a partner or EX shot
  int32_t shot;       // partner 1..10, or EX shot 1..11
  int32_t barBaseMs;  // bar length at dexterity 0
};

// Every recipe that names a shot.
std::span<const Recipe> Recipes();

// The recipe of a code, or null when the code names no shot.
const Recipe* FindRecipe(int32_t code);
// The recipe that makes a shot, or null for the EX shots only chance gives.
const Recipe* RecipeFor(ShotKind kind, int32_t shot);

// The code of four chapter kinds picked in this order.
int32_t RecipeCode(int32_t first, int32_t second, int32_t third, int32_t fourth);
// The digit of a code at place 0 (the first pick) to 3.
int32_t RecipeDigit(int32_t code, int place);

// The bar's length in milliseconds: a named recipe's base plus 5 ms per point
// of dexterity, any other code 3000; always within 200..3500.
int32_t BarDurationMs(int32_t code, int32_t dexterity);

// The dexterity bar's x scale in percent: the dexterity itself, below 0 too
// (the bar turns over).
int32_t DexterityBarScale(int32_t dexterity);

// The EX shot of a code that names none, by a draw r of 0..99: 3 below 60,
// 8 below 90, 4 otherwise.
int32_t ChanceExShot(int32_t r);

// The save offset at which a composed shot is recorded.
int32_t ShotOffset(ShotKind kind, int32_t shot);
