/*
 * Checks the game-object machinery on every family. CreateObject builds an object whose listener
 * sub-objects answer QueryInterface alike and share one reference count held through the identity.
 * The last Release through any sub-object destroys the object. RunListenerBody turns any exception
 * into E_FAIL, and CreateObject gives memory back when a constructor throws. Probe counts
 * destructions in g_destroyed and listener calls in calls.
 */
#include "engine/game_object.h"

#include <gtest/gtest.h>

#include <new>
#include <stdexcept>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/factory.h"

namespace {

// Counts destroyed Probe objects; each test that reads it first sets it to 0.
int g_destroyed = 0;

// A game object of any family whose listener bodies record that they ran.
// The operations its family lacks are plain members.
template <class Family>
class Probe : public Family {
 public:
  ~Probe() override { ++g_destroyed; }

  // The result pointer goes to RunListenerBody, which the guard test shows writes 0 there.
  HRESULT OnFrame(FrameEvent*, int* result) {
    return RunListenerBody(result, [&] { ++calls; });
  }
  HRESULT OnEmitterFinished(ParticleEmitter*) {
    return RunListenerBody([&] { ++calls; });
  }
  HRESULT OnHit(Sprite*, Sprite*) {
    return RunListenerBody([&] { ++calls; });
  }
  HRESULT OnSpriteFrame(Sprite*, int) {
    return RunListenerBody([&] { ++calls; });
  }

