#include "menus/menu_screen.h"

#include "game/codes.h"
#include "game/game_time.h"
#include "game/globals.h"

namespace {

// The difficulty bar's rows on the difficulty menu.
constexpr float kBarStandardY = 294;
constexpr float kBarEasyY = 332;

}  // namespace

MenuScreen::MenuScreen(int repeatMs) : lastKeyTime(g_engine->GetTimeMs()), repeatMs_(repeatMs) {}

MenuScreen::~MenuScreen() {
  // A destructor must not throw; a failing log line is lost.
  try {
    g_engine->Log("game tracker terminated");
  } catch (...) {
  }
  while (!sprites_.empty()) sprites_.pop_back();
}

HRESULT MenuScreen::OnFrame(FrameEvent*, int* result) {
  return RunListenerBody(result, [this] { Update(); });
}

Sprite* MenuScreen::MakeSprite(const char* name, const char* image, int layer, int x, int y, bool shown) {
  EnginePtr<Sprite> sprite = g_engine->CreateNamedSprite(name, image, layer, x, y);
  if (!shown) Show(sprite.Get(), false);
  sprites_.push_back(std::move(sprite));
  return sprites_.back().Get();
}

void MenuScreen::Start() {
  g_engine->GetListenerRegistry()->Add(AsListenerPointer(Identity()));
  g_engine->Log("game tracker initialized and started");
}

bool MenuScreen::WaitOver() const { return g_engine->GetTimeMs() > TimeAfter(lastKeyTime, repeatMs_); }

void MenuScreen::RestartWait() { lastKeyTime = g_engine->GetTimeMs(); }

bool MenuScreen::TakeKey(int code) {
  if (g_engine->IsKeyDown(code) == 0 || !WaitOver()) return false;
  RestartWait();
  return true;
}

void MenuScreen::PlayMenuSound(const char* sound) { g_engine->PlaySound(sound, kMenuSoundChannel, 0, 0); }

void MenuScreen::Show(Sprite* sprite, bool shown) { sprite->SetVisible(shown ? VARIANT_TRUE : VARIANT_FALSE); }

void MenuScreen::ChooseDifficulty(Sprite* bar) {
  // Both rows are looked at in one frame: after a step down the bar follows
  // at once, and the guard keeps the step from being undone.
  if (g_difficulty == kDifficultyStandard) {
    bar->SetY(kBarStandardY);
    if (TakeKey(kKeyMenuDown)) {
      g_difficulty = kDifficultyEasy;
      PlayMenuSound("move_sound");
    }
  }
  if (g_difficulty == kDifficultyEasy) {
    bar->SetY(kBarEasyY);
    if (TakeKey(kKeyMenuUp)) {
      g_difficulty = kDifficultyStandard;
      PlayMenuSound("move_sound");
    }
  }
}
