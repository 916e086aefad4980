// assetgen: writes the game's resource tree.
//   assetgen <outDir> [--assets DIR] [--threads N] [--only NAME ...]
//   assetgen --preview <dir> [--assets DIR]
//   assetgen --icons <dir> --icon-name NAME   (the desktop icon set, for packages)
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "out/Generator.h"
#include "out/Icons.h"

// Reads the options, then either writes icons, which needs no output folder, or calls generate for
// the tree or the previews. The exit status is 2 for a bad command line, 1 when writing fails and
// 0 on success.
int main(int argc, char** argv) {
  assetgen::GenOptions opt;
  opt.assetDir = LUM_ASSET_SOURCE_DIR;
  std::string iconDir, iconName = "lumarids";
  // Each --only adds one name. A bare argument is the output folder, and the last one given wins.
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    // Advancing i here makes the loop skip the value just consumed. The next argument is taken
    // whatever it looks like, so "--only --threads" selects the name "--threads".
    auto value = [&](const char* what) -> std::string {
      if (i + 1 >= argc) {
        std::fprintf(stderr, "assetgen: %s needs a value\n", what);
        std::exit(2);
      }
      return argv[++i];
    };
    if (a == "--assets")
      opt.assetDir = value("--assets");
    else if (a == "--threads")
      opt.threads = std::atoi(value("--threads").c_str());
    else if (a == "--preview")
      opt.previewDir = value("--preview");
    else if (a == "--icons")
      iconDir = value("--icons");
    else if (a == "--icon-name")
      iconName = value("--icon-name");
    else if (a == "--only")
      opt.only.push_back(value("--only"));
    else if (!a.empty() && a[0] == '-') {
      std::fprintf(stderr, "assetgen: unknown option %s\n", a.c_str());
      return 2;
    } else
      opt.outDir = a;
  }
  if (!iconDir.empty()) {
    std::string error;
    if (!assetgen::writeIcons(iconDir, iconName, &error)) {
      std::fprintf(stderr, "assetgen: %s\n", error.c_str());
      return 1;
    }
    std::printf("assetgen: wrote the icons into %s\n", iconDir.c_str());
    return 0;
  }
  // Either folder is enough; generate looks at previewDir first, so the tree is not written when
  // both are given.
  if (opt.outDir.empty() && opt.previewDir.empty()) {
    std::fprintf(stderr,
                 "usage: assetgen <outDir> [--assets DIR] [--threads N] [--only NAME]...\n"
                 "       assetgen --preview <dir>\n"
                 "       assetgen --icons <dir> [--icon-name NAME]\n");
    return 2;
  }
  auto t0 = std::chrono::steady_clock::now();
  std::string error;
  if (!assetgen::generate(opt, &error)) {
    std::fprintf(stderr, "assetgen: %s\n", error.c_str());
    return 1;
  }
  double secs = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  std::printf("assetgen: wrote %s in %.1f s\n",
              opt.previewDir.empty() ? opt.outDir.c_str() : opt.previewDir.c_str(), secs);
  return 0;
}
