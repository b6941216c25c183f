// The loading screens: the animated "loading" picture shown while the
// pictures of what comes next are loaded by creating one hidden sprite each.
#pragma once

#include <cstdint>
#include <span>

struct PreloadEntry {
  const char* image;
  int layer;
};

// Before play: the common set, then the sets of g_playerCharacter and
// g_selectedStage.
void ShowStageLoading();
// Before the free-battle select: its thirty portraits.
void ShowFreeBattleLoading();

// The preload sets (empty for a code or stage without one).
std::span<const PreloadEntry> CommonPreloads();
std::span<const PreloadEntry> CharacterPreloads(int32_t characterCode);
std::span<const PreloadEntry> StagePreloads(int32_t stage);
std::span<const PreloadEntry> FreeBattlePreloads();
