/*
 * Makes soveta's maid cat: the kit's maid sprayer fed soveta's maid-cat and maid-shot rows.
 */
#include "stages/soveta/soveta_maid_cat.h"

#include "stages/soveta/soveta_kinds.h"

EnginePtr<SovetaMaidCat> CreateSovetaMaidCat() { return CreateMaidSprayer(kSovetaMaidCat, kSovetaMaidShot); }
