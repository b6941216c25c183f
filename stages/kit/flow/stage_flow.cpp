/*
 * Runs a whole stage. Build creates the HUD numbers, banners, filters and background, resets the
 * shared stage globals and registers the flow as a listener. OnFrame then runs a fixed chain each
 * frame: numbers, banners, waves, the warning pulse, boss entry, the time-limit check, the
 * mid-boss, the clear sequence, music, shake and scroll. Boss entry starts the countdown that
 * ShowTimeAndNumbers and the game-over check read. The clear sequence is a state machine that ends
 * in FinishClear, which saves the rewards and points. Much of the state is shared through globals
 * such as g_score, g_comboCount and g_gameState.
 */
#include "stages/kit/flow/stage_flow.h"

#include <algorithm>
#include <array>

#include "game/characters.h"
#include "game/codes.h"
#include "game/collision.h"
#include "game/game_time.h"
#include "game/number_text.h"
#include "game/saturating.h"
#include "menus/save_file.h"

namespace {

constexpr int kMusicChannel = 10;
constexpr int kBackgroundLayer = 100;
constexpr float kBackgroundX = -50;
constexpr float kBackgroundY = 600;
constexpr float kScrollEnd = 9300;
constexpr float kScrollSpeed = 50;
constexpr float kBossScrollSpeed = 20;
constexpr int kAnchorBottomRight = 4;
constexpr int kAnchorBottomLeft = 6;
constexpr float kWhiteFilterScale = 2500;
constexpr int kMidBossStart = 10000;
constexpr int kMidBossInterval = 20000;
constexpr int kMusicRestarts = 9;
constexpr int kTimeOverColour = 0xFF0000;
constexpr int kClearFlashDamage = 99999;
constexpr int kFlashDoneMs = 1000;
constexpr int kBlackFilterMs = 200;
constexpr int kResultsMs = 2000;

// Formats into the shared g_numberText buffer. The text is set right after, before any other
// number can overwrite the buffer.
void ShowNumber(Sprite* sprite, int32_t value) {
  _ltoa(value, g_numberText, 10);
  sprite->SetText(g_numberText);
}

// Both ends are excluded. For example, t = 500 is outside the window 500..1000.
bool Within(int32_t t, int32_t from, int32_t to) { return from < t && t < to; }

}  // namespace

StageFlow::StageFlow(const StageConfig& config) : config_(config) {}

StageFlow::~StageFlow() {
  // Logs only while the engine still exists.
  if (g_engine != nullptr) g_engine->Log("Zeltana stage02 terminated");
}

