/*
 * Turns note text into numbers. The text is cut at spaces, and each piece becomes a midi pitch or
 * a timed note; a running beat places timed notes one after another. The first bad token throws,
 * so no partial result is returned.
 */
#include "Score.h"

#include <charconv>
#include <stdexcept>
#include <string>

namespace assetgen::sound {

namespace {

// Runs of spaces give no empty tokens. The views point into the caller's text and must not outlive
// it.
std::vector<std::string_view> tokens(std::string_view text) {
  std::vector<std::string_view> out;
  std::size_t i = 0;
  while (i < text.size()) {
    while (i < text.size() && text[i] == ' ') ++i;
    std::size_t j = i;
    while (j < text.size() && text[j] != ' ') ++j;
    if (j > i) out.push_back(text.substr(i, j - i));
    i = j;
  }
  return out;
}

[[noreturn]] void malformed(std::string_view what) {
  throw std::invalid_argument("malformed note \"" + std::string(what) + "\"");
}

}  // namespace

int pitchOf(std::string_view name) {
  static constexpr int kSteps[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
  if (name.size() < 2 || name[0] < 'A' || name[0] > 'G') malformed(name);
  int pitch = kSteps[name[0] - 'A'];
  std::size_t i = 1;
  if (name[i] == '#') {
    ++pitch;
    ++i;
  } else if (name[i] == 'b') {
    --pitch;
    ++i;
  }
  // The length test comes first, so a name that ends after its accidental, such as "F#", is
  // rejected before name[i] is read.
  if (i + 1 != name.size() || name[i] < '0' || name[i] > '9') malformed(name);
  // C4 gives 0 + 12 * (4 + 1) = 60. An accidental may cross the octave line: Cb4 is 59, the same
  // as B3.
  return pitch + 12 * (name[i] - '0' + 1);
}

std::vector<int> pitches(std::string_view text) {
  std::vector<int> out;
  for (std::string_view t : tokens(text)) out.push_back(pitchOf(t));
  return out;
}

std::vector<Note> phrase(std::string_view text, double startBeat) {
  std::vector<Note> out;
  double beat = startBeat;
  for (std::string_view t : tokens(text)) {
    const std::size_t colon = t.find(':');
    if (colon == std::string_view::npos) malformed(t);
    const std::string_view len = t.substr(colon + 1);
    double beats = 0.0;
    const auto parsed = std::from_chars(len.data(), len.data() + len.size(), beats);
    if (parsed.ec != std::errc() || parsed.ptr != len.data() + len.size() || beats <= 0.0) {
      malformed(t);
    }
    const std::string_view name = t.substr(0, colon);
    if (name != "r") out.push_back({beat, beats, pitchOf(name)});
    // Rests add no note but still move time on.
    beat += beats;
  }
  return out;
}

}  // namespace assetgen::sound