  int calls = 0;
};

// Probe's operations override those of the family's own interfaces.
using ObjectA = Probe<FamilyA>;
using ObjectB = Probe<FamilyB>;
using ObjectC = Probe<FamilyC>;
using ObjectD = Probe<FamilyD>;
using ObjectE = Probe<FamilyE>;
using ObjectF = Probe<FamilyF>;
using ObjectG = Probe<FamilyG>;

ULONG CountOf(IUnknown* object) {
  object->AddRef();
  return object->Release();
}

// Asks every sub-object of `object` for every interface and checks each answer.
template <class Object>
void CheckQueries(Object* object) {
  // The identity plus every listener base Object has, chosen at compile time, so each sub-object
  // is asked every question.
  IUnknown* identity = AsListenerPointer(object->Identity());
  std::vector<IUnknown*> subObjects{identity};
  if constexpr (std::is_base_of_v<FrameListener, Object>) subObjects.push_back(static_cast<FrameListener*>(object));
  if constexpr (std::is_base_of_v<EmitterListener, Object>) subObjects.push_back(static_cast<EmitterListener*>(object));
  if constexpr (std::is_base_of_v<CollisionListener, Object>)
    subObjects.push_back(static_cast<CollisionListener*>(object));
  if constexpr (std::is_base_of_v<SpriteFrameListener, Object>)
    subObjects.push_back(static_cast<SpriteFrameListener*>(object));

  struct Expected {
    IID iid;
    IUnknown* answer;
  };
  // Gives the sub-object for interface Itf, or null when Object lacks it; a null answer below
  // means E_NOINTERFACE is expected.
  auto sub = [&]<class Itf>() -> IUnknown* {
    if constexpr (std::is_base_of_v<Itf, Object>) return static_cast<Itf*>(object);
    return nullptr;
  };
  const Expected expected[] = {
      {IUnknown::kIid, identity},
      {FrameListener::kIid, sub.template operator()<FrameListener>()},
      {EmitterListener::kIid, sub.template operator()<EmitterListener>()},
      {CollisionListener::kIid, sub.template operator()<CollisionListener>()},
      {SpriteFrameListener::kIid, sub.template operator()<SpriteFrameListener>()},
      {Sprite::kIid, nullptr},
      {ISupportErrorInfo::kIid, nullptr},
  };
  for (IUnknown* asked : subObjects) {
    for (const Expected& e : expected) {
      // out starts non-null so a failing query is seen to write null.
      void* out = reinterpret_cast<void*>(0x1);
      // The count before each query; a success must add exactly one reference, released at once,
      // and a failure must add none.
      ULONG before = CountOf(object->Identity());
      HRESULT status = asked->QueryInterface(e.iid, &out);
      if (e.answer != nullptr) {
        EXPECT_EQ(status, S_OK);
        EXPECT_EQ(out, e.answer);
        EXPECT_EQ(CountOf(object->Identity()), before + 1);
        static_cast<IUnknown*>(out)->Release();
      } else {
        EXPECT_EQ(status, E_NOINTERFACE);
        EXPECT_EQ(out, nullptr);
        EXPECT_EQ(CountOf(object->Identity()), before);
      }
    }
  }
}

template <class Object>
void CheckFamily() {
  SCOPED_TRACE(typeid(Object).name());
  g_destroyed = 0;
  EnginePtr<Object> object = CreateObject<Object>();
  ASSERT_NE(object.Get(), nullptr);
  // A new object has count 1: the reference CreateObject handed out.
  EXPECT_EQ(CountOf(object.Get()->Identity()), 1u);
  CheckQueries(object.Get());
  // Dropped before it was handed on: destroyed at once.
  object.Release();
  EXPECT_EQ(g_destroyed, 1);
}

TEST(GameObjectTest, EverySubObjectAnswersTheSameQuestions) {
  CheckFamily<ObjectA>();
  CheckFamily<ObjectB>();
  CheckFamily<ObjectC>();
  CheckFamily<ObjectD>();
  CheckFamily<ObjectE>();
  CheckFamily<ObjectF>();
  CheckFamily<ObjectG>();
}

TEST(GameObjectTest, FamilyAHasNoCollisionListener) {
  EnginePtr<ObjectA> object = CreateObject<ObjectA>();
  // out starts non-null so the test sees the failing query clear it.
  void* out = object.Get();
  EXPECT_EQ(object->QueryInterface(CollisionListener::kIid, &out), E_NOINTERFACE);
  EXPECT_EQ(out, nullptr);
}

TEST(GameObjectTest, FamilyEFrameListenerIsTheSecondSubObject) {
  EnginePtr<ObjectE> object = CreateObject<ObjectE>();
  void* out = nullptr;
  ASSERT_EQ(object->QueryInterface(FrameListener::kIid, &out), S_OK);
  auto* base = reinterpret_cast<char*>(object.Get());
  // The primary sub-object is the collision listener at the start; each
  // listener sub-object is one table pointer.
  EXPECT_EQ(static_cast<void*>(static_cast<CollisionListener*>(object.Get())), base);
  // The query must return the second sub-object, one pointer past the start, not the object's
  // start address.
  EXPECT_EQ(out, base + sizeof(void*));
  // result starts at 7 so the test sees a body that ends normally set it to 0.
  int result = 7;
  EXPECT_EQ(static_cast<FrameListener*>(out)->OnFrame(nullptr, &result), S_OK);
  EXPECT_EQ(result, 0);
  EXPECT_EQ(object->calls, 1);
  static_cast<FrameListener*>(out)->Release();
}

TEST(GameObjectTest, LastReleaseThroughAnySubObjectDestroys) {
  g_destroyed = 0;
  EnginePtr<ObjectG> object = CreateObject<ObjectG>();
  void* held = nullptr;
  // The reference taken through EmitterListener keeps the object alive after the EnginePtr drops;
  // its Release then returns 0 and destroys it.
  ASSERT_EQ(object->QueryInterface(EmitterListener::kIid, &held), S_OK);  // as the engine keeps it
  object.Release();
  EXPECT_EQ(g_destroyed, 0);
  EXPECT_EQ(static_cast<EmitterListener*>(held)->Release(), 0u);
  EXPECT_EQ(g_destroyed, 1);
}

// ---- the listener guard ------------------------------------------------------

TEST(ListenerGuardTest, AnyExceptionBecomesEFail) {
  struct Case {
    const char* name;
    void (*body)();
    HRESULT status;
  };
  const Case cases[] = {
      {"normal end", [] {}, S_OK},
      {"engine failure", [] { throw _com_error(E_NOINTERFACE); }, E_FAIL},
      {"std::exception", [] { throw std::runtime_error("x"); }, E_FAIL},
      {"anything else", [] { throw 42; }, E_FAIL},
  };
  for (const Case& c : cases) {
    // Both forms of the guard give the same status; the form with a result pointer writes 0 there
    // whether the body threw or not.
    EXPECT_EQ(RunListenerBody(c.body), c.status) << c.name;
    int result = 5;
    EXPECT_EQ(RunListenerBody(&result, c.body), c.status) << c.name;
    EXPECT_EQ(result, 0) << c.name;
  }
}

TEST(ListenerGuardTest, BodyStopsAtTheFailureAndRunsAgainNextTime) {
  int before = 0, after = 0;
  bool fail = true;
  auto body = [&] {
    ++before;
    if (fail) throw _com_error(E_FAIL);
    ++after;
  };
  EXPECT_EQ(RunListenerBody(body), E_FAIL);
  EXPECT_EQ(before, 1);
  EXPECT_EQ(after, 0);
  fail = false;
  EXPECT_EQ(RunListenerBody(body), S_OK);
  EXPECT_EQ(before, 2);
  EXPECT_EQ(after, 1);
}

// ---- factories -------------------------------------------------------------

int g_liveBlocks = 0;

// Counts its own memory so the test sees the factory give it back.
class Throwing final : public FamilyA {
 public:
  // The constructor always throws, so CreateObject must give back the block it allocated before
  // the exception leaves it.
  explicit Throwing() { throw _com_error(E_FAIL); }
  HRESULT OnFrame(FrameEvent*, int* result) override {
    return RunListenerBody(result, [] {});
  }

  // Class-level nothrow new and both deletes count blocks, so g_liveBlocks back at 0 shows the
  // block was freed.
  static void* operator new(size_t size, const std::nothrow_t&) noexcept {
    ++g_liveBlocks;
    return ::operator new(size, std::nothrow);
  }
  static void operator delete(void* memory, const std::nothrow_t&) noexcept {
    --g_liveBlocks;
    ::operator delete(memory);
  }
  static void operator delete(void* memory) noexcept {
    --g_liveBlocks;
    ::operator delete(memory);
  }
};

TEST(FactoryTest, ThrowingConstructorLeavesNoMemory) {
  g_liveBlocks = 0;
  EXPECT_THROW(CreateObject<Throwing>(), _com_error);
  EXPECT_EQ(g_liveBlocks, 0);
}

}  // namespace
