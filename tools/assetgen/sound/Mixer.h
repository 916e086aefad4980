#pragma once

#include <cstddef>

#include "Audio.h"

// Stereo mix bus for the music, with a tempo echo and a room reverb as sends.
namespace assetgen::sound {

class Mixer {
 public:
  // A looping mix wraps every note tail past the end round to the start; a one-shot mix grows.
  enum class Mode { Loop, OneShot };

  Mixer(Mode mode, double bpm, std::size_t frames);

  std::size_t framesPerBeat() const { return static_cast<std::size_t>(framesPerBeat_); }
  std::size_t frameOfBeat(double beat) const;
  double secondsOfBeats(double beats) const { return beats * 60.0 / bpm_; }

  // pan: -1 left … +1 right. Sends are fractions of the voice fed to the effects.
  void add(const Track& voice, double beat, float gain, float pan, float reverbSend,
           float echoSend = 0.0f);

  // Renders the sends and returns the stereo result. `tailSeconds` only matters for one-shots.
  Audio finish(double roomSize, float reverbLevel, double echoBeats, float echoFeedback,
               double tailSeconds);

 private:
  void ensure(std::size_t frames);
  void put(Track& t, const Track& voice, std::size_t at, float gain) const;

  Mode mode_;
  double bpm_;
  double framesPerBeat_;
  Track dryL_, dryR_, reverbSend_, echoSend_;
};

}  // namespace assetgen::sound
