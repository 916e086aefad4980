/*
 * Decodes PNG data in memory to 8-bit RGBA through libpng. decodePng reads the whole picture with
 * the simplified png_image interface, unless a smaller size is asked for; then decodeRows reads it
 * row by row through a RowScaler, so the full-size picture is never held. decodePngRows uses the
 * same row path but delivers to a sink. In a build without LUM_HAVE_LIBPNG, canDecodePng returns
 * false and both decoders only report an error.
 */
#include "engine/formats/PngDecode.h"

#include <csetjmp>
#include <cstring>
#include <memory>
#include <vector>

#include "engine/formats/RowScaler.h"

#ifdef LUM_HAVE_LIBPNG
#include <png.h>
#endif

namespace eng {

// Looks at the eight signature bytes alone, so a true result says nothing about the rest of the
// data.
bool looksLikePng(const uint8_t* data, size_t size) {
  static const uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  return data && size >= 8 && std::memcmp(data, kSignature, 8) == 0;
}

#ifdef LUM_HAVE_LIBPNG

bool canDecodePng() {
  return true;
}

namespace {

// 2^26 is 67108864 pixels, for example 8192x8192, which takes 256 MiB as RGBA. A picture of
// exactly this many still passes.
constexpr uint64_t kMaxPixels = uint64_t{1} << 26;

std::string tooLarge(uint32_t w, uint32_t h) {
  return "a picture of " + std::to_string(w) + "x" + std::to_string(h) +
         " pixels is larger than any the game reads";
}

// `at` never exceeds `size`, which keeps the subtraction in readBytes from wrapping.
struct MemoryReader {
  const uint8_t* data;
  size_t size;
  size_t at;
};

void readBytes(png_structp png, png_bytep out, png_size_t n) {
  auto* r = static_cast<MemoryReader*>(png_get_io_ptr(png));
  // png_error does not return, so the copy below runs only when all `n` bytes are there.
  if (r->size - r->at < n) png_error(png, "the file ends early");
  std::memcpy(out, r->data + r->at, n);
  r->at += n;
}

// libpng requires that an error handler does not return. The message is stored first, in the
// string given to png_create_read_struct, and the jump then lands at the setjmp in decodeRows.
void onError(png_structp png, png_const_charp message) {
  *static_cast<std::string*>(png_get_error_ptr(png)) = message;
  png_longjmp(png, 1);
}

// Being set at all, this replaces libpng's default handler, which prints warnings to stderr.
void onWarning(png_structp, png_const_charp) {}

// Decodes row by row through a RowScaler into `out`, or into `sink` when `out` is null.
// Everything with a destructor lives before setjmp, so a decoding error's jump back skips
// none.
bool decodeRows(const uint8_t* data, size_t size, RgbaImage* out, const RowSink& sink,
                std::string& error, bool* opaque, int width, int height) {
  MemoryReader reader{data, size, 0};
  std::vector<uint8_t> row;
  std::unique_ptr<RowScaler> scaler;
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &error, onError, onWarning);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (!info) {
    png_destroy_read_struct(&png, nullptr, nullptr);
    error = "out of memory";
    return false;
  }
  // setjmp returns 0 at first and non-zero after a jump. By then `error` is already filled, so
  // only the libpng structures and a half-written picture are left to clear.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_read_struct(&png, &info, nullptr);
    if (out) *out = {};
    return false;
  }
  png_set_read_fn(png, &reader, readBytes);
  png_read_info(png, info);
  const png_uint_32 w = png_get_image_width(png, info), h = png_get_image_height(png, info);
  // Multiplied in 64 bits, since 65536x65536 would wrap to 0 in 32. The jump is made directly
  // because `error` already holds the message.
  if (uint64_t{w} * h > kMaxPixels) {
    error = tooLarge(w, h);
    png_longjmp(png, 1);
  }
  // The early passes of an interlaced file hold only part of the pixels, while the scaler is fed
  // each row once, complete and in order.
  if (png_get_interlace_type(png, info) != PNG_INTERLACE_NONE)
    png_error(png, "an interlaced picture cannot be scaled as it is read");
  // As the whole-picture path: colour without alpha, a palette or a transparent colour.
  if (opaque)
    *opaque = png_get_color_type(png, info) == PNG_COLOR_TYPE_RGB &&
              !png_get_valid(png, info, PNG_INFO_tRNS);
  // Together these bring each colour type to four 8-bit channels: palettes, low-depth grey and
  // tRNS are expanded, 16-bit samples cut to 8, grey spread to RGB, and alpha 255 added where
  // there is none. The file's own colour type must be read before png_read_update_info changes it.
  png_set_expand(png);
  png_set_strip_16(png);
  png_set_gray_to_rgb(png);
  png_set_add_alpha(png, 0xFF, PNG_FILLER_AFTER);
  png_read_update_info(png, info);
  // png_read_row writes as many bytes as libpng's row has, so the buffer of w * 4 is only valid if
  // this agrees.
  if (png_get_rowbytes(png, info) != size_t{w} * 4) png_error(png, "an unexpected row layout");
  row.resize(size_t{w} * 4);
  if (out) {
    out->premultiplied = false;
    scaler =
        std::make_unique<RowScaler>(static_cast<int>(w), static_cast<int>(h), width, height, *out);
  } else {
    if (static_cast<png_uint_32>(width) > w || static_cast<png_uint_32>(height) > h)
      png_error(png, "the picture is smaller than it was");
    scaler =
        std::make_unique<RowScaler>(static_cast<int>(w), static_cast<int>(h), width, height, sink);
  }
  for (png_uint_32 y = 0; y < h; ++y) {
    png_read_row(png, row.data(), nullptr);
    scaler->feed(row.data());
  }
  png_destroy_read_struct(&png, &info, nullptr);
  return true;
}

}  // namespace

