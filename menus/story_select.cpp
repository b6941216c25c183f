/*
 * Runs the story select in three steps on one screen: pick a heroine, then a difficulty, then a
 * stage on a two-page chart. The constructor loads every stage's chart state from the save, opens
 * Soveta if it is closed, and builds all sprites as step 0 needs them. Update dispatches on
 * selectStep_, and each step advances it when Z is taken. In step 2 the cursor walks kChart's
 * moves, keeping g_selectedStage, g_stageStartBlocked, g_playerCharacter and g_gameState set on
 * every frame.
 */
#include "menus/story_select.h"

#include "engine/factory.h"
#include "game/codes.h"
#include "game/globals.h"
#include "menus/save_file.h"

namespace {

// Aliases for the menu keys that kChart's moves list.
constexpr int kUp = kKeyMenuUp;
constexpr int kDown = kKeyMenuDown;
constexpr int kLeft = kKeyMenuLeft;
constexpr int kRight = kKeyMenuRight;

// The chart follows the opening tree, with side steps between stages that one
// clear opens together or that open a further stage together. Dorvia and
// hessla join the two pages.
constexpr ChartNode kChart[] = {
    {kStageSoveta, "chart_secret_soveta", 1, 290, 6, {{{kDown, kStageUlmika}}}, 1},
    {kStageUlmika, "chart_secret_ulmika", 1, 290, 126,
     {{{kUp, kStageSoveta}, {kLeft, kStageBrevalt}, {kRight, kStageOrmo}}}, 3},
    {kStageBrevalt, "chart_secret_brevalt", 1, 40, 246, {{{kUp, kStageUlmika}, {kDown, kStageQuilla}}}, 2},
    {kStageOrmo, "chart_secret_ormo", 1, 540, 246, {{{kUp, kStageUlmika}, {kDown, kStageLomira}}}, 2},
    {kStageQuilla, "chart_secret_quilla", 1, 40, 366, {{{kUp, kStageBrevalt}}}, 1},
    {kStageLomira, "chart_secret_lomira", 1, 540, 366, {{{kUp, kStageOrmo}, {kLeft, kStagePiskel}}}, 2},
    {kStagePiskel, "chart_secret_piskel", 1, 290, 366, {{{kDown, kStageDorvia}, {kRight, kStageLomira}}}, 2},
    {kStageDorvia, "chart_secret_dorvia", 1, 290, 486, {{{kUp, kStagePiskel}, {kDown, kStageHessla}}}, 2},
    {kStageHessla, "chart_secret_hessla", 2, 290, 36,
     {{{kUp, kStageDorvia}, {kDown, kStageVexa}, {kLeft, kStageVessa}, {kRight, kStageDrovain}}}, 4},
    {kStageVessa, "chart_secret_vessa", 2, 40, 36, {{{kDown, kStagePirela}, {kRight, kStageHessla}}}, 2},
    {kStageDrovain, "chart_secret_drovain", 2, 540, 36, {{{kDown, kStageKirrow}, {kLeft, kStageHessla}}}, 2},
    {kStagePirela, "chart_secret_pirela", 2, 40, 156,
     {{{kUp, kStageVessa}, {kDown, kStageZeltana}, {kRight, kStageVexa}}}, 3},
    {kStageVexa, "chart_secret_vexa", 2, 290, 156, {{{kUp, kStageHessla}, {kLeft, kStagePirela}}}, 2},
    {kStageZeltana, "chart_secret_zeltana", 2, 40, 276, {{{kUp, kStagePirela}, {kDown, kStageTolvani}}}, 2},
    {kStageKirrow, "chart_secret_kirrow", 2, 540, 276, {{{kUp, kStageDrovain}}}, 1},
    {kStageTolvani, "chart_secret_tolvani", 2, 40, 396, {{{kUp, kStageZeltana}, {kRight, kStageSarvel}}}, 2},
    {kStageSarvel, "chart_secret_sarvel", 2, 290, 396,
     {{{kDown, kStageKorrin}, {kLeft, kStageTolvani}, {kRight, kStageLirune}}}, 3},
    {kStageLirune, "chart_secret_lirune", 2, 540, 396, {{{kLeft, kStageSarvel}}}, 1},
    {kStageKorrin, "chart_secret_korrin", 2, 290, 516, {{{kUp, kStageSarvel}}}, 1},
};
// nodes_[i] is the sprite of kChart[i], so the chart's order is also the sprite order.
static_assert(std::size(kChart) == kStageCount);

// The chart's labels stand at the top of page 1 and at the bottom of page 2,
// clear of the nodes.
constexpr float kLabelsTopY = 20;
constexpr float kHeroineLabelBottomY = 504;
constexpr float kDifficultyLabelBottomY = 560;

// Transparency of the heroine picture not under the cursor; the one under it gets 0.
constexpr float kFaded = 50;

}  // namespace

