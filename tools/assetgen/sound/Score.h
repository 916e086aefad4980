#pragma once

#include <string_view>
#include <vector>

// Writing music down as text: "E5:1 G5:0.5 r:0.5" is E5 for a beat, G5 for half a beat, then
// half a beat of rest. Pitches are note name, optional # or b, octave (C4 = middle C).
namespace assetgen::sound {

struct Note {
  double beat;    // start, in beats from the start of the phrase
  double length;  // in beats
  int pitch;      // midi note number
};

// Parses a phrase; throws std::invalid_argument on a malformed token.
std::vector<Note> phrase(std::string_view text, double startBeat = 0.0);

// Parses a single pitch such as "F#3".
int pitchOf(std::string_view name);

// Parses a space-separated list of pitches, e.g. a chord voicing "B3 D4 G4".
std::vector<int> pitches(std::string_view text);

}  // namespace assetgen::sound
