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
#include "stages/mid_boss.h"

// The spawn timers of the wave rows and the mid-boss. Rows on one timer share
// its clock.
enum StageTimer : int { kWaveTimer, kExtraWaveTimer, kMidBossTimer, kStageTimerCount };

// The clear sequence, one step per state.
enum ClearState : int32_t {
  kClearWaiting = 0,      // until the boss is dead; then the white flash
  kClearFlashDone = 1,    // the flash has faded
  kClearBlackFilter = 2,  // the results backdrop is up
  kClearResults = 3,      // the result numbers are shown
  kClearSaved = 4,        // "nextstage", scene paused, file updated; final
};

// One row of a stage's wave table: in every frame with from < t < to whose
// engine time is more than the interval (interval + easyExtra × g_difficulty)
// past the row's timer, `spawn` runs and the timer restarts.
template <class Flow>
struct WaveRow {
  int32_t from;
  int32_t to;
  StageTimer timer;
  int32_t interval;
  int32_t easyExtra;
  void (*spawn)(Flow& flow);
};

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
  float scoreNumberScale;   // 0: the score number keeps its natural size
  float redFilterScale;     // 0: the red filter keeps its natural size
};

class StageFlow : public GameObject<FrameListener, CollisionListener> {
 public:
  HRESULT OnFrame(FrameEvent* event, int* result) final;
  // The clear flash's contacts: whatever it touches goes.
  HRESULT OnHit(Sprite* own, Sprite* other) final;

  // The stage's state as the timeline left it.
  int32_t StartTime() const { return m_startTime; }
  int32_t StageTime() const { return m_elapsed; }
  int32_t TimerStamp(StageTimer timer) const { return m_timers[timer]; }
  int32_t TimeLimit() const { return m_timeLimit; }
  bool BossAppeared() const { return m_bossAppeared != 0; }
  int32_t GetClearState() const { return m_clearState; }

 protected:
  explicit StageFlow(const StageConfig& config);
  ~StageFlow() override;

  // Builds everything but the stage's own controllers, which the derived
  // constructor makes first; the mid-boss is the last controller.
  void Build();

  // The stage's wave rows and any one-off spawns, once a frame.
  virtual void SpawnWaves() = 0;
  // Brings the boss in at (x, y).
  virtual void BringInBoss(float x, float y) = 0;
  // Whether the boss may come once its time has passed (stages with more
  // milestones than the boss's time hold it back).
  virtual bool BossMayEnter() const { return true; }
  // The globals the stage's own classes use, back at their start values: no
  // run leaks into the next.
  virtual void ResetStageGlobals();

  template <class Flow>
  void RunWaves(Flow& flow, std::span<const WaveRow<Flow>> rows) {
    for (const WaveRow<Flow>& row : rows) {
      if (!WaveDue(row.from, row.to, row.timer, row.interval + row.easyExtra * g_difficulty)) continue;
      row.spawn(flow);
      m_timers[row.timer] = g_engine->GetTimeMs();
    }
  }

  float NextRandom();

 private:
  bool WaveDue(int32_t from, int32_t to, StageTimer timer, int32_t interval) const;
  bool BossDead() const { return *config_.bossDead != 0; }
  bool ClearBegun() const { return BossDead() || m_clearState != kClearWaiting; }

  void LoadPartnerPoints();
  void ShowTimeAndNumbers();
  void MoveBanners(float dt);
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

  EnginePtr<MidBoss> m_midBoss;
  EnginePtr<Sprite> m_getReadyBar, m_getReadyText, m_startBar, m_startText;
  EnginePtr<Sprite> m_redFilter;
  EnginePtr<Sprite> m_stageTimeText;
  EnginePtr<Sprite> m_timeLabel;
  EnginePtr<Sprite> m_background;
  EnginePtr<Sprite> m_whiteFilter;
  EnginePtr<Sprite> m_blackFilter;
  EnginePtr<Sprite> m_nextStage;
  EnginePtr<Sprite> m_maxComboNumber, m_scoreNumber, m_clearScoreNumber, m_stageBonus, m_stagePoint;
  EnginePtr<Sprite> m_chapterNumbers[kChapterKindCount];
  EnginePtr<RandomGenerator> m_random;

  int32_t m_timers[kStageTimerCount] = {};
  int32_t m_startTime = 0;
  int32_t m_elapsed = 0;
  int32_t m_timeLimit = 0;
  int32_t m_clearState = kClearWaiting;
  int32_t m_clearStamp = 0;
  int32_t m_bossAppeared = 0;
  int32_t m_musicRestarts = 0;
  int32_t m_characterRate = 0;
  int32_t m_stageRate = 0;
  int32_t m_lastShake = 0;
};

