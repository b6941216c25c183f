// The engine's state and its frame: the scene (sprites by creation order,
// emitters, registered objects), the clock, input, collision, resources, sounds
// and the log. The SpriteEngine object and every engine object made for the
// game share it; it outlives the engine object only as an empty shell, so
// that sprites the game still holds stay safe to use.
#pragma once

#include <cstdio>
#include <map>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "backend.h"
#include "collision.h"
#include "emitter.h"
#include "input.h"
#include "objects.h"
#include "resource_db.h"
#include "settings.h"
#include "sprite.h"
#include "tavrenix/testing.h"

namespace tavrenix {

// What the testing harness reads, kept after the engine has gone.
struct Records {
  std::vector<std::string> log;
  std::vector<testing::SoundEvent> sounds;
  std::vector<std::string> missing;
  std::vector<int> blasts;  // strengths of TriggerBlastEffect, in order
  std::string title;
  std::string resourceFile;
};

// Set when an engine's shutdown could not do what its settings asked (write
// the screenshot); cleared as an engine is made.
extern bool g_shutdownFailed;

class Core : public std::enable_shared_from_this<Core> {
 public:
  Core(Settings settings, std::unique_ptr<Backend> backend);
  ~Core();
  Core(const Core&) = delete;
  Core& operator=(const Core&) = delete;

  // The engine's last release: frees the scene and the devices, calls no game
  // code (the references to game objects it still holds are given up unreleased).
  void Shutdown();
  bool Down() const { return down_; }

  const Settings& settings() const { return settings_; }
  SpriteEngine* engine = nullptr;  // null once shut down
  std::shared_ptr<Records> records = std::make_shared<Records>();

  // ---- frames
  void BeginFrame();
  void EndFrame();
  int FramesBegun() const { return framesBegun_; }
  int FrameIndex() const { return framesBegun_ > 0 ? framesBegun_ - 1 : 0; }
  int NowMs() const { return clock_.NowMs(); }
  int ElapsedMs() const { return clock_.ElapsedMs(); }
  void SkipClock(int64_t ms) { clock_.Skip(ms); }
  void SetPaused(bool paused) { paused_ = paused; }
  bool Paused() const { return paused_; }
  void ClearScene();
  Input& input() { return input_; }
  const Input& input() const { return input_; }
  bool QuitRequested() const;

  // ---- scene
  EnginePtr<SpriteImpl> CreateSprite(const std::string& name, const std::string& image, int layer, float x, float y);
  EnginePtr<EmitterImpl> CreateEmitter(const std::string& effect, const std::string& image, int layer);
  void Register(EnginePtr<::FrameListener> listener);
  int Registered() const { return static_cast<int>(registry_.size()); }
  void NoteDisposed() { ++disposed_; }
  // A sprite's collision kind changed: contacts found before are checked again.
  void NoteKindChange() { ++kindChanges_; }
  // Few sprites have a sprite-frame listener or a running animation: the
  // frame walks those alone instead of every sprite of the scene.
  void EnlistFrameListener(SpriteImpl* sprite);
  void EnlistAnimation(SpriteImpl* sprite);
  const std::vector<EnginePtr<SpriteImpl>>& Sprites() const { return sprites_; }
  const std::vector<EnginePtr<EmitterImpl>>& Emitters() const { return emitters_; }
  float LayerOffset(int layer) const;
  void SetLayerOffset(int layer, float offset);
  const std::map<int, float>& LayerOffsets() const { return layerOffsets_; }

  // What is drawn, back to front: the largest layer first, creation order
  // within a layer. Exactly one of the two pointers is set.
  struct DrawItem {
    const SpriteImpl* sprite = nullptr;
    const EmitterImpl* emitter = nullptr;
  };
  std::vector<DrawItem> DrawOrder() const;
  CollisionWorld& collisions() { return collisions_; }
  TintImpl* SceneTint() const { return sceneTint_.Get(); }
  EnginePtr<RegistryImpl> Registry();  // one per engine, made when first asked for

