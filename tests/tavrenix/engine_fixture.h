// Set-up shared by the engine's tests: a fresh headless engine in g_engine in
// a temporary working directory, and a recording game object.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/game_object.h"
#include "engine/tavrenix.h"
#include "support/game_fixture.h"
#include "tavrenix/testing.h"

namespace enginetest {

namespace th = tavrenix::testing;

// A game object over the listener interfaces given. Each call is counted and
// runs its hook inside the game's exception guard; the destructor logs
// `farewell` when set, as the game's objects do.
template <class... Itfs>
class Probe final : public GameObject<Itfs...> {
 public:
  std::function<void()> onFrame;
  std::function<void(Sprite* own, Sprite* other)> onHit;
  std::function<void(ParticleEmitter*)> onFinished;
  std::function<void(Sprite*, int)> onSpriteFrame;
  std::string farewell;

  int frames = 0, hits = 0, finished = 0, spriteFrames = 0;
  std::vector<int> elapsed;          // FrameEvent::GetElapsedMs of each frame call
  std::vector<HRESULT> frameStatus;  // what each frame call answered the engine
  std::vector<std::pair<Sprite*, Sprite*>> hitArgs;

  ~Probe() override {
    if (!farewell.empty() && g_engine != nullptr) g_engine->Log(farewell.c_str());
  }

  // Not marked override: each one overrides only where the family has it.
  HRESULT OnFrame(FrameEvent* event, int* result) {
    ++frames;
    const HRESULT status = RunListenerBody(result, [&] {
      elapsed.push_back(event->GetElapsedMs());
      if (onFrame) onFrame();
    });
    frameStatus.push_back(status);
    return status;
  }
  HRESULT OnHit(Sprite* own, Sprite* other) {
    ++hits;
    hitArgs.emplace_back(own, other);
    return RunListenerBody([&] {
      if (onHit) onHit(own, other);
    });
  }
  HRESULT OnEmitterFinished(ParticleEmitter* emitter) {
    ++finished;
    return RunListenerBody([&] {
      if (onFinished) onFinished(emitter);
    });
  }
  HRESULT OnSpriteFrame(Sprite* sprite, int elapsedMs) {
    ++spriteFrames;
    return RunListenerBody([&] {
      if (onSpriteFrame) onSpriteFrame(sprite, elapsedMs);
    });
  }

  IUnknown* Pointer() { return AsListenerPointer(this->Identity()); }
};

using FrameProbe = Probe<FrameListener>;
using HitProbe = Probe<CollisionListener>;
using FullProbe = Probe<FrameListener, CollisionListener, EmitterListener>;
using SpriteFrameProbe = Probe<SpriteFrameListener, CollisionListener>;

template <class P>
EnginePtr<P> Make() {
  return EnginePtr<P>(new P());
}

// The object's reference count, read by adding and dropping one reference.
inline ULONG RefCount(IUnknown* object) {
  object->AddRef();
  return object->Release();
}

class EngineTest : public ::testing::Test {
 protected:
  void SetUp() override { Start(); }

  void TearDown() override {
    if (engine_) engine_->ClearScene();
    g_engine = nullptr;
    engine_.Release();
    th::Reset();
  }

  // A new headless engine (the previous one, if any, is cleared and released).
  void Start(const th::Options& options = {}) {
    if (engine_) TearDown();
    th::Reset();
    engine_ = EnginePtr<SpriteEngine>(th::StartHeadless(options));
    g_engine = engine_.Get();
  }

  static void Frames(int n) {
    for (int i = 0; i < n; ++i) {
      g_engine->BeginFrame();
      g_engine->EndFrame();
    }
  }

  static void Register(IUnknown* listener) { g_engine->GetListenerRegistry()->Add(listener); }

  // A sprite of an image the database lacks: a 32 x 32 one-frame placeholder.
  static EnginePtr<Sprite> Placeholder(float x, float y, int layer = 50) {
    EnginePtr<Sprite> sprite = g_engine->CreateSprite("test_block", layer);
    sprite->SetX(x);
    sprite->SetY(y);
    return sprite;
  }

  support::TempWorkingDirectory directory_;
  EnginePtr<SpriteEngine> engine_;
};

}  // namespace enginetest
