// What touches the core: damage with its status effects, the 1500 ms hit
// window ending in a quake blast, death and game over, and pickups.
#include "engine/factory.h"
#include "player_fixture.h"
#include "tavrenix/engine_fixture.h"

namespace playertest {
namespace {

class HitsTest : public PlayerTest {
 protected:
  // Starts the player and lets its first frame place core and graze area.
  void SetUp() override {
    // The player is started for every test in this fixture. Tests that need other options call
    // Restart and start it again.
    PlayerTest::SetUp();
    StartPlayer();
    Run(2);
  }

  // One contact of a sprite of the kind with the core; the sprite goes after
  // that frame, as a bullet's own handler takes it away. Returns the frame's time.
  static int TouchCore(int kind, const std::vector<std::pair<int, int>>& values, const char* image = kBulletImage) {
    // The sprite is spawned on the ship's own position, so it overlaps the core on the next frame.
    const tt::SpriteView ship = Ship();
    EnginePtr<Sprite> sprite = Spawn(image, kind, ship.x, ship.y, values);
    Run(1);
    // The time is read before disposal; tests use it as the start of the hit window or a status
    // effect.
    const int at = tt::TimeMs();
    sprite->Dispose();
    return at;
  }
};

TEST_F(HitsTest, DamageAndStatusEffectsByWhatTouchesTheCore) {
  struct Case {
    const char* what;
    int kind;
    int damage;
    int status;
    bool weakBefore;
    int hitPoints;
    int32_t effect;  // the status effect turned on (0: none)
  };
  // A weak status, whether already on or brought by the hit, doubles the damage: 20 takes 40,
  // leaving 60. An unknown effect code such as 7 turns nothing on. An item does no damage and sets
  // no status.
  const Case cases[] = {
      {"bullet", kCollideEnemyShot, 20, 0, false, 80, 0},
      {"body", kCollideEnemyBody, 20, 0, false, 80, 0},
      {"beam", kCollideEnemyBeam, 20, 0, false, 80, 0},
      {"bullet making weak", kCollideEnemyShot, 20, kStatusWeak, false, 60, kStatusWeak},
      {"bullet while weak", kCollideEnemyShot, 20, 0, true, 60, kStatusWeak},
      {"reverse", kCollideEnemyShot, 30, kStatusReverse, false, 70, kStatusReverse},
      {"no shot", kCollideEnemyShot, 30, kStatusNoShot, false, 70, kStatusNoShot},
      {"no graze", kCollideEnemyShot, 30, kStatusNoGraze, false, 70, kStatusNoGraze},
      {"unknown effect", kCollideEnemyShot, 30, 7, false, 70, 0},
      {"item", kCollideItem, 30, kStatusWeak, false, 100, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Restart({});
    StartPlayer();
    Run(2);
    // Weakness is set straight on the global here rather than through a hit.
    g_statusWeak = c.weakBefore;
    TouchCore(c.kind, {{kPropDamage, c.damage}, {kPropStatusEffect, c.status}});
    Run(1);
    EXPECT_EQ(HitGauge(), c.hitPoints);
    const bool hurt = c.hitPoints < 100;
    EXPECT_EQ(g_playerHit, hurt);
    EXPECT_EQ(SoundsOf("explode_sound").size(), hurt ? 1u : 0u);
    if (hurt) {
      EXPECT_EQ(SoundsOf("explode_sound")[0].channel, 2);
    }
    // The flag is held by reference, so each check reads the global's value after the touch.
    struct Icon {
      int32_t effect;
      const bool& flag;
      const char* icon;
    };
    for (const Icon& icon : {Icon{kStatusReverse, g_statusReverse, "status_reverse_ui"},
                             Icon{kStatusNoShot, g_statusNoShot, "status_noshot_ui"},
                             Icon{kStatusNoGraze, g_statusNoGraze, "status_nograze_ui"},
                             Icon{kStatusWeak, g_statusWeak, "status_weak_ui"}}) {
      EXPECT_EQ(icon.flag, icon.effect == c.effect) << icon.icon;
      // When weakness was set directly, the icons' visibility is not checked.
      if (!c.weakBefore) {
        EXPECT_EQ(Named(icon.icon).visible, icon.effect == c.effect) << icon.icon;
      }
    }
  }
}

TEST_F(HitsTest, OneHitPerWindowAndTheWindowEndsAfter1500MsWithAQuake) {
  const tt::SpriteView ship = Ship();
  // Two bullets in the same frame: the second finds the window running.
  EnginePtr<Sprite> first = Spawn(kBulletImage, kCollideEnemyShot, ship.x, ship.y, {{kPropDamage, 20}});
  EnginePtr<Sprite> second = Spawn(kBulletImage, kCollideEnemyShot, ship.x, ship.y, {{kPropDamage, 20}});
  Run(1);
  const int hitTime = tt::TimeMs();
  // Only the first bullet is taken away; the second stays on the core through the window.
  first->Dispose();
  Run(1);
  EXPECT_EQ(HitGauge(), 80);

  // The window: the core touches nothing, the ship is red and half drawn.
  EXPECT_EQ(Images("core").size(), 2u) << "the core and the second bullet";
  for (const auto& view : Images("core")) {
    // Both images match "core", so the second bullet is skipped by comparing sprite pointers; the
    // core itself must have no collision kind.
    if (view.sprite != second.Get()) {
      EXPECT_EQ(view.kind, kCollideNone);
    }
  }
  EXPECT_FLOAT_EQ(Ship().transparency, 50);
  EXPECT_EQ(Ship().tint, 0xFF0000);
  EXPECT_EQ(EmittersOf("player_hitted").size(), 1u);
  Run(5);
  EXPECT_EQ(HitGauge(), 80) << "the bullet left on the core does nothing during the window";
  second->Dispose();

  // Stops on the last 16 ms frame not past 1500 ms after the hit, so the window is still open. The
  // next frame must close it and spawn the quake.
  RunUntil([&] { return tt::TimeMs() + 16 > hitTime + 1500; });
  EXPECT_TRUE(g_playerHit) << "at " << tt::TimeMs() - hitTime << " ms";
  EXPECT_TRUE(Images("quake").empty());
  Run(1);
  EXPECT_FALSE(g_playerHit) << "at " << tt::TimeMs() - hitTime << " ms";
  const auto blasts = Images("quake");
  ASSERT_EQ(blasts.size(), 1u);
  EXPECT_FLOAT_EQ(blasts[0].x, Ship().x);
  EXPECT_FLOAT_EQ(blasts[0].y, Ship().y);
  EXPECT_EQ(blasts[0].kind, kCollideShield);
  EXPECT_FLOAT_EQ(Ship().transparency, 0);
  EXPECT_EQ(Ship().tint, 0xFFFFFF);

  // The blast grows a percent a millisecond and is gone once past 100.
  Run(1);
  ASSERT_EQ(Images("quake").size(), 1u);
  // One frame after it appears the blast is at scale 17 and transparency 16 / 5 = 3.2. Five more
  // frames make 97, still shown; one more makes 113, and it is gone.
  EXPECT_FLOAT_EQ(Images("quake")[0].scaleX, 17);
  EXPECT_FLOAT_EQ(Images("quake")[0].transparency, 16.f / 5);
  Run(5);
  EXPECT_EQ(Images("quake").size(), 1u) << "scale 97";
  Run(1);
  EXPECT_TRUE(Images("quake").empty()) << "scale 113";

  // The core is live again.
  TouchCore(kCollideEnemyShot, {{kPropDamage, 5}});
  Run(1);
  EXPECT_EQ(HitGauge(), 75);
}

TEST_F(HitsTest, TheHitWindowEndsOnlyWhenMoreThan1500MsHavePassed) {
  // 10, 25 and 30 divide 1500, so a frame lands exactly on 1500 ms and must still be inside the
  // window; 16 ms frames never land on it exactly.
  for (int frameMs : {10, 16, 25, 30}) {
    SCOPED_TRACE(testing::Message() << frameMs << " ms frames");
    tt::Options options;
    options.frameMs = frameMs;
    Restart(options);
    StartPlayer();
    Run(2);
    const int hitTime = TouchCore(kCollideEnemyShot, {{kPropDamage, 1}});
    RunUntil([&] { return tt::TimeMs() + frameMs > hitTime + 1500; });
    EXPECT_TRUE(g_playerHit) << "at " << tt::TimeMs() - hitTime << " ms";
    Run(1);
    EXPECT_FALSE(g_playerHit) << "at " << tt::TimeMs() - hitTime << " ms";
  }
}

TEST_F(HitsTest, TheQuakeBlastReachesEnemyBulletsAroundTheShip) {
  // Bullets clear themselves on touching the blast; here a bullet's own
  // handler records what touched it.
  const tt::SpriteView ship = Ship();
  TouchCore(kCollideEnemyShot, {{kPropDamage, 1}});
  int touchedByBlast = 0;
  // A probe listener on the bullet counts the frames in which the bullet touches a sprite of the
  // shield kind, the quake's kind.
  auto bullet = CreateObject<enginetest::Probe<CollisionListener>>();
  bullet->onHit = [&](Sprite*, Sprite* other) {
    if (other->GetCollisionKind() == kCollideShield) ++touchedByBlast;
  };
  EnginePtr<Sprite> near = Spawn(kBulletImage, kCollideEnemyShot, ship.x + 60, ship.y - 30);
  near->SetListener(bullet->Identity());
  // Waits for the window to end. Seven more frames let the blast grow far enough to reach a bullet
  // about 67 pixels away.
  RunUntil([] { return !g_playerHit; });
  Run(7);
  EXPECT_GT(touchedByBlast, 0);
}

TEST_F(HitsTest, DeathComesBelowZeroAndGameOverWhenTheDeathBurstEnds) {
  struct Case {
    int damage;
    bool dies;
  };
  // 100 damage leaves exactly 0 points and the player lives; 101 leaves −1 and the player dies.
  for (const Case& c : {Case{100, false}, Case{101, true}}) {
    SCOPED_TRACE(c.damage);
    Restart({});
    StartPlayer();
    Run(2);
    TouchCore(kCollideEnemyShot, {{kPropDamage, c.damage}});
    Run(1);
    const int deathTime = tt::TimeMs();
    EXPECT_EQ(HitGauge(), 100 - c.damage);
    EXPECT_EQ(Ship().visible, !c.dies);
    EXPECT_EQ(Images("core").size(), c.dies ? 0u : 1u);
    EXPECT_EQ(EmittersOf("player_explode_circle").size(), c.dies ? 1u : 0u);
    EXPECT_EQ(EmittersOf("player_explode_part").size(), c.dies ? 1u : 0u);
    EXPECT_EQ(g_gameOver, 0) << "not at the moment of death";
    if (!c.dies) {
      Run(200);
      EXPECT_EQ(g_gameOver, 0);
      EXPECT_TRUE(Ship().visible);
      continue;
    }
    // After the death, channel 2 is at volume 50, and two explode sounds have played: one for the
    // hit, one for the death.
    EXPECT_EQ(tt::ChannelVolume(2), 50);
    EXPECT_EQ(SoundsOf("explode_sound").size(), 2u) << "the hit and the death";
    RunUntil([] { return g_gameOver != 0; }, 400);
    EXPECT_EQ(g_gameOver, 1);
    // Game over is set to 1 only after the burst's fragments have lived 2002 ms.
    EXPECT_GE(tt::TimeMs() - deathTime, 2002) << "the fragments live 2002 ms";
    EXPECT_TRUE(EmittersOf("player_explode_part").empty()) << "the finished burst is disposed";
  }
}

// A beaten boss's clear runs to its end: the player's death burst ending
// after it has begun brings no game over.
TEST_F(HitsTest, DeathDuringAStageClearBringsNoGameOver) {
  Restart({});
  StartPlayer();
  Run(2);
  // The clear is marked as running before the death, so the burst ends while it is running.
  g_stageClearRunning = 1;
  TouchCore(kCollideEnemyShot, {{kPropDamage, 101}});
  Run(1);
  ASSERT_EQ(EmittersOf("player_explode_part").size(), 1u);
  RunUntil([this] { return EmittersOf("player_explode_part").empty(); }, 400);
  EXPECT_TRUE(EmittersOf("player_explode_part").empty());
  EXPECT_EQ(g_gameOver, 0);
}

TEST_F(HitsTest, PickupsAddScoreAndCountChapterAndPartnerItems) {
  struct Case {
    const char* what;
    int type;
    int score;
    int chapterKind;  // counted chapter item (0: none)
    int partner;      // partner whose item was found (0: none)
    bool money;
  };
  // Type 0 adds score only. Chapter item types count in their own slot, and types 11 to 20 mark
  // partners 1 to 10. Types 10 and 21 count nothing. The money type turns on money shot mode.
  const Case cases[] = {
      {"jewel", 0, 100, 0, 0, false},           {"chapter item 3", 3, 500, 3, 0, false},
      {"chapter item 1", 1, 0, 1, 0, false},    {"partner item 1", 11, 0, 0, 1, false},
      {"partner item 10", 20, 0, 0, 10, false}, {"type 10", 10, 0, 0, 0, false},
      {"type 21", 21, 0, 0, 0, false},          {"money", kItemMoney, 30, 0, 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Restart({});
    StartPlayer();
    Run(2);
    const tt::SpriteView ship = Ship();
    EnginePtr<Sprite> item =
        Spawn(kItemImage, kCollideItem, ship.x, ship.y, {{kPropItemScore, c.score}, {kPropItemType, c.type}});
    Run(1);
    // IsAlive returns 0 once the item has been taken away on contact.
    EXPECT_EQ(item->IsAlive(), 0) << "collected";
    EXPECT_EQ(g_score, c.score);
    for (int kind = 1; kind <= kChapterKindCount; ++kind)
      EXPECT_EQ(g_chapterItems[kind], kind == c.chapterKind ? 1 : 0);
    for (int p = 1; p <= kPartnerCount; ++p) EXPECT_EQ(g_partnerItemFound[p], p == c.partner ? 1 : 0);
    EXPECT_EQ(g_moneyShotMode, c.money);
    // Every pickup plays one score sound on channel 6 and spawns one item flash at the ship's x,
    // without touching the gauge.
    ASSERT_EQ(SoundsOf("score_sound").size(), 1u);
    EXPECT_EQ(SoundsOf("score_sound")[0].channel, 6);
    const auto flashes = EmittersOf("item_flash");
    ASSERT_EQ(flashes.size(), 1u);
    EXPECT_FLOAT_EQ(flashes[0].x, ship.x);
    EXPECT_EQ(HitGauge(), 100);
  }
}

TEST_F(HitsTest, WhileInvulnerableEnemiesDoNothingButItemsAreCollected) {
  // Invulnerability is set before the spawns, so the first contact already finds it on.
  g_statusSuper = true;
  const tt::SpriteView ship = Ship();
  EnginePtr<Sprite> bullet =
      Spawn(kBulletImage, kCollideEnemyShot, ship.x, ship.y, {{kPropDamage, 50}, {kPropStatusEffect, kStatusWeak}});
  EnginePtr<Sprite> item = Spawn(kItemImage, kCollideItem, ship.x, ship.y, {{kPropItemScore, 100}});
  Run(2);
  EXPECT_EQ(HitGauge(), 100);
  EXPECT_FALSE(g_playerHit);
  EXPECT_FALSE(g_statusWeak);
  EXPECT_EQ(g_score, 100);
  // The item is collected while the bullet does no damage, opens no window, sets no status and
  // stays alive.
  EXPECT_EQ(bullet->IsAlive(), VARIANT_TRUE) << "the player removes no enemy bullet";
}

TEST_F(HitsTest, ItemsAreNotCollectedDuringTheHitWindow) {
  TouchCore(kCollideEnemyShot, {{kPropDamage, 10}});
  Run(1);
  const tt::SpriteView ship = Ship();
  EnginePtr<Sprite> item = Spawn(kItemImage, kCollideItem, ship.x, ship.y, {{kPropItemScore, 100}});
  Run(10);
  EXPECT_EQ(g_score, 0);
  EXPECT_EQ(item->IsAlive(), VARIANT_TRUE);
  // The item on the core is collected on the first frame after the window ends, within 120 frames.
  RunUntil([] { return g_score != 0; }, 120);
  EXPECT_FALSE(g_playerHit) << "collected once the window is over";
}

TEST_F(HitsTest, StatusEffectsLastMoreThan5000MsAndRestartOnANewHit) {
  const int first = TouchCore(kCollideEnemyShot, {{kPropDamage, 1}, {kPropStatusEffect, kStatusNoShot}});
  Hold("z");
  // Two seconds in, past the 1500 ms window, so the second hit lands. Z has been held all the
  // while, with no shot.
  RunUntil([&] { return tt::TimeMs() >= first + 2000; });
  EXPECT_TRUE(Images("p_pirela_shot").empty()) << "no shot while the effect lasts";
  // A second hit with the same effect, after the window: its time starts again.
  const int second = TouchCore(kCollideEnemyShot, {{kPropDamage, 1}, {kPropStatusEffect, kStatusNoShot}});
  // Stops on the last frame not past 5000 ms after the second hit. The effect and its icon must
  // still be on, then both must be off one frame later.
  RunUntil([&] { return tt::TimeMs() + 16 > second + 5000; });
  EXPECT_TRUE(g_statusNoShot) << "at " << tt::TimeMs() - second << " ms";
  EXPECT_TRUE(Named("status_noshot_ui").visible);
  Run(1);
  EXPECT_FALSE(g_statusNoShot) << "at " << tt::TimeMs() - second << " ms";
  EXPECT_FALSE(Named("status_noshot_ui").visible);
  Run(10);
  // With the effect over, the held Z fires normal shots again.
  EXPECT_FALSE(Images("p_pirela_shot").empty()) << "firing again";
}

}  // namespace
}  // namespace playertest