  // ---- random sources
  float NextFloat() { return UnitFloat(rng_()); }
  std::mt19937& Rng() { return rng_; }
  uint32_t NextSeed();  // for a new RandomGenerator: repeatable, distinct per generator

  // ---- resources
  // Empty, or why the file cannot serve (the scene then draws placeholders).
  std::string SetResourceFile(const std::string& file);
  ImageGeometry Image(const std::string& key);
  void CheckEffect(const std::string& key);

  // ---- sound
  struct Channel {
    int volume = 100;
    int pan = 0;
  };
  void PlaySound(const std::string& key, int channel);
  void SetChannelVolume(int channel, int volume);
  void SetChannelPan(int channel, int pan);
  Channel ChannelState(int channel) const;

  // ---- misc
  void Log(const std::string& line);
  void SetTitle(const std::string& title);
  void BlastEffect(int strength);
  const Backend& backend() const { return *backend_; }

 private:
  struct Registration {
    EnginePtr<::FrameListener> listener;
    int pass;
  };
  // What the scene held when it was taken out.
  struct TakenScene {
    std::vector<EnginePtr<SpriteImpl>> sprites;
    std::vector<EnginePtr<EmitterImpl>> emitters;
    std::vector<Registration> registry;
  };

  // Empties the scene at once and marks what it held as removed, so that
  // code run while the contents are let go finds an empty scene.
  TakenScene TakeScene();

  void RunCallbacks();
  bool ShouldStop(uint32_t generation) const { return paused_ || down_ || generation != generation_; }
  void FrameCalls(uint32_t generation);
  void SpriteFrameCalls(uint32_t generation);
  void Animate();
  void Particles(uint32_t generation);
  void Collisions(uint32_t generation);
  void GatherShapes();  // of the sprites in collisions, in creation order
  void Compact();
  // `fault`: why a stored resource was rejected; empty for an absent key.
  void NoteMissing(const std::string& key, const std::string& fault = {});

  Settings settings_;
  std::unique_ptr<Backend> backend_;
  FrameClock clock_;
  Input input_;
  bool down_ = false;

  int framesBegun_ = 0;     // the pass number: a frame's callbacks reach what was set up in earlier passes
  int callbacksPass_ = -1;  // the pass whose callbacks have run
  bool inCallbacks_ = false;
  bool clearing_ = false;
  bool paused_ = false;
  uint32_t generation_ = 0;  // counts clears

  std::vector<EnginePtr<SpriteImpl>> sprites_;  // creation order, alive and not yet compacted
  std::vector<EnginePtr<EmitterImpl>> emitters_;
  // Subsets of sprites_ (each entry also held there until compaction).
  std::vector<SpriteImpl*> frameListeners_;
  bool frameListenersSorted_ = true;  // in creation order
  std::vector<SpriteImpl*> animated_;
  std::vector<Registration> registry_;
  size_t disposed_ = 0;
  uint32_t nextId_ = 1;
  std::map<int, float> layerOffsets_;
  EnginePtr<TintImpl> sceneTint_;
  EnginePtr<RegistryImpl> registryObject_;
  CollisionWorld collisions_;
  std::vector<CollisionShape> shapes_;
  std::vector<SpriteImpl*> shapeOwners_;
  std::vector<std::pair<uint32_t, uint32_t>> contacts_;
  uint64_t kindChanges_ = 0;

  std::mt19937 rng_;
  uint32_t seed_;
  uint32_t randomCount_ = 0;

  std::unique_ptr<ResourceDb> db_;
  std::unordered_map<std::string, ImageGeometry> images_;
  std::unordered_map<std::string, bool> effects_;  // looked up so far: present or not
  std::unordered_map<std::string, bool> sounds_;
  std::set<std::string> missing_;

  std::map<int, Channel> channels_;
  std::FILE* logFile_ = nullptr;
};

}  // namespace tavrenix
