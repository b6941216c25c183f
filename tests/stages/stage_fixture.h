// Shared set-up of the stage tests: the headless engine with the resource
// database and the collision pairs of play, frames run one by one, and the
// player's side played by bare sprites of the right collision kinds.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <initializer_list>
#include <map>
#include <ostream>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "game/codes.h"
#include "game/collision.h"
#include "game/globals.h"
#include "menus/save_file.h"
#include "stages/vessa/vessa_stage_flow.h"
#include "support/game_fixture.h"

namespace stage_test {

namespace tt = tavrenix::testing;

class StageTest : public support::GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    g_engine->SetResourceFile("db.qvt");
    SetCollisionPairs();
    // The stage's own globals, which the shared reset does not know.
    g_vessaBossDead = 0;
    g_stageClearRunning = 0;
  }

  void TearDown() override {
    EXPECT_TRUE(tt::MissingResources().empty()) << "first missing: " << tt::MissingResources().front();
    // What a case may have chosen for itself.
    g_difficulty = kDifficultyStandard;
    g_playerCharacter = 0;
    GameTest::TearDown();
  }

  // One whole frame; the clock moves 16 ms.
  static void Step(int frames = 1) { tt::RunFrames(frames); }

  // Frames until the flow's stage time reaches t; a paused or stuck flow
  // fails instead of looping.
  template <class Flow>
  static void RunToStageTime(const Flow& flow, int t) {
    for (int guard = (t - flow.StageTime()) / 16 + 2; flow.StageTime() < t && guard > 0; --guard) Step();
    ASSERT_GE(flow.StageTime(), t);
  }

  // Frames until `done` holds; more than `limitMs` of engine time fails.
  template <class Done>
  static void StepUntil(Done&& done, int limitMs) {
    const int start = tt::TimeMs();
    while (!done()) {
      ASSERT_LT(tt::TimeMs() - start, limitMs);
      Step();
    }
  }

  // Frames until the stage time passes `until`: a mid-boss comes on the
  // first frame past each of `times`, inside the screen, not twice at one place.
  template <class Flow>
  static void ExpectMidBossesAt(const Flow& flow, int until, const std::vector<int>& times) {
    std::vector<std::pair<int, tt::SpriteView>> arrivals;
    size_t before = 0;
    for (int guard = (until - flow.StageTime()) / 16 + 2; flow.StageTime() < until; --guard) {
      ASSERT_GT(guard, 0);
      Step();
      const std::vector<tt::SpriteView> now = Live("enemy_vizu");
      if (now.size() > before) arrivals.emplace_back(flow.StageTime(), now.back());
      before = now.size();
    }
    ASSERT_EQ(arrivals.size(), times.size());
    for (size_t i = 0; i < arrivals.size(); ++i) {
      EXPECT_EQ(arrivals[i].first, times[i]);
      const tt::SpriteView& body = arrivals[i].second;
      EXPECT_GE(body.x, 0);
      EXPECT_LT(body.x, 800);
      EXPECT_GE(body.y, 0);
      EXPECT_LT(body.y, 600);
      EXPECT_EQ(body.layer, 65);
    }
    EXPECT_NE(arrivals[0].second.x, arrivals[1].second.x);
  }

  // A sprite standing in for a piece of the player: a shot, the core, the
  // graze area. It has no listener: only the stage's side hears the contact.
  static EnginePtr<Sprite> PlayerPiece(int kind, float x, float y, int damage = 0, float scale = 100) {
    EnginePtr<Sprite> piece = g_engine->CreateSprite("flash", 20);
    piece->SetX(x);
    piece->SetY(y);
    piece->SetScale(scale);
    piece->SetCollisionKind(kind);
    piece->SetUserValue(kPropDamage, damage);
    return piece;
  }

  // An enemy with no hit points left, a shot of the player's on it and the
  // frame that kills it.
  static void KillAt(const tt::SpriteView& body) {
    body.sprite->SetUserValue(kPropHitPoints, 0);
    EnginePtr<Sprite> shot = PlayerPiece(kCollidePlayerShot, body.x, body.y, 10);
    Step();
  }

  static std::vector<tt::SpriteView> Live(const std::string& image) { return tt::SpritesByImage(image); }

  // The sprites of `image` not counted before, marked as counted now (a
  // test-only value).
  static std::vector<tt::SpriteView> Fresh(const std::string& image) {
    constexpr int kPropCounted = 9001;
    std::vector<tt::SpriteView> fresh;
    for (const tt::SpriteView& view : Live(image)) {
      if (view.Value(kPropCounted) != 0) continue;
      view.sprite->SetUserValue(kPropCounted, 1);
      fresh.push_back(view);
    }
    return fresh;
  }

  // The new sprites of one picture in one frame, at that stage time.
  struct Firing {
    int t;
    std::vector<tt::SpriteView> sprites;
  };

  // Frames until the stage time passes `until`: each frame's new sprites of
  // each of `images`, by picture.
  template <class Flow>
  static std::map<std::string, std::vector<Firing>> RecordFirings(const Flow& flow, int until,
                                                                  const std::vector<const char*>& images) {
    std::map<std::string, std::vector<Firing>> firings;
    for (int guard = (until - flow.StageTime()) / 16 + 2; flow.StageTime() < until && guard > 0; --guard) {
      Step();
      for (const char* image : images) {
        std::vector<tt::SpriteView> fresh = Fresh(image);
        if (!fresh.empty()) firings[image].push_back({flow.StageTime(), std::move(fresh)});
      }
    }
    return firings;
  }
  static size_t Count(const std::string& image) { return tt::SpritesByImage(image).size(); }

  // The sprite of that name now, or nullptr; kept until the next call.
  static const tt::SpriteView* NamedNow(const std::string& name) {
    static std::vector<tt::SpriteView> sprites;
    sprites = tt::Sprites();
    for (const tt::SpriteView& view : sprites) {
      if (view.name == name) return &view;
    }
    return nullptr;
  }

  static bool Logged(const std::string& line) {
    for (const std::string& logged : tt::LogLines()) {
      if (logged == line) return true;
    }
    return false;
  }

  // One wave's firings (each with its stage time `t` and its new `sprites`)
  // against its row: at least `minFirings` inside from < t < to, each
  // `perFiring` at once, one interval apart (a frame more at most), the first
  // on the first frame past `from` when `atWindowStart`.
  template <class Firing>
  static void ExpectWavePace(const std::vector<Firing>& all, int from, int to, int interval, size_t perFiring,
                             bool atWindowStart, size_t minFirings) {
    std::vector<const Firing*> mine;
    for (const Firing& f : all) {
      if (from < f.t && f.t < to + 16) mine.push_back(&f);
    }
    ASSERT_GE(mine.size(), minFirings);
    if (atWindowStart) {
      EXPECT_LE(mine.front()->t, from + 16);
    }
    for (size_t i = 0; i < mine.size(); ++i) {
      EXPECT_LT(mine[i]->t, to);
      EXPECT_EQ(mine[i]->sprites.size(), perFiring) << "at " << mine[i]->t;
      if (i == 0) continue;
      EXPECT_GT(mine[i]->t - mine[i - 1]->t, interval);
      EXPECT_LE(mine[i]->t - mine[i - 1]->t, interval + 16);
    }
  }
  // Firings of one wave: each of `perFiring` sprites, one interval apart
  // (within a frame).
  static void ExpectPaced(const std::vector<Firing>& firings, size_t perFiring, int interval) {
    for (size_t i = 0; i < firings.size(); ++i) {
      EXPECT_EQ(firings[i].sprites.size(), perFiring) << "at " << firings[i].t;
      if (i == 0) continue;
      EXPECT_GT(firings[i].t - firings[i - 1].t, interval);
      EXPECT_LE(firings[i].t - firings[i - 1].t, interval + 16);
    }
  }
};

