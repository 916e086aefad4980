// soundcheck: writes every game sound into a folder and prints each file's level and length,
// so the mix can be judged by numbers as well as by ear.
#include <cstdio>
#include <filesystem>
#include <string>

#include "WavFile.h"
#include "assetgen/sound/SoundCatalog.h"
#include "assetgen/sound/SoundGen.h"

namespace {

// Each name fits the six-character kind column of the table; a value outside the three cases falls
// through to "?".
const char* kindName(assetgen::sound::SoundKind kind) {
  switch (kind) {
    case assetgen::sound::SoundKind::Effect:
      return "effect";
    case assetgen::sound::SoundKind::MusicLoop:
      return "loop";
    case assetgen::sound::SoundKind::Jingle:
      return "jingle";
  }
  return "?";
}

}  // namespace

int main(int argc, char** argv) {
  namespace snd = assetgen::sound;
  const std::string dir = argc > 1 ? argv[1] : "sounds";
  std::string error;
  // The files must be written first, because the loop below reads them back from the same folder.
  if (!snd::writeAll(dir, &error)) {
    std::fprintf(stderr, "soundcheck: %s\n", error.c_str());
    return 1;
  }
  std::printf("%-42s %-6s %2s %8s %9s %9s %9s\n", "file", "kind", "ch", "seconds", "peak dBFS",
              "RMS dBFS", "bytes");
  std::uintmax_t total = 0;
  for (const snd::SoundEntry& e : snd::catalog()) {
    const std::string path = (std::filesystem::path(dir) / snd::wavFileName(e.gameName)).string();
    soundcheck::WavFile wav;
    // The first unreadable or rejected file ends the run with status 1; rows already printed stay,
    // but the total line is not reached.
    if (!soundcheck::readWav(path, &wav, &error)) {
      std::fprintf(stderr, "soundcheck: %s\n", error.c_str());
      return 1;
    }
    const soundcheck::Levels lv = soundcheck::measure(wav);
    // Size on disk, so it includes the 44 header bytes as well as the samples. The uintmax_t type
    // matches %ju in the row format.
    const std::uintmax_t bytes = std::filesystem::file_size(path);
    total += bytes;
    std::printf("%-42s %-6s %2d %8.3f %9.2f %9.2f %9ju\n", snd::wavFileName(e.gameName).c_str(),
                kindName(e.kind), wav.channels, wav.seconds(), lv.peakDbfs, lv.rmsDbfs, bytes);
  }
  // MB here means a million bytes, so a total of 2500000 prints as 2.50.
  std::printf("%zu files, %.2f MB in %s\n", snd::catalog().size(), double(total) / 1e6,
              dir.c_str());
  return 0;
}
