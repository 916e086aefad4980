// The settings file: any bytes are intact, a newer version's or damaged; what is read from an
// intact file writes back to a file that reads the same.
#include <map>

#include "FuzzCheck.h"
#include "engine/storage/SettingsFormat.h"

namespace format = eng::settings_format;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::map<std::string, std::string> values;
  std::string problem;
  const format::Verdict verdict = format::parse(fuzz::text(data, size), values, problem);
  if (verdict == format::Verdict::Damaged) {
    fuzz::check(values.empty() && !problem.empty(), "damage leaves nothing and says why");
    return 0;
  }
  std::map<std::string, std::string> again;
  fuzz::check(format::parse(format::serialize(values), again, problem) == format::Verdict::Intact,
              "what was read writes back to an intact file");
  fuzz::check(again == values, "and reads back the same");
  return 0;
}
