// A picture stretched and turned over a quad, drawn straight onto a surface
// one row span at a time: the work follows the quad's own pixels within the
// clip, not the box around it turned (SDL's software renderer turns a whole
// box into a picture of its own, then blends all of it).
#pragma once

#include <SDL.h>

// Symbols the engine's own tests and benchmarks reach directly in the library.
#ifndef TAVRENIX_INTERNAL_API
#define TAVRENIX_INTERNAL_API __attribute__((visibility("default")))
#endif

namespace tavrenix {

struct TexturedQuad {
  float cx = 0, cy = 0;        // centre on the target
  float halfW = 0, halfH = 0;  // half extents before turning
  float cosA = 1, sinA = 0;    // turned counter-clockwise on the screen
  bool flipX = false, flipY = false;
};

// Where a picture's showing texels lie about its source's centre, in texels:
// none farther than `outer`, none nearer than `inner`. The pixels of a quad
// that can only read clear texels are skipped (drawing blended or added,
// they would change nothing).
struct Reach {
  float outer = 1e30f;
  float inner = 0;
};

// The reach of the texels of `source` whose alpha is not zero.
TAVRENIX_INTERNAL_API Reach MeasureReach(const SDL_Surface* picture, const SDL_Rect& source);

// Draws `source` of `picture` (32 bits with alpha) over the quad onto
// `target` (32 bits) within `clip`: colour-modulated, blended as SDL blends
// (BLEND or ADD; any other mode copies), each pixel from the texel under its
// centre (`smooth`: the four around it, weighed).
TAVRENIX_INTERNAL_API void DrawTexturedQuad(SDL_Surface* target, const SDL_Rect& clip, const SDL_Surface* picture,
                                            const SDL_Rect& source, const TexturedQuad& quad, SDL_Color modulation,
                                            SDL_BlendMode blend, bool smooth, const Reach& reach = {});

// The same at the nearest texel from a picture in ARGB8888 whose colours
// are premultiplied by its alpha, blended (ADD, else BLEND) onto an ARGB8888
// target: the quick way for particles.
TAVRENIX_INTERNAL_API void DrawPremultipliedQuad(SDL_Surface* target, const SDL_Rect& clip, const SDL_Surface* picture,
                                                 const SDL_Rect& source, const TexturedQuad& quad, SDL_Color modulation,
                                                 SDL_BlendMode blend, const Reach& reach = {});

}  // namespace tavrenix
