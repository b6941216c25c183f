// The nineteen stages as the gallery plays them: how to make the stage,
// its boss's picture and the flag that fells the boss.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>

#include "engine/engine_ptr.h"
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

namespace gallery {

// One row of the gallery's stage table: the name used for lookup and printing, a factory returning
// the stage as its common StageFlow type, the boss picture's name and a writable pointer to that
// stage's boss flag byte.
struct StageCase {
  const char* name;
  EnginePtr<StageFlow> (*create)();
  const char* boss;
  uint8_t* dead;
};
// GoogleTest calls this to print a StageCase parameter, so test output shows only the stage name
// instead of the raw bytes of the struct.
inline void PrintTo(const StageCase& c, std::ostream* os) { *os << c.name; }

// Adapts each stage's own factory to one common signature, so all nineteen stages fit in a single
// array of `EnginePtr<StageFlow> (*)()` pointers; this needs `Flow*` to convert to `StageFlow*`.
template <class Flow, EnginePtr<Flow> (*Create)()>
EnginePtr<StageFlow> AsFlow() {
  // The raw pointer is taken from the temporary that `Create()` returns and wrapped in a new
  // `EnginePtr<StageFlow>` before that temporary is destroyed at the end of this statement.
  return EnginePtr<StageFlow>(Create().Get(), true);
}

// An `inline` variable, so every test file that includes this header shares one array. The first
// entry doubles as the fallback returned by `StageCaseNamed`. Some flags are named Dead and others
// Defeated; each row points at its stage's own global.
inline const StageCase kStageCases[] = {
    {"soveta", AsFlow<SovetaStageFlow, CreateSovetaStageFlow>, "enemy_boss_soveta", &g_sovetaBossDead},
    {"vessa", AsFlow<VessaStageFlow, CreateVessaStageFlow>, "enemy_boss_vessa", &g_vessaBossDead},
    {"ulmika", AsFlow<UlmikaStageFlow, CreateUlmikaStageFlow>, "enemy_boss_ulmika", &g_ulmikaBossDefeated},
    {"hessla", AsFlow<HesslaStageFlow, CreateHesslaStageFlow>, "enemy_boss_hessla", &g_hesslaBossDead},
    {"ormo", AsFlow<OrmoStageFlow, CreateOrmoStageFlow>, "enemy_boss_ormo", &g_ormoBossDead},
    {"piskel", AsFlow<PiskelStageFlow, CreatePiskelStageFlow>, "enemy_boss_piskel", &g_piskelBossDead},
    {"dorvia", AsFlow<DorviaStageFlow, CreateDorviaStageFlow>, "enemy_boss_dorvia", &g_dorviaBossDefeated},
    {"brevalt", AsFlow<BrevaltStageFlow, CreateBrevaltStageFlow>, "enemy_boss_brevalt", &g_brevaltBossDead},
    {"lomira", AsFlow<LomiraStageFlow, CreateLomiraStageFlow>, "enemy_boss_lomira", &g_lomiraBossDead},
    {"drovain", AsFlow<DrovainStageFlow, CreateDrovainStageFlow>, "enemy_boss_drovain", &g_drovainBossDead},
    {"quilla", AsFlow<QuillaStageFlow, CreateQuillaStageFlow>, "enemy_boss_quilla", &g_quillaBossDefeated},
    {"tolvani", AsFlow<TolvaniStageFlow, CreateTolvaniStageFlow>, "enemy_boss_tolvani", &g_tolvaniBossDead},
    {"vexa", AsFlow<VexaStageFlow, CreateVexaStageFlow>, "enemy_boss_vexa", &g_vexaBossDead},
    {"lirune", AsFlow<LiruneStageFlow, CreateLiruneStageFlow>, "enemy_boss_lirune", &g_liruneBossDead},
    {"kirrow", AsFlow<KirrowStageFlow, CreateKirrowStageFlow>, "enemy_boss_kirrow", &g_kirrowBossDead},
    {"pirela", AsFlow<PirelaStageFlow, CreatePirelaStageFlow>, "enemy_boss_pirela", &g_pirelaBossDefeated},
    {"zeltana", AsFlow<ZeltanaStageFlow, CreateZeltanaStageFlow>, "enemy_boss_zeltana", &g_zeltanaBossDead},
    {"sarvel", AsFlow<SarvelStageFlow, CreateSarvelStageFlow>, "enemy_boss_sarvel", &g_sarvelBossDead},
    {"korrin", AsFlow<KorrinStageFlow, CreateKorrinStageFlow>, "enemy_boss_korrin", &g_korrinBossDead},
};

inline const StageCase& StageCaseNamed(const std::string& name) {
  for (const StageCase& c : kStageCases) {
    // Compares the `std::string` with the `const char*` by content, not by pointer, and returns
    // the first match.
    if (name == c.name) return c;
  }
  // An unknown name records a nonfatal failure, so the test still runs on. It gets a valid
  // reference to the first case ("soveta") rather than a dangling one.
  ADD_FAILURE() << "no stage " << name;
  return kStageCases[0];
}

}  // namespace gallery
