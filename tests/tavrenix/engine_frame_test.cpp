// The frame: key events, the clock, the order and timing of the game's
// callbacks, pausing, collisions and finished emitters.
#include "engine_fixture.h"

namespace enginetest {
namespace {

// The tests show kPlayerShot meeting kEnemyShot under EnableCollision(1, 4), and kPlayerCore
// meeting kEnemyShot under EnableCollision(9, 4).
constexpr int kPlayerShot = 0x1001;
constexpr int kEnemyShot = 0x1004;
constexpr int kPlayerCore = 0x2009;

class EngineFrameTest : public EngineTest {};

// Key events are taken one per pass, and a frame callback reading HasKeyEvent and GetEventKey gets
// the same answer the main loop got in that pass.
TEST_F(EngineFrameTest, OneKeyEventPerFrameSeenAlikeByEveryQuestion) {
  th::TapKey("z", th::Frame());
  th::TapKey("enter", th::Frame());  // pressed in the same frame: the next frame's event
  EnginePtr<FrameProbe> menu = Make<FrameProbe>();
  std::vector<int> seenInCallbacks;
  menu->onFrame = [&] { seenInCallbacks.push_back(g_engine->HasKeyEvent() ? g_engine->GetEventKey() : 0); };
  Register(menu->Pointer());

  std::vector<int> seen;
  for (int i = 0; i < 3; ++i) {
    g_engine->BeginFrame();
    const int first = g_engine->HasKeyEvent() ? g_engine->GetEventKey() : 0;
    EXPECT_EQ(g_engine->GetEventKey(), first) << "asking does not take the event";
    seen.push_back(first);
    g_engine->EndFrame();
  }
  // "z", tapped this frame, arrives in the first pass as 90. "enter", tapped in the same frame,
  // arrives in the second as 10. The third pass has no event.
  EXPECT_EQ(seen, (std::vector<int>{90, 10, 0}));
  EXPECT_EQ(seenInCallbacks, seen);
  // Both taps are used up, so HasKeyEvent answers 0 after the last EndFrame.
  EXPECT_EQ(g_engine->HasKeyEvent(), 0);
}

// Pressed at frame 1 and released at frame 3, so the four passes read not held, held, held,
// released. Each pass checks that codes 203 and 303 agree and that 304 is not down.
TEST_F(EngineFrameTest, HeldKeysAnswerBothArrowCodeSetsUntilReleased) {
  th::PressKey("left", 1);
  th::ReleaseKey("left", 3);
  std::vector<bool> held;
  for (int i = 0; i < 4; ++i) {
    g_engine->BeginFrame();
    EXPECT_EQ(g_engine->IsKeyDown(203) != 0, g_engine->IsKeyDown(303) != 0);
    EXPECT_EQ(g_engine->IsKeyDown(304), 0);
    held.push_back(g_engine->IsKeyDown(203) != 0);
    g_engine->EndFrame();
  }
  EXPECT_EQ(held, (std::vector<bool>{false, true, true, false}));
}

// With frameMs 20 the clock moves 20 ms per BeginFrame, so three passes read 20, 40 and 60. The
// frame callback sees the loop's clock, and GetElapsedMs hands each call the 20 ms step.
TEST_F(EngineFrameTest, TheClockIsFixedForAPassAndEveryCallbackGetsTheFrameStep) {
  th::Options options;
  options.frameMs = 20;
  Start(options);
  EnginePtr<FrameProbe> probe = Make<FrameProbe>();
  std::vector<int> timeInCallback;
  probe->onFrame = [&] { timeInCallback.push_back(g_engine->GetTimeMs()); };
  Register(probe->Pointer());
  std::vector<int> times;
  for (int i = 0; i < 3; ++i) {
    g_engine->BeginFrame();
    times.push_back(g_engine->GetTimeMs());
    g_engine->EndFrame();
  }
  EXPECT_EQ(times, (std::vector<int>{20, 40, 60}));
  EXPECT_EQ(timeInCallback, times);
  EXPECT_EQ(probe->elapsed, (std::vector<int>{20, 20, 20}));
}

// A listener registered between BeginFrame and EndFrame misses that pass. Registrations and sprite
// listeners set from inside a frame call also wait for the next pass, while a sprite created there
// is in the scene at once.
TEST_F(EngineFrameTest, WhatIsSetUpInAPassIsFirstCalledInTheNext) {
  EnginePtr<FrameProbe> first = Make<FrameProbe>();
  EnginePtr<FrameProbe> late = Make<FrameProbe>();
  EnginePtr<SpriteFrameProbe> player = Make<SpriteFrameProbe>();
  EnginePtr<Sprite> core = Placeholder(400, 500);
  first->onFrame = [&] {
    if (first->frames == 1) {
      Register(late->Pointer());                  // signed up from inside a frame call
      core->SetListener(player->Pointer());       // given a listener in the same pass
      g_engine->CreateSprite("test_block", 40);  // created now, present at once
    }
  };
  g_engine->BeginFrame();
  Register(first->Pointer());  // by the main loop, between the two frame calls
  g_engine->EndFrame();
  // first was registered after BeginFrame, so this EndFrame does not call it.
  EXPECT_EQ(first->frames, 0);

  Frames(1);
  EXPECT_EQ(first->frames, 1);
  EXPECT_EQ(late->frames, 0);
  EXPECT_EQ(player->spriteFrames, 0);
  // The core plus the sprite created inside the callback.
  EXPECT_EQ(th::Sprites().size(), 2u);

  Frames(2);
  // Over two more passes first reaches 3, while late and the core's listener, active only from the
  // pass after their set-up, get 2 each.
  EXPECT_EQ(first->frames, 3);
  EXPECT_EQ(late->frames, 2);
  EXPECT_EQ(player->spriteFrames, 2);
}

// Only the EndFrame that follows a BeginFrame runs the frame callbacks, so the extra EndFrame
// calls leave probe->frames at 1.
TEST_F(EngineFrameTest, ASecondEndFrameInOnePassRunsNoCallbacks) {
  EnginePtr<FrameProbe> probe = Make<FrameProbe>();
  Register(probe->Pointer());
  g_engine->BeginFrame();
  g_engine->EndFrame();
  g_engine->EndFrame();  // a loading screen shows its picture
  g_engine->EndFrame();
  EXPECT_EQ(probe->frames, 1);
}

// Within one pass the engine calls frame listeners, then sprite frame listeners, then finished
// emitters, then collisions.
TEST_F(EngineFrameTest, CallbacksRunInTheFramesOrder) {
  EnginePtr<FullProbe> object = Make<FullProbe>();
  EnginePtr<SpriteFrameProbe> player = Make<SpriteFrameProbe>();
  std::vector<std::string> order;
  object->onFrame = [&] { order.push_back("frame"); };
  object->onHit = [&](Sprite*, Sprite*) { order.push_back("hit"); };
  object->onFinished = [&](ParticleEmitter* e) {
    order.push_back("finished");
    // Disposed here because the engine keeps an emitter that has an emitter listener until that
    // listener disposes it.
    e->Dispose();
  };
  player->onSpriteFrame = [&](Sprite*, int) { order.push_back("sprite frame"); };
  Register(object->Pointer());
  g_engine->EnableCollision(1, 4);
  EnginePtr<Sprite> shot = Placeholder(100, 100);
  EnginePtr<Sprite> bullet = Placeholder(110, 100);
  shot->SetCollisionKind(kPlayerShot);
  bullet->SetCollisionKind(kEnemyShot);
  bullet->SetListener(object->Pointer());
  shot->SetListener(player->Pointer());
  EnginePtr<ParticleEmitter> effect = g_engine->CreateParticleEmitter("explode_circle", "explode", 15);
  effect->SetListener(object->Pointer());
  effect->SetParticlesPerEmit(1);
  effect->SetParticleCount(1);
  effect->SetLifetime(10);
  effect->SetEmitting(-1);
  Frames(1);  // the particle is sent
  // Only the second pass is recorded: the pass in which the particle, with its 10 ms lifetime, has
  // died.
  order.clear();
  Frames(1);  // and gone
  EXPECT_EQ(order, (std::vector<std::string>{"frame", "sprite frame", "finished", "hit"}));
}

// While the scene is paused, no listener of any kind is called and no particles are sent, yet key
// events, quit requests and the clock go on. ResumeScene brings the calls back.
TEST_F(EngineFrameTest, APausedSceneCallsNoListenerWhileKeysQuitAndTheClockGoOn) {
  EnginePtr<FullProbe> object = Make<FullProbe>();
  EnginePtr<SpriteFrameProbe> player = Make<SpriteFrameProbe>();
  Register(object->Pointer());
  g_engine->EnableCollision(9, 4);
  EnginePtr<Sprite> core = Placeholder(100, 100);
  EnginePtr<Sprite> bullet = Placeholder(100, 100);
  core->SetCollisionKind(kPlayerCore);
  bullet->SetCollisionKind(kEnemyShot);
  core->SetListener(player->Pointer());
  bullet->SetListener(object->Pointer());
  EnginePtr<ParticleEmitter> effect = g_engine->CreateParticleEmitter("explode_circle", "explode", 15);
  effect->SetListener(object->Pointer());
  effect->SetParticleCount(1);
  effect->SetLifetime(10);
  effect->SetEmitting(-1);

  g_engine->PauseScene();
  // Tapped two frames ahead, so of the four paused passes only the third (index 2) reports enter
  // as 10.
  th::TapKey("enter", th::Frame() + 2);
  const int before = g_engine->GetTimeMs();
  std::vector<int> keys;
  for (int i = 0; i < 4; ++i) {
    g_engine->BeginFrame();
    keys.push_back(g_engine->GetEventKey());
    g_engine->EndFrame();
  }
  EXPECT_EQ(object->frames + object->hits + object->finished + player->spriteFrames + player->hits, 0);
  EXPECT_EQ(th::Emitters().at(0).sent, 0) << "particles stand still";
  EXPECT_EQ(keys, (std::vector<int>{0, 0, 10, 0}));
  // Four paused passes at the default 16 ms step move the clock by 64 ms.
  EXPECT_EQ(g_engine->GetTimeMs(), before + 4 * 16);
  th::RequestQuit();
  EXPECT_NE(g_engine->IsQuitRequested(), 0);

  g_engine->ResumeScene();
  // In two resumed passes the particle is sent and then dies, so the finished call comes once. The
  // core and bullet sit on the same point, so the core's listener gets a hit in each pass.
  Frames(2);
  EXPECT_EQ(object->frames, 2);
  EXPECT_EQ(player->spriteFrames, 2);
  EXPECT_EQ(object->finished, 1);
  EXPECT_EQ(player->hits, 2);
}

// pauser pauses on its second frame call and the pause takes hold at once. next (registered after
// pauser) and the sprite frame listener are skipped in that pass, and the third pass calls no one.
TEST_F(EngineFrameTest, APauseRequestedInsideACallbackStopsTheRestOfThatFrame) {
  EnginePtr<FrameProbe> pauser = Make<FrameProbe>();
  EnginePtr<FrameProbe> next = Make<FrameProbe>();
  EnginePtr<SpriteFrameProbe> player = Make<SpriteFrameProbe>();
  pauser->onFrame = [&] {
    if (pauser->frames == 2) g_engine->PauseScene();
  };
  Register(pauser->Pointer());
  Register(next->Pointer());
  EnginePtr<Sprite> core = Placeholder(0, 0);
  core->SetListener(player->Pointer());
  Frames(3);
  EXPECT_EQ(pauser->frames, 2);
  EXPECT_EQ(next->frames, 1);
  EXPECT_EQ(player->spriteFrames, 1);
  EXPECT_TRUE(th::Paused());
}

// Two overlapping sprites of paired kinds, each with a collision listener.
class EngineCollisionTest : public EngineTest {
 protected:
  // The two kinds are paired by EnableCollision(9, 4). The 32 x 32 placeholders, 10 pixels apart,
  // overlap, so every pass has a contact.
  void SetUp() override {
    EngineTest::SetUp();
    g_engine->EnableCollision(9, 4);
    core = Placeholder(100, 100);
    bullet = Placeholder(110, 100);
    core->SetCollisionKind(kPlayerCore);
    bullet->SetCollisionKind(kEnemyShot);
    core->SetListener(player->Pointer());
    bullet->SetListener(shots->Pointer());
  }

