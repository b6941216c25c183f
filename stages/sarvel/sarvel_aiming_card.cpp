/*
 * The aiming card is an enemy bullet whose behaviour follows its age. It bursts along its spawn
 * angle for 300 ms, then stands still while it shows frames 1 and 2. From 1600 to 1800 ms it turns
 * toward the player once and moves. After that it stands still again through frames 4 and 5. Past
 * 2700 ms it takes frame 6, turns once more and keeps moving. The aim stage user value counts down
 * from 3, so each of the two turns happens only once.
 */
#include "stages/sarvel/sarvel_aiming_card.h"

#include "engine/factory.h"
#include "game/codes.h"
#include "game/collision.h"
#include "game/globals.h"
#include "stages/kit/bullets/aiming.h"

namespace {

// 3 before its first aim, 2 after it, 1 after the second.
constexpr int kPropAimStage = kPropLocal72;

// The card's life: each window is open at both ends.
struct CardWindow {
  int32_t from, to;
  int frame;
  int aimFrom;  // the aim stage at which it turns here; 0: no turn
  bool moves;
};

constexpr CardWindow kWindows[] = {
    {700, 1000, 1, 0, false},  {1000, 1300, 2, 0, false}, {1600, 1800, 3, 3, true},
    {2100, 2400, 4, 0, false}, {2400, 2700, 5, 0, false},
};
constexpr int32_t kBurstMs = 300;
constexpr int32_t kLastAimMs = 2700;
constexpr int kLastFrame = 6;

}  // namespace

SarvelAimingCard::SarvelAimingCard()
    : EnemyShotController({"zeltana stage01 enemy01 shot01 initialized and started",
                           "zeltana stage01 enemy01 shot01 terminated", BulletHitForm::kBurst}) {}

void SarvelAimingCard::Spawn(float x, float y, float angle, float speed) {
  EnginePtr<Sprite> card = g_engine->CreateSprite("sarvel_runeplate3", 39);
  card->SetX(x);
  card->SetY(y);
  card->SetFrame(0);
  card->SetAngle(angle);
  card->SetUserValue(kPropAimStage, 3);
  // The speed is stored as an int, so a speed of 150.7 moves the card at 150.
  card->SetUserValue(kPropShotSpeed, static_cast<int32_t>(speed));
  card->SetUserValue(kPropSpawnTime, g_engine->GetTimeMs());
  card->SetUserValue(kPropDamage, 40);
  card->SetCollisionKind(kCollideEnemyShot);
  Enlist(card.Get());
}

bool SarvelAimingCard::Update(Sprite* card, float dt) {
  const int32_t age = g_engine->GetTimeMs() - card->GetUserValue(kPropSpawnTime);
  const float distance = static_cast<float>(card->GetUserValue(kPropShotSpeed)) * dt;
  // Level with the player it keeps its angle, but the stage still moves on.
  auto aim = [&](int stage) {
    // The stage steps down even when AimAt fails, so each turn is tried only once.
    if (card->GetUserValue(kPropAimStage) != stage) return;
    float angle = card->GetAngle();
    if (AimAt(card->GetX(), card->GetY(), g_playerX, g_playerY, angle)) card->SetAngle(angle);
    card->SetUserValue(kPropAimStage, stage - 1);
  };
  if (age < kBurstMs) StepAlong(card, card->GetAngle(), distance);
  for (const CardWindow& window : kWindows) {
    // Because each window is open at both ends, an age of exactly 1000 ms matches neither of the
    // first two windows, and the card keeps its previous frame.
    if (age <= window.from || age >= window.to) continue;
    card->SetFrame(window.frame);
    if (window.aimFrom != 0) aim(window.aimFrom);
    if (window.moves) StepAlong(card, card->GetAngle(), distance);
  }
  // aim(2) turns the card only on the first frame past 2700 ms; after that the stage is 1, and the
  // card simply moves along its angle.
  if (age > kLastAimMs) {
    card->SetFrame(kLastFrame);
    aim(2);
    StepAlong(card, card->GetAngle(), distance);
  }
  return card->IsOffScreen() == 0;
}

EnginePtr<SarvelAimingCard> CreateSarvelAimingCard() { return CreateObject<SarvelAimingCard>(); }
