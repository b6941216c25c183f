// A train of three: "enemy_bztsun_1", "_2" and "_3" in a row 64 px apart,
// the leader first, each firing bullets in its own look (its place in the
// train is its bullets' frame). Only the mover is a stage's own (hessla's
// loops; pirela's and drovain's run below, with rows).
#pragma once

#include "stages/kit/bullets/kit_shot.h"
#include "stages/kit/enemies/enemy_controller.h"

// The slow ring bullets of hessla's chains and drovain's rows, each in its
// member's look; they log as the second enemy kind's bullets.
extern const ShotRow kSunRingShot;

class SunTrain : public EnemyController<KitShot> {
 public:
  static constexpr int kMembers = 3;
  static constexpr float kSpacing = 64;

 protected:
  SunTrain(const EnemyKind& kind, const ShotRow& shot) : EnemyController(kind, CreateKitShot(shot)) {}

  // The three members at x − trail × 64 × i, y (trail +1: the train runs
  // right, −1: left), each with its place in kPropPlace; `setUp` gives each
  // its own values before it is enlisted.
  template <class SetUp>
  void SpawnTrain(float x, float y, float trail, SetUp&& setUp) {
    for (int i = 0; i < kMembers; ++i) {
      EnginePtr<Sprite> member = NewBody(x - trail * kSpacing * static_cast<float>(i), y, kLooks[i]);
      member->SetUserValue(kPropPlace, i);
      setUp(member.Get(), i);
      Enlist(member.Get());
    }
  }

  // A ring of `count` bullets from the member, the first straight down, in
  // the member's look.
  void FireRing(Sprite* member, int count);

  static constexpr int kPropPlace = kPropLocal74;

 private:
  static constexpr const char* kLooks[kMembers] = {"enemy_bztsun_1", "enemy_bztsun_2", "enemy_bztsun_3"};
};

// The run: the train crosses from a side, turns up or down at x 750 (from
// the left) or 50 (from the right), halts from 3.11 s to 5 s after its
// spawn and fires one ring of 40 at 4 s.
struct SunRunRow {
  const EnemyKind* kind;
  const ShotRow* shot;
  int easyFewer;  // fewer ring bullets per step of g_difficulty
  // False: only trains from the left fire fewer.
  bool easyFewerBothSides;
  // True: a route other than 1 to 4 spawns nothing.
  bool knownRoutesOnly;
};

class SunTrainRun final : public SunTrain {
 public:
  explicit SunTrainRun(const SunRunRow& row) : SunTrain(*row.kind, *row.shot), row_(row) {}
  // Route 1: (x, y) running right, turning up; 2: right, turning down; 3:
  // left, turning up; 4: left, turning down.
  void Spawn(float x, float y, int route);

 protected:
  bool Update(Sprite* member, float dt) override;

 private:
  const SunRunRow& row_;
};

EnginePtr<SunTrainRun> CreateSunTrainRun(const SunRunRow& row);
