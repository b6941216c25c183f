#include "opaque_png.h"

#include <png.h>

#include <cstdio>
#include <cstring>

namespace tavrenix {

namespace {

struct Reader {
  const uint8_t* data;
  size_t size, at;
  char fault[160];  // libpng's reason when it gave up; empty when it did not
};

void Read(png_structp png, png_bytep out, png_size_t length) {
  auto* reader = static_cast<Reader*>(png_get_io_ptr(png));
  if (length > reader->size - reader->at) png_error(png, "the data ends too early");
  std::memcpy(out, reader->data + reader->at, length);
  reader->at += length;
}

// libpng's own handler writes the reason to standard error; it is kept for
// the log instead. The handler must not return.
void Fail(png_structp png, png_const_charp message) {
  auto* reader = static_cast<Reader*>(png_get_error_ptr(png));
  std::snprintf(reader->fault, sizeof reader->fault, "%s", message != nullptr ? message : "?");
  png_longjmp(png, 1);
}

void Quiet(png_structp, png_const_charp) {}

enum class Layout { kOpaque, kAsLoaded };

// Kept apart from the caller: nothing here needs unwinding when libpng jumps
// back on an error. True with `surface` null: a PNG of a kind this does not
// lay out, read through.
bool DecodeInto(png_structp png, png_infop info, Layout layout, SDL_Surface*& surface, png_bytep* volatile& rows,
                png_bytep volatile& scratch) {
  if (setjmp(png_jmpbuf(png))) return false;
  png_read_info(png, info);
  const bool plain8 = png_get_bit_depth(png, info) == 8 && png_get_valid(png, info, PNG_INFO_tRNS) == 0;
  const int type = png_get_color_type(png, info);
  Uint32 format = SDL_PIXELFORMAT_UNKNOWN;
  if (plain8 && type == PNG_COLOR_TYPE_RGB) {
    format = layout == Layout::kOpaque ? SDL_PIXELFORMAT_ARGB8888 : SDL_PIXELFORMAT_RGB24;
  } else if (plain8 && type == PNG_COLOR_TYPE_RGB_ALPHA && layout == Layout::kAsLoaded) {
    format = SDL_PIXELFORMAT_RGBA32;
  }
  if (format == SDL_PIXELFORMAT_UNKNOWN && layout == Layout::kOpaque) return false;
  const png_uint_32 width = png_get_image_width(png, info), height = png_get_image_height(png, info);
  if (format == SDL_PIXELFORMAT_ARGB8888) {
    // The bytes as SDL_image gives them, reordered and made opaque as a
    // conversion to ARGB8888 does: blue, green, red, 255 in memory.
    png_set_bgr(png);
    png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
  }
  const int passes = png_set_interlace_handling(png);
  png_read_update_info(png, info);
  if (format == SDL_PIXELFORMAT_UNKNOWN) {
    scratch = static_cast<png_bytep>(SDL_malloc(png_get_rowbytes(png, info)));
    if (scratch == nullptr) png_error(png, "out of memory");
    for (int pass = 0; pass < passes; ++pass)
      for (png_uint_32 y = 0; y < height; ++y) png_read_row(png, scratch, nullptr);
    png_read_end(png, nullptr);
    return true;
  }
  surface = SDL_CreateRGBSurfaceWithFormat(0, static_cast<int>(width), static_cast<int>(height), 0, format);
  rows = surface != nullptr ? static_cast<png_bytep*>(SDL_malloc(sizeof(png_bytep) * height)) : nullptr;
  if (rows == nullptr) png_error(png, "out of memory");
  for (png_uint_32 y = 0; y < height; ++y)
    rows[y] = static_cast<png_bytep>(surface->pixels) + static_cast<size_t>(y) * surface->pitch;
  png_read_image(png, rows);
  png_read_end(png, nullptr);
  return true;
}

SDL_Surface* Decode(const std::vector<uint8_t>& bytes, Layout layout, std::string* fault) {
  if (bytes.size() < 8 || png_sig_cmp(bytes.data(), 0, 8) != 0) {
    if (fault != nullptr) *fault = "not a PNG";
    return nullptr;
  }
  Reader reader{bytes.data(), bytes.size(), 0, {}};
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &reader, Fail, Quiet);
  png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
  if (info != nullptr) png_set_read_fn(png, &reader, Read);
  SDL_Surface* surface = nullptr;
  png_bytep* volatile rows = nullptr;
  png_bytep volatile scratch = nullptr;
  const bool made = info != nullptr;
  const bool decoded = made && DecodeInto(png, info, layout, surface, rows, scratch);
  png_destroy_read_struct(&png, info != nullptr ? &info : nullptr, nullptr);
  SDL_free(rows);
  SDL_free(scratch);
  if (!decoded && surface != nullptr) {
    SDL_FreeSurface(surface);
    surface = nullptr;
  }
  if (fault != nullptr) *fault = made ? reader.fault : "out of memory";
  return surface;
}

}  // namespace

SDL_Surface* DecodeOpaquePng(const std::vector<uint8_t>& png, std::string* fault) {
  return Decode(png, Layout::kOpaque, fault);
}

SDL_Surface* DecodePng(const std::vector<uint8_t>& png, std::string& fault) {
  return Decode(png, Layout::kAsLoaded, &fault);
}

}  // namespace tavrenix
