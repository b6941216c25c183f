#include "stages/vessa/vessa_beamer.h"

#include "stages/vessa/vessa_kinds.h"

namespace {

// Half size; it fires only once past the line.
const BeamerRow kVessaBeamerRow{.kind = &kVessaBeamer, .beam = &kVessaBeamerBeam, .scale = 50};

}  // namespace

EnginePtr<VessaBeamerEnemy> CreateVessaBeamerEnemy() { return CreateBeamer(kVessaBeamerRow); }