// The player waits at (400, `PlayerY`) through the case.
template <int PlayerY>
class PlayerWaitsTest : public StageTest {
 protected:
  void SetUp() override {
    StageTest::SetUp();
    g_playerX = 400;
    g_playerY = PlayerY;
  }
};

// A fixture whose cases run once on each difficulty, their parameter.
template <class Fixture>
class OnEachDifficulty : public Fixture, public ::testing::WithParamInterface<int32_t> {
 protected:
  void SetUp() override {
    Fixture::SetUp();
    g_difficulty = this->GetParam();
  }
};

// A wave of a timeline as a test sees it: new sprites of `image` in frames
// with from < t < to.
struct WaveWindow {
  int from, to;
  const char* image;
};

// What the waves brought, window by window.
template <size_t N>
struct WaveRecord {
  std::array<int, N> first{};   // stage time of each window's first spawn
  std::array<int, N> spawns{};  // how many frames brought some
  std::array<std::vector<tt::SpriteView>, N> firstBodies;  // its image's new sprites in its first frame
  std::array<std::vector<tt::SpriteView>, N> firstFresh;   // every new sprite of that frame
};

// Frames until the flow's stage time reaches `until`, watching each window.
template <class Flow, size_t N>
WaveRecord<N> RecordWaves(const Flow& flow, const std::array<WaveWindow, N>& windows, int until) {
  WaveRecord<N> record;
  std::set<std::pair<Sprite*, std::string>> before;
  while (flow.StageTime() < until) {
    tt::RunFrames(1);
    const int t = flow.StageTime();
    std::set<std::pair<Sprite*, std::string>> now;
    std::array<std::vector<tt::SpriteView>, N> fresh;
    std::vector<tt::SpriteView> all;
    for (const tt::SpriteView& view : tt::Sprites()) {
      now.emplace(view.sprite, view.image);
      if (before.count({view.sprite, view.image}) != 0) continue;
      all.push_back(view);
      for (size_t w = 0; w < N; ++w) {
        if (windows[w].from < t && t < windows[w].to && view.image == windows[w].image) fresh[w].push_back(view);
      }
    }
    for (size_t w = 0; w < N; ++w) {
      if (fresh[w].empty()) continue;
      record.spawns[w] += 1;
      if (record.first[w] == 0) {
        record.first[w] = t;
        record.firstBodies[w] = fresh[w];
        record.firstFresh[w] = all;
      }
    }
    before = std::move(now);
  }
  return record;
}

