// The shape every menu screen shares: a frame listener that makes all its
// sprites at once in its constructor, registers itself, and then only shows,
// hides and changes those sprites from its frame calls, reading held keys
// through a repeat guard.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/game_object.h"

// A held key acts again only once more than this has passed since the last
// accepted action.
constexpr int kMenuRepeatMs = 300;
constexpr int kMenuSoundChannel = 5;

class MenuScreen : public FamilyA {
 public:
  // Runs the screen's Update; whatever it throws ends that frame's work there.
  HRESULT OnFrame(FrameEvent* event, int* result) final;

 protected:
  // Starts the repeat wait at the engine's present time.
  explicit MenuScreen(int repeatMs = kMenuRepeatMs);
  // Logs the end first, then lets the sprites go, the last made first.
  ~MenuScreen() override;

  // Makes a named sprite that the screen holds until it ends.
  Sprite* MakeSprite(const char* name, const char* image, int layer, int x, int y, bool shown = true);
  // The last step of a constructor: frame calls from the next frame on.
  void Start();

  // The repeat guard: true once more than the repeat time has passed since
  // the last accepted action.
  bool WaitOver() const;
  // Accepts an action: the wait starts again from now.
  void RestartWait();
  // A held key that the guard lets through; taking it restarts the wait.
  bool TakeKey(int code);

  static void PlayMenuSound(const char* sound);
  static void Show(Sprite* sprite, bool shown);

  // The difficulty menu of the story and free-battle selects, shown: the bar
  // on the chosen row; down picks easy, up standard.
  void ChooseDifficulty(Sprite* bar);

  int32_t lastKeyTime = 0;

 private:
  virtual void Update() = 0;

  const int repeatMs_;
  std::vector<EnginePtr<Sprite>> sprites_;
};
