#pragma once
// Fixtures of the format tests live beside them in data/.

#include <filesystem>
#include <string>

#include "engine/support/TestFolders.h"

inline std::string readFormatsFixture(const std::string& name) {
  auto dir = std::filesystem::path(LUM_TEST_DATA_DIR).parent_path() / "engine" / "formats" / "data";
  return test::readFile((dir / name).string());
}