// The mid-boss controller is created first and BuildOwnSprites is called last. Listener
// registration and music come only after every shared sprite exists.
void StageFlow::Build() {
  midBoss_ = CreateMidBoss(config_.midBossWord);
  g_engine->GetSceneTint()->SetColor(0);
  g_score = 0;

  auto number = [](const char* name, const char* image, int layer, int x, int y, bool shown) {
    EnginePtr<Sprite> sprite = g_engine->CreateNamedSprite(name, image, layer, x, y);
    // Every number sprite is anchored at its bottom right, so its digits grow leftward from (x,
    // y).
    sprite->SetAnchor(kAnchorBottomRight);
    if (!shown) sprite->SetVisible(VARIANT_FALSE);
    return sprite;
  };
  scoreNumber_ = number("score_number", "record_number", 5, 90, 70, true);
  if (config_.scoreNumberScale != 0) scoreNumber_->SetScale(config_.scoreNumberScale);
  static const char* const kChapterNames[kChapterKindCount] = {"chapter_num_1", "chapter_num_2", "chapter_num_3",
                                                               "chapter_num_4"};
  for (int k = 0; k < kChapterKindCount; ++k) {
    // The four chapter counts sit at x = 295, 390, 485 and 580, and stay hidden until the results.
    chapterNumbers_[k] = number(kChapterNames[k], "record_number", 2, 295 + 95 * k, 381, false);
  }
  maxComboNumber_ = number("max_combo_number", "record_number", 2, 575, 258, false);
  clearScoreNumber_ = number("stageclear_score_number", "record_number", 2, 575, 218, false);
  stageBonus_ = number("stage_bonus", "record_number", 2, 575, 298, config_.stageBonusShown);
  stagePoint_ = number("stage_point", "point_number", 2, 588, 429, false);
  stageRate_ = config_.stageRate;

  LoadPartnerPoints();

  getReadyBar_ = g_engine->CreateNamedSprite("get_ready_bar", "get_ready_bar", 4, -200, 300);
  getReadyText_ = g_engine->CreateNamedSprite("get_ready_text", "get_ready_text", 3, 950, 295);
  startBar_ = g_engine->CreateNamedSprite("start_bar", "start_bar", 4, -200, 300);
  startText_ = g_engine->CreateNamedSprite("start_text", "start_text", 3, 950, 295);
  redFilter_ = g_engine->CreateNamedSprite("red_filter", "red_filter", 10, 0, 0);
  // The warning filter starts fully transparent, and PulseWarning fades it in and out.
  redFilter_->SetTransparency(100);
  if (config_.redFilterScale != 0) redFilter_->SetScale(config_.redFilterScale);
  whiteFilter_ = g_engine->CreateNamedSprite("full_white_filter", "full_white_filter", 1, 0, 0);
  whiteFilter_->SetVisible(VARIANT_FALSE);
  // The white filter stays hidden until ClearStep finds the boss dead.
  whiteFilter_->SetScale(kWhiteFilterScale);
  clearState_ = kClearWaiting;
  stageTimeText_ = g_engine->CreateNamedSprite("stage_time", "time_number", 5, 428, 32);
  stageTimeText_->SetAnchor(kAnchorBottomRight);
  timeLabel_ = g_engine->CreateNamedSprite("time", "time", 5, 400, 20);

  bossAppeared_ = 0;
  milestones_ = 0;
  bannerStepsDone_ = 0;
  random_ = g_engine->CreateRandom();
  const int32_t now = g_engine->GetTimeMs();
  // Every wave timer starts at build time, so each wave's interval counts from the start of the
  // stage.
  for (int32_t& stamp : timers_) stamp = now;
  ResetStageGlobals();
  startTime_ = g_engine->GetTimeMs();
  musicRestarts_ = 0;

  background_ = g_engine->CreateSprite(config_.background, kBackgroundLayer);
  background_->SetAnchor(kAnchorBottomLeft);
  background_->SetX(kBackgroundX);
  background_->SetY(kBackgroundY);

  g_engine->GetListenerRegistry()->Add(Identity());
  g_engine->Log("Zeltana stage02 started");
  g_engine->PlaySound(config_.music, kMusicChannel, 0, 0);
  BuildOwnSprites();
}

// bossDead must be set. secondBossDead is optional and only cleared when present.
void StageFlow::ResetStageGlobals() {
  *config_.bossDead = 0;
  if (config_.secondBossDead != nullptr) *config_.secondBossDead = 0;
  g_stageScreenShake = 0;
  g_stageClearRunning = 0;
}

void StageFlow::LoadPartnerPoints() {
  SaveFile file;
  const int32_t partner = PartnerInPlay();
  // With no partner in play, g_partnerPoints keeps whatever value it had.
  if (partner == kPartnerNone) return;
  file.Read(PartnerPointsOffset(partner), g_partnerPoints);
  // Points loaded from the save are clamped to the partner's cap.
  g_partnerPoints = std::min(g_partnerPoints, kPartnerPointCaps[partner]);
}

float StageFlow::NextRandom() { return random_->NextFloat(); }

