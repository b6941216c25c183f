#include "menus/mode_select.h"

#include <array>

#include "engine/factory.h"
#include "game/codes.h"
#include "game/globals.h"
#include "menus/save_file.h"

namespace {

// The state each cursor position names, from 1.
constexpr std::array<int32_t, 6> kModes = {kStateStoryChosen, kStateFreeBattleChosen, kStateEquipChosen,
                                           kStateComposeChosen, kStateShopChosen,       kStateStaffChosen};
constexpr int32_t kModeCount = static_cast<int32_t>(kModes.size());

}  // namespace

ModeSelectScreen::ModeSelectScreen() {
  SaveFile file;
  file.Load(kSaveReinforce, kSaveGuidance);
  file.Load(kSaveLevelHp, kSaveLevelCombo);
  file.Load(PartnerPointsOffset(1), PartnerPointsOffset(kPartnerCount));
  // Every road to play passes here: what a run picks up starts from nothing.
  g_partnerItemFound.fill(0);
  g_chapterItems.fill(0);
  file.Load(kSaveConductorPartner, kSaveEquippedExShot);

  background_ = MakeSprite("modeselect", "modeselect", 100, 0, 0);
  centrePicture_ = MakeSprite("main_select01", "main_select", 1, 400, 536);
  leftPicture_ = MakeSprite("main_select02", "main_select2", 1, 170, 536);
  rightPicture_ = MakeSprite("main_select03", "main_select2", 1, 630, 536);

  g_difficulty = kDifficultyStandard;
  cursor_ = 1;
  RestartWait();
  Start();
}

void ModeSelectScreen::Update() {
  // The pictures show last frame's cursor: the left one the mode before it,
  // the right one the mode after it (main_select2 repeats its modes).
  centrePicture_->SetFrame(cursor_ - 1);
  leftPicture_->SetFrame(cursor_ + 4);
  rightPicture_->SetFrame(cursor_);

  if (TakeKey(kKeyMenuLeft)) {
    PlayMenuSound("move_sound");
    if (--cursor_ < 1) cursor_ = kModeCount;
  }
  if (TakeKey(kKeyMenuRight)) {
    PlayMenuSound("move_sound");
    if (++cursor_ > kModeCount) cursor_ = 1;
  }
  g_gameState = kModes[cursor_ - 1];
}

EnginePtr<ModeSelectScreen> CreateModeSelectScreen() { return CreateObject<ModeSelectScreen>(); }
