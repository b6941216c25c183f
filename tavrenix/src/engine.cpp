// The SpriteEngine object and the library's entry point.
#include "core.h"
#include "harness_link.h"
#include "sdl_backend.h"

namespace tavrenix {

namespace {

// A null string from the caller becomes an empty std::string instead of failing.
std::string Narrow(const OLECHAR* text) { return text != nullptr ? NarrowFromWide(text) : std::string(); }

// Maps a C++ bool onto the VARIANT_BOOL values VARIANT_TRUE and VARIANT_FALSE.
VARIANT_BOOL Truth(bool value) { return value ? VARIANT_TRUE : VARIANT_FALSE; }

// The SpriteEngine interface; almost every operation forwards to the shared Core after its
// TVX_OPERATION check.
class EngineImpl final : public ComObject<EngineImpl, SpriteEngine> {
 public:
  // A GUID for this implementation class, separate from the SpriteEngine interface identifier the
  // error macros use.
  static constexpr IID kImplIid = ParseGuid("{3A7C1E52-0B64-4F0D-9E21-7D5F0C6A9B40}");

  // Holds the Core by shared_ptr, as do the emitters it creates.
  explicit EngineImpl(std::shared_ptr<Core> core) : core_(std::move(core)) {}
  // The last release: the engine's own resources go, no game code runs.
  ~EngineImpl() { core_->Shutdown(); }

