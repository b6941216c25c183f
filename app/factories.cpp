/*
 * Turns the integer codes of the main loop into factory function pointers, one constexpr table
 * each for menu states, character codes and stage numbers. ScreenFactoryFor, PlayerFactoryFor and
 * StageFactoryFor all pass their table to Find, which scans it in order and hands back the first
 * matching row's pointer or null. Every entry is either a captureless lambda or a PartnerFactory
 * instantiation, so all of them fit the plain `void (*)()` signature.
 */
#include "app/factories.h"

#include <span>

#include "game/codes.h"
#include "menus/advance_shop.h"
#include "menus/compose_screen.h"
#include "menus/equip_screen.h"
#include "menus/free_battle_select.h"
#include "menus/mode_select.h"
#include "menus/story_select.h"
#include "players/composer/composer_player.h"
#include "players/conductor/conductor_player.h"
#include "players/partners/partner_player.h"
#include "stages/brevalt/brevalt_stage_flow.h"
#include "stages/dorvia/dorvia_stage_flow.h"
#include "stages/drovain/drovain_stage_flow.h"
#include "stages/hessla/hessla_stage_flow.h"
#include "stages/kirrow/kirrow_stage_flow.h"
#include "stages/korrin/korrin_stage_flow.h"
#include "stages/lirune/lirune_stage_flow.h"
#include "stages/lomira/lomira_stage_flow.h"
#include "stages/ormo/ormo_stage_flow.h"
#include "stages/pirela/pirela_stage_flow.h"
#include "stages/piskel/piskel_stage_flow.h"
#include "stages/quilla/quilla_stage_flow.h"
#include "stages/sarvel/sarvel_stage_flow.h"
#include "stages/soveta/soveta_stage_flow.h"
#include "stages/tolvani/tolvani_stage_flow.h"
#include "stages/ulmika/ulmika_stage_flow.h"
#include "stages/vessa/vessa_stage_flow.h"
#include "stages/vexa/vexa_stage_flow.h"
#include "stages/zeltana/zeltana_stage_flow.h"

// Each row names its factory; a null entry is a class not built yet and
// creates nothing, like a code outside the table. Fill a row as
//   {kStateModeSelect, [] { CreateModeSelectScreen(); }},
// (the result is dropped at once: the object lives on through the engine).

namespace {

// A captureless lambda converts implicitly to the Factory pointer type, which is what lets the
// rows below be written as constexpr initialisers.
struct FactoryRow {
  int32_t key;
  Factory create;
};

// Every partner flies the same ship with its own row.
template <int32_t kCode>
void PartnerFactory() {
  // The code is a template argument rather than a parameter so each instantiation is its own
  // no-argument function matching Factory; PartnerFactory<75> calls CreatePartnerPlayer(75).
  CreatePartnerPlayer(kCode);
}

// Keyed by menu state; any state missing here, such as kStateTitle, looks up as null and so builds
// nothing.
constexpr FactoryRow kScreenFactories[] = {
    {kStateModeSelect, [] { CreateModeSelectScreen(); }},
    {kStateStorySelect, [] { CreateHeroineSelectScreen(); }},
    {kStateFreeBattleSelect, [] { CreateFreeBattleSelectScreen(); }},
    {kStateEquip, [] { CreateEquipScreen(); }},
    {kStateCompose, [] { CreateComposeScreen(); }},
    {kStateShop, [] { CreateAdvanceShopScreen(); }},
};

// Codes 72 to 81 have no named constant here; each of the ten rows instantiates PartnerFactory
// with its own code.
constexpr FactoryRow kPlayerFactories[] = {
    {kCharComposer, [] { CreateComposerPlayer(); }},
    {kCharConductor, [] { CreateConductorPlayer(); }},
    {72, PartnerFactory<72>},
    {73, PartnerFactory<73>},
    {74, PartnerFactory<74>},
    {75, PartnerFactory<75>},
    {76, PartnerFactory<76>},
    {77, PartnerFactory<77>},
    {78, PartnerFactory<78>},
    {79, PartnerFactory<79>},
    {80, PartnerFactory<80>},
    {81, PartnerFactory<81>},
};

constexpr FactoryRow kStageFactories[] = {
    {kStageZeltana, [] { CreateZeltanaStageFlow(); }},
    {kStageSoveta, [] { CreateSovetaStageFlow(); }},
    {kStagePirela, [] { CreatePirelaStageFlow(); }},
    {kStageBrevalt, [] { CreateBrevaltStageFlow(); }},
    {kStageLomira, [] { CreateLomiraStageFlow(); }},
    {kStageHessla, [] { CreateHesslaStageFlow(); }},
    {kStageLirune, [] { CreateLiruneStageFlow(); }},
    {kStageVessa, [] { CreateVessaStageFlow(); }},
    {kStageKorrin, [] { CreateKorrinStageFlow(); }},
    {kStageUlmika, [] { CreateUlmikaStageFlow(); }},
    {kStageOrmo, [] { CreateOrmoStageFlow(); }},
    {kStageQuilla, [] { CreateQuillaStageFlow(); }},
    {kStagePiskel, [] { CreatePiskelStageFlow(); }},
    {kStageDorvia, [] { CreateDorviaStageFlow(); }},
    {kStageDrovain, [] { CreateDrovainStageFlow(); }},
    {kStageVexa, [] { CreateVexaStageFlow(); }},
    {kStageTolvani, [] { CreateTolvaniStageFlow(); }},
    {kStageKirrow, [] { CreateKirrowStageFlow(); }},
    {kStageSarvel, [] { CreateSarvelStageFlow(); }},
};
// One row per stage: a second row for a stage would never be reached.
static_assert(std::size(kStageFactories) == kStageCount);

// A linear scan where the first match wins, so with duplicate keys the later row is never
// returned; an unknown key gives nullptr, which callers must test before calling.
Factory Find(std::span<const FactoryRow> table, int32_t key) {
  for (const FactoryRow& row : table) {
    if (row.key == key) return row.create;
  }
  return nullptr;
}

}  // namespace

// Each array converts implicitly to a span of its full length, so adding a row needs no change
// here.
Factory ScreenFactoryFor(int32_t state) { return Find(kScreenFactories, state); }
Factory PlayerFactoryFor(int32_t characterCode) { return Find(kPlayerFactories, characterCode); }
Factory StageFactoryFor(int32_t stage) { return Find(kStageFactories, stage); }
