#pragma once
// Writes the whole resource tree (or selected parts of it) into an output folder.

#include <string>
#include <vector>

namespace assetgen {

struct GenOptions {
  std::string outDir;             // the resource root, e.g. <build>/res
  std::string assetDir;           // source data: inventory.json and fonts/
  std::vector<std::string> only;  // when not empty: just these sheets, entries or armatures
  std::string previewDir;         // when set: contact sheets instead of the tree
  int threads = 0;                // 0: one per core
};

bool generate(const GenOptions& options, std::string* error);

// File name of the shipped font inside <assetDir>/fonts, and the name the game opens.
inline constexpr const char* kFontSourceName = "Dosis-ExtraBold.otf";
inline constexpr const char* kFontGameName = "FLEXO-BLACK.OTF";

}  // namespace assetgen
