// Stage lomira's enemies on the kit's routes: the space cats' three bursts,
// the side cats' one fan, the column's held arrows and the row's rings. The
// diving craft is the kit's as it stands (lomira_kinds.cpp).
#pragma once

#include "stages/kit/enemies/formation_route.h"
#include "stages/kit/enemies/side_entry.h"
#include "stages/kit/enemies/space_cat_route.h"

// Space cats that throw 6 − 3 × g_difficulty slow bullets at each of three heights.
class LomiraSpaceCat final : public SpaceCatRoute<KitShot> {
 public:
  LomiraSpaceCat();

 protected:
  void Volley(Sprite* cat) override;
};

// Side cats that fire one fan of four salvos of three as they turn down.
// The salvos' speed runs on through one frame's walk: a second cat's fan
// starts where the first one's stopped.
class LomiraSideCat final : public SideEntry {
 public:
  LomiraSideCat();

  HRESULT OnFrame(FrameEvent* event, int* result) override;

 protected:
  void Equip(Sprite* cat) override;
  void Fire(Sprite* cat, bool fromLeft) override;

 private:
  float fanSpeed_ = 0;
};

// Columns of five whose every cat drops two arrows, at 2 s and 4 s.
class LomiraCatColumn final : public FormationRoute {
 public:
  LomiraCatColumn();

 protected:
  void Equip(Sprite* cat, int place) override;
  void Fire(Sprite* cat) override;
};

// Rows of five whose leading cat fires two rings, at 2 s and 4 s.
class LomiraCatRow final : public FormationRoute {
 public:
  LomiraCatRow();

 protected:
  void Equip(Sprite* cat, int place) override;
  void Fire(Sprite* cat) override;
};

EnginePtr<LomiraSpaceCat> CreateLomiraSpaceCat();
EnginePtr<LomiraSideCat> CreateLomiraSideCat();
EnginePtr<LomiraCatColumn> CreateLomiraCatColumn();
EnginePtr<LomiraCatRow> CreateLomiraCatRow();
