// The sprite-frame list reader, and cutting the frames it describes out of a small sheet.
#include "FuzzCheck.h"
#include "engine/formats/SpriteFrameList.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  eng::SpriteFrameList list;
  std::string error;
  if (!eng::parseSpriteFrameList(fuzz::text(data, size), list, error)) {
    fuzz::check(!error.empty(), "a refusal says why");
    return 0;
  }
  eng::RgbaImage sheet;
  sheet.width = sheet.height = 64;
  sheet.rgba.assign(sheet.byteSize(), 0x80);
  for (const auto& frame : list.frames) {
    eng::RgbaImage out;
    eng::extractFrame(sheet, frame, out);
  }
  return 0;
}