// An enemy of the waves on the frame it first stands: when, what, where,
// facing, frame and direction.
struct Arrival {
  int t;
  std::string image;
  float x, y, angle;
  int frame, direction;
};

// Frames until the stage time passes `until`, noting each sprite of `images`
// on the frame it first stands. A freed sprite's place may be taken by a new
// one: a sprite is known by place, picture and birth.
inline std::vector<Arrival> WaveArrivals(const StageFlow& flow, int until, const std::set<std::string>& images) {
  using Id = std::tuple<Sprite*, std::string, int>;
  std::vector<Arrival> arrivals;
  std::set<Id> before;
  while (flow.StageTime() < until) {
    tt::RunFrames(1);
    std::set<Id> now;
    for (const tt::SpriteView& view : tt::Sprites()) {
      if (images.count(view.image) == 0) continue;
      const Id id{view.sprite, view.image, view.Value(kPropSpawnTime)};
      now.insert(id);
      if (before.count(id) != 0) continue;
      arrivals.push_back({flow.StageTime(), view.image, view.x, view.y, view.angle, view.frame,
                          view.Value(kPropDirection)});
    }
    before = std::move(now);
  }
  return arrivals;
}

// Those of one picture with from < t < to.
inline std::vector<Arrival> ArrivalsOf(const std::vector<Arrival>& all, const std::string& image, int from, int to) {
  std::vector<Arrival> some;
  for (const Arrival& a : all) {
    if (a.image == image && from < a.t && a.t < to) some.push_back(a);
  }
  return some;
}

// The stage times of some arrivals, one for each frame that brought any.
inline std::vector<int> ArrivalTimes(const std::vector<Arrival>& arrivals) {
  std::vector<int> times;
  for (const Arrival& a : arrivals) {
    if (times.empty() || times.back() != a.t) times.push_back(a.t);
  }
  return times;
}

// What every boss is as it comes in: where the flow put it, its values, its
// panel and a full hit-point bar (a stage's second boss has its own bar).
struct BossEntry {
  const char* image;
  int32_t hitPoints;
  const char* panel;  // nullptr: none
  float panelX;
  float x = 400;
  const char* bar = "boss_hp_bar";
};

