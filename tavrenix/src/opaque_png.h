// Decodes a PNG without alpha (8-bit RGB, no transparent colour) straight
// into an ARGB8888 surface, every pixel opaque: the format opaque pictures are
// copied from, with no decoded copy in between.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <vector>

#ifndef TAVRENIX_INTERNAL_API
#define TAVRENIX_INTERNAL_API __attribute__((visibility("default")))
#endif

namespace tavrenix {

// Null when the PNG is of another kind (alpha, a palette, grey, 16 bits, a
// transparent colour) or does not decode; SDL_image then decodes it.
TAVRENIX_INTERNAL_API SDL_Surface* DecodeOpaquePng(const std::vector<uint8_t>& png);

}  // namespace tavrenix