bool StageFlow::WaveDue(int32_t from, int32_t to, StageTimer timer, int32_t interval) const {
  // A wave is due only inside the open window of elapsed stage time, and only once the real clock
  // passes the timer's stamp plus the interval.
  return Within(elapsed_, from, to) && g_engine->GetTimeMs() > TimeAfter(timers_[timer], interval);
}

HRESULT StageFlow::OnFrame(FrameEvent* event, int* result) {
  return RunListenerBody(result, [&] {
    // The frame length in seconds, shared through frameTime_.
    const float dt = static_cast<float>(event->GetElapsedMs()) / 1000.0f;
    frameTime_ = dt;
    // This runs before elapsed_ is updated, so the numbers show the previous frame's time.
    ShowTimeAndNumbers();
    elapsed_ = g_engine->GetTimeMs() - startTime_;
    MoveBanners(dt);
    SpawnWaves();
    PulseWarning(dt);
    BossEntry();
    // A clear once begun runs to its end and saves, whatever the clock says.
    if (bossAppeared_ != 0 && elapsed_ > timeLimit_ && !ClearBegun()) g_gameOver = 1;
    // Runs after BossEntry, so a frame that brings the boss in also has a fresh time limit for the
    // game-over check.
    SpawnMidBoss();
    ClearStep(dt);
    RestartMusic();
    ShakeBackground();
    ScrollBackground(dt);
  });
}

HRESULT StageFlow::OnHit(Sprite* /*own*/, Sprite* other) {
  // Only the white filter takes this object as its listener, so anything the clear flash touches
  // is disposed.
  return RunListenerBody([other] { other->Dispose(); });
}

void StageFlow::ShowTimeAndNumbers() {
  // Before the boss the timer counts stage time up. Afterward it counts down to the limit in red,
  // and the red stays because nothing resets it.
  if (bossAppeared_ == 0) {
    ShowNumber(stageTimeText_.Get(), elapsed_ / 1000);
  } else {
    ShowNumber(stageTimeText_.Get(), (timeLimit_ - elapsed_) / 1000);
    stageTimeText_->GetColor()->SetColor(kTimeOverColour);
  }
  ShowNumber(scoreNumber_.Get(), g_score);
  ShowNumber(maxComboNumber_.Get(), g_maxCombo);
  ShowNumber(clearScoreNumber_.Get(), g_score);
  for (int k = 0; k < kChapterKindCount; ++k) ShowNumber(chapterNumbers_[k].Get(), g_chapterItems[k + 1]);
}

// The banners' steps, each inside its window of stage time.
struct BannerWindow {
  int32_t from, to;
};
// The four steps are: the get-ready banner slides in, it leaves, the start banner slides in, then
// it grows and fades.
constexpr std::array<BannerWindow, 4> kBannerWindows = {{{500, 1000}, {2000, 2500}, {2500, 3000}, {4000, 4500}}};

void StageFlow::MoveBanners(float dt) {
  // A step whose window a long frame jumped past lands on its end state, so a
  // hitch never leaves a banner half way in, enlarged or half faded.
  for (; bannerStepsDone_ < static_cast<int>(kBannerWindows.size()); ++bannerStepsDone_) {
    const BannerWindow window = kBannerWindows[static_cast<size_t>(bannerStepsDone_)];
    if (elapsed_ < window.to) {
      if (Within(elapsed_, window.from, window.to)) BannerStep(bannerStepsDone_, dt);
      return;
    }
    FinishBannerStep(bannerStepsDone_);
  }
}

