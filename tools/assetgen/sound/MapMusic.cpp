/*
 * Renders the map loop by laying five parts into one looping Mixer and then running its effects.
 * Chordal parts are built bar by bar from a table of note strings, while the melody and shaker
 * span the whole piece in one call each. Positions are in beats from the start of the loop, and
 * note tails that pass the end wrap to the beginning. Finishing comes last, because it renders
 * only what has already been added.
 */
#include "Mixer.h"
#include "Music.h"
#include "Score.h"
#include "Voices.h"

// The map theme: an unhurried C major tune over a harp-like arpeggio, a soft pad and bass.
namespace assetgen::sound::music {

namespace {

constexpr double kBpm = 80.0;
constexpr int kBars = 8;
constexpr int kBeatsPerBar = 4;

struct Bar {
  const char* arpRoot;  // lowest note of the arpeggio, which is also its chord root
  int third;            // 3 = minor, 4 = major
  const char* pad;
  // Pitches with lengths in beats; each bar's lengths must total 4 to fill it without running into
  // the next.
  const char* bass;
};

// C  G  Am  F  C  Em  F  G — the last bar leads straight back to the first.
constexpr Bar kBarsOfTheme[kBars] = {
    {"C3", 4, "C4 E4 G4", "C3:2 G2:2"}, {"G2", 4, "B3 D4 G4", "G2:2 D3:2"},
    {"A2", 3, "A3 C4 E4", "A2:2 E3:2"}, {"F2", 4, "A3 C4 F4", "F2:2 C3:2"},
    {"C3", 4, "G3 C4 E4", "C3:2 G2:2"}, {"E2", 3, "B3 E4 G4", "E2:2 B2:2"},
    {"F2", 4, "A3 C4 F4", "F2:2 A2:2"}, {"G2", 4, "B3 D4 F4", "G2:2 D3:1 B2:1"},
};

// Each line is one bar of 4 beats, so the eight lines fill the loop's 32 beats exactly.
constexpr const char* kMelody =
    "G4:1 C5:1 E5:1.5 D5:0.5 "
    "D5:2 B4:1 G4:1 "
    "A4:1 C5:1 E5:1 A5:1 "
    "G5:1.5 F5:0.5 E5:2 "
    "E5:1 G5:1 C6:1.5 B5:0.5 "
    "B5:1 G5:1 E5:2 "
    "F5:1 A5:1 G5:1 F5:1 "
    "F5:1 D5:1 B4:2";

void addArpeggio(Mixer& mix, int bar, const Bar& b) {
  const int r = pitchOf(b.arpRoot);
  // Semitones above the root, climbing and then falling back: for C3 major this plays C3 G3 C4 E4
  // G4 E4 C4 G3.
  const int shape[] = {0, 7, 12, 12 + b.third, 19, 12 + b.third, 12, 7};
  for (int i = 0; i < 8; ++i) {
    Pluck p;
    p.brightness = 0.3;
    p.t60 = 2.2;
    // Every note gets its own seed, 1000 to 1063, yet each run repeats the same ones.
    p.seed = static_cast<std::uint32_t>(1000 + bar * 8 + i);
    const float accent = i == 0 ? 1.0f : (i % 2 == 0 ? 0.8f : 0.65f);
    mix.add(pluck(midiToHz(r + shape[i]), 1.6, p), bar * kBeatsPerBar + 0.5 * i, 0.3f * accent,
            -0.35f, 0.35f);
  }
}

void addPad(Mixer& mix, int bar, const Bar& b) {
  Additive pad;
  pad.harmonics = {1.0, 0.35, 0.15, 0.06};
  pad.detuneCents = 7.0;
  pad.env = {0.6, 0.5, 0.8, 1.0};
  // A bar lasts 3 seconds at this tempo, so chords are held for 2.7.
  const double hold = mix.secondsOfBeats(kBeatsPerBar) - 0.3;
  float pan = -0.2f;
  for (int p : pitches(b.pad)) {
    mix.add(additive(midiToHz(p), hold, pad), bar * kBeatsPerBar, 0.07f, pan, 0.6f);
    pan += 0.2f;
  }
}

void addBass(Mixer& mix, int bar, const Bar& b) {
  Additive bass;
  bass.harmonics = {1.0, 0.3, 0.08};
  bass.env = {0.01, 0.4, 0.55, 0.2};
  for (const Note& n : phrase(b.bass, bar * kBeatsPerBar)) {
    mix.add(additive(midiToHz(n.pitch), mix.secondsOfBeats(n.length) - 0.1, bass), n.beat, 0.32f,
            0.0f, 0.1f);
  }
}

void addMelody(Mixer& mix) {
  // Electric-piano colour: a harmonic FM tone that mellows as it rings.
  Fm keys;
  keys.ratio = 1.0;
  keys.index = 1.4;
  keys.indexT60 = 0.9;
  keys.env = {0.004, 1.4, 0.25, 0.4};
  keys.vibratoHz = 5.0;
  keys.vibratoCents = 6.0;
  keys.vibratoDelay = 0.3;
  for (const Note& n : phrase(kMelody)) {
    const double hold = mix.secondsOfBeats(n.length) * 0.9;
    // The exact comparison works because lengths are multiples of half a beat, which a double
    // stores exactly. Notes between beats play at 85%.
    const float onBeat = n.beat == static_cast<int>(n.beat) ? 1.0f : 0.85f;
    mix.add(fm(midiToHz(n.pitch), hold, keys), n.beat, 0.26f * onBeat, 0.25f, 0.45f, 0.12f);
  }
}

void addShaker(Mixer& mix) {
  for (int e = 0; e < kBars * kBeatsPerBar * 2; ++e) {
    // Odd steps are the offbeats, played twice as loud as the beats.
    const float level = e % 2 ? 0.05f : 0.025f;
    mix.add(hat(static_cast<std::uint32_t>(500 + e), 0.06), 0.5 * e, level, 0.45f, 0.2f);
  }
}

}  // namespace

Audio mapLoop() {
  // 32 beats at 80 bpm make 24 seconds.
  const std::size_t frames =
      static_cast<std::size_t>(kBars * kBeatsPerBar * 60.0 * kSampleRate / kBpm);
  Mixer mix(Mixer::Mode::Loop, kBpm, frames);
  for (int bar = 0; bar < kBars; ++bar) {
    addArpeggio(mix, bar, kBarsOfTheme[bar]);
    addPad(mix, bar, kBarsOfTheme[bar]);
    addBass(mix, bar, kBarsOfTheme[bar]);
  }
  addMelody(mix);
  addShaker(mix);
  // The echo repeats after 1.5 beats, or 1.125 seconds, and only the melody feeds it. The tail is
  // zero because a loop keeps its length.
  return mix.finish(0.75, 0.9f, 1.5, 0.3f, 0.0);
}

}  // namespace assetgen::sound::music
