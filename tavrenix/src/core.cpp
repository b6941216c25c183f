#include "core.h"

#include <dlfcn.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <filesystem>

#include "harness_link.h"

namespace tavrenix {

namespace {

// Sets a flag for a scope, cleared also when game code throws through us.
class FlagScope {
 public:
  explicit FlagScope(bool& flag) : flag_(flag) { flag_ = true; }
  ~FlagScope() { flag_ = false; }
  FlagScope(const FlagScope&) = delete;
  FlagScope& operator=(const FlagScope&) = delete;

 private:
  bool& flag_;
};

uint32_t TimeSeed() {
  const auto ticks = std::chrono::steady_clock::now().time_since_epoch().count();
  return static_cast<uint32_t>(ticks) ^ static_cast<uint32_t>(ticks >> 32) ^ std::random_device{}();
}

// The folder of libtavrenix.so, where the resource database sits beside it.
std::filesystem::path LibraryDirectory() {
  Dl_info info{};
  if (dladdr(reinterpret_cast<void*>(&LibraryDirectory), &info) == 0 || info.dli_fname == nullptr) return {};
  return std::filesystem::path(info.dli_fname).parent_path();
}

// Moves the entries that are no longer alive out of `items`, keeping order.
template <class T>
void MoveOutRemoved(std::vector<EnginePtr<T>>& items, std::vector<EnginePtr<T>>& gone) {
  size_t kept = 0;
  for (size_t i = 0; i < items.size(); ++i) {
    if (items[i]->Alive())
      items[kept++] = std::move(items[i]);
    else
      gone.push_back(std::move(items[i]));
  }
  items.resize(kept);
}

// The frame's walks over sprites read the first two cache lines of each:
// asked for a few sprites ahead, they arrive while earlier ones are worked on.
constexpr size_t kPrefetchAhead = 16;
void PrefetchSprite(const SpriteImpl* sprite) {
  const char* at = reinterpret_cast<const char*>(sprite);
  __builtin_prefetch(at);
  __builtin_prefetch(at + 64);
}

}  // namespace

Core::Core(Settings settings, std::unique_ptr<Backend> backend)
    : settings_(std::move(settings)),
      backend_(std::move(backend)),
      clock_(settings_.headless ? settings_.frameMs : 0),
      sceneTint_(Make<TintImpl>(0)),
      seed_(settings_.seed.value_or(TimeSeed())) {
  rng_.seed(seed_);
  for (const KeyAction& action : settings_.script) input_.Schedule(action);
  logFile_ = std::fopen("tavrenix.log", "w");
}

bool g_shutdownFailed = false;

Core::~Core() { Shutdown(); }

void Core::Shutdown() {
  if (down_) return;
  down_ = true;
  engine = nullptr;
  TakenScene taken = TakeScene();
  for (auto& sprite : taken.sprites) sprite->DropListeners(/*leak=*/true);
  for (auto& emitter : taken.emitters) emitter->DropListener(/*leak=*/true);
  // Game objects are only ever released by ClearScene: what is still
  // registered now is given up without calling into the game.
  for (auto& entry : taken.registry) entry.listener.GetInterfacePtr() = nullptr;
  registryObject_.Release();
  if (std::string why; !settings_.screenshot.empty() && !backend_->SaveScreenshot(settings_.screenshot, why)) {
    const std::string problem = "cannot write the screenshot " + settings_.screenshot + ": " + why;
    Log(problem);
    std::fprintf(stderr, "tavrenix: %s\n", problem.c_str());
    g_shutdownFailed = true;
  }
  backend_ = MakeHeadlessBackend();
  db_.reset();
  if (logFile_ != nullptr) {
    std::fclose(logFile_);
    logFile_ = nullptr;
  }
}

// ---- frames -------------------------------------------------------------

void Core::BeginFrame() {
  const int frame = framesBegun_;
  for (const std::string& note : backend_->TakeNotes()) Log(note);
  backend_->PollInput(input_);
  input_.BeginFrame(frame);
  clock_.Tick();
  framesBegun_ = frame + 1;
  if (!inCallbacks_) Compact();
  harness::RunBeginFrameHooks(frame);
}

bool Core::QuitRequested() const {
  return input_.QuitRequested() || (settings_.quitAtFrame >= 0 && framesBegun_ > settings_.quitAtFrame);
}

void Core::EndFrame() {
  // A second EndFrame in one pass, or one from inside a callback, only presents.
  if (!inCallbacks_ && callbacksPass_ != framesBegun_) {
    callbacksPass_ = framesBegun_;
    {
      FlagScope scope(inCallbacks_);
      RunCallbacks();
    }
    Compact();
  }
  backend_->Present(*this);
  // Pictures are decoded as they are first drawn: data broken past its
  // checksums shows only then.
  if (db_) {
    for (const std::string& key : db_->TakeRejected()) NoteMissing(key, db_->Fault(key));
  }
}

void Core::RunCallbacks() {
  if (paused_) return;
  const uint32_t generation = generation_;
  FrameCalls(generation);
  if (ShouldStop(generation)) return;
  SpriteFrameCalls(generation);
  if (ShouldStop(generation)) return;
  Animate();
  Particles(generation);
  if (ShouldStop(generation)) return;
  Collisions(generation);
}

// Every loop below walks by index and re-reads the vectors: the game creates
// sprites, emitters and registrations from inside the calls. What it sets up in
// this pass waits for the next one. Each call holds its own references to the
// objects involved, since the game may dispose them or clear the scene.

void Core::FrameCalls(uint32_t generation) {
  const int pass = framesBegun_;
  const EnginePtr<FrameEventImpl> event = Make<FrameEventImpl>(ElapsedMs());
  for (size_t i = 0; i < registry_.size(); ++i) {
    if (ShouldStop(generation)) return;
    if (registry_[i].pass >= pass) continue;
    const EnginePtr<::FrameListener> listener = registry_[i].listener;
    int result = 0;
    listener->OnFrame(event.Get(), &result);
  }
}

void Core::SpriteFrameCalls(uint32_t generation) {
  std::erase_if(frameListeners_, [](SpriteImpl* sprite) {
    const bool gone = !sprite->Alive() || sprite->FrameListener() == nullptr;
    if (gone) sprite->SetEnlisted(SpriteImpl::kFrameList, false);
    return gone;
  });
  if (!frameListenersSorted_) {
    std::sort(frameListeners_.begin(), frameListeners_.end(),
              [](const SpriteImpl* a, const SpriteImpl* b) { return a->Id() < b->Id(); });
    frameListenersSorted_ = true;
  }
  const int pass = framesBegun_;
  // Sprites given a listener during the calls are appended: they wait for the next pass.
  for (size_t i = 0; i < frameListeners_.size(); ++i) {
    if (ShouldStop(generation)) return;
    SpriteImpl* sprite = frameListeners_[i];
    if (!sprite->Alive() || sprite->FrameListener() == nullptr || sprite->ListenerPass() >= pass) continue;
    const EnginePtr<SpriteImpl> keep(sprite, true);
    const EnginePtr<SpriteFrameListener> listener(sprite->FrameListener(), true);
    listener->OnSpriteFrame(sprite, ElapsedMs());
  }
}

void Core::Animate() {
  std::erase_if(animated_, [this](SpriteImpl* sprite) {
    if (sprite->Alive()) sprite->Animate(ElapsedMs());
    const bool done = !sprite->Alive() || !sprite->Animating();
    if (done) sprite->SetEnlisted(SpriteImpl::kAnimationList, false);
    return done;
  });
}

void Core::EnlistFrameListener(SpriteImpl* sprite) {
  if (sprite->Enlisted(SpriteImpl::kFrameList)) return;
  sprite->SetEnlisted(SpriteImpl::kFrameList, true);
  if (!frameListeners_.empty() && frameListeners_.back()->Id() > sprite->Id()) frameListenersSorted_ = false;
  frameListeners_.push_back(sprite);
}

void Core::EnlistAnimation(SpriteImpl* sprite) {
  if (sprite->Enlisted(SpriteImpl::kAnimationList)) return;
  sprite->SetEnlisted(SpriteImpl::kAnimationList, true);
  animated_.push_back(sprite);
}

void Core::Particles(uint32_t generation) {
  const int pass = framesBegun_;
  for (size_t i = 0; i < emitters_.size(); ++i) {
    if (ShouldStop(generation)) return;
    EmitterImpl* emitter = emitters_[i].Get();
    if (!emitter->Alive()) continue;
    emitter->Advance(ElapsedMs(), rng_);
    if (!emitter->Finished() || emitter->FinishReported()) continue;
    if (emitter->Listener() == nullptr) {
      // Nobody to tell: the engine disposes the effect itself.
      emitter->SetFinishReported();
      emitter->MarkRemoved();
      NoteDisposed();
      continue;
    }
    if (emitter->ListenerPass() >= pass) continue;
    emitter->SetFinishReported();
    const EnginePtr<EmitterImpl> keep(emitter, true);
    const EnginePtr<EmitterListener> listener(emitter->Listener(), true);
    listener->OnEmitterFinished(emitter);
  }
}

void Core::Collisions(uint32_t generation) {
  GatherShapes();
  if (shapes_.size() < 2) return;
  // Contacts come as positions among the shapes, which follow creation order.
  collisions_.DetectIndices(shapes_, contacts_);
  const int pass = framesBegun_;
  auto report = [pass](SpriteImpl* own, SpriteImpl* other) {
    if (own->HitListener() == nullptr || own->ListenerPass() >= pass) return;
    const EnginePtr<CollisionListener> listener(own->HitListener(), true);
    listener->OnHit(own, other);
  };
  const uint64_t kindChanges = kindChanges_;
  for (size_t i = 0; i < contacts_.size(); ++i) {
    if (ShouldStop(generation)) return;
    if (i + kPrefetchAhead < contacts_.size()) {
      PrefetchSprite(shapeOwners_[contacts_[i + kPrefetchAhead].first]);
      PrefetchSprite(shapeOwners_[contacts_[i + kPrefetchAhead].second]);
    }
    SpriteImpl* a = shapeOwners_[contacts_[i].first];
    SpriteImpl* b = shapeOwners_[contacts_[i].second];
    // An earlier call of this frame may have disposed either sprite or taken it
    // out of collisions (kind 0): such a contact is no longer reported.
    if (!a->Alive() || !b->Alive()) continue;
    if (kindChanges_ != kindChanges && !collisions_.KindsMeet(a->Kind(), b->Kind())) continue;
    const EnginePtr<SpriteImpl> keepA(a, true);
    const EnginePtr<SpriteImpl> keepB(b, true);
    report(a, b);
    if (ShouldStop(generation)) return;
    report(b, a);
  }
}

void Core::GatherShapes() {
  shapes_.clear();
  shapeOwners_.clear();
  const bool offsets = !layerOffsets_.empty();
  // A scene holds few kinds, mixed: the answers for the last few are kept,
  // each in the place its kind's low bits pick.
  struct Answer {
    int kind = 0;
    bool takesPart = false;
  };
  std::array<Answer, 8> answers{};
  const size_t count = sprites_.size();
  for (size_t i = 0; i < count; ++i) {
    if (i + kPrefetchAhead < count) PrefetchSprite(sprites_[i + kPrefetchAhead].Get());
    SpriteImpl* sprite = sprites_[i].Get();
    const int kind = sprite->Kind();
    if (kind == 0 || !sprite->Alive()) continue;
    Answer& answer = answers[static_cast<uint32_t>(kind ^ (kind >> 12)) % answers.size()];
    if (answer.kind != kind) answer = Answer{kind, collisions_.KindTakesPart(kind)};
    if (!answer.takesPart) continue;
    sprite->WriteShape(shapes_.emplace_back(), offsets ? LayerOffset(sprite->Layer()) : 0.0f);
    shapeOwners_.push_back(sprite);
  }
}

void Core::Compact() {
  if (disposed_ == 0) return;
  disposed_ = 0;
  // Released after the vectors are whole again; these hold no game object.
  std::vector<EnginePtr<SpriteImpl>> goneSprites;
  std::vector<EnginePtr<EmitterImpl>> goneEmitters;
  std::erase_if(frameListeners_, [](SpriteImpl* sprite) { return !sprite->Alive(); });
  std::erase_if(animated_, [](SpriteImpl* sprite) { return !sprite->Alive(); });
  MoveOutRemoved(sprites_, goneSprites);
  MoveOutRemoved(emitters_, goneEmitters);
}

void Core::ClearScene() {
  if (clearing_) return;  // a destructor running inside the clear asked again
  FlagScope scope(clearing_);
  ++generation_;
  TakenScene taken = TakeScene();
  disposed_ = 0;
  layerOffsets_.clear();
  // From here on game objects that only the engine held are destroyed; their
  // destructors log and release engine objects, and the scene is already empty.
  taken.registry.clear();
  for (auto& emitter : taken.emitters) emitter->DropListener();
  for (auto& sprite : taken.sprites) sprite->DropListeners();
}

Core::TakenScene Core::TakeScene() {
  TakenScene taken{std::move(sprites_), std::move(emitters_), std::move(registry_)};
  sprites_.clear();
  emitters_.clear();
  registry_.clear();
  frameListeners_.clear();
  animated_.clear();
  for (auto& sprite : taken.sprites) sprite->MarkRemoved();
  for (auto& emitter : taken.emitters) emitter->MarkRemoved();
  return taken;
}

// ---- scene ----------------------------------------------------------------

EnginePtr<SpriteImpl> Core::CreateSprite(const std::string& name, const std::string& image, int layer, float x,
                                         float y) {
  const ImageGeometry geometry = Image(image);
  auto sprite = Make<SpriteImpl>(shared_from_this(), nextId_++, name, image, geometry, layer, x, y);
  sprites_.push_back(sprite);
  return sprite;
}

EnginePtr<EmitterImpl> Core::CreateEmitter(const std::string& effect, const std::string& image, int layer) {
  CheckEffect(effect);
  Image(image);
  auto emitter = Make<EmitterImpl>(shared_from_this(), nextId_++, effect, image, layer);
  emitters_.push_back(emitter);
  return emitter;
}

void Core::Register(EnginePtr<::FrameListener> listener) {
  registry_.push_back(Registration{std::move(listener), framesBegun_});
}

EnginePtr<RegistryImpl> Core::Registry() {
  if (!registryObject_) registryObject_ = Make<RegistryImpl>(weak_from_this());
  return registryObject_;
}

std::vector<Core::DrawItem> Core::DrawOrder() const {
  struct Keyed {
    int layer;
    uint32_t id;
    DrawItem item;
  };
  std::vector<Keyed> keyed;
  keyed.reserve(sprites_.size() + emitters_.size());
  for (const auto& sprite : sprites_)
    if (sprite->Alive()) keyed.push_back({sprite->Layer(), sprite->Id(), DrawItem{sprite.Get(), nullptr}});
  for (const auto& emitter : emitters_)
    if (emitter->Alive()) keyed.push_back({emitter->Layer(), emitter->Id(), DrawItem{nullptr, emitter.Get()}});
  std::sort(keyed.begin(), keyed.end(), [](const Keyed& a, const Keyed& b) {
    return a.layer != b.layer ? a.layer > b.layer : a.id < b.id;
  });
  std::vector<DrawItem> order;
  order.reserve(keyed.size());
  for (const Keyed& k : keyed) order.push_back(k.item);
  return order;
}

float Core::LayerOffset(int layer) const {
  if (layerOffsets_.empty()) return 0;
  const auto it = layerOffsets_.find(layer);
  return it == layerOffsets_.end() ? 0.0f : it->second;
}

void Core::SetLayerOffset(int layer, float offset) { layerOffsets_[layer] = offset; }

uint32_t Core::NextSeed() {
  std::seed_seq sequence{seed_, ++randomCount_};
  uint32_t seed = 0;
  sequence.generate(&seed, &seed + 1);
  return seed;
}

// ---- resources --------------------------------------------------------------

std::string Core::SetResourceFile(const std::string& file) {
  namespace fs = std::filesystem;
  records->resourceFile = file;
  images_.clear();
  effects_.clear();
  sounds_.clear();
  db_.reset();
  const fs::path path(file);
  std::vector<fs::path> candidates;
  if (path.is_absolute()) {
    candidates.push_back(path);
  } else {
    std::error_code error;
    candidates.push_back(fs::current_path(error) / path);
    candidates.push_back(LibraryDirectory() / path);
  }
  // The first file of that name is the one: a broken one is refused, not
  // passed over for another.
  std::string problem = file + ": not found (looked in";
  for (const fs::path& candidate : candidates) problem += " " + candidate.parent_path().string();
  problem += ")";
  for (const fs::path& candidate : candidates) {
    std::error_code error;
    if (!fs::exists(candidate, error)) continue;
    auto db = std::make_unique<ResourceDb>();
    std::string why;
    if (db->Open(candidate.string(), &why)) {
      db_ = std::move(db);
      problem.clear();
    } else {
      problem = candidate.string() + ": " + why;
    }
    break;
  }
  if (!db_) Log("missing resource file: " + problem);
  backend_->SetResources(db_.get());
  return problem;
}

ImageGeometry Core::Image(const std::string& key) {
  if (const auto it = images_.find(key); it != images_.end()) return it->second;
  ImageGeometry geometry;
  const std::optional<ImageInfo> info = db_ ? db_->Image(key) : std::nullopt;
  if (info) {
    geometry.frameWidth = info->frameWidth;
    geometry.frameHeight = info->frameHeight;
    geometry.frameCount = std::max(1, info->frameCount);
    geometry.circle = info->circle;
  } else {
    NoteMissing(key, db_ ? db_->Fault(key) : std::string());
  }
  images_.emplace(key, geometry);
  return geometry;
}

void Core::CheckEffect(const std::string& key) {
  auto [it, added] = effects_.emplace(key, false);
  if (!added) return;
  it->second = db_ && db_->Effect(key).has_value();
  if (!it->second) NoteMissing(key);
}

void Core::NoteMissing(const std::string& key, const std::string& fault) {
  if (!missing_.insert(key).second) return;
  records->missing.push_back(key);
  Log("missing resource: " + key + (fault.empty() ? std::string() : " (" + fault + ")"));
}

// ---- sound ------------------------------------------------------------------

void Core::PlaySound(const std::string& key, int channel) {
  auto [it, added] = sounds_.emplace(key, false);
  if (added) {
    it->second = db_ && !db_->Sound(key).empty();
    if (!it->second) NoteMissing(key, db_ ? db_->Fault(key) : std::string());
  }
  const Channel state = ChannelState(channel);
  if (settings_.harness) records->sounds.push_back(testing::SoundEvent{FrameIndex(), key, channel, state.volume, state.pan});
  backend_->PlaySound(key, channel, state.volume, state.pan);
}

void Core::SetChannelVolume(int channel, int volume) {
  Channel& state = channels_[channel];
  state.volume = std::clamp(volume, 0, 100);
  backend_->SetChannel(channel, state.volume, state.pan);
}

void Core::SetChannelPan(int channel, int pan) {
  Channel& state = channels_[channel];
  state.pan = std::clamp(pan, -100, 100);
  backend_->SetChannel(channel, state.volume, state.pan);
}

Core::Channel Core::ChannelState(int channel) const {
  const auto it = channels_.find(channel);
  return it == channels_.end() ? Channel{} : it->second;
}

// ---- misc -----------------------------------------------------------------

// The records grow with the run: only the testing harness, which reads them,
// has them kept.
void Core::Log(const std::string& line) {
  if (settings_.harness) records->log.push_back(line);
  if (logFile_ != nullptr) {
    std::fputs(line.c_str(), logFile_);
    std::fputc('\n', logFile_);
    std::fflush(logFile_);
  }
}

void Core::SetTitle(const std::string& title) {
  records->title = title;
  backend_->SetTitle(title);
}

void Core::BlastEffect(int strength) {
  if (settings_.harness) records->blasts.push_back(strength);
  backend_->BlastEffect(strength);
}

}  // namespace tavrenix
