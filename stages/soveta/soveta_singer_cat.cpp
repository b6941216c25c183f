/*
 * Soveta's singer cat is a kit singer built from the kSovetaSinger row and made through the engine
 * factory.
 */
#include "stages/soveta/soveta_singer_cat.h"

#include "engine/factory.h"
#include "stages/soveta/soveta_kinds.h"

SovetaSingerCat::SovetaSingerCat() : Singer(kSovetaSinger) {}

EnginePtr<SovetaSingerCat> CreateSovetaSingerCat() { return CreateObject<SovetaSingerCat>(); }
