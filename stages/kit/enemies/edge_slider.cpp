/*
 * Steps the two edge-riding enemies one frame at a time. PlaceSlider and ArmDropper write a
 * sprite's user values at spawn, and SlideAtEdge and DropPastLine read them back each frame. Each
 * step returns whether to act and reports through `gone` whether the sprite has left. A slider
 * runs on its age from kPropSpawnTime, so PlaceSlider must come first; a dropper needs ArmDropper
 * before its first DropPastLine.
 */
#include "stages/kit/enemies/edge_slider.h"

#include <cmath>

#include "game/codes.h"
#include "game/globals.h"
#include "stages/kit/enemies/kit_patterns.h"

namespace {

constexpr int kPropArmed = kPropLocal60;
constexpr int kPropTriggerLine = kPropLocal86;
// The right edge's x: a right-side slider stops at 800 − inset, e.g. 720 for an inset of 80.
constexpr float kScreenSide = 800;

}  // namespace

bool PlaceSlider(Sprite* slider, float x, float y, int side) {
  const bool left = EnterFromSide(slider, x, y, side);
  slider->SetFrame(0);
  slider->SetUserValue(kPropSpawnTime, g_engine->GetTimeMs());
  return left;
}

bool SlideAtEdge(Sprite* slider, int32_t age, float dt, const EdgeSlideRow& row, bool& gone) {
  // kPropDirection 1 marks a left-side slider; any other value is taken as the right side.
  const bool left = slider->GetUserValue(kPropDirection) == 1;
  if (age < row.slideMs) {
    if (left && slider->GetScreenX() < row.inset) {
      slider->SetX(slider->GetX() + row.slideSpeed * dt);
      // Clamped so a long frame cannot carry it past its stopping line.
      if (slider->GetX() > row.inset) slider->SetX(row.inset);
    } else if (!left && slider->GetScreenX() > kScreenSide - row.inset) {
      slider->SetX(slider->GetX() - row.slideSpeed * dt);
      if (slider->GetX() < kScreenSide - row.inset) slider->SetX(kScreenSide - row.inset);
    }
  }
  // Firing depends on age alone, so a slider may fire while still sliding or already leaving.
  const bool firing = age > row.fireFromMs;
  if (age > row.restAtMs) slider->SetFrame(0);
  if (age > row.leaveAtMs) slider->SetY(slider->GetY() + row.leaveSpeed * dt);
  gone = slider->GetY() > row.goneBelow;
  return firing;
}

void ArmDropper(Sprite* dropper, const DropRow& row) {
  dropper->SetUserValue(kPropArmed, 1);
  // The line is cut to a whole number because user values are integers, e.g. Random 0.5, lineFrom
  // 100, lineSpan 200 gives 200.
  dropper->SetUserValue(kPropTriggerLine, static_cast<int>(dropper->Random() * row.lineSpan + row.lineFrom));
}

bool DropPastLine(Sprite* dropper, float dt, const DropRow& row, bool& gone) {
  // sin(angle + 1.57) is about cos(angle): at angle 0 it falls at the full fallSpeed.
  dropper->SetY(dropper->GetY() + std::sin(dropper->GetAngle() + 1.57f) * row.fallSpeed * dt);
  bool sprung = false;
  if (dropper->GetY() > static_cast<float>(dropper->GetUserValue(kPropTriggerLine)) &&
      dropper->GetUserValue(kPropArmed) == 1) {
    // Disarming here makes the spring answer true on one frame only, however long it stays below
    // the line.
    dropper->SetUserValue(kPropArmed, 0);
    sprung = true;
  }
  gone = dropper->GetScreenY() > static_cast<float>(g_engine->GetScreenHeight()) + dropper->GetHeight();
  return sprung;
}
