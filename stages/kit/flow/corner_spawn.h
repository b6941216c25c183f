// The corner spawn table of the stage flows: a first draw picks one of the
// four corners (a quarter each), a second the heading within the quarter
// turn that points into the screen from there.
#pragma once

struct CornerSpawn {
  float x;
  float y;
  float heading;  // radians, 0 down the screen
};

// q = 8 × the first draw, r the second: q < 2 top left, < 4 bottom left,
// < 6 bottom right, else top right.
CornerSpawn CornerSpawnFor(float q, float r);