// A linear search over kChart; null for a number without a node.
const ChartNode* FindChartNode(int32_t stage) {
  for (const ChartNode& node : kChart) {
    if (node.stage == stage) return &node;
  }
  return nullptr;
}

HeroineSelectScreen::HeroineSelectScreen() {
  {
    // The braces close this opening before the sprites are made, so its destructor commits the
    // Soveta write first.
    SaveFile file;
    file.Load(kSaveStageStates, kSaveStageStatesLast);
    // Soveta is always open.
    int32_t& soveta = StageSaveState(kStageSoveta);
    // A fresh save reads every state as closed; opening Soveta gives the chart a first stage that
    // can start.
    if (soveta == kStageStateClosed) {
      soveta = kStageStateOpen;
      file.Store(StageStateOffset(kStageSoveta));
    }
  }

  heroineBackground_ = MakeSprite("bg_heroine", "bg_heroine", 98, 0, 0);
  chartBackground1_ = MakeSprite("bg_chart1", "bg_chart1", 100, 0, 0);
  // Page 1's background is never hidden; ShowPage shows or hides page 2's.
  chartBackground2_ = MakeSprite("bg_chart2", "bg_chart2", 99, 0, 0, false);
  difficultyMenu_ = MakeSprite("difficulty_select_menu", "difficulty_select_menu", 2, 400, 300, false);
  // Its y matches the standard row, as g_difficulty starts standard below.
  difficultyBar_ = MakeSprite("difficulty_select_bar", "difficulty_select_bar", 1, 275, 294, false);
  difficultyLabel_ = MakeSprite("difficulty_select", "difficulty_select", 1, 0, 20, false);
  heroineLabel_ = MakeSprite("heroine_select", "heroine_select", 1, 567, 20, false);
  conductorPicture_ = MakeSprite("heroine_conductor", "heroine_conductor", 2, 0, 0);
  // The look of heroineCursor_ 0: the conductor clear, the composer faded, only the conductor's
  // tip shown.
  conductorPicture_->SetTransparency(0);
  composerPicture_ = MakeSprite("heroine_composer", "heroine_composer", 2, 400, 0);
  composerPicture_->SetTransparency(kFaded);
  conductorTip_ = MakeSprite("conductor_tip", "conductor_tip", 1, 0, 492);
  composerTip_ = MakeSprite("composer_tip", "composer_tip", 1, 400, 489, false);
  heroineMenu_ = MakeSprite("heroine_select_menu", "heroine_select_menu", 1, 400, 50);
  // At Soveta's node (290, 6), where g_selectedStage starts.
  chartBorder_ = MakeSprite("chart_select_border", "chart_select_border", 1, 290, 6, false);
  for (size_t i = 0; i < std::size(kChart); ++i) {
    const ChartNode& node = kChart[i];
    // Hidden until step 2; loaded states are held to 0..4, so the frame is 0..4.
    nodes_[i] = MakeSprite(node.name, "chart_secret", 5, node.x, node.y, false);
    // The node's picture shows its stage's state.
    nodes_[i]->SetFrame(StageSaveState(node.stage));
  }

  g_difficulty = kDifficultyStandard;
  selectStep_ = 0;
  heroineCursor_ = 0;
  g_selectedStage = kStageSoveta;
  // The wait starts again after the save loading, so a key already held is taken only once the
  // repeat time has passed.
  RestartWait();
  Start();
}

void HeroineSelectScreen::Update() {
  // A step just finished goes on to the next in the same frame; the guard
  // keeps its keys for later.
  if (selectStep_ == 0) ChooseHeroine();
  // The difficulty menu is shown on every frame of this step; ChooseStage hides it again.
  if (selectStep_ == 1) {
    Show(difficultyMenu_, true);
    Show(difficultyBar_, true);
    ChooseDifficulty(difficultyBar_);
    if (TakeKey(kKeyZ)) {
      selectStep_ = 2;
      PlayMenuSound("click_sound");
      // Only page 1's nodes: the cursor starts on Soveta, a page-1 node.
      ShowNodes(1, true);
    }
  }
  if (selectStep_ == 2) ChooseStage();
}

