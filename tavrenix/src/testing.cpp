// The testing harness: headless engines with chosen settings, scripted keys,
// frame running and a read-only view of the scene and of what was recorded.
#include "tavrenix/testing.h"

#include <optional>
#include <stdexcept>

#include "core.h"
#include "harness_link.h"

namespace tavrenix::testing {

namespace {

// The one state that the testing calls and the harness calls share: options waiting for the next
// engine, the last engine made, the begin-frame hooks and the message boxes recorded.
struct Harness {
  // Set by Configure and emptied by Reset; while empty, ConfiguredSettings returns false.
  std::optional<Options> configured;
  // The last engine made; kept after its release so that what it recorded
  // can still be read (its scene is gone by then).
  std::shared_ptr<Core> last;
  // Run in the order they were added, once per frame, by RunBeginFrameHooks; emptied by an empty
  // hook or by Reset.
  std::vector<std::function<void(int)>> hooks;
  std::vector<MessageBox> boxes;
};

// A function-local static: built on first use, one per process, and reached by both namespaces
// below.
Harness& State() {
  static Harness harness;
  return harness;
}

Core* Last() { return State().last.get(); }

// A zero or negative frame step fails before settings is touched. Otherwise settings starts from
// its defaults, so nothing from an earlier call survives, and the result is the key script's
// parse. If that parse fails, settings is left filled and the message is whatever ParseKeyScript
// wrote.
bool ToSettings(const Options& options, Settings& settings, std::string& error) {
  if (options.frameMs <= 0) {
    error = "the frame step must be above 0 ms";
    return false;
  }
  settings = Settings{};
  settings.headless = true;
  settings.harness = true;
  settings.frameMs = options.frameMs;
  settings.seed = options.seed;
  settings.quitAtFrame = options.quitAtFrame;
  settings.drawing = options.drawing;
  return ParseKeyScript(options.inputScript, settings.script, error);
}

// Each run starts with an empty list, then every message box's text and caption is appended as it
// is shown.
void RecordMessageBoxes() {
  State().boxes.clear();
  SetMessageBoxHook([](const std::string& text, const std::string& caption) {
    State().boxes.push_back(MessageBox{text, caption});
  });
}

// An unknown name throws, so a misspelt key fails the test instead of scheduling nothing.
Key KeyNamed(const std::string& name) {
  const auto key = KeyFromName(name);
  if (!key) throw std::invalid_argument("unknown key name: " + name);
  return *key;
}

// The name is checked first, so a bad one throws even with no engine; with no engine a valid key
// is silently dropped.
void Schedule(const std::string& key, int atFrame, bool press) {
  const Key k = KeyNamed(key);
  if (Core* core = Last()) core->input().Schedule(KeyAction{atFrame, press, k});
}

// The const_cast gives a test a writable handle to the sprite; the clock test marks shots through
// it. Text is converted only when the sprite has some, else left empty.
SpriteView ViewOf(const SpriteImpl& s) {
  SpriteView view;
  view.sprite = const_cast<SpriteImpl*>(&s);
  view.name = s.Name();
  view.image = s.Image();
  view.layer = s.Layer();
  view.x = s.X();
  view.y = s.Y();
  view.screenX = s.ScreenX();
  view.screenY = s.ScreenY();
  view.frame = s.Frame();
  view.visible = s.Visible();
  view.transparency = s.Transparency();
  view.scaleX = s.ScaleX();
  view.scaleY = s.ScaleY();
  view.angle = s.Angle();
  view.intensity = s.Intensity();
  view.anchor = s.Anchor();
  view.tint = s.TintRgb();
  view.text = s.HasText() ? NarrowFromWide(s.Text().c_str()) : std::string();
  view.kind = s.Kind();
  view.tag = s.Tag();
  view.hasListener = s.HitListener() != nullptr || s.FrameListener() != nullptr;
  view.values = s.Values();
  return view;
}

}  // namespace

// A linear search; an id not present reads 0, the same as one set to 0.
int SpriteView::Value(int id) const {
  for (const auto& [key, value] : values)
    if (key == id) return value;
  return 0;
}

// The options are only stored here; they are checked when ConfiguredSettings converts them for the
// next engine.
void Configure(const Options& options) {
  State().configured = options;
  RecordMessageBoxes();
}

// The last engine and the recorded boxes are kept, so what a finished run recorded can still be
// read after a reset.
void Reset() {
  State().configured.reset();
  State().hooks.clear();
  ClearInjectedFailures();
  SetMessageBoxHook({});
}

// Bad options throw before the message-box hook is replaced or an engine is made.
SpriteEngine* StartHeadless(const Options& options) {
  Settings settings;
  std::string error;
  if (!ToSettings(options, settings, error)) throw std::invalid_argument(error);
  RecordMessageBoxes();
  return CreateEngine(settings);
}

SpriteEngine* Current() { return Last() != nullptr ? Last()->engine : nullptr; }

void PressKey(const std::string& key, int atFrame) { Schedule(key, atFrame, true); }
void ReleaseKey(const std::string& key, int atFrame) { Schedule(key, atFrame, false); }
// The key goes down at atFrame and up at the next frame, so the tap is held for exactly one frame.
void TapKey(const std::string& key, int atFrame) {
  Schedule(key, atFrame, true);
  Schedule(key, atFrame + 1, false);
}

void RequestQuit() {
  if (Core* core = Last()) core->input().RequestQuit();
}
void RequestClose() {
  if (Core* core = Last()) core->input().RequestClose();
}

int Frame() { return Last() != nullptr ? Last()->FramesBegun() : 0; }

void SkipClock(int64_t ms) {
  if (Core* core = Last()) core->SkipClock(ms);
}

// The engine is looked up again on every pass, so the loop stops early once Current gives null.
// The flag that BeginFrame writes is not read, and EndFrame always follows.
void RunFrames(int n) {
  for (int i = 0; i < n; ++i) {
    SpriteEngine* engine = Current();
    if (engine == nullptr) return;
    VARIANT_BOOL ignored = 0;
    engine->raw_BeginFrame(&ignored);
    engine->raw_EndFrame();
  }
}

// An empty function is taken as "remove every hook" rather than added.
void OnBeginFrame(std::function<void(int frame)> hook) {
  if (hook)
    State().hooks.push_back(std::move(hook));
  else
    State().hooks.clear();
}

// Only sprites whose Alive is true are included, in the order the core lists them.
std::vector<SpriteView> Sprites() {
  std::vector<SpriteView> views;
  if (Core* core = Last())
    for (const auto& sprite : core->Sprites())
      if (sprite->Alive()) views.push_back(ViewOf(*sprite.Get()));
  return views;
}

std::vector<SpriteView> SpritesByImage(const std::string& image) {
  std::vector<SpriteView> views;
  if (Core* core = Last())
    for (const auto& sprite : core->Sprites())
      if (sprite->Alive() && sprite->Image() == image) views.push_back(ViewOf(*sprite.Get()));
  return views;
}

// Position and lifetime come from the simulation's parameters; alive counts the particles the
// simulation holds now.
std::vector<EmitterView> Emitters() {
  std::vector<EmitterView> views;
  Core* core = Last();
  if (core == nullptr) return views;
  for (const auto& emitter : core->Emitters()) {
    if (!emitter->Alive()) continue;
    const ParticleSim& sim = emitter->Sim();
    EmitterView view;
    view.emitter = emitter.Get();
    view.effect = emitter->Effect();
    view.image = emitter->Image();
    view.layer = emitter->Layer();
    view.x = sim.params.x;
    view.y = sim.params.y;
    view.lifetime = sim.params.lifetimeMs;
    view.emitting = sim.Emitting();
    view.sent = sim.Sent();
    view.alive = static_cast<int>(sim.Particles().size());
    view.finished = sim.Finished();
    views.push_back(view);
  }
  return views;
}

int RegisteredListeners() { return Last() != nullptr ? Last()->Registered() : 0; }
bool Paused() { return Last() != nullptr && Last()->Paused(); }
int TimeMs() { return Last() != nullptr ? Last()->NowMs() : 0; }
std::string Title() { return Last() != nullptr ? Last()->records->title : std::string(); }
std::string ResourceFile() { return Last() != nullptr ? Last()->records->resourceFile : std::string(); }

std::vector<std::pair<int, int>> CollisionPairs() {
  return Last() != nullptr ? Last()->collisions().Pairs() : std::vector<std::pair<int, int>>{};
}

float LayerOffset(int layer) { return Last() != nullptr ? Last()->LayerOffset(layer) : 0.0f; }
int ChannelVolume(int channel) { return Last() != nullptr ? Last()->ChannelState(channel).volume : 0; }
int ChannelPan(int channel) { return Last() != nullptr ? Last()->ChannelState(channel).pan : 0; }

std::vector<SoundEvent> Sounds() { return Last() != nullptr ? Last()->records->sounds : std::vector<SoundEvent>{}; }
std::vector<std::string> LogLines() {
  return Last() != nullptr ? Last()->records->log : std::vector<std::string>{};
}
std::vector<std::string> MissingResources() {
  return Last() != nullptr ? Last()->records->missing : std::vector<std::string>{};
}
std::vector<int> BlastEffects() { return Last() != nullptr ? Last()->records->blasts : std::vector<int>{}; }
std::vector<MessageBox> MessageBoxes() { return State().boxes; }

// The missing-resource list is left as it is; sounds, log, blasts and boxes are emptied.
void ClearRecords() {
  if (Core* core = Last()) {
    core->records->sounds.clear();
    core->records->log.clear();
    core->records->blasts.clear();
  }
  State().boxes.clear();
}

// Returns 0 both when there is no engine and when the read fails, so these read the same as a
// pixel whose value is 0.
uint32_t PixelAt(int x, int y) {
  uint32_t rgb = 0;
  if (Core* core = Last(); core == nullptr || !core->backend().ReadPixel(x, y, rgb)) return 0;
  return rgb;
}

bool SaveScreenshot(const std::string& path) {
  Core* core = Last();
  std::string reason;
  return core != nullptr && core->backend().SaveScreenshot(path, reason);
}

void FailOperation(const std::string& operation, HRESULT status, int times) {
  InjectFailure(operation, status, times);
}

}  // namespace tavrenix::testing

namespace tavrenix::harness {

// Returns true whenever options were configured, even if they fail to convert. In that case the
// failure shows in error, which gets a generic message if ToSettings left it empty.
bool ConfiguredSettings(Settings& settings, std::string& error) {
  const auto& configured = testing::State().configured;
  if (!configured) return false;
  if (!testing::ToSettings(*configured, settings, error) && error.empty()) error = "bad harness options";
  return true;
}

void EngineCreated(const std::shared_ptr<Core>& core) { testing::State().last = core; }

std::shared_ptr<Core> LastCore() { return testing::State().last; }

void RunBeginFrameHooks(int frame) {
  auto& hooks = testing::State().hooks;
  if (hooks.empty()) return;
  // The loop runs over a copy, so hooks that a hook adds do not disturb it; those hooks first run
  // on the next frame.
  const auto copy = hooks;  // a hook may add hooks
  for (const auto& hook : copy) hook(frame);
}

}  // namespace tavrenix::harness
