#include "Mixer.h"

#include <algorithm>
#include <cmath>

#include "Dsp.h"

namespace assetgen::sound {

Mixer::Mixer(Mode mode, double bpm, std::size_t frames)
    : mode_(mode),
      bpm_(bpm),
      framesPerBeat_(60.0 * kSampleRate / bpm),
      dryL_(frames, 0.0f),
      dryR_(frames, 0.0f),
      reverbSend_(frames, 0.0f),
      echoSend_(frames, 0.0f) {}

std::size_t Mixer::frameOfBeat(double beat) const {
  return static_cast<std::size_t>(std::llround(beat * framesPerBeat_));
}

void Mixer::ensure(std::size_t frames) {
  if (frames <= dryL_.size()) return;
  for (Track* t : {&dryL_, &dryR_, &reverbSend_, &echoSend_}) t->resize(frames, 0.0f);
}

void Mixer::put(Track& t, const Track& voice, std::size_t at, float gain) const {
  if (gain == 0.0f) return;
  if (mode_ == Mode::Loop) {
    mixWrapped(t, voice, at, gain);
  } else {
    mixInto(t, voice, at, gain);
  }
}

void Mixer::add(const Track& voice, double beat, float gain, float pan, float reverbSend,
                float echoSend) {
  const std::size_t at = frameOfBeat(beat);
  if (mode_ == Mode::OneShot) ensure(at + voice.size());
  // Constant-power pan keeps a voice equally loud wherever it sits.
  const double angle = (pan + 1.0) * kPi / 4.0;
  put(dryL_, voice, at, gain * static_cast<float>(std::cos(angle)));
  put(dryR_, voice, at, gain * static_cast<float>(std::sin(angle)));
  put(reverbSend_, voice, at, gain * reverbSend);
  put(echoSend_, voice, at, gain * echoSend);
}

Audio Mixer::finish(double roomSize, float reverbLevel, double echoBeats, float echoFeedback,
                    double tailSeconds) {
  if (mode_ == Mode::OneShot) ensure(dryL_.size() + secondsToFrames(tailSeconds));
  const std::size_t n = dryL_.size();
  // A loop is run through the effects twice and only the second pass is kept, so the echoes
  // and reverb leaving the end are exactly the ones heard at the start.
  const int passes = mode_ == Mode::Loop ? 2 : 1;

  // Ping-pong echo: left repeats on the beat offset, right half a repeat later.
  const std::size_t delay = std::max<std::size_t>(1, frameOfBeat(echoBeats));
  std::vector<float> lineL(delay, 0.0f), lineR(delay, 0.0f);
  std::size_t pos = 0;
  Track echoL(n, 0.0f), echoR(n, 0.0f);
  for (int pass = 0; pass < passes; ++pass) {
    for (std::size_t i = 0; i < n; ++i) {
      const float outL = lineL[pos], outR = lineR[pos];
      lineL[pos] = echoSend_[i] + echoFeedback * outR;
      lineR[pos] = echoFeedback * outL;
      if (++pos == delay) pos = 0;
      echoL[i] = outL;
      echoR[i] = outR;
    }
  }
  for (std::size_t i = 0; i < n; ++i) {
    dryL_[i] += echoL[i];
    dryR_[i] += echoR[i];
    reverbSend_[i] += 0.5f * (echoL[i] + echoR[i]);
  }

  Reverb room(roomSize, 0.5);
  Audio out;
  out.channels = 2;
  out.samples.resize(2 * n);
  for (int pass = 0; pass < passes; ++pass) {
    for (std::size_t i = 0; i < n; ++i) {
      float wetL = 0.0f, wetR = 0.0f;
      room.process(reverbSend_[i], reverbSend_[i], wetL, wetR);
      out.samples[2 * i] = dryL_[i] + reverbLevel * wetL;
      out.samples[2 * i + 1] = dryR_[i] + reverbLevel * wetR;
    }
  }
  return out;
}

}  // namespace assetgen::sound