bool decodePng(const uint8_t* data, size_t size, RgbaImage& out, std::string& error, bool* opaque,
               int width, int height) {
  png_image image;
  // The simplified interface requires a zeroed structure with its version set before the first
  // call.
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&image, data, size)) {
    error = image.message;
    return false;
  }
  // A header may claim any size: more than a game picture can be is refused before any
  // memory is taken for it.
  if (uint64_t{image.width} * image.height > kMaxPixels) {
    error = tooLarge(image.width, image.height);
    png_image_free(&image);
    return false;
  }
  // A width or height of 0 asks for the full size. A 2048x1024 picture asked for at 512x256 goes
  // row by row; asked for at 4096x2048 it is decoded at its own size, which `out` then reports.
  if (width > 0 && height > 0 &&
      (static_cast<png_uint_32>(width) < image.width ||
       static_cast<png_uint_32>(height) < image.height)) {
    png_image_free(&image);
    return decodeRows(data, size, &out, {}, error, opaque, width, height);
  }
  // The same test SDL_image's surfaces gave: colour without alpha, not a palette.
  const png_uint_32 format = image.format;
  // Must come before `format` is replaced below, as it still describes the file here.
  if (opaque)
    *opaque = (format & PNG_FORMAT_FLAG_COLOR) && !(format & PNG_FORMAT_FLAG_ALPHA) &&
              !(format & PNG_FORMAT_FLAG_COLORMAP);
  image.format = PNG_FORMAT_RGBA;
  out.width = static_cast<int>(image.width);
  out.height = static_cast<int>(image.height);
  out.premultiplied = false;
  // byteSize() takes no arguments, so the dimensions have to be set before it is called.
  out.rgba.resize(out.byteSize());
  // A row stride of 0 means tightly packed rows. No background colour is needed because the alpha
  // channel is kept.
  if (!png_image_finish_read(&image, nullptr, out.rgba.data(), 0, nullptr)) {
    error = image.message;
    png_image_free(&image);
    out = {};
    return false;
  }
  return true;
}

// The null `out` is what makes decodeRows send its rows to `sink`.
bool decodePngRows(const uint8_t* data, size_t size, int width, int height, const RowSink& sink,
                   std::string& error) {
  return decodeRows(data, size, nullptr, sink, error, nullptr, width, height);
}

#else

bool canDecodePng() {
  return false;
}

bool decodePng(const uint8_t*, size_t, RgbaImage& out, std::string& error, bool*, int, int) {
  out = {};
  error = "this build reads PNG files through SDL_image";
  return false;
}

bool decodePngRows(const uint8_t*, size_t, int, int, const RowSink&, std::string& error) {
  error = "this build reads PNG files through SDL_image";
  return false;
}

#endif

}  // namespace eng
