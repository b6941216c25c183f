// Beamers: enemies that descend to the line y 200, fire one two-part beam
// straight down, hold still for its two seconds with their beaming look, and
// sink away. Each stage's beamer is a row.
#pragma once

#include "stages/kit/boss/beam.h"
#include "stages/kit/enemies/enemy_controller.h"

struct BeamerRow {
  const EnemyKind* kind;
  const TwoPartBeamKind* beam;
  float scale = 0;           // percent on both axes; 0 keeps the picture's size
  bool firesOnLine = false;  // true: one exactly on the line has arrived; false: only one past it
};

class Beamer : public EnemyController<TwoPartBeam> {
 public:
  explicit Beamer(const BeamerRow& row);
  void Spawn(float x, float y);

 protected:
  bool Update(Sprite* beamer, float dt) override;

 private:
  const BeamerRow& row_;
};

EnginePtr<Beamer> CreateBeamer(const BeamerRow& row);
