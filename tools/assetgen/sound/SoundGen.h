#pragma once

#include <string>

namespace assetgen::sound {

// Writes every sound the game plays into `soundsDir` (created when missing) as 16-bit PCM WAV
// files named after the game's names with ".wav" ("click.mp3" -> "click.wav"). The output is
// the same, byte for byte, on every run. On failure returns false and explains in `error`.
bool writeAll(const std::string& soundsDir, std::string* error);

}  // namespace assetgen::sound