inline void ExpectBossCameIn(const BossEntry& entry) {
  const std::vector<tt::SpriteView> bosses = tt::SpritesByImage(entry.image);
  ASSERT_EQ(bosses.size(), 1u);
  const tt::SpriteView& boss = bosses[0];
  EXPECT_EQ(boss.x, entry.x);
  EXPECT_EQ(boss.y, -100);
  EXPECT_EQ(boss.layer, 65);
  EXPECT_EQ(boss.kind, kCollideEnemyBody);
  EXPECT_EQ(boss.Value(kPropHitPoints), entry.hitPoints);
  EXPECT_EQ(boss.Value(kPropMaxHitPoints), entry.hitPoints);
  EXPECT_EQ(boss.Value(kPropDamage), 40);
  EXPECT_EQ(boss.Value(kPropDropValue), 999);
  if (entry.panel != nullptr) {
    EXPECT_EQ(tt::SpritesByImage(entry.panel).at(0).x, entry.panelX);
  }
  bool barSeen = false;
  for (const tt::SpriteView& view : tt::SpritesByImage("boss_hpbar")) {
    if (view.name != entry.bar) continue;
    barSeen = true;
    EXPECT_EQ(view.scaleX, 100);
  }
  EXPECT_TRUE(barSeen) << entry.bar;
}

// One stage's clear: its flow made by `Create`, frames run until a clear state,
// and the save file checked against a case after the clear.
struct ClearSaveCase {
  const char* name;
  int32_t character;
  int32_t partnerOfHeroine;  // the composer's or the conductor's partner
  int32_t difficulty;
  int32_t maxCombo;
  int32_t score;
  std::array<int32_t, 5> chapterItems;
  int32_t itemFound;                  // g_partnerItemFound of the stage's partner
  int32_t pointsBefore;               // g_partnerPoints before the run
  std::map<int32_t, int32_t> before;  // save fields
  // What follows.
  int32_t loadedPoints;  // g_partnerPoints once the flow is built
  int32_t pointsAfter;   // g_partnerPoints after the clear
  const char* bonusText;
  const char* pointText;
  bool plate;
  std::map<int32_t, int32_t> after;  // save fields (the rest of the file unchanged)
};

inline void PrintTo(const ClearSaveCase& c, std::ostream* os) { *os << c.name; }

template <class Flow, EnginePtr<Flow> (*Create)()>
class ClearTest : public StageTest {
 protected:
  void TearDown() override {
    flow_.Release();
    StageTest::TearDown();
  }

  void Build() {
    flow_ = Create();
    ASSERT_TRUE(flow_);
  }

  // Time is over on the first frame past the limit after the boss came (not
  // at the limit itself), and never once the clear has begun. The boss
  // leaves without dying: nothing but the clock goes on; `clearing` beats it
  // a second before the limit.
  void CheckTimeOver(int32_t bossTime, int32_t limit, const char* bossImage, uint8_t& bossDead, bool clearing) {
    CheckTimeOverFrom(bossTime, limit, bossImage, bossDead, clearing);
  }
  // The same, from the frame after `bossTime`.
  void CheckTimeOver(const char* bossImage, int bossTime, int limit, uint8_t& bossDead, bool clearing) {
    CheckTimeOverFrom(bossTime + 16, limit, bossImage, bossDead, clearing);
  }
  void CheckTimeOverFrom(int32_t bossTime, int32_t limit, const char* bossImage, uint8_t& bossDead, bool clearing) {
    Build();
    RunToStageTime(*flow_.Get(), bossTime);
    ASSERT_TRUE(flow_->BossAppeared());
    EXPECT_EQ(flow_->TimeLimit(), flow_->StageTime() + limit);
    Live(bossImage).at(0).sprite->Dispose();
    RunToStageTime(*flow_.Get(), flow_->TimeLimit() - 1000);
    if (clearing) bossDead = 1;
    RunToStageTime(*flow_.Get(), flow_->TimeLimit());
    ASSERT_EQ(flow_->StageTime(), flow_->TimeLimit());
    EXPECT_EQ(g_gameOver, 0);
    Step();
    EXPECT_EQ(g_gameOver, clearing ? 0 : 1);
    if (clearing) {
      EXPECT_LT(flow_->GetClearState(), kClearSaved);  // still running its steps
    }
  }

