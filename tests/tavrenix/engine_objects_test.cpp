// The engine's objects as COM objects: what they answer, and how a failing
// operation reaches the game.
#include <functional>
#include <string>

#include "engine_fixture.h"

namespace enginetest {
namespace {

// An empty subclass, so these tests run under their own suite name with the shared EngineTest
// setup.
class EngineObjectsTest : public EngineTest {};

// One row of the injection table: the name given to th::FailOperation, which also forms the
// expected description, and a call that reaches that operation.
struct FailureCase {
  const char* operation;
  std::function<void()> call;
};

TEST_F(EngineObjectsTest, AnInjectedFailureRaisesComErrorWithTheEnginesDescriptionAndSource) {
  EnginePtr<Sprite> sprite = Placeholder(10, 20);
  EnginePtr<ParticleEmitter> emitter = g_engine->CreateParticleEmitter("explode_circle", "explode", 15);
  EnginePtr<SpriteList> list = g_engine->CreateSpriteList();
  EnginePtr<FrameProbe> probe = Make<FrameProbe>();
  // Every object is made before the table so the lambdas capture live ones by reference; rows that
  // need a getter first (GetColor, Register, CreateRandom) expect a description naming only the
  // last step, so the getter must not be the one that fails.
  const FailureCase cases[] = {
      {"Sprite::SetX", [&] { sprite->SetX(99); }},
      {"Sprite::GetWidth", [&] { sprite->GetWidth(); }},
      {"AnimatedSprite::PlayFrames", [&] { sprite->PlayFrames(10, 0, -1, 0, 0); }},
      {"SpriteEngine::CreateSprite", [&] { g_engine->CreateSprite("bullet", 40); }},
      {"SpriteEngine::BeginFrame", [&] { g_engine->BeginFrame(); }},
      {"ParticleEmitter::SetLifetime", [&] { emitter->SetLifetime(100); }},
      {"SpriteList::Add", [&] { list->Add(sprite.Get()); }},
      {"SpriteList::Next", [&] { list->Next(); }},
      {"Sprite::MoveBy", [&] { sprite->MoveBy(0, 0); }},
      {"Tint::SetColor", [&] { sprite->GetColor()->SetColor(0xFF0000); }},
      {"ListenerRegistry::Add", [&] { Register(probe->Pointer()); }},
      {"RandomGenerator::NextFloat", [&] { g_engine->CreateRandom()->NextFloat(); }},
  };
  for (const FailureCase& c : cases) {
    SCOPED_TRACE(c.operation);
    // The check is that the status given to FailOperation is the one the _com_error carries back.
    constexpr HRESULT kStatus = static_cast<HRESULT>(0x80004004u);
    th::FailOperation(c.operation, kStatus);
    try {
      c.call();
      ADD_FAILURE() << "no failure raised";
    } catch (const _com_error& error) {
      EXPECT_EQ(error.Error(), kStatus);
      EXPECT_EQ(error.Description(), u"injected failure of " + WideFromNarrow(c.operation));
      EXPECT_EQ(error.Source(), u"tavrenix");
    }
    // The second, unarmed run shows each injection fires once; for SetX it sets 99, which the last
    // check reads back.
    EXPECT_NO_THROW(c.call()) << "one injected failure, then the operation works again";
  }
  EXPECT_EQ(sprite->GetX(), 99) << "the failed SetX changed nothing; the next one did";
}

TEST_F(EngineObjectsTest, AFailureInjectedUntilResetKeepsFailingAndLeavesTheStateAlone) {
  EnginePtr<Sprite> sprite = Placeholder(10, 20);
  // The count -1 keeps the failure standing on every call until th::Reset, unlike the single shot
  // above.
  th::FailOperation("Sprite::SetY", E_FAIL, -1);
  for (int i = 0; i < 3; ++i) EXPECT_THROW(sprite->SetY(300), _com_error);
  EXPECT_EQ(sprite->GetY(), 20);
  th::Reset();
  sprite->SetY(300);
  EXPECT_EQ(sprite->GetY(), 300);
}

TEST_F(EngineObjectsTest, ANullResultPointerFailsWithErrorInformationNamingTheOperation) {
  EnginePtr<Sprite> sprite = Placeholder(0, 0);
  // The raw_ form returns the HRESULT instead of throwing, which leaves the thread's error
  // information in place for GetErrorInfo to read.
  EXPECT_EQ(sprite->raw_GetX(nullptr), E_POINTER);
  IErrorInfo* info = nullptr;
  ASSERT_EQ(GetErrorInfo(0, &info), S_OK);
  BSTR description = nullptr;
  BSTR source = nullptr;
  info->GetDescription(&description);
  info->GetSource(&source);
  EXPECT_NE(NarrowFromWide(description).find("Sprite::GetX"), std::string::npos) << NarrowFromWide(description);
  EXPECT_EQ(NarrowFromWide(source), "tavrenix");
  // The caller owns both BSTRs and the IErrorInfo reference, so each is freed or released here.
  SysFreeString(description);
  SysFreeString(source);
  info->Release();

  // A null key together with a null result pointer still answers E_POINTER; the throwing form with
  // only the key null must fail too.
  EXPECT_EQ(g_engine->raw_CreateSprite(nullptr, 1, nullptr), E_POINTER);
  EXPECT_THROW(g_engine->CreateSprite(nullptr, 40), _com_error) << "an image key is required";
}

TEST_F(EngineObjectsTest, EveryObjectAnswersItsInterfacesItsBasesAndErrorSupport) {
  EnginePtr<Sprite> sprite = Placeholder(0, 0);
  void* out = nullptr;
  for (const IID& iid : {Sprite::kIid, AnimatedSprite::kIid, IUnknown::kIid}) {
    // Each successful QueryInterface adds a reference, balanced by the Release below so the final
    // count stays at 2.
    ASSERT_EQ(sprite->QueryInterface(iid, &out), S_OK);
    EXPECT_EQ(out, static_cast<void*>(sprite.Get())) << "one table serves Sprite and AnimatedSprite";
    sprite->Release();
  }
  // Seeded with a non-null value to show that a refused QueryInterface writes null into the
  // result.
  out = reinterpret_cast<void*>(1);
  EXPECT_EQ(sprite->QueryInterface(ParticleEmitter::kIid, &out), E_NOINTERFACE);
  EXPECT_EQ(out, nullptr);

  ISupportErrorInfo* support = nullptr;
  ASSERT_EQ(sprite->QueryInterface(ISupportErrorInfo::kIid, reinterpret_cast<void**>(&support)), S_OK);
  EXPECT_EQ(support->InterfaceSupportsErrorInfo(Sprite::kIid), S_OK);
  EXPECT_EQ(support->InterfaceSupportsErrorInfo(AnimatedSprite::kIid), S_OK);
  // S_FALSE: the sprite reports error information only for its own interfaces.
  EXPECT_EQ(support->InterfaceSupportsErrorInfo(SpriteEngine::kIid), S_FALSE);
  support->Release();

  UINT count = 0;
  EXPECT_EQ(g_engine->GetTypeInfoCount(&count), E_NOTIMPL);
  EXPECT_EQ(RefCount(sprite.Get()), 2u) << "the scene's reference and ours";
}

TEST_F(EngineObjectsTest, AListenerBodyThatFailsAnswersEFailAndIsCalledAgainNextFrame) {
  EnginePtr<Sprite> sprite = Placeholder(0, 0);
  EnginePtr<FrameProbe> failing = Make<FrameProbe>();
  EnginePtr<FrameProbe> after = Make<FrameProbe>();
  int moved = 0;
  // The body sets Y and only then counts, so when SetY throws in the second frame the increment is
  // skipped.
  failing->onFrame = [&] {
    sprite->SetY(5);  // fails in the second frame
    ++moved;
  };
  Register(failing->Pointer());
  Register(after->Pointer());

  Frames(1);
  // A single injection, armed between frames, fails only the SetY in the second frame's call.
  th::FailOperation("Sprite::SetY");
  Frames(2);

  EXPECT_EQ(failing->frameStatus, (std::vector<HRESULT>{S_OK, E_FAIL, S_OK}));
  EXPECT_EQ(moved, 2) << "the rest of the failing body was left undone";
  EXPECT_EQ(after->frames, 3) << "a failing listener does not stop the others";
}

}  // namespace
}  // namespace enginetest
