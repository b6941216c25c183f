/*
 * Moves each spider toward a random stop line, fires two rings once after 3 s, and after 4 s walks
 * it back off the edge it came from. Spawn picks the side. From above, the line falls in 200..400.
 * From below, the spawn y is mirrored as 600 - y and the line also falls in 200..400.
 */
#include "stages/ormo/ormo_spider.h"

#include "engine/factory.h"
#include "game/globals.h"
#include "stages/kit/enemies/kit_patterns.h"
#include "stages/ormo/ormo_kinds.h"

namespace {

constexpr int kPropArmed = kPropLocal60;      // 1 until it has fired
constexpr int kPropFromBelow = kPropLocal74;  // 1: came up from below
constexpr int kPropStopLine = kPropLocal86;   // the y where it stops

constexpr float kSpeed = 200;
constexpr int kApproachMs = 2500;
constexpr int kFireMs = 3000;
constexpr int kRetreatMs = 4000;

}  // namespace

// The bars are the first bullet controller, the bullets the second.
OrmoSpider::OrmoSpider()
    : EnemyController(kOrmoSpider, {CreateKitShot(kOrmoSpiderBar), CreateKitShot(kOrmoSpiderShot)}) {}

void OrmoSpider::Spawn(float x, float y, int fromBelow) {
  EnginePtr<Sprite> spider = NewBody(x, y);
  const float r = random_->NextFloat();
  if (fromBelow == 0) {
    spider->SetUserValue(kPropStopLine, static_cast<int>(r * 200 + 200));
  } else {
    spider->SetY(600 - y);
    spider->SetUserValue(kPropStopLine, static_cast<int>(400 - r * 200));
  }
  spider->SetUserValue(kPropSpawnTime, g_engine->GetTimeMs());
  spider->SetUserValue(kPropArmed, 1);
  spider->SetUserValue(kPropFromBelow, fromBelow);
  Enlist(spider.Get());
}

bool OrmoSpider::Update(Sprite* spider, float dt) {
  const int age = g_engine->GetTimeMs() - spider->GetUserValue(kPropSpawnTime);
  const bool fromBelow = spider->GetUserValue(kPropFromBelow) != 0;
  const auto line = static_cast<float>(spider->GetUserValue(kPropStopLine));
  // It may overshoot its line by one frame's step.
  if (age < kApproachMs) {
    // At 200 px/s for 2.5 s, the approach covers at most 500 px.
    if (!fromBelow && line > spider->GetY()) spider->SetY(spider->GetY() + kSpeed * dt);
    if (fromBelow && line < spider->GetY()) spider->SetY(spider->GetY() - kSpeed * dt);
  }
  if (age > kFireMs && spider->GetUserValue(kPropArmed) == 1) {
    spider->SetUserValue(kPropArmed, 0);
    const float x = spider->GetX(), y = spider->GetY();
    // The rings shrink with g_difficulty: 10 and 25 bullets at 0, 6 and 15 at 1.
    FireRing(10 - 4 * g_difficulty, [&](float a) { shots_->Spawn(x, y, a); });
    FireRing(25 - 10 * g_difficulty, [&](float a) { moreShots_->Spawn(x, y, a); });
  }
  // Until it has fired, the spider is never removed.
  if (spider->GetUserValue(kPropArmed) != 0) return true;
  if (age > kRetreatMs) spider->SetY(spider->GetY() + (fromBelow ? kSpeed : -kSpeed) * dt);
  // It is kept until it is 50 px past the edge it retreats toward: below y 650 when it came from
  // below, above y -50 when it came from above.
  return fromBelow ? spider->GetY() <= 650 : spider->GetY() >= -50;
}

EnginePtr<OrmoSpider> CreateOrmoSpider() { return CreateObject<OrmoSpider>(); }
