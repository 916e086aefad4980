// Without libFuzzer a fuzz target is this program: it runs every seed file once through the
// target, so the corpus stays a test of the readers in every build.
//
//   fuzz_NAME --ext .a,.b FOLDER_OR_FILE...
//
// Folders are searched recursively for files with one of the extensions. Ends non-zero when
// no file was found (a corpus that went missing is a failure, not a pass).
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "FuzzCheck.h"

namespace fs = std::filesystem;

namespace {

std::vector<std::string> splitExtensions(const std::string& list) {
  std::vector<std::string> out;
  size_t start = 0;
  while (start <= list.size()) {
    const size_t comma = std::min(list.find(',', start), list.size());
    if (comma > start) out.push_back(list.substr(start, comma - start));
    start = comma + 1;
  }
  return out;
}

bool wanted(const fs::path& file, const std::vector<std::string>& extensions) {
  const std::string name = file.filename().string();
  return extensions.empty() || std::any_of(extensions.begin(), extensions.end(), [&](auto& e) {
           return name.size() >= e.size() && name.compare(name.size() - e.size(), e.size(), e) == 0;
         });
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> extensions;
  std::vector<fs::path> files;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--ext" && i + 1 < argc) {
      extensions = splitExtensions(argv[++i]);
      continue;
    }
    std::error_code ec;
    if (fs::is_directory(arg, ec)) {
      for (const auto& entry : fs::recursive_directory_iterator(arg, ec)) {
        if (entry.is_regular_file() && wanted(entry.path(), extensions)) files.push_back(entry);
      }
    } else if (fs::is_regular_file(arg, ec)) {
      files.emplace_back(arg);
    } else {
      std::fprintf(stderr, "%s: no such file or folder\n", arg.c_str());
      return 2;
    }
  }
  std::sort(files.begin(), files.end());
  for (const fs::path& file : files) {
    std::ifstream in(file, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (!in.good() && !in.eof()) {
      std::fprintf(stderr, "%s: cannot be read\n", file.c_str());
      return 2;
    }
    // Named first, so a crash report follows the name of the file that caused it.
    std::fprintf(stderr, "%s\n", file.c_str());
    LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
  }
  std::printf("%zu files run once\n", files.size());
  return files.empty() ? 1 : 0;
}
