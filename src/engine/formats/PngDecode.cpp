#include "engine/formats/PngDecode.h"

#include <cstring>

#ifdef LUM_HAVE_LIBPNG
#include <png.h>
#endif

namespace eng {

bool looksLikePng(const uint8_t* data, size_t size) {
  static const uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  return data && size >= 8 && std::memcmp(data, kSignature, 8) == 0;
}

#ifdef LUM_HAVE_LIBPNG

bool canDecodePng() {
  return true;
}

bool decodePng(const uint8_t* data, size_t size, RgbaImage& out, std::string& error, bool* opaque) {
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&image, data, size)) {
    error = image.message;
    return false;
  }
  // A header may claim any size: more than a game picture can be is refused before any
  // memory is taken for it.
  constexpr uint64_t kMaxPixels = uint64_t{1} << 26;
  if (uint64_t{image.width} * image.height > kMaxPixels) {
    error = "a picture of " + std::to_string(image.width) + "x" + std::to_string(image.height) +
            " pixels is larger than any the game reads";
    png_image_free(&image);
    return false;
  }
  // The same test SDL_image's surfaces gave: colour without alpha, not a palette.
  const png_uint_32 format = image.format;
  if (opaque)
    *opaque = (format & PNG_FORMAT_FLAG_COLOR) && !(format & PNG_FORMAT_FLAG_ALPHA) &&
              !(format & PNG_FORMAT_FLAG_COLORMAP);
  image.format = PNG_FORMAT_RGBA;
  out.width = static_cast<int>(image.width);
  out.height = static_cast<int>(image.height);
  out.premultiplied = false;
  out.rgba.resize(out.byteSize());
  if (!png_image_finish_read(&image, nullptr, out.rgba.data(), 0, nullptr)) {
    error = image.message;
    png_image_free(&image);
    out = {};
    return false;
  }
  return true;
}

#else

bool canDecodePng() {
  return false;
}

bool decodePng(const uint8_t*, size_t, RgbaImage& out, std::string& error, bool*) {
  out = {};
  error = "this build reads PNG files through SDL_image";
  return false;
}

#endif

}  // namespace eng
