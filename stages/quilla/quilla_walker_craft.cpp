/*
 * This file holds two of quilla's enemies, each built on a kit movement class that handles its
 * motion, while the class here only fires. The walker's AfterStep throws two opposite arms of four
 * arrows. The craft's Fire sends four bullets along one aim at the player. Each uses its sprite's
 * tag as the time of its last volley and fires only once enough time has passed.
 */
#include "stages/quilla/quilla_walker_craft.h"

#include "engine/factory.h"
#include "game/globals.h"
#include "stages/kit/bullets/aiming.h"
#include "stages/quilla/quilla_kinds.h"

namespace {

constexpr SideWalkerRow kWalkerPace{.speed = 200};
constexpr int kWalkerVolleyMs = 1000;
constexpr int kWalkerEasyExtraMs = 500;
constexpr float kArrowSpeeds[4] = {80, 95, 110, 125};

constexpr HeadingFlyerRow kCraftFlight{.speed = 280};
constexpr int kCraftVolleyMs = 1200;
constexpr int kCraftEasyExtraMs = 800;
constexpr float kLineSpeeds[4] = {80, 100, 120, 140};

}  // namespace

QuillaWalker::QuillaWalker() : SideWalker(kQuillaWalker, kWalkerPace, CreateKitShot(kQuillaWalkerArrow)) {}

void QuillaWalker::AfterStep(Sprite* walker) {
  const int now = g_engine->GetTimeMs();
  // A volley needs more than 1000 ms plus 500 ms per difficulty step since the last one.
  if (now - walker->GetTag() <= kWalkerVolleyMs + kWalkerEasyExtraMs * g_difficulty) return;
  const float b = random_->NextFloat() * kFullTurn;
  // Each arm fires its four speeds, from 80 to 125, along the same heading, so the arrows string
  // out along it; the second arm points half a turn away from the first.
  for (float speed : kArrowSpeeds) {
    shots_->Spawn(walker->GetX(), walker->GetY(), b, speed);
    shots_->Spawn(walker->GetX(), walker->GetY(), b + kHalfTurn, speed);
  }
  walker->SetTag(now);
}

QuillaCraft::QuillaCraft() : HeadingFlyer(kQuillaCraft, kCraftFlight, CreateKitShot(kQuillaCraftShot)) {}

// All four along one aim from where it stands; level with the player they
// keep a new bullet's angle, straight down.
void QuillaCraft::Fire(Sprite* craft) {
  const int now = g_engine->GetTimeMs();
  // A volley needs more than 1200 ms plus 800 ms per difficulty step since the last one.
  if (now - craft->GetTag() <= kCraftVolleyMs + kCraftEasyExtraMs * g_difficulty) return;
  float aim = 0;
  AimAt(craft->GetX(), craft->GetY(), g_playerX, g_playerY, aim);
  // All four bullets share the same aim at speeds from 80 to 140, so they spread into a line as
  // they fly.
  for (float speed : kLineSpeeds) shots_->Spawn(craft->GetX(), craft->GetY(), aim, speed);
  craft->SetTag(now);
}

EnginePtr<QuillaWalker> CreateQuillaWalker() { return CreateObject<QuillaWalker>(); }
EnginePtr<QuillaCraft> CreateQuillaCraft() { return CreateObject<QuillaCraft>(); }
