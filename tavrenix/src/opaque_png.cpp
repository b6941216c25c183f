#include "opaque_png.h"

#include <png.h>

#include <cstring>

namespace tavrenix {

namespace {

struct Source {
  const uint8_t* data;
  size_t size, at;
};

void Read(png_structp png, png_bytep out, png_size_t length) {
  auto* source = static_cast<Source*>(png_get_io_ptr(png));
  if (length > source->size - source->at) png_error(png, "the data ends too early");
  std::memcpy(out, source->data + source->at, length);
  source->at += length;
}

void Quiet(png_structp, png_const_charp) {}

// Kept apart from the caller: nothing here needs unwinding when libpng jumps
// back on an error.
bool DecodeInto(png_structp png, png_infop info, Source& source, SDL_Surface*& surface, png_bytep* volatile& rows) {
  if (setjmp(png_jmpbuf(png))) return false;
  png_set_read_fn(png, &source, Read);
  png_read_info(png, info);
  if (png_get_bit_depth(png, info) != 8 || png_get_color_type(png, info) != PNG_COLOR_TYPE_RGB ||
      png_get_valid(png, info, PNG_INFO_tRNS) != 0)
    return false;
  const png_uint_32 width = png_get_image_width(png, info), height = png_get_image_height(png, info);
  // The bytes as SDL_image gives them, reordered and made opaque as a
  // conversion to ARGB8888 does: blue, green, red, 255 in memory.
  png_set_bgr(png);
  png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
  png_set_interlace_handling(png);
  png_read_update_info(png, info);
  surface = SDL_CreateRGBSurfaceWithFormat(0, static_cast<int>(width), static_cast<int>(height), 32,
                                           SDL_PIXELFORMAT_ARGB8888);
  rows = surface != nullptr ? static_cast<png_bytep*>(SDL_malloc(sizeof(png_bytep) * height)) : nullptr;
  if (rows == nullptr) return false;
  for (png_uint_32 y = 0; y < height; ++y)
    rows[y] = static_cast<png_bytep>(surface->pixels) + static_cast<size_t>(y) * surface->pitch;
  png_read_image(png, rows);
  png_read_end(png, nullptr);
  return true;
}

}  // namespace

SDL_Surface* DecodeOpaquePng(const std::vector<uint8_t>& bytes) {
  if (bytes.size() < 8 || png_sig_cmp(bytes.data(), 0, 8) != 0) return nullptr;
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, Quiet, Quiet);
  png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
  Source source{bytes.data(), bytes.size(), 0};
  SDL_Surface* surface = nullptr;
  png_bytep* volatile rows = nullptr;
  const bool decoded = info != nullptr && DecodeInto(png, info, source, surface, rows);
  png_destroy_read_struct(&png, info != nullptr ? &info : nullptr, nullptr);
  SDL_free(rows);
  if (!decoded && surface != nullptr) {
    SDL_FreeSurface(surface);
    surface = nullptr;
  }
  return surface;
}

}  // namespace tavrenix
