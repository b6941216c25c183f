// The globals through which the main loop, the menus, the player and the
// stages exchange state. Per-partner, per-kind and per-shot arrays are
// indexed by the number itself (partner 1..10, chapter kind 1..4); slot 0 is
// unused and stays 0. g_engine is declared with the engine's interfaces.
#pragma once

#include <array>
#include <cstdint>

#include "game/codes.h"

extern int32_t g_gameState;          // menu state
extern uint8_t g_gameOver;           // 1: a game-over screen is due
extern int32_t g_stageStartBlocked;  // kStageStartBlocked: the chart stage may not start
extern int32_t g_selectedStage;      // stage to play, 31..49
extern int32_t g_playerCharacter;    // character code to play
extern int32_t g_difficulty;         // kDifficultyStandard or kDifficultyEasy

// Play state of the current stage.
extern int32_t g_score;
extern int32_t g_maxCombo;
extern int32_t g_comboCount;
extern int32_t g_lastComboHitTime;
extern int32_t g_partnerPoints;  // partner points of the partner in play
extern float g_playerX;
extern float g_playerY;
extern std::array<int32_t, kChapterKindCount + 1> g_chapterItems;  // picked up in this stage
// In play: the partner's item was picked up in this run; as loaded by the
// compose screen: it has been found.
extern std::array<int32_t, kPartnerCount + 1> g_partnerItemFound;

// Equipment and upgrades (loaded from the save file by the menus).
extern int32_t g_composerPartner;
extern int32_t g_conductorPartner;
extern int32_t g_equippedExShot;
extern int32_t g_levelHp;
extern int32_t g_levelMp;
extern int32_t g_levelShield;
extern int32_t g_levelShot;
extern int32_t g_levelCounter;
extern int32_t g_levelCombo;
extern int32_t g_reinforceBought;  // each holds its purchase marker once bought
extern int32_t g_recoverBought;
extern int32_t g_dropUpBought;
extern int32_t g_guidanceBought;
extern std::array<int32_t, kPartnerCount + 1> g_savedPartnerPoints;
// Chart state of each stage, indexed by stage number − kFirstStage; use
// StageSaveState(stage).
extern std::array<int32_t, kStageCount> g_stageSaveState;

inline int32_t& StageSaveState(int32_t stage) { return g_stageSaveState.at(stage - kFirstStage); }

// Requests to shake the background.
extern uint8_t g_specialScreenShake;
extern uint8_t g_stageScreenShake;
// 1 once a stage's boss is beaten and its clear sequence has begun: the run
// then ends in the clear, never in a game over. Reset when a stage flow is built.
extern uint8_t g_stageClearRunning;
