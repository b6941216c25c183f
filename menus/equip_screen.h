// The equip screen: each heroine's partner (whose SP shot she fires) and the
// EX shot both carry. Page 1 lists the partners, page 2 the EX shots; only
// what has been composed can be chosen, and the composer takes a partner
// only once its partner points are full. Every choice is saved at once.
#pragma once

#include <array>
#include <cstdint>

#include "engine/engine_ptr.h"
#include "game/codes.h"
#include "menus/list_screen.h"

// The partner picked from the list, waiting for a heroine.
extern int32_t g_equipCandidate;

// Which field EquipScreen::SaveEquipment writes.
constexpr int32_t kSaveConductorChoice = 0;
constexpr int32_t kSaveComposerChoice = 1;
constexpr int32_t kSaveExShotChoice = 2;

class EquipScreen : public ListScreen {
 public:
  EquipScreen();

  // Writes the conductor's (0) or the composer's (1) partner from
  // g_equipCandidate, or the EX shot (2); any other value writes nothing.
  static void SaveEquipment(int32_t which);

 private:
  void Update() override;
  void ChooseFromList();
  void ChooseHeroine();
  void SetBar(int32_t partner, bool clamp);
  bool BarFull();

  int32_t row = 1;       // 1..10 on page 1, 1..11 on page 2
  int32_t page = 1;      // 1 partners, 2 EX shots
  int32_t itemCode = 0;  // page × 100 + row, as the frame began
  int32_t mode = 0;      // 0 list, 1 arrow at the conductor, 2 at the composer

  Sprite* background1_ = nullptr;
  Sprite* background2_ = nullptr;
  Sprite* cursor_ = nullptr;
  Sprite* arrow_ = nullptr;
  Sprite* bar_ = nullptr;
  std::array<Sprite*, kExShotCount + 1> exMarks_{};     // by EX number
  std::array<Sprite*, kPartnerCount + 1> spMarks_{};    // by partner number
  Sprite* exShotName_ = nullptr;
  Sprite* conductorName_ = nullptr;
  Sprite* composerName_ = nullptr;
  Sprite* note_ = nullptr;
};

EnginePtr<EquipScreen> CreateEquipScreen();