  // Frames until the clear reaches `state` (at most `limit` frames).
  void RunUntilClearState(int32_t state, int limit = 400) {
    for (int i = 0; i < limit && flow_->GetClearState() < state; ++i) Step();
    ASSERT_EQ(flow_->GetClearState(), state);
  }

  static const tt::SpriteView* Named(const std::vector<tt::SpriteView>& sprites, const std::string& name) {
    for (const tt::SpriteView& view : sprites) {
      if (view.name == name) return &view;
    }
    return nullptr;
  }

  // Plays the case's clear (the boss beaten by setting its dead flag) and
  // compares the whole file, the panel's numbers, the partner item's plate
  // (`plateFrame`) and the chart mirrors of `chartStages` afterwards.
  // A stage with a second boss names its dead flag too: both are set.
  void CheckClearSave(const ClearSaveCase& c, int32_t partner, uint8_t& bossDead, int plateFrame,
                      std::initializer_list<int32_t> chartStages, uint8_t* secondBossDead = nullptr) {
    CheckClearSave(c, partner, bossDead, plateFrame, std::vector<int32_t>(chartStages), secondBossDead);
  }
  void CheckClearSave(const ClearSaveCase& c, int32_t partner, uint8_t& bossDead, int plateFrame,
                      const std::vector<int32_t>& chartStages, uint8_t* secondBossDead = nullptr) {
    g_playerCharacter = c.character;
    if (c.character == kCharComposer) g_composerPartner = c.partnerOfHeroine;
    if (c.character == kCharConductor) g_conductorPartner = c.partnerOfHeroine;
    g_difficulty = c.difficulty;
    g_partnerPoints = c.pointsBefore;
    g_partnerItemFound[partner] = c.itemFound;
    support::WriteSave(c.before);
    std::vector<unsigned char> expected = support::ReadBytes(kSaveFileName);

    Build();
    EXPECT_EQ(g_partnerPoints, c.loadedPoints);
    g_maxCombo = c.maxCombo;
    g_score = c.score;
    g_chapterItems = c.chapterItems;
    bossDead = 1;
    if (secondBossDead != nullptr) *secondBossDead = 1;
    RunUntilClearState(kClearSaved);

    EXPECT_EQ(g_partnerPoints, c.pointsAfter);
    EXPECT_EQ(g_gameState, kStateTitle);
    const std::vector<tt::SpriteView> sprites = tt::Sprites();
    EXPECT_EQ(Named(sprites, "stage_bonus")->text, c.bonusText);
    EXPECT_EQ(Named(sprites, "stage_point")->text, c.pointText);
    const tt::SpriteView* plate = Named(sprites, "sp_image");
    ASSERT_EQ(plate != nullptr, c.plate);
    if (plate != nullptr) {
      EXPECT_EQ(plate->image, "spshot_name");
      EXPECT_EQ(plate->frame, plateFrame);
      EXPECT_EQ(plate->layer, 0);
      EXPECT_EQ(plate->x, 188);
      EXPECT_EQ(plate->y, 409);
    }
    for (const auto& [offset, value] : c.after) {
      for (int i = 0; i < 4; ++i)
        expected[static_cast<size_t>(offset + i)] = static_cast<unsigned char>(value >> (8 * i));
    }
    const std::vector<unsigned char> actual = support::ReadBytes(kSaveFileName);
    ASSERT_EQ(actual.size(), expected.size());
    for (size_t offset = 0; offset < actual.size(); offset += 4) {
      EXPECT_EQ(support::SavedField(static_cast<int32_t>(offset)),
                static_cast<int32_t>(expected[offset] | expected[offset + 1] << 8 | expected[offset + 2] << 16 |
                                     static_cast<uint32_t>(expected[offset + 3]) << 24))
          << "field " << offset;
    }
    // The chart mirrors follow the file.
    for (int32_t stage : chartStages) {
      EXPECT_EQ(StageSaveState(stage), support::SavedField(StageStateOffset(stage))) << "stage " << stage;
    }
  }

  EnginePtr<Flow> flow_;
};

}  // namespace stage_test
