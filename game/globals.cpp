/*
 * Defines the storage for the globals that globals.h declares; each starts at zero, with the
 * arrays zero-filled, except g_difficulty, which starts at kDifficultyStandard.
 */
#include "game/globals.h"

int32_t g_gameState = 0;
uint8_t g_gameOver = 0;
int32_t g_stageStartBlocked = 0;
int32_t g_selectedStage = 0;
int32_t g_playerCharacter = 0;
int32_t g_difficulty = kDifficultyStandard;

int32_t g_score = 0;
int32_t g_maxCombo = 0;
int32_t g_comboCount = 0;
int32_t g_lastComboHitTime = 0;
int32_t g_partnerPoints = 0;
float g_playerX = 0;
float g_playerY = 0;
std::array<int32_t, kChapterKindCount + 1> g_chapterItems = {};
std::array<int32_t, kPartnerCount + 1> g_partnerItemFound = {};

int32_t g_composerPartner = 0;
int32_t g_conductorPartner = 0;
int32_t g_equippedExShot = 0;
int32_t g_levelHp = 0;
int32_t g_levelMp = 0;
int32_t g_levelShield = 0;
int32_t g_levelShot = 0;
int32_t g_levelCounter = 0;
int32_t g_levelCombo = 0;
int32_t g_reinforceBought = 0;
int32_t g_recoverBought = 0;
int32_t g_dropUpBought = 0;
int32_t g_guidanceBought = 0;
std::array<int32_t, kPartnerCount + 1> g_savedPartnerPoints = {};
// Unlike the per-partner arrays this one has no unused slot 0: its kStageCount slots start at the
// first stage, so it is reached through StageSaveState.
std::array<int32_t, kStageCount> g_stageSaveState = {};

uint8_t g_specialScreenShake = 0;
uint8_t g_stageScreenShake = 0;
uint8_t g_stageClearRunning = 0;
