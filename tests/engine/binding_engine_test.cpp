// The binding on the real engine: failures, references handed out, and game
// objects handed to the engine.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/factory.h"
#include "engine/game_object.h"
#include "engine/tavrenix.h"
#include "support/game_fixture.h"
#include "tavrenix/testing.h"

namespace {

namespace th = tavrenix::testing;

// Reads the reference count without changing it: AddRef adds one and the following Release returns
// the count it drops back to.
ULONG RefCount(IUnknown* object) {
  object->AddRef();
  return object->Release();
}

// Each test starts a headless engine and publishes it through g_engine, which game objects such as
// Mover use from their constructors and destructors.
class BindingEngineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine_.Reset(th::StartHeadless());
    g_engine = engine_.Get();
  }
  void TearDown() override {
    // The scene is cleared before g_engine is set to null, so destructors of objects still in the
    // scene, such as Mover's Log call, can still reach the engine.
    g_engine->ClearScene();
    engine_.Release();
    g_engine = nullptr;
    th::Reset();
  }

  support::TempWorkingDirectory directory_;
  EnginePtr<SpriteEngine> engine_;
};

TEST_F(BindingEngineTest, FailedCallCarriesTheEnginesErrorInformation) {
  EnginePtr<Sprite> sprite = g_engine->CreateSprite("bullet", 40);
  sprite->SetX(120);

  struct Case {
    const char* operation;
    HRESULT status;
    void (*call)(Sprite*);
  };
  const Case cases[] = {
      {"Sprite::SetX", E_FAIL, [](Sprite* s) { s->SetX(300); }},
      {"Sprite::GetX", E_OUTOFMEMORY, [](Sprite* s) { s->GetX(); }},
      {"Sprite::SetText", static_cast<HRESULT>(0x80040210u), [](Sprite* s) { s->SetText("12"); }},
      // Called on the Sprite pointer, failing on its AnimatedSprite interface.
      {"AnimatedSprite::PlayFrames", E_FAIL, [](Sprite* s) { s->PlayFrames(10, 0, 1, 0, 0); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.operation);
    // Each case makes one operation fail once; the call through the binding must throw a
    // _com_error with that status, error information present, the description "injected failure
    // of" plus the operation, and the source "tavrenix".
    th::FailOperation(c.operation, c.status);
    try {
      c.call(sprite.Get());
      ADD_FAILURE() << "no exception";
    } catch (const _com_error& error) {
      EXPECT_EQ(error.Error(), c.status);
      ASSERT_TRUE(error.HasErrorInfo());
      EXPECT_EQ(NarrowFromWide(error.Description().c_str()), std::string("injected failure of ") + c.operation);
      EXPECT_EQ(NarrowFromWide(error.Source().c_str()), "tavrenix");
    }
  }
  // The failing SetX(300) left X at the 120 set before the loop.
  EXPECT_EQ(sprite->GetX(), 120) << "the failed setter changed nothing";
  // The failure was one call only.
  sprite->SetX(300);
  EXPECT_EQ(sprite->GetX(), 300);
}

TEST_F(BindingEngineTest, FailedCreationCreatesNothing) {
  size_t before = th::Sprites().size();
  // Makes the next named creation fail; the sprite count must not change, and the same call
  // repeated must add exactly one sprite.
  th::FailOperation("SpriteEngine::CreateNamedSprite");
  EXPECT_THROW(g_engine->CreateNamedSprite("title_image", "title_image", 500, 0, 0), _com_error);
  EXPECT_EQ(th::Sprites().size(), before);
  EnginePtr<Sprite> sprite = g_engine->CreateNamedSprite("title_image", "title_image", 500, 0, 0);
  EXPECT_EQ(th::Sprites().size(), before + 1);
}

// An object result holds exactly the reference the engine handed out.
TEST_F(BindingEngineTest, ObjectResultsTakeOverTheEnginesReference) {
  EnginePtr<Sprite> parent = g_engine->CreateSprite("bullet", 40);

  Sprite* raw = nullptr;
  // The raw method shows the count a newly handed-out sprite has; the bound CreateSprite result
  // must show the same count, so the binding neither adds nor drops a reference.
  ASSERT_EQ(g_engine->raw_CreateSprite(u"bullet", 40, &raw), S_OK);
  ULONG handedOut = RefCount(raw);
  raw->Release();

  EnginePtr<Sprite> bound = g_engine->CreateSprite("bullet", 40);
  EXPECT_EQ(RefCount(bound.Get()), handedOut);

  Tint* rawTint = nullptr;
  ASSERT_EQ(parent->raw_GetColor(&rawTint), S_OK);
  ULONG tintHandedOut = RefCount(rawTint);
  EnginePtr<Tint> tint = parent->GetColor();
  // The engine may hand back the same Tint on both calls; then rawTint's reference is still held,
  // which adds one to the count the bound pointer sees.
  EXPECT_EQ(RefCount(tint.Get()), tintHandedOut + (tint.Get() == rawTint ? 1 : 0));
  rawTint->Release();

  // Destroying the pointer gives the reference back.
  Sprite* kept = bound.Get();
  // An extra reference keeps the sprite inspectable after bound.Release gives its own back; the
  // count then shows handedOut again, since the extra one replaces the dropped one.
  kept->AddRef();
  bound.Release();
  EXPECT_EQ(RefCount(kept), handedOut);
  kept->Release();
}

// ---- game objects on the engine -------------------------------------------

class Mover final : public FamilyA {
 public:
  explicit Mover(bool* destroyed) : destroyed_(destroyed) {
    sprite_ = g_engine->CreateSprite("bullet", 40);
    // Registering its identity in the listener registry gives the engine its own reference, which
    // keeps the object alive after the creator drops its EnginePtr.
    g_engine->GetListenerRegistry()->Add(AsListenerPointer(Identity()));
  }
  ~Mover() override {
    g_engine->Log("mover removed");
    *destroyed_ = true;
  }

  HRESULT OnFrame(FrameEvent* event, int* result) override {
    // RunListenerBody catches a thrown failure and returns a failing status, so a failed SetY
    // leaves X already moved while finished is not counted for that frame.
    return RunListenerBody(result, [&] {
      ++begun;
      sprite_->SetX(sprite_->GetX() + 1);
      sprite_->SetY(sprite_->GetY() + 1);  // may fail: the rest is skipped
      ++finished;
    });
  }

  int begun = 0;
  int finished = 0;
  EnginePtr<Sprite> sprite_;

 private:
  bool* destroyed_;
};

TEST_F(BindingEngineTest, FailureInsideOnFrameEndsThatFrameOnly) {
  bool destroyed = false;
  Mover* mover = nullptr;
  {
    EnginePtr<Mover> made = CreateObject<Mover>(&destroyed);
    mover = made.Get();
  }  // the main loop drops its pointer at once; the engine keeps the object
  ASSERT_FALSE(destroyed);

  th::RunFrames(1);
  EXPECT_EQ(mover->begun, 1);
  EXPECT_EQ(mover->finished, 1);

  // Second frame: SetY fails, so X reaches 2, Y stays at 1, and finished stays at 1 while begun
  // reaches 2.
  th::FailOperation("Sprite::SetY");
  th::RunFrames(1);
  EXPECT_EQ(mover->begun, 2);
  EXPECT_EQ(mover->finished, 1) << "the rest of the body was left undone";
  EXPECT_EQ(mover->sprite_->GetX(), 2);
  EXPECT_EQ(mover->sprite_->GetY(), 1);

  // The injected failure hit one call only, so the third frame runs the whole body.
  th::RunFrames(1);
  EXPECT_EQ(mover->begun, 3);
  EXPECT_EQ(mover->finished, 2) << "called again in the next frame";

  // Clearing the scene drops the engine's reference and destroys the mover; its log line shows the
  // destructor ran while g_engine was still set.
  g_engine->ClearScene();
  EXPECT_TRUE(destroyed);
  auto log = th::LogLines();
  EXPECT_NE(std::find(log.begin(), log.end(), "mover removed"), log.end());
}

}  // namespace
