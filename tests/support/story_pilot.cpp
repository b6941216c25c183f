#include "support/story_pilot.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "game/collision.h"
#include "game/globals.h"
#include "players/player_globals.h"
#include "support/game_fixture.h"

namespace tt = tavrenix::testing;

namespace support {

namespace {

// The pilot weighs its nine possible steps of kStep pixels against where
// each threat will be kLookAhead frames on.
constexpr float kLookAhead = 6;
constexpr float kStep = 24;
constexpr float kThreatRange = 150;
constexpr float kHomeY = 520;
constexpr float kBossLowY = 150;
constexpr float kBossRange = 200;  // the pilot keeps this far from the boss's body
constexpr int kSwayFrames = 250;   // a crossing of the lower screen and back
// Magic comes from grazing, which a careful pilot rarely does: the pilot
// fills the gauge this often so that the specials are flown too.
constexpr int kMagicFrames = 1500;

}  // namespace

StoryPilot::StoryPilot(std::string bossImage, bool untouchable, std::string spare)
    : bossImage_(std::move(bossImage)), untouchable_(untouchable), spare_(std::move(spare)) {}

void StoryPilot::Hold(const char* less, const char* more, int way, std::string& held, int frame) {
  const std::string want = way < 0 ? less : way > 0 ? more : "";
  if (want == held) return;
  if (!held.empty()) tt::ReleaseKey(held, frame + 1);
  if (!want.empty()) tt::PressKey(want, frame + 1);
  held = want;
}

// Threats from this frame's sprites, each moved on as far as it moved since
// the last frame times kLookAhead.
std::vector<StoryPilot::Threat> StoryPilot::Threats(const std::vector<tt::SpriteView>& sprites) {
  std::vector<Threat> threats;
  std::map<const void*, Threat> seen;
  for (const tt::SpriteView& s : sprites) {
    if (s.kind != kCollideEnemyShot && s.kind != kCollideEnemyBeam && s.kind != kCollideEnemyBody) continue;
    if (!s.visible) continue;
    Threat at{s.screenX, s.screenY};
    seen[s.sprite] = at;
    const auto last = lastSeen_.find(s.sprite);
    if (last != lastSeen_.end()) {
      at.x += (at.x - last->second.x) * kLookAhead;
      at.y += (at.y - last->second.y) * kLookAhead;
    }
    threats.push_back(at);
  }
  lastSeen_.swap(seen);
  return threats;
}

void StoryPilot::Step(int frame) {
  if (report_.ended != 0) return;
  if (g_gameState != kStateInGame || g_gameOver != 0) {
    if (report_.started != 0) {
      report_.ended = frame;
      report_.lost = g_gameOver != 0;
      for (const std::string& key : {std::string("z"), heldX_, heldY_}) {
        if (!key.empty()) tt::ReleaseKey(key, frame + 1);
      }
    }
    return;
  }
  if (report_.started == 0) {
    report_.started = frame;
    report_.character = g_playerCharacter;
    report_.difficulty = g_difficulty;
  }
  Fly(frame);
}

// Take the step that keeps farthest from the threats and
// nearest the target (under the boss once it is there, before that a sway
// across the lower screen); shield when something is very close; call a
// special when the magic is full; switch the shot type for a while now and
// then.
void StoryPilot::Fly(int frame) {
  if (untouchable_) g_statusSuper = true;
  const int t = frame - report_.started;
  const std::vector<tt::SpriteView> sprites = tt::Sprites();
  report_.peakSprites = std::max(report_.peakSprites, sprites.size());
  const std::vector<Threat> threats = Threats(sprites);

  bool spareShown = false;
  for (const tt::SpriteView& s : sprites) spareShown = spareShown || (s.visible && s.image == spare_);
  // Fire at all times but while the spared picture shows; the first press
  // waits for the menu's own Z to be let go.
  if (firing_ == spareShown) {
    if (spareShown) {
      tt::ReleaseKey("z", frame + 1);
    } else {
      tt::PressKey("z", frame + (t == 0 ? 2 : 1));
    }
    firing_ = !spareShown;
  }

  const int sway = t % kSwayFrames;
  Threat boss{-1000, -1000};
  float targetX = 150 + 1000 * static_cast<float>(std::min(sway, kSwayFrames - sway)) / kSwayFrames;
  for (const tt::SpriteView& s : sprites) {
    if (s.image != bossImage_ || s.screenY < 0) continue;
    // Under the boss while it keeps to the top, or stands still for a pilot
    // nothing can hurt; well clear of it when it comes down at the player.
    const auto last = lastBoss_.find(s.sprite);
    const bool still = last != lastBoss_.end() && std::hypot(s.screenX - last->second.x, s.screenY - last->second.y) < 1;
    lastBoss_[s.sprite] = {s.screenX, s.screenY};
    const bool under = s.screenY < kBossLowY || (untouchable_ && still);
    targetX = under ? s.screenX : s.screenX < 400 ? 700.0f : 100.0f;
    boss = {s.screenX, s.screenY};
    report_.bossSeen = true;
  }
  const float weight = untouchable_ ? 1.0f : 0.1f;
  float best = -1e9f, nearest = kThreatRange * kThreatRange;
  int bestX = 0, bestY = 0;
  for (int dx = -1; dx <= 1; ++dx) {
    for (int dy = -1; dy <= 1; ++dy) {
      const float x = g_playerX + static_cast<float>(dx) * kStep, y = g_playerY + static_cast<float>(dy) * kStep;
      if (x < 30 || x > 770 || y < 250 || y > 570) continue;
      float closest = kThreatRange * kThreatRange;
      for (const Threat& threat : threats) {
        closest = std::min(closest, (x - threat.x) * (x - threat.x) + (y - threat.y) * (y - threat.y));
      }
      const float fromBoss = std::hypot(x - boss.x, y - boss.y);
      const float score = std::sqrt(closest) - weight * (std::abs(x - targetX) + std::abs(y - kHomeY)) -
                          2 * std::max(0.0f, kBossRange - fromBoss);
      if (score > best) {
        best = score;
        bestX = dx;
        bestY = dy;
      }
      if (dx == 0 && dy == 0) nearest = closest;
    }
  }
  Hold("left", "right", bestX, heldX_, frame);
  Hold("up", "down", bestY, heldY_, frame);

  if (nearest < 40 * 40) tt::TapKey("x", frame + 1);
  if (t % kMagicFrames == kMagicFrames - 1) g_mp = g_mpMax;
  // No special near a spared picture: it may outlast the moment.
  if (g_mp == g_mpMax && t % 10 == 0 && spare_.empty()) tt::TapKey("v", frame + 1);
  if (!g_controlsEnabled && controlsWereOn_) ++report_.cutIns;
  controlsWereOn_ = g_controlsEnabled;
  if (t % 1900 == 1000 || t % 1900 == 1100) tt::TapKey("c", frame + 1);
  if (t % 60 == 0) report_.missing = report_.missing || !MissingOutsidePreloads().empty();
}

}  // namespace support