void HeroineSelectScreen::ChooseHeroine() {
  auto look = [this](bool composer) {
    conductorPicture_->SetTransparency(composer ? kFaded : 0);
    composerPicture_->SetTransparency(composer ? 0 : kFaded);
    Show(conductorTip_, !composer);
    Show(composerTip_, composer);
  };
  look(false);
  // Right taken here sets the cursor to 1, so the next block applies the composer look in the same
  // frame; its Left and Z checks fail, as the wait has just restarted.
  if (heroineCursor_ == 0) {
    if (TakeKey(kKeyMenuRight)) {
      heroineCursor_ = 1;
      PlayMenuSound("move_sound");
    }
    if (TakeKey(kKeyZ)) {
      selectStep_ = 1;
      PlayMenuSound("click_sound");
    }
  }
  if (heroineCursor_ == 1) {
    look(true);
    if (TakeKey(kKeyMenuLeft)) {
      heroineCursor_ = 0;
      PlayMenuSound("move_sound");
    }
    if (TakeKey(kKeyZ)) {
      selectStep_ = 1;
      PlayMenuSound("click_sound");
    }
  }
}

void HeroineSelectScreen::ChooseStage() {
  // Everything below runs on each frame of the step, so these settings are repeated, not made
  // once.
  g_gameState = kStateStoryReady;
  for (Sprite* sprite : {heroineBackground_, heroineMenu_, conductorPicture_, composerPicture_, conductorTip_,
                         composerTip_, difficultyMenu_, difficultyBar_}) {
    Show(sprite, false);
  }
  Show(chartBorder_, true);
  Show(difficultyLabel_, true);
  difficultyLabel_->SetFrame(g_difficulty);
  Show(heroineLabel_, true);
  // Frame 0 for the conductor, 1 for the composer, as heroineCursor_ holds.
  heroineLabel_->SetFrame(heroineCursor_);
  g_playerCharacter = heroineCursor_ == 0 ? kCharConductor : kCharComposer;

  const ChartNode* node = FindChartNode(g_selectedStage);
  if (node == nullptr) return;
  // Keeps g_stageStartBlocked and the border on the current node before any move.
  FollowCursor(*node);
  for (int i = 0; i < node->moveCount; ++i) {
    const ChartMove& move = node->moves[i];
    // Moves are tried in order; the first taken key wins, and the break stops reading moves of the
    // node just left.
    if (!TakeKey(move.key)) continue;
    PlayMenuSound("move_sound");
    const ChartNode& target = *FindChartNode(move.target);
    // E.g. Dorvia, down: Hessla is on page 2, so ShowPage(2) swaps the nodes and moves the labels
    // before the stage changes.
    if (target.page != node->page) ShowPage(target.page);
    g_selectedStage = target.stage;
    // In step with the cursor at once: a Z in the next frame must see the
    // stage now under the cursor, never the one it left.
    FollowCursor(target);
    break;
  }
}

void HeroineSelectScreen::FollowCursor(const ChartNode& node) {
  // Read from the mirror loaded in the constructor; a closed stage gets the blocked code, any
  // other state 0.
  g_stageStartBlocked = StageSaveState(node.stage) == kStageStateClosed ? kStageStartBlocked : 0;
  chartBorder_->SetX(static_cast<float>(node.x));
  chartBorder_->SetY(static_cast<float>(node.y));
}

// On page 1 hides page 2's background and nodes and shows page 1's; on page 2 the reverse; the
// labels go to the top or bottom to match.
void HeroineSelectScreen::ShowPage(int page) {
  Show(chartBackground2_, page == 2);
  ShowNodes(1, page == 1);
  ShowNodes(2, page == 2);
  heroineLabel_->SetY(page == 2 ? kHeroineLabelBottomY : kLabelsTopY);
  difficultyLabel_->SetY(page == 2 ? kDifficultyLabelBottomY : kLabelsTopY);
}

void HeroineSelectScreen::ShowNodes(int page, bool shown) {
  for (size_t i = 0; i < std::size(kChart); ++i) {
    if (kChart[i].page == page) Show(nodes_[i], shown);
  }
}

EnginePtr<HeroineSelectScreen> CreateHeroineSelectScreen() { return CreateObject<HeroineSelectScreen>(); }
