/*
 * Runs the sun trio, a formation-route enemy in which only one of the three members shoots. Spawn
 * draws which place is armed before the route spawns its members. Equip then gives that member a
 * volley counter of 3 and its place as the look of its bullets. Fire runs for each member and
 * spends the counter in two timed volleys, each built by Volley.
 */
#include "stages/kit/enemies/sun_trio.h"

#include "engine/factory.h"
#include "game/globals.h"

namespace {

// The armed member's volleys: 3 the first due, 2 the second, 1 done.
constexpr int kPropVolleys = kPropLocal60;
constexpr int kPropLook = kPropLocal74;
constexpr int kFirstVolleyMs = 2000;
constexpr int kSecondVolleyMs = 4000;
constexpr int kEasyVolleyExtraMs = 1000;

// Ten fan steps span 10/42 of a 6.28 turn from each third's start angle, so the three fans never
// overlap.
constexpr float kFanStep = 6.28f / 42;
constexpr float kFanSpeed = 85;
constexpr float kThirds[3] = {0, 2.0933335f, 4.186667f};
constexpr float kStreamHeadings[3] = {1.7643809f, 3.8577144f, 5.951048f};

}  // namespace

SunTrio::SunTrio(const EnemyKind& kind, const FormationRow& row, const ShotRow& shot)
    : FormationRoute(kind, row, CreateKitShot(shot)), row_(row) {}

void SunTrio::Spawn(float x, float y) {
  // c falls in [0, 9) if NextFloat gives [0, 1), so each place gets an equal third. For example, c
  // = 4.5 arms place 1.
  const float c = random_->NextFloat() * 9;
  armed_ = c < 3 ? 0 : c < 6 ? 1 : 2;
  // armed_ must be set before the base Spawn, because the base calls Equip, which compares each
  // place with it.
  FormationRoute::Spawn(x, y);
}

void SunTrio::Equip(Sprite* member, int place) {
  // The rows are mirrored on the near-edge routes, the columns on the others.
  if (row_.rows) member->SetMirrorX(Pattern() <= 2 ? VARIANT_TRUE : VARIANT_FALSE);
  if (place != armed_) return;
  member->SetUserValue(kPropVolleys, 3);
  member->SetUserValue(kPropLook, place);
}

void SunTrio::Fire(Sprite* member) {
  // The age is measured from the member's own spawn stamp, so each trio keeps its own clock.
  const int age = g_engine->GetTimeMs() - member->GetUserValue(kPropSpawnTime);
  // g_difficulty scales the delay. At 1, the volleys come after 3000 and 5000 ms instead of 2000
  // and 4000.
  const int extra = kEasyVolleyExtraMs * g_difficulty;
  if (age > kFirstVolleyMs + extra && member->GetUserValue(kPropVolleys) == 3) {
    Volley(member);
    member->SetUserValue(kPropVolleys, 2);
  }
  // Both checks run in one call. A member whose age already passes both limits fires both volleys
  // in the same frame, because the first check leaves the counter at 2.
  if (age > kSecondVolleyMs + extra && member->GetUserValue(kPropVolleys) == 2) {
    Volley(member);
    member->SetUserValue(kPropVolleys, 1);
  }
}

// Three fans of ten, then three lines of five at rising speeds.
void SunTrio::Volley(Sprite* member) {
  const float x = member->GetX(), y = member->GetY();
  const int look = member->GetUserValue(kPropLook);
  for (int i = 0; i < 10; ++i) {
    // Thirty fan bullets at one speed. Their look is the armed member's place, stored by Equip.
    for (float third : kThirds) shots_->SpawnLook(x, y, static_cast<float>(i) * kFanStep + third, look, kFanSpeed);
  }
  for (int j = 0; j < 5; ++j) {
    // Fifteen stream bullets. Each line's five bullets leave at 65, 75, 85, 95 and 105 px/s, so
    // they spread out along the heading.
    for (float heading : kStreamHeadings) shots_->SpawnLook(x, y, heading, look, 65 + 10 * static_cast<float>(j));
  }
}

EnginePtr<SunTrio> CreateSunTrio(const EnemyKind& kind, const FormationRow& row, const ShotRow& shot) {
  return CreateObject<SunTrio>(kind, row, shot);
}
