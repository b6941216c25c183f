// The game's shared codes: menu states, characters and partners, stages,
// difficulty, sprite property ids and purchase markers.
#pragma once

#include <array>
#include <cstdint>

// ---- key codes (SpriteEngine::GetEventKey, SpriteEngine::IsKeyDown) ---------

constexpr int kKeyEnter = 10;
constexpr int kKeyC = 67;
constexpr int kKeyV = 86;
constexpr int kKeyX = 88;
constexpr int kKeyZ = 90;
// The menus' arrow codes.
constexpr int kKeyMenuUp = 200;
constexpr int kKeyMenuRight = 201;
constexpr int kKeyMenuDown = 202;
constexpr int kKeyMenuLeft = 203;
// The player's arrow codes (the same four keys).
constexpr int kKeyUp = 301;
constexpr int kKeyDown = 302;
constexpr int kKeyLeft = 303;
constexpr int kKeyRight = 304;

// ---- menu states (g_gameState) ----------------------------------------------

constexpr int32_t kStateTitle = 1;  // waiting for Enter (title, frozen result or game over)
constexpr int32_t kStateInGame = 2;
constexpr int32_t kStateModeSelect = 101;
constexpr int32_t kStateShopChosen = 102;
constexpr int32_t kStateShop = 106;
constexpr int32_t kStateStaffChosen = 107;
constexpr int32_t kStateStaff = 108;
constexpr int32_t kStateEquipChosen = 200;
constexpr int32_t kStateEquip = 201;
constexpr int32_t kStateComposeChosen = 202;
constexpr int32_t kStateCompose = 203;
constexpr int32_t kStateStoryChosen = 299;
constexpr int32_t kStateStorySelect = 300;
constexpr int32_t kStateStoryReady = 301;
constexpr int32_t kStateFreeBattleChosen = 350;
constexpr int32_t kStateFreeBattleSelect = 351;
constexpr int32_t kStateFreeBattleReady = 352;

// g_stageStartBlocked holds this while the chart stage under the cursor may not start.
constexpr int32_t kStageStartBlocked = 999;

// ---- characters (g_playerCharacter) and partners ---------------------------

constexpr int32_t kCharComposer = 7;
constexpr int32_t kCharConductor = 70;
constexpr int32_t kCharPartner1 = 72;  // a partner's code is 71 + its partner number
constexpr int32_t kCharPartnerBase = 71;
constexpr int32_t kCharLastPartner = 81;

// Partner numbers: 0 none, 1..10. They index every per-partner field and table.
constexpr int32_t kPartnerNone = 0;
constexpr int32_t kPartnerCount = 10;
constexpr int32_t kPartnerZeltana = 1;
constexpr int32_t kPartnerSoveta = 2;
constexpr int32_t kPartnerPirela = 3;
constexpr int32_t kPartnerBrevalt = 4;
constexpr int32_t kPartnerLirune = 5;
constexpr int32_t kPartnerVessa = 6;
constexpr int32_t kPartnerKorrin = 7;
constexpr int32_t kPartnerDorvia = 8;
constexpr int32_t kPartnerKirrow = 9;
constexpr int32_t kPartnerDrovain = 10;

constexpr bool IsPartnerCode(int32_t code) { return code >= kCharPartner1 && code <= kCharLastPartner; }
constexpr int32_t PartnerOfCode(int32_t code) { return IsPartnerCode(code) ? code - kCharPartnerBase : kPartnerNone; }

// EX shots are numbered 1..11.
constexpr int32_t kExShotCount = 11;

// Chapter item kinds 1..4.
constexpr int32_t kChapterKindCount = 4;

// ---- stages (g_selectedStage), named by their boss -------------------------

constexpr int32_t kStageZeltana = 31;
constexpr int32_t kStageSoveta = 32;
constexpr int32_t kStagePirela = 33;
constexpr int32_t kStageBrevalt = 34;
constexpr int32_t kStageLomira = 35;
constexpr int32_t kStageHessla = 36;
constexpr int32_t kStageLirune = 37;
constexpr int32_t kStageVessa = 38;
constexpr int32_t kStageKorrin = 39;
constexpr int32_t kStageUlmika = 40;
constexpr int32_t kStageOrmo = 41;
constexpr int32_t kStageQuilla = 42;
constexpr int32_t kStagePiskel = 43;
constexpr int32_t kStageDorvia = 44;
constexpr int32_t kStageDrovain = 45;
constexpr int32_t kStageVexa = 46;
constexpr int32_t kStageKirrow = 47;
constexpr int32_t kStageTolvani = 48;
constexpr int32_t kStageSarvel = 49;
constexpr int32_t kFirstStage = kStageZeltana;
constexpr int32_t kLastStage = kStageSarvel;
constexpr int32_t kStageCount = kLastStage - kFirstStage + 1;

constexpr bool IsStageNumber(int32_t stage) { return stage >= kFirstStage && stage <= kLastStage; }

// ---- difficulty (g_difficulty) ----------------------------------------------

constexpr int32_t kDifficultyStandard = 0;
constexpr int32_t kDifficultyEasy = 1;

// ---- sprite property ids (Sprite::SetUserValue) ----------------------------

constexpr int kPropHitPoints = 51;
constexpr int kPropMaxHitPoints = 52;
constexpr int kPropMidBossPart = 63;
constexpr int kPropHomingSide = 66;
constexpr int kPropCoreActive = 67;
constexpr int kPropBeamDuration = 69;
constexpr int kPropStatusEffect = 89;
constexpr int kPropDamage = 120;
constexpr int kPropDropValue = 121;
constexpr int kPropItemSpeed = 122;
constexpr int kPropItemScore = 123;
constexpr int kPropShotSpeed = 124;
constexpr int kPropSpawnTime = 125;
constexpr int kPropItemType = 126;
constexpr int kPropHitsLeft = 130;
constexpr int kPropBeamPart = 150;
constexpr int kPropDirection = 151;

// Scratch slots whose meaning belongs to one class.
constexpr int kPropLocal60 = 60;
constexpr int kPropLocal61 = 61;
constexpr int kPropLocal62 = 62;
constexpr int kPropLocal64 = 64;
constexpr int kPropLocal65 = 65;
constexpr int kPropLocal68 = 68;
constexpr int kPropLocal72 = 72;
constexpr int kPropLocal74 = 74;
constexpr int kPropLocal75 = 75;
constexpr int kPropLocal76 = 76;
constexpr int kPropLocal77 = 77;
constexpr int kPropLocal78 = 78;
constexpr int kPropLocal80 = 80;
constexpr int kPropLocal81 = 81;
constexpr int kPropLocal82 = 82;
constexpr int kPropLocal86 = 86;
constexpr int kPropLocal87 = 87;
constexpr int kPropLocal88 = 88;

// Values of kPropStatusEffect on an enemy bullet.
constexpr int32_t kStatusReverse = 1;
constexpr int32_t kStatusNoShot = 2;
constexpr int32_t kStatusNoGraze = 3;
constexpr int32_t kStatusWeak = 4;

// kPropItemType of the money item (1..4 chapter items, 11..20 partner items).
constexpr int32_t kItemMoney = 99;

// ---- one-time purchases ------------------------------------------------------

// A purchase field counts as bought only when it holds its own item's marker.
constexpr int32_t kReinforceMarker = 0x4E494552;  // "REIN"
constexpr int32_t kRecoverMarker = 0x4F434552;    // "RECO"
constexpr int32_t kDropUpMarker = 0x504F5244;     // "DROP"
constexpr int32_t kGuidanceMarker = 0x44495547;   // "GUID"