  // Stored only; nothing in this file reads the startup values back.
  HRESULT raw_SetStartupSettingA(int value) override {
    TVX_OPERATION("SpriteEngine::SetStartupSettingA");
    startupSettingA_ = value;
    return S_OK;
  }
  HRESULT raw_SetStartupSettingC(int value) override {
    TVX_OPERATION("SpriteEngine::SetStartupSettingC");
    startupSettingC_ = value;
    return S_OK;
  }
  HRESULT raw_EndFrame() override {
    TVX_OPERATION("SpriteEngine::EndFrame");
    core_->EndFrame();
    return S_OK;
  }
  // Reports true on every call once the Core has begun the frame.
  HRESULT raw_BeginFrame(VARIANT_BOOL* result) override {
    TVX_OPERATION("SpriteEngine::BeginFrame");
    TVX_REQUIRE(result);
    core_->BeginFrame();
    *result = VARIANT_TRUE;
    return S_OK;
  }
  HRESULT raw_TriggerBlastEffect(int strength) override {
    TVX_OPERATION("SpriteEngine::TriggerBlastEffect");
    core_->BlastEffect(strength);
    return S_OK;
  }
  HRESULT raw_PauseScene() override {
    TVX_OPERATION("SpriteEngine::PauseScene");
    core_->SetPaused(true);
    return S_OK;
  }
  HRESULT raw_ResumeScene() override {
    TVX_OPERATION("SpriteEngine::ResumeScene");
    core_->SetPaused(false);
    return S_OK;
  }
  HRESULT raw_ClearScene() override {
    TVX_OPERATION("SpriteEngine::ClearScene");
    core_->ClearScene();
    return S_OK;
  }
  HRESULT raw_Log(const OLECHAR* line) override {
    TVX_OPERATION("SpriteEngine::Log");
    core_->Log(Narrow(line));
    return S_OK;
  }
  HRESULT raw_IsClosed(VARIANT_BOOL* closed) override {
    // Reports the input state's closed flag, which is separate from the Core's quit request below.
    TVX_GETTER("SpriteEngine::IsClosed", closed, Truth(core_->input().Closed()));
  }
  HRESULT raw_IsQuitRequested(VARIANT_BOOL* quit) override {
    TVX_GETTER("SpriteEngine::IsQuitRequested", quit, Truth(core_->QuitRequested()));
  }
  HRESULT raw_HasKeyEvent(VARIANT_BOOL* has) override {
    // A key code of 0 counts as no pending key event.
    TVX_GETTER("SpriteEngine::HasKeyEvent", has, Truth(core_->input().EventKey() != 0));
  }
  HRESULT raw_GetEventKey(int* code) override {
    TVX_GETTER("SpriteEngine::GetEventKey", code, core_->input().EventKey());
  }
  HRESULT raw_IsKeyDown(int code, VARIANT_BOOL* down) override {
    TVX_GETTER("SpriteEngine::IsKeyDown", down, Truth(core_->input().IsDown(code)));
  }
  HRESULT raw_SetStartupFlag(VARIANT_BOOL flag) override {
    TVX_OPERATION("SpriteEngine::SetStartupFlag");
    startupFlag_ = flag != 0;
    return S_OK;
  }
  HRESULT raw_SetTitle(const OLECHAR* title) override {
    TVX_OPERATION("SpriteEngine::SetTitle");
    core_->SetTitle(Narrow(title));
    return S_OK;
  }
  // A non-empty string from the Core is the description of what went wrong, and it becomes the
  // E_FAIL message.
  HRESULT raw_SetResourceFile(const OLECHAR* file) override {
    TVX_OPERATION("SpriteEngine::SetResourceFile");
    TVX_REQUIRE(file);
    if (const std::string problem = core_->SetResourceFile(Narrow(file)); !problem.empty()) {
      return TVX_FAIL(E_FAIL, problem);
    }
    return S_OK;
  }
  HRESULT raw_GetScreenWidth(int* width) override {
    // The fixed screen constants, whichever backend is in use.
    TVX_GETTER("SpriteEngine::GetScreenWidth", width, static_cast<int>(kScreenWidth));
  }
  HRESULT raw_GetScreenHeight(int* height) override {
    TVX_GETTER("SpriteEngine::GetScreenHeight", height, static_cast<int>(kScreenHeight));
  }
  HRESULT raw_SetStartupSettingB(int value) override {
    TVX_OPERATION("SpriteEngine::SetStartupSettingB");
    startupSettingB_ = value;
    return S_OK;
  }
  HRESULT raw_GetListenerRegistry(ListenerRegistry** registry) override {
    TVX_OPERATION("SpriteEngine::GetListenerRegistry");
    TVX_REQUIRE(registry);
    // Hands out the Core's registry through the out-parameter.
    HandOut(core_->Registry(), registry);
    return S_OK;
  }
  HRESULT raw_GetTimeMs(int* ms) override { TVX_GETTER("SpriteEngine::GetTimeMs", ms, core_->NowMs()); }
  HRESULT raw_GetSceneTint(Tint** tint) override {
    TVX_OPERATION("SpriteEngine::GetSceneTint");
    TVX_REQUIRE(tint);
    // Wraps the Core's scene tint in an EnginePtr before handing it out.
    HandOut(EnginePtr<TintImpl>(core_->SceneTint(), true), tint);
    return S_OK;
  }
  // The name may be null and becomes an empty string; the integer position is converted to float.
  HRESULT raw_CreateNamedSprite(const OLECHAR* name, const OLECHAR* image, int layer, int x, int y,
                                Sprite** sprite) override {
    TVX_OPERATION("SpriteEngine::CreateNamedSprite");
    TVX_REQUIRE(image);
    TVX_REQUIRE(sprite);
    HandOut(core_->CreateSprite(Narrow(name), Narrow(image), layer, static_cast<float>(x), static_cast<float>(y)),
            sprite);
    return S_OK;
  }
  HRESULT raw_CreateSprite(const OLECHAR* image, int layer, Sprite** sprite) override {
    TVX_OPERATION("SpriteEngine::CreateSprite");
    TVX_REQUIRE(image);
    TVX_REQUIRE(sprite);
    // An unnamed sprite placed at the origin.
    HandOut(core_->CreateSprite(std::string(), Narrow(image), layer, 0, 0), sprite);
    return S_OK;
  }
  HRESULT raw_CreateParticleEmitter(const OLECHAR* effect, const OLECHAR* image, int layer,
                                    ParticleEmitter** emitter) override {
    TVX_OPERATION("SpriteEngine::CreateParticleEmitter");
    TVX_REQUIRE(effect);
    TVX_REQUIRE(image);
    TVX_REQUIRE(emitter);
    HandOut(core_->CreateEmitter(Narrow(effect), Narrow(image), layer), emitter);
    return S_OK;
  }
  // The two unnamed trailing arguments are accepted and ignored; only the sound and channel reach
  // the Core.
  HRESULT raw_PlaySound(const OLECHAR* sound, int channel, int, int) override {
    TVX_OPERATION("SpriteEngine::PlaySound");
    TVX_REQUIRE(sound);
    core_->PlaySound(Narrow(sound), channel);
    return S_OK;
  }
  HRESULT raw_CreateSpriteList(SpriteList** list) override {
    TVX_OPERATION("SpriteEngine::CreateSpriteList");
    TVX_REQUIRE(list);
    HandOut(Make<SpriteListImpl>(), list);
    return S_OK;
  }
  HRESULT raw_CreateRandom(RandomGenerator** random) override {
    TVX_OPERATION("SpriteEngine::CreateRandom");
    TVX_REQUIRE(random);
    // Each generator is seeded from the Core's next seed.
    HandOut(Make<RandomImpl>(core_->NextSeed()), random);
    return S_OK;
  }
  HRESULT raw_EnableCollision(int kindA, int kindB) override {
    TVX_OPERATION("SpriteEngine::EnableCollision");
    // Collisions are enabled per pair of kinds; the pair is passed on as given.
    core_->collisions().EnablePair(kindA, kindB);
    return S_OK;
  }
  HRESULT raw_GetLayerOffsetY(int layer, float* offset) override {
    TVX_GETTER("SpriteEngine::GetLayerOffsetY", offset, core_->LayerOffset(layer));
  }
  HRESULT raw_SetLayerOffsetY(int layer, float offset) override {
    TVX_OPERATION("SpriteEngine::SetLayerOffsetY");
    core_->SetLayerOffset(layer, offset);
    return S_OK;
  }
  HRESULT raw_SetChannelVolume(int channel, int volume) override {
    TVX_OPERATION("SpriteEngine::SetChannelVolume");
    core_->SetChannelVolume(channel, volume);
    return S_OK;
  }
  HRESULT raw_SetChannelPan(int channel, int pan) override {
    TVX_OPERATION("SpriteEngine::SetChannelPan");
    core_->SetChannelPan(channel, pan);
    return S_OK;
  }

