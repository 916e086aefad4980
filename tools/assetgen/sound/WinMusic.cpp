#include "Mixer.h"
#include "Music.h"
#include "Score.h"
#include "Voices.h"

// The win fanfare: a brass call in C major ending on a bright held chord with chimes.
namespace assetgen::sound::music {

namespace {

constexpr double kBpm = 132.0;

Fm brass() {
  // Brass: harmonic FM whose brightness rises and falls with the loudness.
  Fm v;
  v.ratio = 1.0;
  v.index = 3.2;
  v.indexFollowsLevel = true;
  v.env = {0.035, 0.12, 0.8, 0.18};
  v.vibratoHz = 5.5;
  v.vibratoCents = 10.0;
  v.vibratoDelay = 0.25;
  return v;
}

void addLine(Mixer& mix, const char* text, float gain, float pan) {
  const Fm v = brass();
  for (const Note& n : phrase(text)) {
    const double hold = mix.secondsOfBeats(n.length) * 0.92;
    mix.add(fm(midiToHz(n.pitch), hold, v), n.beat, gain, pan, 0.4f);
  }
}

}  // namespace

Audio winFanfare() {
  Mixer mix(Mixer::Mode::OneShot, kBpm, 0);
  // Call: a rising triplet, a skip and a long top note.
  addLine(mix, "G4:0.333 C5:0.333 E5:0.334 G5:1 E5:0.5 G5:0.5 C6:3.5", 0.3f, 0.1f);
  // Harmony: held chords under the call.
  addLine(mix, "r:1 E4:1 D4:1 E4:3.5", 0.18f, -0.35f);
  addLine(mix, "r:1 C4:1 B3:1 C4:3.5", 0.18f, 0.35f);
  addLine(mix, "r:1 G3:1 G3:1 G3:3.5", 0.16f, -0.1f);
  addLine(mix, "r:1 C3:1 G2:1 C3:3.5", 0.22f, 0.0f);

  // Timpani-like hits and a roll into the last chord.
  for (double b : {1.0, 2.0}) mix.add(kick(0.6), b, 0.4f, 0.0f, 0.3f);
  for (int i = 0; i < 6; ++i) mix.add(kick(0.3), 2.5 + i / 12.0, 0.12f + 0.03f * i, 0.0f, 0.3f);
  mix.add(kick(1.0), 3.0, 0.5f, 0.0f, 0.4f);
  mix.add(hat(900, 1.8), 3.0, 0.16f, 0.2f, 0.5f);

  // Chimes spilling upward over the held chord.
  Fm chime;
  chime.ratio = 2.0;
  chime.index = 1.5;
  chime.indexT60 = 0.3;
  chime.env = {0.002, 1.0, 0.0, 0.1};
  float pan = -0.6f;
  for (const Note& n : phrase("C6:0.25 E6:0.25 G6:0.25 C7:0.25 E7:0.25 G7:1", 3.0)) {
    mix.add(fm(midiToHz(n.pitch), 1.0, chime), n.beat, 0.09f, pan, 0.6f);
    pan += 0.24f;
  }
  return mix.finish(0.7, 1.0f, 0.5, 0.0f, 1.4);
}

}  // namespace assetgen::sound::music