  // Member initialisers run before SetUp, so the probes exist when their pointers are handed to
  // the sprites.
  EnginePtr<HitProbe> player = Make<HitProbe>();
  EnginePtr<HitProbe> shots = Make<HitProbe>();
  EnginePtr<Sprite> core, bullet;
};

// Each side's listener gets its own sprite as the first argument and the other sprite as the
// second.
TEST_F(EngineCollisionTest, AContactIsReportedToBothSidesInEveryFrameItLastsOwnSpriteFirst) {
  Frames(3);
  EXPECT_EQ(player->hits, 3);
  EXPECT_EQ(shots->hits, 3);
  EXPECT_EQ(player->hitArgs.at(0), std::make_pair(core.Get(), bullet.Get()));
  EXPECT_EQ(shots->hitArgs.at(0), std::make_pair(bullet.Get(), core.Get()));

  // Moved 100 pixels off, past the 32-pixel width, so the fourth pass adds no hit.
  bullet->SetX(200);  // apart
  Frames(1);
  EXPECT_EQ(player->hits, 3);
}

// Handing a sprite the listener it already has inside a pass (as a fading
// clear flash does every frame) keeps its calls coming; a new one waits a pass.
TEST_F(EngineCollisionTest, ReSettingTheSameListenerInAPassKeepsItsCallsButANewOneWaitsAPass) {
  // The hook runs in each pass and gives the core the listener it already has; all three hits
  // still arrive.
  th::OnBeginFrame([this](int) { core->SetListener(player->Pointer()); });
  Frames(3);
  EXPECT_EQ(player->hits, 3);
  EnginePtr<HitProbe> other = Make<HitProbe>();
  // The old hook is cleared first, so only the new one runs.
  th::OnBeginFrame({});
  th::OnBeginFrame([this, &other](int) { core->SetListener(other->Pointer()); });
  // The listener set during this pass is not called until the next pass.
  Frames(1);
  EXPECT_EQ(other->hits, 0);
  Frames(1);
  EXPECT_EQ(other->hits, 1);
  th::OnBeginFrame({});
}

// Visibility does not affect collisions: two passes give two hits.
TEST_F(EngineCollisionTest, HiddenSpritesCollide) {
  bullet->SetVisible(0);
  core->SetVisible(0);
  Frames(2);
  EXPECT_EQ(player->hits, 2);
}

// Kind 0 keeps a sprite out of collisions. A listener lacking CollisionListener gets no hit calls,
// though the other side is still told. A disposed sprite leaves collisions and lets go of its
// listener.
TEST_F(EngineCollisionTest, KindZeroDisposedAndNonListeningSpritesAreNeverReported) {
  bullet->SetCollisionKind(0);
  Frames(2);
  EXPECT_EQ(player->hits + shots->hits, 0);

  bullet->SetCollisionKind(kEnemyShot);
  EnginePtr<FrameProbe> deaf = Make<FrameProbe>();  // no CollisionListener
  bullet->SetListener(deaf->Pointer());
  Frames(1);
  EXPECT_EQ(player->hits, 1);
  // deaf was only set as the bullet's listener, never registered, so no frame call reaches it.
  EXPECT_EQ(deaf->frames, 0);

  bullet->Dispose();
  Frames(2);
  EXPECT_EQ(player->hits, 1);
  EXPECT_EQ(RefCount(deaf->Pointer()), 1u) << "a disposed sprite keeps no listener";
}

TEST_F(EngineCollisionTest, ASpriteDisposedOrTakenOutDuringTheCallsIsSkippedForTheRestOfTheFrame) {
  // Two more bullets on the core: the first hit takes the core out.
  EnginePtr<Sprite> second = Placeholder(95, 100);
  EnginePtr<Sprite> third = Placeholder(100, 105);
  second->SetCollisionKind(kEnemyShot);
  third->SetCollisionKind(kEnemyShot);
  second->SetListener(shots->Pointer());
  third->SetListener(shots->Pointer());
  // The first hit sets the core's kind to 0, so the other two bullets are skipped in that pass and
  // in every pass after it.
  player->onHit = [](Sprite* own, Sprite*) { own->SetCollisionKind(0); };
  Frames(2);
  EXPECT_EQ(player->hits, 1);
  EXPECT_EQ(shots->hits, 1) << "the bullet of that one contact still hears of it";

  // A core made after the bullets: each bullet is told first and vanishes.
  core->Dispose();
  EnginePtr<Sprite> late = Placeholder(100, 100);
  late->SetListener(player->Pointer());
  Frames(1);  // its listener is called from the next frame on
  // Set only after that pass, so the contacts start once the listener is already active.
  late->SetCollisionKind(kPlayerCore);
  // The counters are reset but hitArgs keeps growing, so back() below is the last contact of the
  // coming pass.
  player->hits = shots->hits = 0;
  player->onHit = nullptr;
  shots->onHit = [](Sprite* own, Sprite*) { own->Dispose(); };
  // Each bullet's listener runs first for its contact and disposes its bullet, and the core is
  // still told. Three bullets give three calls on each side.
  Frames(1);
  EXPECT_EQ(shots->hits, 3);
  EXPECT_EQ(player->hits, 3) << "the core still hears of every bullet that vanished on the hit";
  EXPECT_EQ(player->hitArgs.back().second->IsAlive(), 0);
  // The disposed bullets are gone, so no further hits come.
  Frames(1);
  EXPECT_EQ(player->hits, 3);
}

// The first hit call clears the scene. The rest of that pass's calls are dropped, so only one side
// hears of the contact and every sprite is disposed.
TEST_F(EngineCollisionTest, ClearingTheSceneInsideACallEndsTheFramesCalls) {
  player->onHit = [](Sprite*, Sprite*) { g_engine->ClearScene(); };
  Frames(1);
  EXPECT_EQ(player->hits + shots->hits, 1);
  EXPECT_TRUE(th::Sprites().empty());
  EXPECT_EQ(core->IsAlive(), 0);
}

// Burst emits six particles at a time against a count of six, so the whole burst leaves in the
// first pass.
class EngineEmitterTest : public EngineTest {
 protected:
  // A burst sent in one step: the count equals the particles per step.
  static EnginePtr<ParticleEmitter> Burst(IUnknown* listener, int lifetime) {
    EnginePtr<ParticleEmitter> effect = g_engine->CreateParticleEmitter("explode_part", "part", 15);
    effect->SetX(300);
    effect->SetY(200);
    // No listener is set when none is given.
    if (listener != nullptr) effect->SetListener(listener);
    effect->SetParticlesPerEmit(6);
    effect->SetEmitInterval(33);
    effect->SetParticleCount(6);
    effect->SetLifetime(lifetime);
    effect->SetDirectionRange(-3.14f, 3.14f);
    effect->SetSpeedRange(60, 90);
    effect->SetEmitting(-1);
    return effect;
  }
};

TEST_F(EngineEmitterTest, AFinishedEmitterIsReportedOnceAfterItsLifetime) {
  EnginePtr<Probe<FrameListener, EmitterListener>> player = Make<Probe<FrameListener, EmitterListener>>();
  std::vector<int> lifetimes;
  player->onFinished = [&](ParticleEmitter* e) { lifetimes.push_back(e->GetLifetime()); };  // not disposed
  Burst(player->Pointer(), 2002);
  Frames(1);
  EXPECT_EQ(th::Emitters().at(0).sent, 6);
  // Together with the first pass this makes 2002 / 16 = 125 passes, or 2000 ms, still short of the
  // 2002 ms lifetime.
  Frames(2002 / 16 - 1);
  EXPECT_EQ(player->finished, 0) << "particles still alive";
  // Three more passes reach 2048 ms, past the lifetime. The finished call reads the lifetime back
  // from the emitter.
  Frames(3);
  EXPECT_EQ(lifetimes, std::vector<int>{2002});
  // Twenty more passes bring no second report.
  Frames(20);
  EXPECT_EQ(player->finished, 1);
  EXPECT_EQ(th::Emitters().size(), 1u) << "its listener keeps it until it disposes it";
}

TEST_F(EngineEmitterTest, AnEmitterWithoutEmitterListenerIsNeverReportedAndDisposedByTheEngine) {
  EnginePtr<FrameProbe> deaf = Make<FrameProbe>();
  EnginePtr<ParticleEmitter> effect = Burst(deaf->Pointer(), 100);
  EXPECT_EQ(RefCount(deaf->Pointer()), 1u) << "nothing to tell it: no reference kept";
  // Twenty passes of 16 ms make 320 ms, which outlasts the 100 ms lifetime, and the engine then
  // drops the emitter itself.
  Frames(20);
  EXPECT_EQ(deaf->frames, 0);
  EXPECT_TRUE(th::Emitters().empty());
  // Our reference outlives the engine's disposal, and disposing it twice more does not throw.
  EXPECT_NO_THROW(effect->Dispose());
  EXPECT_NO_THROW(effect->Dispose());
}

// Two particles per 16 ms step, out of 500, keep the emitter sending across all ten passes. After
// SetEmitting(0) the sent count no longer moves.
TEST_F(EngineEmitterTest, AnEmitterSwitchedOffSendsNoMore) {
  EnginePtr<ParticleEmitter> aura = g_engine->CreateParticleEmitter("explode_part", "part", 15);
  aura->SetParticlesPerEmit(2);
  aura->SetEmitInterval(16);
  aura->SetParticleCount(500);
  aura->SetLifetime(1000);
  aura->SetEmitting(1);
  Frames(5);
  aura->SetEmitting(0);
  const int sent = th::Emitters().at(0).sent;
  Frames(5);
  EXPECT_EQ(th::Emitters().at(0).sent, sent);
}

}  // namespace
}  // namespace enginetest
