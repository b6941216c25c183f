// The quarter-turn formation: a file of cats that comes in over one edge,
// swings through a quarter turn past its turn line and runs off sideways.
// Columns come down (or up) and leave left or right; rows, the same with x
// and y exchanged, come across and leave up or down. Four patterns: 1 from
// the near edge, 2 the same mirrored across, 3 and 4 from the far edge.
// A stage's kind is a row; what the cats fire is the stage's hook.
#pragma once

#include <array>
#include <cstdint>

#include "stages/kit/bullets/kit_shot.h"

struct FormationRow {
  bool rows;                    // false: a column (along y); true: a row (along x)
  int members;                  // cats in the file, at most 5
  std::array<const char*, 5> looks;  // one picture per place
  float spacing;                // between cats along the file
  float speed;                  // px/s
  float turnBand;               // px of the quarter turn past the line
  float turnAhead;              // near-edge files turn at start + this
  float turnBack;               // far-edge files turn at this − start
  float farEdge;                // far-edge files start at this − start
  float mirrorBase;             // a mirrored file stands at mirrorBase + mirrorSign × start across
  float mirrorSign;
  float walkFps;
  int walkFirst, walkLast;      // frames while walking in
  int turnFirst, turnLast;      // frames from the turn on
  bool mirrorNear = false;      // true: patterns 1 and 2 are drawn mirrored, not 2 and 4
  float turnFps = 0;            // the rate of the turning frames; 0: walkFps
  bool loopAgainAtTurn = true;  // false: the walking loop runs on through the turn
};

// The files of 64 px at 280 px/s that turn 250 px past their line: columns
// turn 400 px below their start (far-edge files 200 px above the screen's
// middle), rows 500 px right of theirs; the first walking frames of each are
// the other's turning frames.
constexpr FormationRow QuarterTurnFile(bool rows, int members, std::array<const char*, 5> looks,
                                       bool mirrorNear = false) {
  return {.rows = rows,
          .members = members,
          .looks = looks,
          .spacing = 64,
          .speed = 280,
          .turnBand = 250,
          .turnAhead = rows ? 500.0f : 400.0f,
          .turnBack = rows ? 300.0f : 200.0f,
          .farEdge = rows ? 800.0f : 600.0f,
          .mirrorBase = rows ? -300.0f : -400.0f,
          .mirrorSign = 1,
          .walkFps = 3,
          .walkFirst = rows ? 2 : 0,
          .walkLast = rows ? 3 : 1,
          .turnFirst = rows ? 0 : 2,
          .turnLast = rows ? 1 : 3,
          .mirrorNear = mirrorNear};
}

// The same route with its own frames (walkFps 0: no animation).
constexpr FormationRow WithFrames(FormationRow row, float walkFps, int walkFirst, int walkLast, int turnFirst,
                                  int turnLast) {
  row.walkFps = walkFps;
  row.walkFirst = walkFirst;
  row.walkLast = walkLast;
  row.turnFirst = turnFirst;
  row.turnLast = turnLast;
  return row;
}

// The merik column: three looks down the file, each looping all its
// pictures at 6 a second through the turn.
FormationRow MerikColumn();

// The timed volleys of a file's members: volley k (1..count) is due once the
// member is older than everyMs × k, and fires only while the counter in
// `prop` reads first + 1 − k (it counts down from `first`); a frame that
// passes several marks fires them all. `fire` gets k − 1.
template <class Fire>
void FireTimedVolleys(Sprite* member, int prop, int first, int count, int32_t everyMs, Fire&& fire) {
  for (int k = 1; k <= count; ++k) {
    const int pending = first + 1 - k;
    if (g_engine->GetTimeMs() - member->GetUserValue(kPropSpawnTime) > everyMs * k &&
        member->GetUserValue(prop) == pending) {
      fire(k - 1);
      member->SetUserValue(prop, pending - 1);
    }
  }
}

class FormationRoute : public EnemyController<KitShot> {
 public:
  // One file at (x, y) in `pattern` 1..4, or 0: one drawn from the
  // controller's random source (1 below 2 of 10, 2 below 5, 3 below 7, else 4).
  void Spawn(float x, float y, int32_t pattern = 0);
  int32_t Pattern() const { return pattern_; }

 protected:
  FormationRoute(const EnemyKind& kind, const FormationRow& row, EnginePtr<KitShot> shots);
  // At the spawn, the member at `place` made: its own values.
  virtual void Equip(Sprite* /*member*/, int /*place*/) {}
  // Before each step of the route: what the member fires now.
  virtual void Fire(Sprite* /*member*/) {}
  bool Update(Sprite* member, float dt) final;

 private:
  const FormationRow& row_;
  int32_t pattern_ = 0;  // the latest spawn's
};
