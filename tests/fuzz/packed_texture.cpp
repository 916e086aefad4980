// The packed-texture header and decoder, with the game's key: the header check and the full
// decode agree, and a decoded picture has the size its header gives.
#include "FuzzCheck.h"
#include "engine/formats/PackedTexture.h"
#include "engine/formats/TextureKeyDefault.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  eng::PackedTextureInfo info;
  std::string headerError;
  const bool header = eng::readPackedTextureInfo(data, size, info, headerError);
  eng::RgbaImage image;
  std::string error;
  if (!eng::decodePackedTexture(data, size, eng::builtInTextureKey(), image, error)) {
    fuzz::check(!error.empty() && image.rgba.empty(), "a refusal leaves nothing and says why");
    if (!header) fuzz::check(error == headerError, "a bad header is refused alike by both");
    return 0;
  }
  fuzz::check(header, "a decoded texture has a good header");
  fuzz::check(image.width == info.width && image.height == info.height, "of the same size");
  fuzz::check(image.rgba.size() == image.byteSize(), "every pixel is there");
  return 0;
}
