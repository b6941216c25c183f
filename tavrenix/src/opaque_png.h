// Decodes the database's PNGs with libpng, every error kept as a reason
// rather than written to standard error. A PNG without alpha (8-bit RGB, no
// transparent colour) decodes straight into an ARGB8888 surface, every pixel
// opaque: the format opaque pictures are copied from, with no decoded copy in
// between.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <string>
#include <vector>

#ifndef TAVRENIX_INTERNAL_API
#define TAVRENIX_INTERNAL_API __attribute__((visibility("default")))
#endif

namespace tavrenix {

// Null when the PNG is of another kind (alpha, a palette, grey, 16 bits, a
// transparent colour) or does not decode; then `fault`, when given, says why
// it does not decode (left empty for another kind).
TAVRENIX_INTERNAL_API SDL_Surface* DecodeOpaquePng(const std::vector<uint8_t>& png, std::string* fault = nullptr);

// An 8-bit RGB or RGBA PNG as SDL_image decodes it (RGB24 or RGBA32, the
// bytes as stored). Null when it does not decode, with libpng's reason in
// `fault`; null with `fault` empty for a PNG of another kind whose data
// decodes (it is read through, its pixels dropped): SDL_image then decodes it.
TAVRENIX_INTERNAL_API SDL_Surface* DecodePng(const std::vector<uint8_t>& png, std::string& fault);

}  // namespace tavrenix
