// Stage hessla's kinds: every enemy and bullet of its waves as a row.
#pragma once

#include "stages/kit/boss/beam.h"
#include "stages/kit/bullets/kit_shot.h"
#include "stages/kit/enemies/band_dropper.h"
#include "stages/kit/enemies/crossing_flyer.h"

// Enemies.
extern const EnemyKind kHesslaSmokerCat;
extern const EnemyKind kHesslaFlyerKind;
extern const EnemyKind kHesslaGhostCat;
extern const EnemyKind kHesslaDropperKind;
extern const EnemyKind kHesslaChain;
extern const CrossingFlyerRow kHesslaFlyer;
extern const BandDropperRow kHesslaDropper;

// Their bullets and beams.
extern const ShotRow kHesslaBlueLineBeam;
extern const ShotRow kHesslaLineShot;
extern const ShotRow kHesslaDropperShot;
extern const TwoPartBeamKind kHesslaGhostBeam;

// The boss's bullets and beams that are rows.
extern const ShotRow kHesslaShardShot;
extern const ShotRow kHesslaBigRedShot;
extern const TwoPartBeamKind kHesslaRedBeam;
extern const TwoPartBeamKind kHesslaBlueBeam;
