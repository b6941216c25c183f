// The stage script that every stage runs, set up by a table of the stage's
// values and a few hooks for its own parts: the HUD and result numbers, the
// intro banners, the wave rows, the mid-boss, the boss warning and entry, the
// time limit, the clear sequence with its rewards and save writes, the music,
// the background's shake and scroll.
#pragma once

#include <cstdint>
#include <span>

#include "engine/game_object.h"
#include "game/globals.h"
#include "stages/kit/boss/mid_boss.h"

// The spawn timers of the wave rows and the mid-boss. Rows on one timer share
// its clock.
enum StageTimer : int { kWaveTimer, kExtraWaveTimer, kMidBossTimer, kStageTimerCount, kMilestone = -1 };

// The clear sequence, one step per state.
enum ClearState : int32_t {
  kClearWaiting = 0,      // until the boss is dead; then the white flash
  kClearFlashDone = 1,    // the flash has faded
  kClearBlackFilter = 2,  // the results backdrop is up
  kClearResults = 3,      // the result numbers are shown
  kClearSaved = 4,        // "nextstage", scene paused, file updated; final
};

// One row of a stage's timeline, read in table order once a frame.
// A wave row: in every frame with from < t < to whose engine time is more than
// the interval (interval + easyExtra × g_difficulty) past the row's timer,
// `spawn` runs and the timer restarts.
// A milestone row (timer kMilestone): `spawn` runs once, on the first frame
// past `from`, when every milestone above it has passed.
template <class Flow>
struct TimelineRow {
  int32_t from;
  int32_t to;
  StageTimer timer;
  int32_t interval;
  int32_t easyExtra;
  void (*spawn)(Flow& flow);
};

template <class Flow>
constexpr TimelineRow<Flow> Milestone(int32_t at, void (*spawn)(Flow& flow)) {
  return {at, at, kMilestone, 0, 0, spawn};
}

// The values that set one stage apart from the others.
struct StageConfig {
  int32_t stage;            // stage number: own chart state, unlocks and partner item (menus/save_file)
  const char* background;   // image of the scrolling background, layer 100
  const char* music;        // played on channel 10
  const char* midBossWord;  // the word that opens the mid-boss's log lines
  int32_t stageRate;        // percent, for the stage bonus and the points
  int32_t partnerPointGain; // on standard, for every character but the conductor (three times that)
  int32_t bossTime;         // stage time after which the boss comes
  int32_t timeLimit;        // ms from the boss's coming to time over
  int32_t warningStart;     // the first of four red pulses
  int32_t warningHold;      // from here the red filter stays out of sight
  int32_t midBossEnd;       // mid-bosses come while 10000 < t < this
  int32_t musicPeriod;      // the music starts again every period, nine times at most
  uint8_t* bossDead;        // the stage boss's dead flag
  int32_t bossMilestones = 0;  // the boss comes only once this many milestones have passed
  // The score number's and the red filter's scale in percent, as every
  // stage but vessa has them; 0 keeps the picture's own size.
  float scoreNumberScale = 80;
  float redFilterScale = 2500;
  uint8_t* secondBossDead = nullptr;  // a second boss: the clear waits for both
  bool stageBonusShown = true;        // "stage_bonus" shown from the start (it has no text until the results)
};

class StageFlow : public GameObject<FrameListener, CollisionListener> {
 public:
  HRESULT OnFrame(FrameEvent* event, int* result) final;
  // The clear flash's contacts: whatever it touches goes.
  HRESULT OnHit(Sprite* own, Sprite* other) final;

  // The stage's state as the timeline left it.
  int32_t StartTime() const { return startTime_; }
  int32_t StageTime() const { return elapsed_; }
  int32_t TimerStamp(StageTimer timer) const { return timers_[timer]; }
  int32_t TimeLimit() const { return timeLimit_; }
  bool BossAppeared() const { return bossAppeared_ != 0; }
  int32_t GetClearState() const { return clearState_; }

