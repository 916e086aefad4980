// The armature reader: what it reads writes back to a description that reads the same.
#include "FuzzCheck.h"
#include "engine/armature/ArmatureJson.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string error;
  const auto armature = eng::readArmatureJson(fuzz::text(data, size), "fuzz.ExportJson", error);
  if (!armature) {
    fuzz::check(error.rfind("fuzz.ExportJson", 0) == 0, "a refusal names the file");
    return 0;
  }
  const std::string written = eng::writeArmatureJson(*armature, error);
  fuzz::check(!written.empty(), "what was read can be written");
  const auto again = eng::readArmatureJson(written, "fuzz.ExportJson", error);
  fuzz::check(again && *again == *armature, "and reads back the same");
  return 0;
}
