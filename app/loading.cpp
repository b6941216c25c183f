/*
 * Holds the tables of pictures, each a name and a layer, that are created hidden before play so
 * the engine has them loaded. ShowStageLoading and ShowFreeBattleLoading both follow the same
 * order: show and present the animated loading sprite, create the sets, then dispose of the
 * loading sprite. The character and stage sets are found by key through Lookup, and an unknown key
 * yields an empty span that Preload passes over. The heroine sets are assembled at compile time
 * from one shared table plus a cut-in.
 */
#include "app/loading.h"

#include <array>
#include <vector>

#include "engine/tavrenix.h"
#include "game/codes.h"
#include "game/globals.h"

namespace {

// Pictures that play creates in bulk or at a critical moment: loading them
// here keeps the first creation in play from stalling a frame. Later
// characters and stages extend these tables.

constexpr PreloadEntry kCommon[] = {
    {"jewel100", 75}, {"focus", 0},        {"jewel10", 75},
    {"combo_round", 4}, {"enemy_vizu", 65}, {"stageclear_black_filter", 3},
};

// The special attacks both heroines can fire, whichever partner they carry.
constexpr std::array<PreloadEntry, 17> kHeroineShared = {{
    {"p_vessa_magic", 45},      {"p_lirune_magic", 45},      {"p_korrin_magic", 45},
    {"vorrek", 38},             {"valmyre", 42},             {"p_corvanth_main", 43},
    {"pirela_sp", 43},          {"ostwyn_magic", 44},        {"p_dorvia_magic", 45},
    {"vorrek_crash", 37},       {"p_vessa_tarnel", 42},      {"p_vessa_magic_blur", 46},
    {"duskfall_init", 42},      {"duskfall_main", 43},       {"p_lirune_magic_blur", 46},
    {"p_pellaflow2", 43},       {"p_vessa_magic_blur", 42},
}};

// Copies the 17 shared entries into slots 0 to 16 and puts the cut-in in slot 17. The return size
// 18 and the index 17 both depend on kHeroineShared holding 17 entries, so they must change
// together with it.
constexpr std::array<PreloadEntry, 18> HeroineSet(PreloadEntry cutIn) {
  std::array<PreloadEntry, 18> set{};
  for (size_t i = 0; i < kHeroineShared.size(); ++i) set[i] = kHeroineShared[i];
  set[17] = cutIn;
  return set;
}

// Each heroine gets every shared special attack plus her own cut-in, 18 entries, because either
// heroine may carry any partner.
constexpr auto kComposer = HeroineSet({"p_composer_cut", 1});
constexpr auto kConductor = HeroineSet({"p_conductor_cut", 1});
// A partner's set holds only its own cut-in and attacks; several of these repeat shared entries,
// but only one character's set is loaded per run.
constexpr PreloadEntry kZeltana[] = {{"vorrek", 38}, {"p_zeltana_cut", 1}, {"vorrek_crash", 37}};
constexpr PreloadEntry kSoveta[] = {{"p_soveta_cut", 1}, {"p_soveta_cut2", 1}};
constexpr PreloadEntry kPirela[] = {{"p_pirela_cut", 1}, {"pirela_sp", 43}};
constexpr PreloadEntry kBrevalt[] = {{"p_brevalt_cut", 1}};
constexpr PreloadEntry kLirune[] = {{"p_lirune_magic", 45},      {"valmyre", 42},
                                    {"p_lirune_cut", 1},         {"p_lirune_magic_blur", 46},
                                    {"reinforce_lirune_magic", 42}};
constexpr PreloadEntry kVessa[] = {{"p_vessa_magic", 45},      {"p_vessa_tarnel", 42},
                                   {"p_vessa_cut", 1},         {"p_vessa_magic_blur", 46},
                                   {"reinforce_vessa_magic", 42}};
constexpr PreloadEntry kKorrin[] = {{"p_korrin_magic", 45}, {"ostwyn_magic", 44}, {"p_korrin_cut", 1},
                                    {"duskfall_init", 42},  {"duskfall_main", 43}};
constexpr PreloadEntry kDorvia[] = {
    {"p_dorvia_cut", 1}, {"p_corvanth_main", 43}, {"p_dorvia_magic", 45}, {"p_corvanth_init", 42}};
constexpr PreloadEntry kKirrow[] = {{"p_kirrow_cut", 1}, {"p_pellaflow2", 43}};
constexpr PreloadEntry kDrovain[] = {{"p_drovain_cut", 1}};

// The span views one of the constexpr arrays above, all of which live for the whole program, so a
// returned span stays valid.
struct Set {
  int32_t key;
  std::span<const PreloadEntry> entries;
};

// Uses the same codes as the player factory table; a code missing here still plays, just without a
// preload.
constexpr Set kCharacterSets[] = {
    {kCharComposer, kComposer}, {kCharConductor, kConductor}, {72, kZeltana}, {73, kSoveta},
    {74, kPirela},              {75, kBrevalt},               {76, kLirune},  {77, kVessa},
    {78, kKorrin},              {79, kDorvia},                {80, kKirrow},  {81, kDrovain},
};

// Stage sets are keyed by the numbers 31 to 49 in the table below; each starts with its background
// on layer 100, and some add enemy pictures.
constexpr PreloadEntry kStage31[] = {
    {"bg_space", 100}, {"enemy_vorrek", 63}, {"zeltana_sp_cutin", 12}, {"blue_sphere", 40}};
constexpr PreloadEntry kStage32[] = {{"bg_sky", 100}};
constexpr PreloadEntry kStage33[] = {{"bg_ocean", 100}, {"pirela_enemy_sp", 60}};
constexpr PreloadEntry kStage34[] = {{"bg_sand", 100}};
constexpr PreloadEntry kStage35[] = {{"bg_space", 100}};
constexpr PreloadEntry kStage36[] = {{"bg_sand", 100}};
constexpr PreloadEntry kStage37[] = {
    {"bg_sky2", 100},       {"valmyre_main_magic", 63}, {"enemy_lirune_magic", 69},
    {"enemy_valmyre", 61},  {"tessalune_main", 63},     {"tessalune_init", 61},
    {"pink_sphere", 39},    {"valmyre_magic_blur", 64}, {"enemy_lirune_magic_blur", 69}};
constexpr PreloadEntry kStage38[] = {
    {"bg_ocean", 100},      {"harrowmaw_main_magic", 69}, {"magic", 69},      {"ombrespike_trifxs", 15},
    {"harrowmaw_final", 67}, {"harrowmaw_magic_blur", 70}, {"magic_blur", 70}, {"ombrespike_fxs", 15}};
constexpr PreloadEntry kStage39[] = {
    {"bg_space", 100},          {"gloomtide_main", 39},       {"ostwyn_magic_black", 69},
    {"enemy_duskfall_magic", 69}, {"enemy_duskfall_main", 69}, {"enemy_boss_korrin", 65},
    {"thornwisp_magic", 66},    {"enemy_duskfall_init", 68},  {"gloomtide_ring", 38},
    {"gloomtide_fxs", 15}};
constexpr PreloadEntry kStage40[] = {{"bg_space", 100}};
constexpr PreloadEntry kStage41[] = {{"bg_ocean", 100}, {"ormo_flower", 40}, {"ormo_ammo2", 39}};
constexpr PreloadEntry kStage42[] = {{"bg_white", 100}};
constexpr PreloadEntry kStage43[] = {{"bg_sand", 100}};
constexpr PreloadEntry kStage44[] = {
    {"bg_sky2", 100},        {"corvanth_main", 63}, {"corvanth_init", 61},    {"ostwyn_magic_blue", 66},
    {"corvanth_magic", 69},  {"skyrail", 66},       {"enemy_boss_dorvia", 65}};
constexpr PreloadEntry kStage45[] = {{"bg_white", 100}};
constexpr PreloadEntry kStage46[] = {{"bg_white", 100}};
constexpr PreloadEntry kStage47[] = {
    {"bg_sand", 100}, {"tamberl_knife2", 38}, {"tamberl_knife1", 37}, {"pellaflow2", 39}};
constexpr PreloadEntry kStage48[] = {{"bg_sky2", 100}, {"tolvani_beam", 40}};
constexpr PreloadEntry kStage49[] = {{"bg_sand", 100}, {"eight_blur", 91}};

// Nineteen rows, one per stage number from 31 to 49.
constexpr Set kStageSets[] = {
    {31, kStage31}, {32, kStage32}, {33, kStage33}, {34, kStage34}, {35, kStage35},
    {36, kStage36}, {37, kStage37}, {38, kStage38}, {39, kStage39}, {40, kStage40},
    {41, kStage41}, {42, kStage42}, {43, kStage43}, {44, kStage44}, {45, kStage45},
    {46, kStage46}, {47, kStage47}, {48, kStage48}, {49, kStage49},
};

// Ten player portraits on layer 1, nineteen enemy portraits on layer 2 and one generic picture on
// layer 5, thirty in all.
constexpr PreloadEntry kFreeBattle[] = {
    {"freebattle_player_soveta", 1},  {"freebattle_player_zeltana", 1}, {"freebattle_player_pirela", 1},
    {"freebattle_player_brevalt", 1}, {"freebattle_player_lirune", 1},  {"freebattle_player_vessa", 1},
    {"freebattle_player_korrin", 1},  {"freebattle_player_dorvia", 1},  {"freebattle_player_drovain", 1},
    {"freebattle_player_kirrow", 1},
    {"freebattle_enemy_soveta", 2},   {"freebattle_enemy_ulmika", 2},   {"freebattle_enemy_brevalt", 2},
    {"freebattle_enemy_ormo", 2},     {"freebattle_enemy_lomira", 2},   {"freebattle_enemy_quilla", 2},
    {"freebattle_enemy_piskel", 2},   {"freebattle_enemy_dorvia", 2},   {"freebattle_enemy_hessla", 2},
    {"freebattle_enemy_vessa", 2},    {"freebattle_enemy_drovain", 2},  {"freebattle_enemy_pirela", 2},
    {"freebattle_enemy_vexa", 2},     {"freebattle_enemy_zeltana", 2},  {"freebattle_enemy_kirrow", 2},
    {"freebattle_enemy_tolvani", 2},  {"freebattle_enemy_sarvel", 2},   {"freebattle_enemy_lirune", 2},
    {"freebattle_enemy_korrin", 2},
    {"freebattle_enemy", 5},
};

// A first-match linear scan; a missing key returns a default, empty span, so the caller's loop
// runs zero times.
std::span<const PreloadEntry> Lookup(std::span<const Set> sets, int32_t key) {
  for (const Set& set : sets) {
    if (set.key == key) return set.entries;
  }
  return {};
}

// Shows the animated picture and presents it before the slow work; the main
// loop's own EndFrame of this pass follows later.
EnginePtr<Sprite> ShowLoadingPicture() {
  EnginePtr<Sprite> loading = g_engine->CreateNamedSprite("loading", "loading", 0, 550, 550);
  loading->LoopFrames(25, 0, -1, 0, 0);
  // Presenting here puts the loading picture on screen before the sprite creation that follows;
  // without it nothing would show until the loop's later EndFrame.
  g_engine->EndFrame();
  return loading;
}

// Creates every picture of the set, then hides them all. They stay hidden in
// the scene until the next clear.
void Preload(std::span<const PreloadEntry> entries) {
  // Reserving the full count up front means push_back never reallocates while the sprites are
  // being created.
  std::vector<EnginePtr<Sprite>> sprites;
  sprites.reserve(entries.size());
  for (const PreloadEntry& entry : entries) sprites.push_back(g_engine->CreateSprite(entry.image, entry.layer));
  // Hiding runs only after every sprite of the set has been created; the vector's references are
  // dropped on return, but the sprites stay in the scene.
  for (EnginePtr<Sprite>& sprite : sprites) sprite->SetVisible(VARIANT_FALSE);
}

}  // namespace

// The common and free-battle sets are fixed tables; only the character and stage sets depend on
// their argument.
std::span<const PreloadEntry> CommonPreloads() { return kCommon; }
std::span<const PreloadEntry> CharacterPreloads(int32_t characterCode) { return Lookup(kCharacterSets, characterCode); }
std::span<const PreloadEntry> StagePreloads(int32_t stage) { return Lookup(kStageSets, stage); }
std::span<const PreloadEntry> FreeBattlePreloads() { return kFreeBattle; }

void ShowStageLoading() {
  EnginePtr<Sprite> loading = ShowLoadingPicture();
  Preload(CommonPreloads());
  // Reads the globals at call time, so the character and stage must already be chosen before this
  // is called.
  Preload(CharacterPreloads(g_playerCharacter));
  Preload(StagePreloads(g_selectedStage));
  // Removes only the loading picture; the hidden preloaded sprites remain.
  loading->Dispose();
}

void ShowFreeBattleLoading() {
  EnginePtr<Sprite> loading = ShowLoadingPicture();
  Preload(FreeBattlePreloads());
  loading->Dispose();
}
