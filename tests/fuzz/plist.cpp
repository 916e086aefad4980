// The property-list reader: what it reads writes back to a list that reads the same.
#include "engine/formats/Plist.h"
#include "FuzzCheck.h"
#include "engine/base/Value.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  eng::Value root;
  std::string error;
  if (!eng::parsePlist(fuzz::text(data, size), root, error)) {
    fuzz::check(!error.empty(), "a refusal says why");
    return 0;
  }
  std::string written;
  if (!eng::writePlist(root, written, error)) return 0;  // not every value has a form
  eng::Value again;
  fuzz::check(eng::parsePlist(written, again, error), "a written list reads");
  fuzz::check(again == root, "and reads back the same");
  return 0;
}
