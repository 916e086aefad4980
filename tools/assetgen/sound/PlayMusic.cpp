#include "Mixer.h"
#include "Music.h"
#include "Score.h"
#include "Voices.h"

// The in-level theme: a bouncy G major tune with drums, a plucked bass and offbeat chords.
namespace assetgen::sound::music {

namespace {

constexpr double kBpm = 126.0;
constexpr int kBars = 16;
constexpr int kBeatsPerBar = 4;

struct Bar {
  const char* bassRoot;
  const char* stab;  // chord voicing played on the offbeats
};

// A: G D Em C G D C D   B: C D Bm Em C D Am D — the last D turns back to G.
constexpr Bar kChords[kBars] = {
    {"G2", "B3 D4 G4"}, {"D2", "A3 D4 F#4"}, {"E2", "B3 E4 G4"},  {"C2", "C4 E4 G4"},
    {"G2", "B3 D4 G4"}, {"D2", "A3 D4 F#4"}, {"C2", "C4 E4 G4"},  {"D2", "A3 D4 F#4"},
    {"C2", "C4 E4 G4"}, {"D2", "A3 D4 F#4"}, {"B1", "B3 D4 F#4"}, {"E2", "B3 E4 G4"},
    {"C2", "C4 E4 G4"}, {"D2", "A3 D4 F#4"}, {"A1", "A3 C4 E4"},  {"D2", "A3 C4 F#4"},
};

constexpr const char* kTune =
    // A section
    "B4:0.5 D5:0.5 G5:1 F#5:0.5 G5:0.5 A5:1 "
    "F#5:1.5 E5:0.5 D5:1 A4:1 "
    "B4:0.5 E5:0.5 G5:1 F#5:0.5 E5:0.5 B5:1 "
    "A5:1.5 G5:0.5 E5:1 r:1 "
    "B4:0.5 D5:0.5 G5:1 A5:0.5 B5:0.5 D6:1 "
    "C6:0.5 B5:0.5 A5:1 F#5:1 D5:1 "
    "E5:0.5 G5:0.5 C6:1 B5:0.5 A5:0.5 G5:1 "
    "A5:2 F#5:1 r:1 "
    // B section
    "G5:0.5 E5:0.5 G5:0.5 A5:0.5 G5:1 E5:1 "
    "F#5:0.5 D5:0.5 F#5:0.5 A5:0.5 F#5:1 D5:1 "
    "D5:0.5 F#5:0.5 B5:1 A5:0.5 F#5:0.5 D5:1 "
    "E5:0.5 G5:0.5 B5:1 G5:1 E5:1 "
    "C6:1 B5:0.5 A5:0.5 G5:1 E5:1 "
    "F#5:1 A5:0.5 F#5:0.5 D5:1 F#5:1 "
    "E5:1 C5:0.5 E5:0.5 A5:1 G5:1 "
    "F#5:1.5 E5:0.5 D5:1 r:1";

void addDrums(Mixer& mix, int bar) {
  const double b0 = bar * kBeatsPerBar;
  const Track k = kick(1.0);
  mix.add(k, b0, 0.55f, 0.0f, 0.05f);
  mix.add(k, b0 + 2.0, 0.5f, 0.0f, 0.05f);
  if (bar % 2 == 1) mix.add(k, b0 + 2.5, 0.35f, 0.0f, 0.05f);
  const auto seed = static_cast<std::uint32_t>(2000 + bar * 16);
  mix.add(snare(seed), b0 + 1.0, 0.3f, 0.05f, 0.25f);
  mix.add(snare(seed + 1), b0 + 3.0, 0.3f, 0.05f, 0.25f);
  if (bar % 8 == 7) {
    // A small fill into the next phrase.
    mix.add(snare(seed + 2), b0 + 3.5, 0.18f, 0.05f, 0.25f);
    mix.add(snare(seed + 3), b0 + 3.75, 0.22f, 0.05f, 0.25f);
  }
  for (int e = 0; e < 8; ++e) {
    const bool open = e == 7 && bar % 4 == 3;
    const float level = open ? 0.1f : (e % 2 ? 0.09f : 0.05f);
    mix.add(hat(seed + 4 + static_cast<std::uint32_t>(e), open ? 0.25 : 0.05), b0 + 0.5 * e, level,
            0.3f, 0.1f);
  }
}

void addBass(Mixer& mix, int bar, const Bar& b) {
  const int r = pitchOf(b.bassRoot);
  const int steps[] = {0, 0, 12, 0, 7, 0, 12, 7};
  for (int e = 0; e < 8; ++e) {
    Pluck p;
    p.brightness = 0.45;
    p.t60 = 0.9;
    p.seed = static_cast<std::uint32_t>(3000 + bar * 8 + e);
    const float accent = e % 2 ? 0.8f : 1.0f;
    mix.add(pluck(midiToHz(r + 12 + steps[e]), 0.3, p), bar * kBeatsPerBar + 0.5 * e, 0.4f * accent,
            -0.05f, 0.05f);
    // A sine an octave down gives the pluck weight without mud.
    Additive sub;
    sub.env = {0.005, 0.1, 0.6, 0.05};
    mix.add(additive(midiToHz(r + steps[e]), 0.18, sub), bar * kBeatsPerBar + 0.5 * e,
            0.2f * accent, 0.0f, 0.0f);
  }
}

void addStabs(Mixer& mix, int bar, const Bar& b) {
  // Short, bright clavinet-like chords on every offbeat.
  Fm clav;
  clav.ratio = 2.0;
  clav.index = 2.2;
  clav.indexT60 = 0.12;
  clav.env = {0.002, 0.12, 0.3, 0.06};
  const std::vector<int> notes = pitches(b.stab);
  for (int beat = 0; beat < kBeatsPerBar; ++beat) {
    float pan = -0.5f;
    for (int p : notes) {
      mix.add(fm(midiToHz(p), 0.11, clav), bar * kBeatsPerBar + beat + 0.5, 0.07f, pan, 0.3f);
      pan += 0.15f;
    }
  }
}

void addPad(Mixer& mix, int bar, const Bar& b) {
  // Only under the second half, to lift it.
  if (bar < 8) return;
  Additive pad;
  pad.harmonics = {1.0, 0.3, 0.12};
  pad.detuneCents = 8.0;
  pad.env = {0.3, 0.4, 0.8, 0.5};
  float pan = 0.5f;
  for (int p : pitches(b.stab)) {
    mix.add(additive(midiToHz(p - 12), mix.secondsOfBeats(kBeatsPerBar) - 0.2, pad),
            bar * kBeatsPerBar, 0.05f, pan, 0.5f);
    pan -= 0.25f;
  }
}

void addTune(Mixer& mix) {
  // A soft, slightly hollow lead with a little vibrato, echoed on the dotted eighth.
  Additive lead;
  lead.harmonics = {1.0, 0.18, 0.12, 0.05, 0.04, 0.02};
  lead.env = {0.008, 0.12, 0.75, 0.08};
  lead.vibratoHz = 5.5;
  lead.vibratoCents = 12.0;
  for (const Note& n : phrase(kTune)) {
    const double hold = mix.secondsOfBeats(n.length) - 0.05;
    mix.add(additive(midiToHz(n.pitch), hold, lead), n.beat, 0.22f, 0.15f, 0.3f, 0.2f);
  }
}

}  // namespace

Audio playLoop() {
  const std::size_t frames =
      static_cast<std::size_t>(kBars * kBeatsPerBar * 60.0 * kSampleRate / kBpm);
  Mixer mix(Mixer::Mode::Loop, kBpm, frames);
  for (int bar = 0; bar < kBars; ++bar) {
    addDrums(mix, bar);
    addBass(mix, bar, kChords[bar]);
    addStabs(mix, bar, kChords[bar]);
    addPad(mix, bar, kChords[bar]);
  }
  addTune(mix);
  return mix.finish(0.5, 0.7f, 0.75, 0.3f, 0.0);
}

}  // namespace assetgen::sound::music
