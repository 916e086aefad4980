/*
 * Renders the whole catalog to disk, one file at a time in table order. The folder has to exist
 * before the first write. The first failure ends the run, and files already written stay.
 */
#include "SoundGen.h"

#include <exception>
#include <filesystem>
#include <system_error>

#include "SoundCatalog.h"
#include "WavWriter.h"

namespace assetgen::sound {

bool writeAll(const std::string& soundsDir, std::string* error) {
  namespace fs = std::filesystem;
  std::error_code ec;
  fs::create_directories(soundsDir, ec);
  // create_directories also returns false when the folder already exists, so success is judged by
  // the error code and the folder itself.
  if (ec || !fs::is_directory(soundsDir)) {
    if (error) {
      *error = "cannot create sounds folder " + soundsDir + ": " +
               (ec ? ec.message() : std::string("not a directory"));
    }
    return false;
  }
  for (const SoundEntry& entry : catalog()) {
    const std::string path = (fs::path(soundsDir) / wavFileName(entry.gameName)).string();
    try {
      if (!writeFile(path, encodeWav(renderFinished(entry)), error)) return false;
    } catch (const std::exception& e) {
      if (error) *error = "cannot make " + std::string(entry.gameName) + ": " + e.what();
      return false;
    }
  }
  return true;
}

}  // namespace assetgen::sound
