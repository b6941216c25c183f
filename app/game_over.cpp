#include "app/game_over.h"

#include <algorithm>
#include <cstdint>

#include "engine/tavrenix.h"
#include "game/codes.h"
#include "game/globals.h"
#include "game/number_text.h"
#include "game/saturating.h"
#include "menus/save_file.h"

namespace {

constexpr int32_t kMaxPointsStandard = 4;
constexpr int32_t kMaxPointsEasy = 2;

int32_t PointsEarned() {
  int32_t points = g_score / 1000;
  if (g_difficulty == kDifficultyStandard && points > kMaxPointsStandard) points = kMaxPointsStandard;
  if (g_difficulty == kDifficultyEasy && points > kMaxPointsEasy) points = kMaxPointsEasy;
  return points;
}

}  // namespace

void ShowGameOver() {
  // Cleared first, so one setting of the flag brings one screen.
  g_gameOver = 0;
  EnginePtr<Sprite> picture = g_engine->CreateNamedSprite("gameover", "gameover", 1, 400, 300);
  EnginePtr<Sprite> score = g_engine->CreateNamedSprite("gameover_score", "point_number", 0, 440, 325);
  const int32_t points = PointsEarned();
  score->SetText(_ltoa(points, g_numberText, 10));

  // A counter that grows: read into a local, raised and written back; the
  // shop reloads its mirror when it opens.
  SaveFile file;
  int32_t saved = 0;
  if (file.Read(kSavePoints, saved)) file.Write(kSavePoints, AddCapped(saved, points));

  g_engine->PauseScene();
  g_gameState = kStateTitle;
}
