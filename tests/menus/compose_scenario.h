// Scenario steps of the compose screen: a fine clock (the timing bar's
// window is a few milliseconds wide) and the four picks of a recipe.
#pragma once

#include <gtest/gtest.h>

#include <map>

#include "menus/composing.h"
#include "menus/save_file.h"
#include "screen_scenario.h"

namespace menus_test {

class ComposeTest : public ScreenTest {
 protected:
  static constexpr int kFrameMs = 5;

  void SetUp() override {
    ScreenTest::SetUp();
    UseFrameStep(kFrameMs);
  }

  // From the top page: Z, then the four chapters of the code, the border
  // walking from where the last pick left it. Returns the fourth pick's frame.
  int PickRecipe(KeyPlan& keys, int32_t code) {
    keys.Tap("z");
    int last = 0;
    for (int place = 0; place < 4; ++place) {
      const int kind = RecipeDigit(code, place);
      for (; border_ < kind; ++border_) keys.Tap("down");
      for (; border_ > kind; --border_) keys.Tap("up");
      last = keys.Tap("z");
    }
    return last;
  }

  // The frame `ms` after the frame `from` (the clock is exact).
  int After(int from, int ms) const { return from + ms / frameMs(); }

  // A save with ten chapters of each kind and the given fields.
  static void WriteStock(std::map<int32_t, int32_t> fields) {
    for (int kind = 1; kind <= 4; ++kind) fields.try_emplace(ChapterStockOffset(kind), 10);
    support::WriteSave(fields);
  }

 private:
  int border_ = 1;  // the chapter row under the border
};

}  // namespace menus_test
