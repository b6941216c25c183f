#include "engine/engine_ptr.h"

#include <gtest/gtest.h>

#include "platform/com.h"

namespace {

// Counts without ever freeing itself, so a test can look at the count.
struct Counted {
  int count = 0;
  ULONG AddRef() { return static_cast<ULONG>(++count); }
  ULONG Release() { return static_cast<ULONG>(--count); }
};

TEST(EnginePtrTest, TakesOverOrAddsAReferenceAsAsked) {
  Counted object;
  object.count = 1;  // as a factory or the engine hands it out
  {
    EnginePtr<Counted> taken(&object);  // takes over that reference
    EXPECT_EQ(object.count, 1);
    {
      EnginePtr<Counted> added(&object, true);
      EXPECT_EQ(object.count, 2);
      EnginePtr<Counted> handedOver(&object, false);
      object.count++;  // the reference a binding call would have handed out
      EXPECT_EQ(object.count, 3);
    }
    // Both give back what they held: the count from before the call.
    EXPECT_EQ(object.count, 1);
  }
  EXPECT_EQ(object.count, 0);
}

TEST(EnginePtrTest, AssignmentKeepsOneReferencePerHolder) {
  Counted a, b;
  a.count = b.count = 1;
  EnginePtr<Counted> pa(&a);
  EnginePtr<Counted> pb(&b);

  pa = pa;  // NOLINT: self-assignment on purpose
  EXPECT_EQ(a.count, 1);

  EnginePtr<Counted> alias(&a, true);
  pa = alias;  // the object already held
  EXPECT_EQ(a.count, 2);

  pa = pb;
  EXPECT_EQ(a.count, 1);
  EXPECT_EQ(b.count, 2);
  EXPECT_EQ(pa.Get(), &b);

  pb = EnginePtr<Counted>();
  EXPECT_EQ(b.count, 1);
  EXPECT_EQ(pb.Get(), nullptr);
}

TEST(EnginePtrTest, ResetAndRelease) {
  Counted a, b;
  a.count = b.count = 1;
  EnginePtr<Counted> p(&a);

  p.Reset(&a);  // the held pointer: neither released nor added
  EXPECT_EQ(a.count, 1);

  p.Reset(&b);  // stores b without adding, releases a
  EXPECT_EQ(a.count, 0);
  EXPECT_EQ(b.count, 1);

  p.Release();
  EXPECT_EQ(b.count, 0);
  EXPECT_EQ(p.Get(), nullptr);
  p.Release();  // empty: nothing to give back
  EXPECT_EQ(b.count, 0);

  EXPECT_EQ(EnginePtr<Counted>::AddRefIfNotNull(nullptr), nullptr);
  EXPECT_EQ(EnginePtr<Counted>::AddRefIfNotNull(&a), &a);
  EXPECT_EQ(a.count, 1);
}

}  // namespace
