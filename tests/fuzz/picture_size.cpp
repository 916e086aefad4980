// The picture-size reader: a size it reads is a plausible one.
#include "FuzzCheck.h"
#include "engine/formats/PictureSize.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  int width = 0, height = 0;
  if (!eng::readPictureSize(data, size, width, height)) return 0;
  fuzz::check(width >= 1 && height >= 1 && width <= 65536 && height <= 65536, "a plausible size");
  return 0;
}
