// The story select: on one screen the heroine, then the difficulty, then the
// stage on the two-page chart. From the chart on it names g_gameState 301 and
// keeps g_selectedStage and g_stageStartBlocked in step with the chart cursor;
// Z in the main loop then starts the stage unless it is closed.
#pragma once

#include <array>
#include <cstdint>

#include "engine/engine_ptr.h"
#include "menus/menu_screen.h"

// One stage of the chart: where its node stands and where its keys lead, in
// the order the keys are tested.
struct ChartMove {
  int key;
  int32_t target;  // stage number
};

struct ChartNode {
  int32_t stage;
  const char* name;  // the node sprite's name
  int page;          // 1 or 2
  int x, y;
  std::array<ChartMove, 4> moves;
  int moveCount;
};

// The chart in its visiting order; null for a stage it lacks.
const ChartNode* FindChartNode(int32_t stage);

class HeroineSelectScreen : public MenuScreen {
 public:
  HeroineSelectScreen();

 private:
  void Update() override;
  void ChooseHeroine();
  void ChooseStage();
  // Puts the border on the node and says whether its stage may start.
  void FollowCursor(const ChartNode& node);
  void ShowPage(int page);
  void ShowNodes(int page, bool shown);

  int32_t selectStep_ = 0;     // 0 heroine, 1 difficulty, 2 chart
  int32_t heroineCursor_ = 0;  // 0 conductor, 1 composer

  Sprite* chartBackground1_ = nullptr;
  Sprite* chartBackground2_ = nullptr;
  Sprite* heroineBackground_ = nullptr;
  Sprite* chartBorder_ = nullptr;
  Sprite* heroineMenu_ = nullptr;
  Sprite* difficultyMenu_ = nullptr;
  Sprite* heroineLabel_ = nullptr;
  Sprite* difficultyLabel_ = nullptr;
  Sprite* conductorTip_ = nullptr;
  Sprite* composerTip_ = nullptr;
  Sprite* conductorPicture_ = nullptr;
  Sprite* composerPicture_ = nullptr;
  Sprite* difficultyBar_ = nullptr;
  std::array<Sprite*, 19> nodes_{};  // in the chart's visiting order
};

EnginePtr<HeroineSelectScreen> CreateHeroineSelectScreen();