 protected:
  explicit StageFlow(const StageConfig& config);
  ~StageFlow() override;

  // Builds everything but the stage's own controllers, which the derived
  // constructor makes first; the mid-boss is the last controller.
  void Build();

  // The stage's timeline (run once a frame), or any spawns of its own.
  virtual void SpawnWaves() = 0;
  // Brings the boss in at (x, y).
  virtual void BringInBoss(float x, float y) = 0;
  // Whether the boss may come once its time has passed: by default once the
  // stage's boss milestones have passed.
  virtual bool BossMayEnter() const { return milestones_ >= config_.bossMilestones; }
  // The globals the stage's own classes use, back at their start values: no
  // run leaks into the next.
  virtual void ResetStageGlobals();
  // The stage's own sprite of the flow (a banner, a warning), made last.
  virtual void BuildOwnSprites() {}

  template <class Flow>
  void RunTimeline(Flow& flow, std::span<const TimelineRow<Flow>> rows) {
    int32_t milestone = 0;
    for (const TimelineRow<Flow>& row : rows) {
      if (row.timer == kMilestone) {
        if (milestones_ == milestone && elapsed_ > row.from) {
          milestones_ = milestone + 1;
          row.spawn(flow);
        }
        ++milestone;
        continue;
      }
      if (!WaveDue(row.from, row.to, row.timer, row.interval + row.easyExtra * g_difficulty)) continue;
      row.spawn(flow);
      timers_[row.timer] = g_engine->GetTimeMs();
    }
  }

  int32_t MilestonesPassed() const { return milestones_; }
  // This frame's elapsed time in seconds.
  float FrameTime() const { return frameTime_; }

  float NextRandom();

 private:
  bool WaveDue(int32_t from, int32_t to, StageTimer timer, int32_t interval) const;
  bool BossDead() const {
    return *config_.bossDead != 0 && (config_.secondBossDead == nullptr || *config_.secondBossDead != 0);
  }
  bool ClearBegun() const { return BossDead() || clearState_ != kClearWaiting; }

  void LoadPartnerPoints();
  void ShowTimeAndNumbers();
  void MoveBanners(float dt);
  void BannerStep(int step, float dt);
  void FinishBannerStep(int step);
  void PulseWarning(float dt);
  void BossEntry();
  void SpawnMidBoss();
  void ClearStep(float dt);
  void FinishClear();
  void SaveClear();
  void RestartMusic();
  void ShakeBackground();
  void ScrollBackground(float dt);

  const StageConfig& config_;

  EnginePtr<MidBoss> midBoss_;
  EnginePtr<Sprite> getReadyBar_, getReadyText_, startBar_, startText_;
  EnginePtr<Sprite> redFilter_;
  EnginePtr<Sprite> stageTimeText_;
  EnginePtr<Sprite> timeLabel_;
  EnginePtr<Sprite> background_;
  EnginePtr<Sprite> whiteFilter_;
  EnginePtr<Sprite> blackFilter_;
  EnginePtr<Sprite> nextStage_;
  EnginePtr<Sprite> maxComboNumber_, scoreNumber_, clearScoreNumber_, stageBonus_, stagePoint_;
  EnginePtr<Sprite> chapterNumbers_[kChapterKindCount];
  EnginePtr<RandomGenerator> random_;

  int32_t timers_[kStageTimerCount] = {};
  int32_t startTime_ = 0;
  int32_t elapsed_ = 0;
  int32_t timeLimit_ = 0;
  int32_t clearState_ = kClearWaiting;
  int32_t clearStamp_ = 0;
  int32_t bossAppeared_ = 0;
  int32_t musicRestarts_ = 0;
  int32_t characterRate_ = 0;
  int32_t stageRate_ = 0;
  int32_t lastShake_ = 0;
  int bannerStepsDone_ = 0;
  int32_t milestones_ = 0;
  float frameTime_ = 0;
};

