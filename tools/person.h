// A drawn person, head and shoulders: the figure of every portrait, status
// badge and cut-in. Characters differ in hair, headwear and dress, not only
// in colour, so that each reads apart from the others at a glance.
#pragma once

#include "canvas.h"

namespace dbbuild {

enum class Hair { Long, Bob, Wavy, TwinTails, Spiky, Crop, Ponytail, Buns };
enum class Headwear { None, Ribbon, Beret, Tiara, Ears, PointedHat, Headband, Flower, Horns, Goggles };
enum class Dress { Collar, Cape, Armour, Sailor, Scarf, Robe, Hood, Coat };

struct Person {
  Rgba hair, skin, eyes, outfit, accent;
  float hairLength = 1.5f;  // 0.9 (short) to 2.4 (long)
  Hair style = Hair::Long;
  Headwear headwear = Headwear::None;
  Dress dress = Dress::Collar;
};

// Head of radius hr at `head`, shoulders `shoulders` to either side at
// `bottom`.
void DrawPerson(Canvas& c, Vec head, float hr, float shoulders, float bottom, const Person& p);

}  // namespace dbbuild