void StageFlow::BannerStep(int step, float dt) {
  // Bar from the left, words from the right; they meet on the centre line.
  auto slideIn = [dt](Sprite* bar, Sprite* text) {
    bar->SetX(bar->GetX() + 1500 * dt);
    text->SetX(text->GetX() - 1500 * dt);
    // Each part is clamped at screen x 400, so a long frame cannot overshoot the centre.
    if (bar->GetScreenX() > 400) bar->SetX(400);
    if (text->GetScreenX() < 400) text->SetX(400);
  };
  if (step == 0) slideIn(getReadyBar_.Get(), getReadyText_.Get());
  if (step == 1) {
    getReadyBar_->SetX(getReadyBar_->GetX() + 2000 * dt);
    getReadyText_->SetX(getReadyText_->GetX() - 2000 * dt);
    // Each part hides once it is past its far edge of the screen.
    if (getReadyBar_->GetScreenX() > 800) getReadyBar_->SetVisible(VARIANT_FALSE);
    if (getReadyText_->GetScreenX() < 0) getReadyText_->SetVisible(VARIANT_FALSE);
  }
  if (step == 2) slideIn(startBar_.Get(), startText_.Get());
  if (step == 3) {
    for (Sprite* banner : {startBar_.Get(), startText_.Get()}) {
      banner->SetScaleX(banner->GetScaleX() + 1200 * dt);
      banner->SetScaleY(banner->GetScaleY() + 1200 * dt);
      banner->SetTransparency(banner->GetTransparency() + 500 * dt);
      // Hidden once it is almost fully transparent, above 95.
      if (banner->GetTransparency() > 95) banner->SetVisible(VARIANT_FALSE);
    }
  }
}

void StageFlow::FinishBannerStep(int step) {
  // Steps 0 and 2 end with both parts at the centre, and steps 1 and 3 end with both hidden.
  const bool in = step == 0 || step == 2;
  Sprite* bar = step < 2 ? getReadyBar_.Get() : startBar_.Get();
  Sprite* text = step < 2 ? getReadyText_.Get() : startText_.Get();
  for (Sprite* banner : {bar, text}) {
    if (in) {
      banner->SetX(400);
    } else {
      banner->SetVisible(VARIANT_FALSE);
    }
  }
}

void StageFlow::PulseWarning(float dt) {
  const int32_t t = elapsed_;
  // Four pulses 800 ms apart. Each lowers the transparency at 300 per second for 200 ms, about 60
  // units, then raises it by the same amount between 400 and 600 ms.
  for (int k = 0; k < 4; ++k) {
    const int32_t pulse = config_.warningStart + 800 * k;
    if (Within(t, pulse, pulse + 200)) redFilter_->SetTransparency(redFilter_->GetTransparency() - 300 * dt);
    if (Within(t, pulse + 400, pulse + 600)) redFilter_->SetTransparency(redFilter_->GetTransparency() + 300 * dt);
  }
  // After the hold time the filter is forced back to fully transparent, whatever the pulses left.
  if (t > config_.warningHold) redFilter_->SetTransparency(100);
}

void StageFlow::BossEntry() {
  // The boss enters at most once, after bossTime, and only when BossMayEnter allows it.
  if (elapsed_ <= config_.bossTime || bossAppeared_ != 0 || !BossMayEnter()) return;
  redFilter_->SetVisible(VARIANT_FALSE);
  bossAppeared_ = 1;
  // Centred horizontally and placed above the top of the screen.
  BringInBoss(static_cast<float>(g_engine->GetScreenWidth() / 2), -100);
  timeLimit_ = TimeAfter(elapsed_, config_.timeLimit);
}

void StageFlow::SpawnMidBoss() {
  if (!WaveDue(kMidBossStart, config_.midBossEnd, kMidBossTimer, kMidBossInterval)) return;
  // The first draw gives the height and the second the width. Swapping these calls would change
  // where every mid-boss appears for the same random sequence.
  const float first = NextRandom();
  const float height = static_cast<float>(g_engine->GetScreenHeight());
  const float second = NextRandom();
  const float width = static_cast<float>(g_engine->GetScreenWidth());
  midBoss_->Spawn(width * second, height * first);
  // Restamping here spaces the next mid-boss a full interval from this one.
  timers_[kMidBossTimer] = g_engine->GetTimeMs();
}

