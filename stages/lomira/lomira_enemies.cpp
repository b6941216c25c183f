/*
 * Gives four enemy types their firing, each slotting into a kit route that decides when to call
 * it. Space cats throw a random burst each time they fire. A side cat spends one fan, and a speed
 * counter is kept on the controller and reset each frame, so several fans in the same frame
 * continue each other's speeds. Column and row cats store a volley count in the sprite's user
 * value in Equip, and FireTimedVolleys counts it down as the volleys fire.
 */
#include "stages/lomira/lomira_enemies.h"

#include "engine/factory.h"
#include "game/globals.h"
#include "stages/kit/enemies/kit_patterns.h"
#include "stages/lomira/lomira_kinds.h"

namespace {

// 6.14, not a full turn: the last sliver of directions never comes.
constexpr float kBurstTurn = 6.14f;

// With four salvos, a left fan runs at 200, 220, 240 and 260 px/s, and a right fan at 200, 230,
// 260 and 290 px/s.
constexpr float kFanStartSpeed = 200;
constexpr int kSalvos = 4;
// The fans' speed steps differ by side.
constexpr float kLeftFanStep = 20;
constexpr float kRightFanStep = 30;
// Each fan is a centre heading with two more 0.5 rad either side: 1.57 for the left and 4.71 for
// the right.
constexpr float kLeftFan[3] = {1.57f, 1.07f, 2.07f};
constexpr float kRightFan[3] = {4.71f, 4.21f, 5.21f};

// Volleys still to fire, counted down from 3.
constexpr int kPropVolleyStep = kPropLocal60;
// FireTimedVolleys receives both the starting count and the number of volleys, 3 and 2.
constexpr int kFirstVolley = 3;
constexpr int kFileVolleys = 2;
constexpr int32_t kFileVolleyEveryMs = 2000;

}  // namespace

// ---- space cats -------------------------------------------------------------------

LomiraSpaceCat::LomiraSpaceCat()
    : SpaceCatRoute(kLomiraSpaceCat, kLomiraSpaceCatRoute, CreateKitShot(kLomiraSpaceCatShot)) {}

void LomiraSpaceCat::Volley(Sprite* cat) {
  // The burst shrinks by three per difficulty step: 6 bullets at 0, 3 at 1 and none at 2.
  for (int i = 0; i < 6 - 3 * g_difficulty; ++i) {
    shots_->Spawn(cat->GetX(), cat->GetY(), random_->NextFloat() * kBurstTurn);
  }
}

// ---- side cats --------------------------------------------------------------------

LomiraSideCat::LomiraSideCat() : SideEntry(kLomiraSideCat, kLomiraSideCatRoute, kLomiraSideCatShot) {}

HRESULT LomiraSideCat::OnFrame(FrameEvent* event, int* result) {
  // Resets only once per frame, before the route's walk, so a second fan fired in the same frame
  // starts at 280 px/s after a left fan.
  fanSpeed_ = kFanStartSpeed;
  return SideEntry::OnFrame(event, result);
}

// One volley: the first Fire spends it, and later calls return at once.
void LomiraSideCat::Equip(Sprite* cat) { cat->SetUserValue(kPropVolleyStep, 1); }

void LomiraSideCat::Fire(Sprite* cat, bool fromLeft) {
  // A count of zero or below means the fan is spent.
  if (cat->GetUserValue(kPropVolleyStep) <= 0) return;
  for (int salvo = 0; salvo < kSalvos; ++salvo) {
    // Each salvo is three headings at one speed; the speed rises only between salvos.
    for (float heading : fromLeft ? kLeftFan : kRightFan) {
      shots_->Spawn(cat->GetX(), cat->GetY(), heading, fanSpeed_);
    }
    fanSpeed_ += fromLeft ? kLeftFanStep : kRightFanStep;
  }
  // Decrements after all four salvos, so a fan is never cut short partway through.
  cat->SetUserValue(kPropVolleyStep, cat->GetUserValue(kPropVolleyStep) - 1);
}

// ---- cat columns ------------------------------------------------------------------

LomiraCatColumn::LomiraCatColumn()
    : FormationRoute(kLomiraCatColumn, kLomiraColumnRoute, CreateKitShot(kLomiraColumnArrowShot)) {}

// The place is ignored: every cat in the column gets the starting count.
void LomiraCatColumn::Equip(Sprite* cat, int /*place*/) { cat->SetUserValue(kPropVolleyStep, kFirstVolley); }

void LomiraCatColumn::Fire(Sprite* cat) {
  // The index k is passed through to SpawnLook with a fixed heading of 0.
  FireTimedVolleys(cat, kPropVolleyStep, kFirstVolley, kFileVolleys, kFileVolleyEveryMs,
                   [&](int k) { shots_->SpawnLook(cat->GetX(), cat->GetY(), 0, k); });
}

// ---- cat rows ---------------------------------------------------------------------

LomiraCatRow::LomiraCatRow() : FormationRoute(kLomiraCatRow, kLomiraRowRoute, CreateKitShot(kLomiraRowShot)) {}

// Only the leader fires; the others never have a volley step.
void LomiraCatRow::Equip(Sprite* cat, int place) {
  if (place == 0) cat->SetUserValue(kPropVolleyStep, kFirstVolley);
}

void LomiraCatRow::Fire(Sprite* cat) {
  FireTimedVolleys(cat, kPropVolleyStep, kFirstVolley, kFileVolleys, kFileVolleyEveryMs, [&](int k) {
    // Each volley is a ring of 20 − 8 × g_difficulty bullets: 20 at 0, 12 at 1, 4 at 2.
    FireRing(20 - 8 * g_difficulty, [&](float heading) { shots_->SpawnLook(cat->GetX(), cat->GetY(), heading, k); });
  });
}

// Each factory builds one controller, and the stage flow creates it once.
EnginePtr<LomiraSpaceCat> CreateLomiraSpaceCat() { return CreateObject<LomiraSpaceCat>(); }
EnginePtr<LomiraSideCat> CreateLomiraSideCat() { return CreateObject<LomiraSideCat>(); }
EnginePtr<LomiraCatColumn> CreateLomiraCatColumn() { return CreateObject<LomiraCatColumn>(); }
EnginePtr<LomiraCatRow> CreateLomiraCatRow() { return CreateObject<LomiraCatRow>(); }
