#include "app/run_game.h"

#include "app/factories.h"
#include "app/game_over.h"
#include "app/loading.h"
#include "game/codes.h"
#include "game/collision.h"
#include "game/globals.h"
#include "menus/save_file.h"

EnginePtr<Sprite> g_titleSprite;

namespace {

constexpr int kMenuSoundChannel = 5;

// What a transition builds after switching the state.
enum class Step {
  kScreen,            // the screen of the target state
  kFreeBattleScreen,  // the free-battle loading screen, then the screen
  kStaff,             // the staff picture over a paused scene
  kStartStory,        // play with a heroine; needs the chart stage to be startable
  kStartFreeBattle,   // play with any of the twelve characters
};

struct Transition {
  int32_t state;
  int key;
  int32_t target;
  const char* sound;
  Step step;
};

// Tested in this order, every one of them in every pass. No target equals the
// state of a later row with the same key, so at most one fires per pass.
constexpr Transition kTransitions[] = {
    {kStateTitle, kKeyEnter, kStateModeSelect, "click_sound", Step::kScreen},
    {kStateStaffChosen, kKeyZ, kStateStaff, "click_sound", Step::kStaff},
    {kStateStaff, kKeyX, kStateModeSelect, "cancel_sound", Step::kScreen},
    {kStateStoryChosen, kKeyZ, kStateStorySelect, "click_sound", Step::kScreen},
    {kStateStorySelect, kKeyX, kStateModeSelect, "cancel_sound", Step::kScreen},
    {kStateStoryReady, kKeyX, kStateModeSelect, "cancel_sound", Step::kScreen},
    {kStateStoryReady, kKeyZ, kStateInGame, "click_sound", Step::kStartStory},
    {kStateFreeBattleChosen, kKeyZ, kStateFreeBattleSelect, "click_sound", Step::kFreeBattleScreen},
    {kStateFreeBattleSelect, kKeyX, kStateModeSelect, "cancel_sound", Step::kScreen},
    {kStateFreeBattleReady, kKeyZ, kStateInGame, "click_sound", Step::kStartFreeBattle},
    {kStateEquipChosen, kKeyZ, kStateEquip, "click_sound", Step::kScreen},
    {kStateEquip, kKeyX, kStateModeSelect, "cancel_sound", Step::kScreen},
    {kStateComposeChosen, kKeyZ, kStateCompose, "click_sound", Step::kScreen},
    {kStateCompose, kKeyX, kStateModeSelect, "cancel_sound", Step::kScreen},
    {kStateShopChosen, kKeyZ, kStateShop, "click_sound", Step::kScreen},
    {kStateShop, kKeyX, kStateModeSelect, "cancel_sound", Step::kScreen},
};

void Build(Factory create) {
  if (create != nullptr) create();
}

bool Fires(const Transition& row) {
  if (g_engine->HasKeyEvent() == 0 || g_engine->GetEventKey() != row.key || g_gameState != row.state) return false;
  return row.step != Step::kStartStory || g_stageStartBlocked != kStageStartBlocked;
}

void OpenScreen(const Transition& row) {
  g_engine->ClearScene();
  g_gameOver = 0;
  g_engine->ResumeScene();
  g_gameState = row.target;
  g_engine->PlaySound(row.sound, kMenuSoundChannel, 0, 0);
  if (row.step == Step::kFreeBattleScreen) ShowFreeBattleLoading();
  Build(ScreenFactoryFor(row.target));
}

void ShowStaff(const Transition& row) {
  g_engine->ClearScene();
  g_gameOver = 0;
  g_engine->PauseScene();
  // No game object: the picture stays in the paused scene until the next clear.
  EnginePtr<Sprite> staff = g_engine->CreateNamedSprite("bg_staff", "bg_staff", 100, 0, 0);
  g_gameState = row.target;
  g_engine->PlaySound(row.sound, kMenuSoundChannel, 0, 0);
}

void StartPlay(const Transition& row) {
  g_engine->ClearScene();
  g_gameOver = 0;
  SetCollisionPairs();
  g_engine->PlaySound(row.sound, kMenuSoundChannel, 0, 0);
  g_gameState = row.target;
  g_engine->ResumeScene();
  ShowStageLoading();
  // The story flies only the two heroines; the player comes before the stage.
  const bool heroine = g_playerCharacter == kCharComposer || g_playerCharacter == kCharConductor;
  if (row.step == Step::kStartFreeBattle || heroine) Build(PlayerFactoryFor(g_playerCharacter));
  Build(StageFactoryFor(g_selectedStage));
}

void Perform(const Transition& row) {
  ResetSaveReports();  // a new screen tells of save trouble afresh
  switch (row.step) {
    case Step::kScreen:
    case Step::kFreeBattleScreen:
      OpenScreen(row);
      break;
    case Step::kStaff:
      ShowStaff(row);
      break;
    case Step::kStartStory:
    case Step::kStartFreeBattle:
      StartPlay(row);
      break;
  }
}

}  // namespace

void RunGame() {
  g_engine->SetStartupFlag(VARIANT_FALSE);
  g_engine->SetStartupSettingA(2);
  g_engine->SetStartupSettingB(2);
  g_engine->SetTitle("Brisvale2");
  g_engine->SetResourceFile("db.qvt");
  g_engine->SetStartupSettingC(8);
  g_engine->PauseScene();
  g_titleSprite = g_engine->CreateNamedSprite("title_image", "title_image", 500, 0, 0);
  g_gameState = kStateTitle;

  for (;;) {
    g_engine->BeginFrame();
    for (const Transition& row : kTransitions) {
      if (Fires(row)) Perform(row);
    }
    if (g_gameOver != 0) {
      ResetSaveReports();
      ShowGameOver();
    }
    if (g_engine->IsQuitRequested() != 0 || g_engine->IsClosed() != 0) break;
    g_engine->EndFrame();
  }
  g_engine->ClearScene();
}
