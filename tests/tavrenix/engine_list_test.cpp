// Sprite lists walked the way every owner of sprites walks them, and the
// engine's random sources.
#include <functional>
#include <set>
#include <vector>

#include "engine_fixture.h"

namespace enginetest {
namespace {

class EngineListTest : public EngineTest {};

// A named walk pattern: the name goes to SCOPED_TRACE, and remove picks the tags taken out.
struct WalkCase {
  const char* name;
  std::function<bool(int tag)> remove;  // taken out of the list when visited
};

// Each case fills a fresh list with tags 0 to 5, removes sprites through RemoveCurrent while
// walking, and then walks again. The first walk must visit all six in order; the second must visit
// exactly the ones kept.
TEST_F(EngineListTest, AWalkThatRemovesAsItGoesNeitherSkipsNorRepeats) {
  const WalkCase cases[] = {
      {"none", [](int) { return false; }},
      {"every other", [](int tag) { return tag % 2 == 0; }},
      {"all", [](int) { return true; }},
      {"first", [](int tag) { return tag == 0; }},
      {"last", [](int tag) { return tag == 5; }},
      {"runs", [](int tag) { return tag == 1 || tag == 2 || tag == 4; }},
  };
  for (const WalkCase& c : cases) {
    SCOPED_TRACE(c.name);
    EnginePtr<SpriteList> list = g_engine->CreateSpriteList();
    for (int tag = 0; tag < 6; ++tag) {
      // Our reference ends with this iteration; the list keeps the sprite.
      EnginePtr<Sprite> sprite = Placeholder(0, 0);
      sprite->SetTag(tag);
      list->Add(sprite.Get());
    }
    std::vector<int> kept;
    for (int walk = 0; walk < 2; ++walk) {
      std::vector<int> visited;
      list->Rewind();
      while (list->MoveNext()) {
        EnginePtr<Sprite> sprite = list->GetCurrent();
        visited.push_back(sprite->GetTag());
        if (walk == 0 && c.remove(sprite->GetTag())) {
          // The next MoveNext must land on the sprite after the one removed.
          list->RemoveCurrent();
        } else if (walk == 0) {
          kept.push_back(sprite->GetTag());
        }
      }
      if (walk == 0)
        EXPECT_EQ(visited, (std::vector<int>{0, 1, 2, 3, 4, 5}));
      else
        EXPECT_EQ(visited, kept) << "the second walk finds what the first one kept, in order";
    }
  }
}

// Next is MoveNext and GetCurrent in one call: a walk by either, removing
// the same sprites, visits the same sprites and leaves the same list.
TEST_F(EngineListTest, AWalkByNextVisitsAndRemovesAsMoveNextAndGetCurrentDo) {
  // No removals, the odd tags, and every sprite.
  const std::function<bool(int)> removals[] = {
      [](int) { return false; },
      [](int tag) { return tag % 2 == 1; },
      [](int) { return true; },
  };
  for (const auto& remove : removals) {
    std::vector<int> visited[2], left[2];
    // Way 0 walks with MoveNext and GetCurrent, way 1 with Next; each way starts from its own list
    // of tags 0 to 4.
    for (int way = 0; way < 2; ++way) {
      EnginePtr<SpriteList> list = g_engine->CreateSpriteList();
      for (int tag = 0; tag < 5; ++tag) {
        EnginePtr<Sprite> sprite = Placeholder(0, 0);
        sprite->SetTag(tag);
        list->Add(sprite.Get());
      }
      list->Rewind();
      for (;;) {
        EnginePtr<Sprite> sprite;
        if (way == 0) {
          if (list->MoveNext() == 0) break;
          sprite = list->GetCurrent();
        } else {
          sprite = list->Next();
          if (!sprite) break;
          EXPECT_EQ(list->GetCurrent().Get(), sprite.Get()) << "the cursor is on the sprite handed out";
        }
        visited[way].push_back(sprite->GetTag());
        if (remove(sprite->GetTag())) list->RemoveCurrent();
      }
      EXPECT_THROW(list->GetCurrent(), _com_error) << "past the end the cursor is on no sprite";
      EXPECT_FALSE(list->Next()) << "and stays past the end";
      // A fresh walk collects what the removals left, so the two ways can be compared.
      list->Rewind();
      while (EnginePtr<Sprite> sprite = list->Next()) left[way].push_back(sprite->GetTag());
    }
    EXPECT_EQ(visited[1], (std::vector<int>{0, 1, 2, 3, 4}));
    EXPECT_EQ(visited[1], visited[0]);
    EXPECT_EQ(left[1], left[0]);
  }
}

TEST_F(EngineListTest, AListHoldsItsSpritesAndRemovingDropsItsReference) {
  EnginePtr<SpriteList> list = g_engine->CreateSpriteList();
  list->Rewind();
  EXPECT_EQ(list->MoveNext(), 0) << "an empty list ends at once";

  EnginePtr<Sprite> sprite = Placeholder(0, 0);
  list->Add(sprite.Get());
  EXPECT_EQ(RefCount(sprite.Get()), 3u) << "scene, list and ours";
  sprite->Dispose();  // as another holder's collision call does
  list->Rewind();
  ASSERT_NE(list->MoveNext(), 0);
  // A disposed sprite stays in the list until it is removed, and IsAlive answers 0.
  EXPECT_EQ(list->GetCurrent()->IsAlive(), 0);
  list->RemoveCurrent();
  EXPECT_THROW(list->RemoveCurrent(), _com_error) << "the cursor is on no sprite now";
  EXPECT_EQ(list->MoveNext(), 0);
  // The scene lets go of the disposed sprite during this frame; the list has already let go of it.
  Frames(1);
  EXPECT_EQ(RefCount(sprite.Get()), 1u) << "only ours is left";
}

TEST_F(EngineListTest, RandomSourcesStayBelowOneAndRepeatWithTheSeed) {
  auto draw = [](int n) {
    std::vector<float> values;
    EnginePtr<RandomGenerator> random = g_engine->CreateRandom();
    EnginePtr<Sprite> sprite = g_engine->CreateSprite("test_block", 1);
    for (int i = 0; i < n; ++i) {
      values.push_back(random->NextFloat());
      values.push_back(sprite->Random());
    }
    return values;
  };
  // 50000 rounds, each one generator draw and one sprite draw, give 100000 values, and more than
  // 90000 of them must be distinct.
  const std::vector<float> first = draw(50000);
  for (float value : first) {
    ASSERT_GE(value, 0.0f);
    ASSERT_LT(value, 1.0f);
  }
  EXPECT_GT(std::set<float>(first.begin(), first.end()).size(), first.size() * 9 / 10);

  th::Options options;
  Start(options);  // seed 1, as the first engine's
  // The first 100 rounds are 200 values and must match the start of the first run.
  EXPECT_EQ(draw(100), std::vector<float>(first.begin(), first.begin() + 200));
  options.seed = 2;
  Start(options);
  EXPECT_NE(draw(100), std::vector<float>(first.begin(), first.begin() + 200));

  EnginePtr<RandomGenerator> a = g_engine->CreateRandom();
  EnginePtr<RandomGenerator> b = g_engine->CreateRandom();
  EXPECT_NE(a->NextFloat(), b->NextFloat()) << "each source its own sequence";
}

}  // namespace
}  // namespace enginetest
