// The PNG decoder: a picture it accepts is whole, and anything else is refused with a reason.
#include "FuzzCheck.h"
#include "engine/formats/PngDecode.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  eng::RgbaImage image;
  std::string error;
  if (!eng::decodePng(data, size, image, error)) {
    fuzz::check(!error.empty() && image.rgba.empty(), "a refusal leaves nothing and says why");
    return 0;
  }
  fuzz::check(image.width >= 1 && image.height >= 1, "a picture");
  fuzz::check(image.rgba.size() == image.byteSize(), "every pixel is there");
  return 0;
}
