// Collision detection of the scene: which pairs of shapes touch in this frame.
// Pure geometry and bookkeeping; the scene builds the shapes from its sprites.
#pragma once

#include <cmath>
#include <cstdint>
#include <utility>
#include <vector>

// Symbols the engine's own tests and benchmarks reach directly in the library.
#ifndef TAVRENIX_INTERNAL_API
#define TAVRENIX_INTERNAL_API __attribute__((visibility("default")))
#endif

namespace tavrenix {

// One sprite's collision shape on the screen.
struct CollisionShape {
  uint32_t id = 0;      // the scene's id of the sprite (creation order)
  int kind = 0;         // collision kind, never 0 here
  bool circle = false;  // a circle of radius min(halfWidth, halfHeight), else an oriented box
  float cx = 0, cy = 0; // centre on the screen
  float halfWidth = 0, halfHeight = 0;  // taken by magnitude: a negative scale only mirrors
  float angle = 0;      // radians, positive turns counter-clockwise on the screen
  float cosAngle = 1, sinAngle = 0;  // of angle, kept with it (the scene keeps them per sprite)

  void Turn(float radians) {
    angle = radians;
    cosAngle = std::cos(radians);
    sinAngle = std::sin(radians);
  }
};

class TAVRENIX_INTERNAL_API CollisionWorld {
 public:
  // A pair value of 0x1000 or more names exactly that kind; a smaller one
  // names every kind whose low twelve bits equal it. Kind 0 is named by none.
  static bool PairValueNames(int pairValue, int kind);

  // Enabling a pair that is already enabled (either way round) changes nothing.
  void EnablePair(int a, int b);
  void ClearPairs();
  const std::vector<std::pair<int, int>>& Pairs() const { return pairs_; }

  // Whether a kind takes part in any enabled pair (only those enter the grid).
  bool KindTakesPart(int kind) const;
  // Whether two kinds meet under the enabled pairs.
  bool KindsMeet(int a, int b) const;

  // Every touching pair of shapes whose kinds meet, each once, as (id, id)
  // with the smaller id first, sorted: a repeatable order. Uses a uniform grid
  // broad phase whose cell follows the shapes' typical size; shapes spanning
  // many cells are tested directly against all.
  void Detect(const std::vector<CollisionShape>& shapes, std::vector<std::pair<uint32_t, uint32_t>>& contacts);
  // The same contacts as positions in `shapes` (the smaller first), sorted;
  // for shapes given in the order of their ids, the same order as Detect's.
  void DetectIndices(const std::vector<CollisionShape>& shapes, std::vector<std::pair<uint32_t, uint32_t>>& contacts);

 private:
  std::vector<std::pair<int, int>> pairs_;
  // scratch kept between frames to avoid reallocation (implementation's own)
  struct Scratch;
  Scratch* scratch_ = nullptr;

 public:
  CollisionWorld();
  ~CollisionWorld();
  CollisionWorld(const CollisionWorld&) = delete;
  CollisionWorld& operator=(const CollisionWorld&) = delete;
};

// Whether two shapes overlap (touching edges count).
TAVRENIX_INTERNAL_API bool ShapesOverlap(const CollisionShape& a, const CollisionShape& b);

}  // namespace tavrenix
