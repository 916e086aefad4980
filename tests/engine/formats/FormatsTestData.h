#pragma once
// Fixtures of the format tests live beside them in data/.

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

inline std::string readFormatsFixture(const std::string& name) {
  auto path = std::filesystem::path(__FILE__).parent_path() / "data" / name;
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}