 private:
  // The same Core that EngineImpl's destructor shuts down when the engine is released for the last
  // time.
  std::shared_ptr<Core> core_;
  // What these select is ours to choose; nothing depends on them yet.
  bool startupFlag_ = false;
  int startupSettingA_ = 0, startupSettingB_ = 0, startupSettingC_ = 0;
};

}  // namespace

// Chooses a backend from the settings, builds the Core on it and wraps it in a new EngineImpl; on
// failure it returns null and, if `error` is given, fills it with the reason.
SpriteEngine* CreateEngine(const Settings& settings, std::string* error) {
  std::unique_ptr<Backend> backend;
  // Only the windowed backend can fail here; the offscreen and headless ones are taken as
  // returned.
  if (!settings.headless) {
    std::string reason;
    backend = MakeWindowBackend(settings, reason);
    if (!backend) {
      if (error != nullptr) *error = reason;
      return nullptr;
    }
  } else if (settings.drawing) {
    // Headless but still drawing: pictures are rendered off screen.
    backend = MakeOffscreenBackend();
  } else {
    backend = MakeHeadlessBackend();  // nothing drawn: runs at full speed
  }
  // Cleared before each new Core is built, so EngineShutdownStatus reflects only the most recent
  // engine's shutdown.
  g_shutdownFailed = false;
  auto core = std::make_shared<Core>(settings, std::move(backend));
  auto* engine = new EngineImpl(core);
  // Gives the Core a pointer back to its engine object.
  core->engine = engine;
  // The testing harness is told of each new Core.
  harness::EngineCreated(core);
  return engine;
}

}  // namespace tavrenix

// The exported C entry point; on any failure *engine is left null and error information is set.
extern "C" __attribute__((visibility("default"))) HRESULT AcquireEngine(SpriteEngine** engine) {
  using namespace tavrenix;
  // kOperation_ and Interface are declared by hand so the TVX macros, written for class members,
  // work in this free function.
  static constexpr const char* kOperation_ = "AcquireEngine";
  using Interface = SpriteEngine;
  TVX_REQUIRE(engine);
  *engine = nullptr;
  // Lets the harness make acquisition itself fail before any settings are read.
  if (const HRESULT injected = CheckOperation(Interface::kIid, kOperation_); injected < 0) return injected;
  Settings settings;
  std::string error;
  // Harness-configured settings take priority: if the harness supplies them, an empty error means
  // success; otherwise settings are read from the environment.
  const bool ok = harness::ConfiguredSettings(settings, error) ? error.empty()
                                                               : SettingsFromEnvironment(settings, error);
  // Bad settings give E_INVALIDARG, and a backend that cannot start gives E_FAIL, both carrying
  // the text in `error`.
  if (!ok) return TVX_FAIL(E_INVALIDARG, error);
  *engine = CreateEngine(settings, &error);
  if (*engine == nullptr) return TVX_FAIL(E_FAIL, error);
  return S_OK;
}

// 1 when the flag has been set since the last CreateEngine, 0 otherwise.
extern "C" __attribute__((visibility("default"))) int EngineShutdownStatus() {
  return tavrenix::g_shutdownFailed ? 1 : 0;
}