void StageFlow::ClearStep(float dt) {
  // Waiting turns into the flash once the boss is dead. Each frame the flash raises the white
  // filter's transparency by 100 per second and renews its clear-flash collision kind and 99999
  // damage, until the transparency passes 99.
  if (clearState_ == kClearWaiting && BossDead()) {
    g_stageClearRunning = 1;
    whiteFilter_->SetVisible(VARIANT_TRUE);
    whiteFilter_->SetCollisionKind(kCollideClearFlash);
    whiteFilter_->SetListener(Identity());
    whiteFilter_->SetUserValue(kPropDamage, kClearFlashDamage);
    whiteFilter_->SetTransparency(whiteFilter_->GetTransparency() + 100 * dt);
    if (whiteFilter_->GetTransparency() > 99) {
      clearStamp_ = g_engine->GetTimeMs();
      clearState_ = kClearFlashDone;
    }
  }
  // After 1000 ms the black filter appears. Results follow 200 ms later, and FinishClear 2000 ms
  // after that, each step timed from the previous stamp.
  if (clearState_ == kClearFlashDone && g_engine->GetTimeMs() - clearStamp_ > kFlashDoneMs) {
    blackFilter_ = g_engine->CreateNamedSprite("stageclear_black_filter", "stageclear_black_filter", 3, 400, 300);
    clearState_ = kClearBlackFilter;
    clearStamp_ = g_engine->GetTimeMs();
  }
  if (clearState_ == kClearBlackFilter && g_engine->GetTimeMs() - clearStamp_ > kBlackFilterMs) {
    clearState_ = kClearResults;
    clearStamp_ = g_engine->GetTimeMs();
    maxComboNumber_->SetVisible(VARIANT_TRUE);
    clearScoreNumber_->SetVisible(VARIANT_TRUE);
    stageBonus_->SetVisible(VARIANT_TRUE);
    for (EnginePtr<Sprite>& chapter : chapterNumbers_) chapter->SetVisible(VARIANT_TRUE);
  }
  if (clearState_ == kClearResults && g_engine->GetTimeMs() - clearStamp_ > kResultsMs) FinishClear();
}

void StageFlow::FinishClear() {
  // Runs once, whatever fails inside: a repeat would pay the rewards twice,
  // and the paused scene would never call again to finish it.
  clearState_ = kClearSaved;
  try {
    nextStage_ = g_engine->CreateNamedSprite("nextstage", "nextstage", 1, 400, 445);
    g_engine->PauseScene();
    SaveClear();
  } catch (...) {
    // The title state is set on both paths. The exception still propagates.
    g_gameState = kStateTitle;
    throw;
  }
  g_gameState = kStateTitle;
}

