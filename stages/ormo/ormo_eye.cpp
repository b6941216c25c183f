#include "stages/ormo/ormo_eye.h"

#include "engine/factory.h"
#include "stages/ormo/ormo_kinds.h"

namespace {

constexpr float kBeamMs = 2000;

}  // namespace

OrmoEye::OrmoEye() : FadingShooter(kOrmoEye, kOrmoEyeFades, CreateTwoPartBeam(kOrmoEyeBeam)) {}

// The beam's kind turns it to the player (straight along the line when level).
void OrmoEye::Fire(Sprite* eye) { shots_->Spawn(eye->GetX(), eye->GetY(), 0, kBeamMs); }

EnginePtr<OrmoEye> CreateOrmoEye() { return CreateObject<OrmoEye>(); }
