// Each partner's special in its own folder (players/partners/<name>/): the
// cut-in's script, the attack and, for some, the projectiles its cut-in
// throws. The heroines' cut-ins and a partner flown as a character use the
// same ones.
#pragma once

#include <cstdint>
#include <memory>

#include "players/cut_in.h"
#include "players/specials/special_attack.h"

struct PartnerSpecial {
  std::unique_ptr<CutInScript> (*script)();
  std::unique_ptr<PartnerAttack> (*attack)(const AttackKit&);
  std::unique_ptr<PartnerAttack> (*projectiles)(const AttackKit&);  // null: it throws none
};

// The special of partner 1..10, or null for any other number.
const PartnerSpecial* FindPartnerSpecial(int32_t partner);

template <class Script>
std::unique_ptr<CutInScript> MakeScript() {
  return std::make_unique<Script>();
}

// The attacks and projectiles, each in its partner's <name>_attack.cpp.
std::unique_ptr<PartnerAttack> MakeZeltanaAttack(const AttackKit& kit);
std::unique_ptr<PartnerAttack> MakeSovetaAttack(const AttackKit& kit);
std::unique_ptr<PartnerAttack> MakePirelaAttack(const AttackKit& kit);
std::unique_ptr<PartnerAttack> MakeBrevaltAttack(const AttackKit& kit);
std::unique_ptr<PartnerAttack> MakeBrevaltMoney(const AttackKit& kit);
std::unique_ptr<PartnerAttack> MakeLiruneAttack(const AttackKit& kit);
std::unique_ptr<PartnerAttack> MakeVessaAttack(const AttackKit& kit);
std::unique_ptr<PartnerAttack> MakeVessaPlasma(const AttackKit& kit);
std::unique_ptr<PartnerAttack> MakeKorrinAttack(const AttackKit& kit);
std::unique_ptr<PartnerAttack> MakeDorviaAttack(const AttackKit& kit);
std::unique_ptr<PartnerAttack> MakeKirrowAttack(const AttackKit& kit);
std::unique_ptr<PartnerAttack> MakeDrovainAttack(const AttackKit& kit);
std::unique_ptr<PartnerAttack> MakeDrovainFeathers(const AttackKit& kit);

// The rows, each in its partner's <name>_cut_in.cpp beside its script.
extern const PartnerSpecial kZeltanaSpecial;
extern const PartnerSpecial kSovetaSpecial;
extern const PartnerSpecial kPirelaSpecial;
extern const PartnerSpecial kBrevaltSpecial;
extern const PartnerSpecial kLiruneSpecial;
extern const PartnerSpecial kVessaSpecial;
extern const PartnerSpecial kKorrinSpecial;
extern const PartnerSpecial kDorviaSpecial;
extern const PartnerSpecial kKirrowSpecial;
extern const PartnerSpecial kDrovainSpecial;
