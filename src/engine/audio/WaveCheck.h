#pragma once
// A look at the chunk layout of a RIFF WAVE file before it is decoded. The decoders play a
// file cut short as far as it goes and say nothing; the game reports it as damaged instead,
// like any other damaged file.

#include <string>

namespace eng {

// "" when the file at `path` is no RIFF file (other decoders judge it) or a WAVE file whose
// chunks all fit in it with a format and a data chunk; otherwise what is wrong with it.
std::string waveFileProblem(const std::string& path);

}  // namespace eng