void StageFlow::SaveClear() {
  SaveFile file;
  // Any difficulty other than standard counts as easy and halves the rewards.
  const bool easy = g_difficulty != kDifficultyStandard;

  int32_t gain = PartnerPointGain(config_.partnerPointGain);
  // Integer halving, so a gain of 15 becomes 7.
  if (easy) gain /= 2;
  g_partnerPoints += gain;
  // characterRate_ is set here because the bonus and the points below both use it.
  characterRate_ = CharacterRate(g_playerCharacter);
  if (const int32_t partner = PartnerInPlay(); partner != kPartnerNone) {
    g_partnerPoints = std::min(g_partnerPoints, kPartnerPointCaps[partner]);
    file.Write(PartnerPointsOffset(partner), g_partnerPoints);
  }

  // For example, a character rate of 120 and a stage rate of 150 show a bonus of 120 × 150 / 100 =
  // 180.
  ShowNumber(stageBonus_.Get(), characterRate_ * stageRate_ / 100);
  stagePoint_->SetVisible(VARIANT_TRUE);

  int32_t points = 0;
  file.Read(kSavePoints, points);
  // For example, a max combo of 250 and a score of 48000 with both rates at 100 give (2 + 48) ×
  // 100 × 100 / 10000 = 50. The widening to 64 bits comes before the multiplication.
  int64_t earned = (static_cast<int64_t>(g_maxCombo / 100) + g_score / 1000) * characterRate_ * stageRate_ / 10000;
  if (easy) earned /= 2;
  ShowNumber(stagePoint_.Get(), static_cast<int32_t>(earned));
  points = AddCapped(points, earned);
  file.Write(kSavePoints, points);

  // Index 0 is unused, so stock[kind] lines up with g_chapterItems[kind] for kinds
  // 1..kChapterKindCount.
  std::array<int32_t, kChapterKindCount + 1> stock = {};
  // Every stock is read before any is written, then each is added with AddCapped.
  for (int kind = 1; kind <= kChapterKindCount; ++kind) file.Read(ChapterStockOffset(kind), stock[kind]);
  for (int kind = 1; kind <= kChapterKindCount; ++kind) stock[kind] = AddCapped(stock[kind], g_chapterItems[kind]);
  for (int kind = 1; kind <= kChapterKindCount; ++kind) file.Write(ChapterStockOffset(kind), stock[kind]);

  const StageSaveInfo* info = FindStageSaveInfo(config_.stage);
  if (info != nullptr && info->partnerItemOffset != 0) {
    // Partner slots are 4 bytes apart from kSavePartnerItem. For example, an offset of
    // kSavePartnerItem + 8 gives partner 3.
    const int32_t partner = (info->partnerItemOffset - kSavePartnerItem) / 4 + 1;
    if (g_partnerItemFound[partner] == 1) {
      // The scene keeps the plate until it is cleared.
      EnginePtr<Sprite> plate = g_engine->CreateNamedSprite("sp_image", "spshot_name", 0, 188, 409);
      // Frames count from 0, so partner 3 shows frame 2.
      plate->SetFrame(partner - 1);
      file.Write(info->partnerItemOffset, 1);
    }
  }

  RecordStageClear(file, config_.stage, g_difficulty);
}

void StageFlow::RestartMusic() {
  for (int i = 1; i <= kMusicRestarts; ++i) {
    // Restart i plays only after restart i − 1. After a long frame several restarts can fire in
    // one call, and there are never more than nine.
    if (elapsed_ > config_.musicPeriod * i && musicRestarts_ == i - 1) {
      g_engine->PlaySound(config_.music, kMusicChannel, 0, 0);
      musicRestarts_ += 1;
    }
  }
}

void StageFlow::ShakeBackground() {
  const int32_t now = g_engine->GetTimeMs();
  const bool shaking = g_stageScreenShake != 0 || g_specialScreenShake != 0;
  // Each jolt lands within 15 px of the rest position and is held 15 ms; a
  // jolt is never added to the last one, so however long the frames the
  // background cannot drift, and it is back at rest once the shake ends.
  if (shaking && now - lastShake_ > 30) {
    lastShake_ = now;
    background_->SetX(kBackgroundX + NextRandom() * 30 - 15);
    background_->SetY(kBackgroundY + NextRandom() * 30 - 15);
    return;
  }
  // Between 15 and 30 ms after a jolt, or as soon as the shaking stops, the background returns to
  // its rest position.
  if (!shaking || now - lastShake_ > 15) {
    background_->SetX(kBackgroundX);
    background_->SetY(kBackgroundY);
  }
}

void StageFlow::ScrollBackground(float dt) {
  const float offset = g_engine->GetLayerOffsetY(kBackgroundLayer);
  // Scrolling stops for good once the layer offset reaches 9300.
  if (offset >= kScrollEnd) return;
  // After the boss enters, the scroll slows from 50 to 20 px/s.
  const float speed = bossAppeared_ != 0 ? kBossScrollSpeed : kScrollSpeed;
  g_engine->SetLayerOffsetY(kBackgroundLayer, offset + speed * dt);
}
