// Stage ulmika's boss: the shared boss shell with two chocos at its sides
// whose barrels turn and lay rings of bullets, drills in its second phase,
// and in its last the turning rebaken, big red balls thrown away from it and
// star triplets at the player.
#pragma once

#include <array>
#include <cstdint>

#include "stages/kit/boss/boss_shell.h"
#include "stages/kit/bullets/kit_shot.h"
#include "stages/ulmika/ulmika_boss_shots.h"

class UlmikaBoss final : public BossShell {
 public:
  UlmikaBoss();

  // The heading of the last star triplet.
  float AimAngle() const { return aim_; }
  // The angle a choco's barrel turns to (0 left, 1 right).
  float BarrelTarget(int side) const { return barrels_[side].target; }

 private:
  // A choco and the angle its barrel turns to until it has reached it.
  struct Barrel {
    EnginePtr<Sprite> choco;
    float target = 0;
    uint8_t reached = 0;
  };

  void Decorate(Sprite* boss) override;
  void PhaseFrame(int32_t phase, Sprite* boss, float dt) override;
  void PhaseChanged(int32_t step) override;

  void PhaseZero(Sprite* boss, float dt);
  void PhaseOne(Sprite* boss, float dt);
  void PhaseTwo(Sprite* boss, float dt);
  static void TurnBarrel(Barrel& barrel, float dt);

  static const BossAttack<UlmikaBoss> kAttacks[4];
  // The volleys' five-second cycle also times the barrels' turn and the wander.
  static constexpr size_t kVolleyRow = 0;

  EnginePtr<UlmikaDrillShot> drills_;
  EnginePtr<KitShot> stars_;
  EnginePtr<UlmikaBigBallShot> bigBalls_;
  EnginePtr<KitShot> chocoShots_;
  std::array<Barrel, 2> barrels_;
  EnginePtr<Sprite> rebaken_;
  EnginePtr<Sprite> caption_;
  EnginePtr<Sprite> banner_;
  float aim_ = 0;
};

EnginePtr<UlmikaBoss> CreateUlmikaBoss();
