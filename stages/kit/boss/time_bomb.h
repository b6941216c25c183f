// The time bomb a boss plants: a clock that counts its faces, one a second,
// and then explodes into a ring of bullets that split once, a few spinning
// bullets in random directions and an unseen blast that hurts for a while.
// The clock is an item: the player who collects it takes it away before it
// goes off.
#pragma once

#include <cstdint>

#include "stages/kit/bullets/kit_shot.h"
#include "stages/kit/enemies/enemy_controller.h"

// The ring's bullets: they fly, and once `splitMs` old split in two
// `splitTurn` either side of their heading, with a small flash.
struct SplitRingRow {
  ShotKind logs;
  const char* image;
  int layer;
  int frame;
  float scale;
  int damage;
  float speed;
  int32_t splitMs;
  float splitTurn;
  const char* flash;  // effect of the split's flash
  int flashTint;
};

struct TimeBombRow {
  ShotKind logs;  // the clock's
  const char* clockImage;
  int clockLayer;
  float clockScale;
  int32_t faceMs;   // each face shows a little longer than this
  int faces;        // the face that arms it; it explodes one faceMs later
  int ringCount;    // standard; easy throws ringEasyFewer fewer
  int ringEasyFewer;
  int sparks;       // spinning bullets, each in a random direction
  const char* blastImage;
  int blastLayer;
  int blastDamage;
  int32_t blastMs;
  ShotKind blastLogs;
  const SplitRingRow& ring;
  const ShotRow& spark;
};

class SplitRingShot : public EnemyShotController {
 public:
  explicit SplitRingShot(const SplitRingRow& row);
  // One bullet; `splits` false for the second half of a split.
  void Spawn(float x, float y, float angle, bool splits);

 protected:
  bool Update(Sprite* bullet, float dt) override;

 private:
  const SplitRingRow& row_;
};

class BombBlast : public EnemyShotController {
 public:
  BombBlast(const TimeBombRow& row);
  void Spawn(float x, float y, float angle);

 protected:
  bool Update(Sprite* blast, float dt) override;

 private:
  const TimeBombRow& row_;
};

class TimeBomb : public EnemyShotController {
 public:
  explicit TimeBomb(const TimeBombRow& row);
  // One clock at (x, y).
  void Spawn(float x, float y, float angle);

 protected:
  bool Update(Sprite* clock, float dt) override;

 private:
  void Explode(Sprite* clock);

  const TimeBombRow& row_;
  EnginePtr<RandomGenerator> random_;
  EnginePtr<SplitRingShot> ring_;
  EnginePtr<BombBlast> blast_;
  EnginePtr<KitShot> sparks_;
};

EnginePtr<TimeBomb> CreateTimeBomb(const TimeBombRow& row);
