// Pictures copied 1:1 onto an ARGB8888 surface, four pixels at a time, with
// the very arithmetic of SDL's own software blitters: SDL blends an
// unmodulated picture with per-pixel alpha by quick rules of its own (one
// for ARGB8888, one for other layouts) and everything else (modulated,
// added, or through its scaler) by exact division by 255.
#pragma once

#include <SDL.h>

// Symbols the engine's own tests and benchmarks reach directly in the library.
#ifndef TAVRENIX_INTERNAL_API
#define TAVRENIX_INTERNAL_API __attribute__((visibility("default")))
#endif

namespace tavrenix {

// Which of SDL's calls a copy stands for.
enum class BlitCall {
  kBlitSurface,  // SDL_BlitSurface: clipped to the source and the target's clip rectangle
  kScaledSame,   // SDL_LowerBlitScaled at the same size: unclipped, so wholly within the target
};

// Where a copy of `source` of `picture` (null: all of it) with its corner
// at (x, y) lands on `target`, clipped as `call` clips: w x h from (sx, sy)
// of the picture to (x, y); w or h not above 0 when nothing lands.
struct BlitArea {
  int sx = 0, sy = 0, x = 0, y = 0, w = 0, h = 0;
};
TAVRENIX_INTERNAL_API BlitArea ClipBlit(const SDL_Surface* picture, const SDL_Rect* source, const SDL_Surface* target,
                                        int x, int y, BlitCall call = BlitCall::kBlitSurface);

// Draws `source` of `picture` (null: all of it) with its corner at (x, y)
// onto `target` as `call` would with the picture's colour and alpha
// modulation and blend mode set to `modulation` and `blend`. False, drawing
// nothing, for a case it does not take (left to SDL): a target other than
// ARGB8888, a picture other than ARGB8888 or ABGR8888, a mode other than
// BLEND, ADD or an unmodulated NONE between like formats, or a machine whose
// SDL does not blend as found here.
TAVRENIX_INTERNAL_API bool ExactBlit(const SDL_Surface* picture, const SDL_Rect* source, SDL_Surface* target, int x,
                                     int y, SDL_Color modulation, SDL_BlendMode blend,
                                     BlitCall call = BlitCall::kBlitSurface);

// Fills `area` of `target` (within its clip rectangle, or `within` when
// given) with `pixel`, as SDL_FillRect does, through the cache.
TAVRENIX_INTERNAL_API void FillPixels(SDL_Surface* target, const SDL_Rect& area, Uint32 pixel,
                                      const SDL_Rect* within = nullptr);

}  // namespace tavrenix
