/*
 * Tests the sound generator through the files it writes and through its parts. The fixture renders
 * the full set into a folder of its own, and its tests load those files to check format, loudness,
 * length, loop seams, silent edges and repeatability. The remaining tests call the catalogue,
 * mixer and score reader directly, or make the writer fail on purpose. The list of game sounds is
 * kept by hand here, apart from the generator's catalogue, so that a mismatch between the two
 * shows up.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "WavFile.h"
#include "assetgen/sound/Mixer.h"
#include "assetgen/sound/Score.h"
#include "assetgen/sound/SoundCatalog.h"
#include "assetgen/sound/SoundGen.h"
#include "assetgen/sound/Voices.h"

namespace {

namespace fs = std::filesystem;
namespace snd = assetgen::sound;

// Every sound the game asks for, by the names it uses.
const std::vector<std::string> kGameSounds = {
    "animal_rescue.mp3",
    "ball-fall-in.mp3",
    "baozha.mp3",
    "bat_flapping.mp3",
    "bg-game.mp3",
    "bg-map.mp3",
    "blackHole.mp3",
    "bomb_fly.mp3",
    "bomb_land.mp3",
    "click.mp3",
    "coins.mp3",
    "explode_bombball.mp3",
    "explode_fireball.mp3",
    "fivemoves_left.mp3",
    "get_star1.mp3",
    "get_star2.mp3",
    "get_star3.mp3",
    "glass_destroyed.mp3",
    "goal-update-star.mp3",
    "goal_update.mp3",
    "honeycomb_hit.mp3",
    "icecomb-hit.mp3",
    "locked.mp3",
    "sfx_ball_bounce_wall.mp3",
    "sfx_ball_break.mp3",
    "sfx_ball_exchange.mp3",
    "sfx_ball_shoot.mp3",
    "sfx_boost_get.mp3",
    "sfx_extraBubblereducer_hit-reduce.mp3",
    "sfx_extraBubblereducer_hit.mp3",
    "sfx_gear_movement.mp3",
    "sfx_linebooster_destroyed.mp3",
    "sfx_wheel_creak1.mp3",
    "sfx_wheel_creak2.mp3",
    "snow_bubble_hit.mp3",
    "splash.mp3",
    "three-eyes-bubble-add.mp3",
    "ui_swipe_in.mp3",
    "ui_swipe_out.mp3",
    "win.mp3",
    "wood_damaged_01.mp3",
    "wood_destroyed_01.mp3",
};

// The process id keeps test processes running side by side out of each other's files. This only
// clears what an earlier run left and does not create the folder; a caller that needs it to exist
// makes it.
fs::path freshDir(const std::string& tag) {
  const fs::path dir =
      fs::path(testing::TempDir()) / ("soundgen_" + tag + "_" + std::to_string(::getpid()));
  fs::remove_all(dir);
  return dir;
}

std::vector<char> bytesOf(const fs::path& p) {
  std::ifstream f(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

// Renders the whole set once per test process; every test reads the files back from disk.
class SoundGenTest : public testing::Test {
 protected:
  // The outcome is only stored here; SetUp asserts it before each test, so a failed render stops
  // every fixture test with the generator's message instead of a string of missing files.
  static void SetUpTestSuite() {
    dir_ = freshDir("out");
    std::string error;
    written_ = snd::writeAll(dir_.string(), &error);
    error_ = error;
  }
  static void TearDownTestSuite() { fs::remove_all(dir_); }

  void SetUp() override { ASSERT_TRUE(written_) << error_; }

  // Takes the name the game uses and maps it to the written file. A failed read is recorded
  // without stopping the test, so the checks that follow then run on whatever readWav left in the
  // struct.
  static soundcheck::WavFile load(std::string_view gameName) {
    soundcheck::WavFile wav;
    std::string error;
    EXPECT_TRUE(soundcheck::readWav((dir_ / snd::wavFileName(gameName)).string(), &wav, &error))
        << error;
    return wav;
  }

  static fs::path dir_;
  static bool written_;
  static std::string error_;
};

fs::path SoundGenTest::dir_;
bool SoundGenTest::written_ = false;
std::string SoundGenTest::error_;

// Multisets make the comparison ignore order yet still catch a name listed twice in the catalogue,
// which plain sets would hide.
TEST(SoundCatalog, CoversExactlyTheGameSounds) {
  std::multiset<std::string> names;
  for (const snd::SoundEntry& e : snd::catalog()) {
    names.insert(std::string(e.gameName));
    EXPECT_FALSE(e.role.empty()) << e.gameName;
  }
  EXPECT_EQ(names, std::multiset<std::string>(kGameSounds.begin(), kGameSounds.end()));
  EXPECT_EQ(snd::wavFileName("click.mp3"), "click.wav");
  EXPECT_EQ(snd::wavFileName("sfx_extraBubblereducer_hit-reduce.mp3"),
            "sfx_extraBubblereducer_hit-reduce.wav");
}

TEST_F(SoundGenTest, EveryGameSoundIsACanonical16BitWav) {
  std::size_t files = 0;
  // Counting the files catches extra ones, which the loop over the known names below would not
  // notice.
  for (const auto& entry : fs::directory_iterator(dir_)) files += entry.is_regular_file();
  EXPECT_EQ(files, kGameSounds.size());
  for (const std::string& name : kGameSounds) {
    SCOPED_TRACE(name);
    const soundcheck::WavFile wav = load(name);
    EXPECT_EQ(wav.sampleRate, 44100);
    EXPECT_EQ(wav.bitsPerSample, 16);
    const bool isMusic = name == "bg-map.mp3" || name == "bg-game.mp3" || name == "win.mp3";
    EXPECT_EQ(wav.channels, isMusic ? 2 : 1);
  }
}

TEST_F(SoundGenTest, LevelsAndLengthsSuitTheirRole) {
  std::uintmax_t totalBytes = 0;
  for (const snd::SoundEntry& e : snd::catalog()) {
    SCOPED_TRACE(e.gameName);
    const soundcheck::WavFile wav = load(e.gameName);
    const soundcheck::Levels lv = soundcheck::measure(wav);
    totalBytes += fs::file_size(dir_ / snd::wavFileName(e.gameName));
    switch (e.kind) {
      case snd::SoundKind::Effect:
        // A peak of -3 dBFS is about 23200 of 32768, and the -8 dBFS asked of loops and jingles
        // about 13000, so music sits 5 dB below the effects at its peaks.
        EXPECT_NEAR(lv.peakDbfs, -3.0, 0.2);
        EXPECT_GT(lv.rmsDbfs, -30.0);  // audible, not a lone spike
        EXPECT_GE(wav.seconds(), 0.05);
        EXPECT_LE(wav.seconds(), 2.0);
        break;
      case snd::SoundKind::MusicLoop:
        EXPECT_NEAR(lv.peakDbfs, -8.0, 0.2);
        EXPECT_LT(lv.rmsDbfs, -16.0);
        EXPECT_GT(lv.rmsDbfs, -30.0);
        EXPECT_GE(wav.seconds(), 20.0);
        EXPECT_LE(wav.seconds(), 40.0);
        break;
      case snd::SoundKind::Jingle:
        EXPECT_NEAR(lv.peakDbfs, -8.0, 0.2);
        EXPECT_LT(lv.rmsDbfs, -14.0);
        EXPECT_GE(wav.seconds(), 2.0);
        EXPECT_LE(wav.seconds(), 8.0);
        break;
    }
  }
  // The stereo loops take most of this: at 176400 bytes a second, 24 s and about 30.5 s come to
  // some 9.6 million bytes together.
  EXPECT_LT(totalBytes, 15u * 1000u * 1000u);
}

TEST_F(SoundGenTest, LoopsSpanWholeBars) {
  struct Loop {
    const char* name;
    double bpm;
    int bars;
  };
  for (const Loop& l : {Loop{"bg-map.mp3", 80.0, 8}, Loop{"bg-game.mp3", 126.0, 16}}) {
    SCOPED_TRACE(l.name);
    // Four beats to the bar. At 80 bpm a bar is 132300 frames and at 126 bpm 84000, so both loops
    // come to whole frame counts (1058400 and 1344000) and the cast drops nothing. A changed tempo
    // may no longer divide evenly.
    const double framesPerBar = 4 * 60.0 * 44100 / l.bpm;
    EXPECT_EQ(load(l.name).frames(), static_cast<std::size_t>(l.bars * framesPerBar));
  }
}

// The step from the last sample back to the first must look like any other step of the loop,
// and the edges must not be faded out to hide a seam.
TEST_F(SoundGenTest, LoopsJoinWithoutAClick) {
  for (const char* name : {"bg-map.mp3", "bg-game.mp3"}) {
    const soundcheck::WavFile wav = load(name);
    const std::size_t n = wav.frames();
    // Also keeps the 2205-frame edge windows below inside the file, so this has to stop the test
    // rather than just record a failure.
    ASSERT_GT(n, 44100u);
    for (int c = 0; c < wav.channels; ++c) {
      SCOPED_TRACE(std::string(name) + " channel " + std::to_string(c));
      double sumSq = 0.0;
      for (std::size_t i = 1; i < n; ++i) {
        const double d = wav.at(i, c) - wav.at(i - 1, c);
        sumSq += d * d;
      }
      // The root mean square of all steps between neighbouring samples serves as the yardstick, so
      // the limit follows how loud and bright the loop is. The jump at the seam may be up to three
      // times that.
      const double typicalStep = std::sqrt(sumSq / double(n - 1));
      const double wrapStep = std::abs(wav.at(0, c) - wav.at(n - 1, c));
      EXPECT_LE(wrapStep, 3.0 * typicalStep);
      int edgePeak = 0;
      // 2205 frames are 50 ms at 44100 Hz; the window is read inwards from both ends.
      for (std::size_t i = 0; i < 2205; ++i) {
        edgePeak =
            std::max({edgePeak, std::abs(int(wav.at(i, c))), std::abs(int(wav.at(n - 1 - i, c)))});
      }
      EXPECT_GT(edgePeak, 328);  // above -40 dBFS within 50 ms of the seam
    }
  }
}

TEST_F(SoundGenTest, OneShotsStartAndEndInSilence) {
  for (const snd::SoundEntry& e : snd::catalog()) {
    // Loops are left out because they must keep sounding at their edges, as the seam test demands.
    if (e.kind == snd::SoundKind::MusicLoop) continue;
    SCOPED_TRACE(e.gameName);
    const soundcheck::WavFile wav = load(e.gameName);
    for (int c = 0; c < wav.channels; ++c) {
      // 33 of 32768 is about -60 dBFS, low enough that starting or stopping there gives no audible
      // click.
      EXPECT_LE(std::abs(int(wav.at(0, c))), 33);
      EXPECT_LE(std::abs(int(wav.at(wav.frames() - 1, c))), 33);
    }
  }
}

TEST_F(SoundGenTest, EveryRunWritesTheSameBytes) {
  const fs::path again = freshDir("again");
  std::string error;
  ASSERT_TRUE(snd::writeAll(again.string(), &error)) << error;
  for (const std::string& name : kGameSounds) {
    const std::string file = snd::wavFileName(name);
    // Compared inside EXPECT_TRUE so that a failure prints the file name and not the bytes.
    EXPECT_TRUE(bytesOf(dir_ / file) == bytesOf(again / file)) << file;
  }
  fs::remove_all(again);
}

// A loop must sound exactly like the same bars played over and over: notes, echoes and reverb
// running past its end carry on at its start. Compare with the third of three plays in a row.
TEST(SoundMixer, LoopMatchesTheSameBarsPlayedRepeatedly) {
  const double bpm = 120.0;
  const int beats = 8;  // 4 s: long enough for the reverb of two plays back to have died away
  const std::size_t frames = 4 * 44100;
  // The second function is the envelope: half a sine wave that rises from 0 to 1 at 0.15 s and is
  // back near 0 at 0.3 s, so the note itself has no hard edges.
  const snd::Track note = snd::tone(
      0.3, [](double) { return 440.0; }, [](double t) { return std::sin(3.14159 * t / 0.3); });
  const auto score = [&](snd::Mixer& mix, int play) {
    mix.add(note, play * beats + 1.0, 0.8f, -0.5f, 0.5f, 0.5f);
    // At 120 bpm beat 7.6 is 3.8 s, so this 0.3 s note runs 0.1 s past the 4 s end and must come
    // round to the start. The other note begins at 0.5 s, so sound before that in the loop can
    // only be such a tail.
    mix.add(note, play * beats + 7.6, 1.0f, 0.3f, 0.8f, 0.5f);  // crosses the loop's end
  };
  snd::Mixer loop(snd::Mixer::Mode::Loop, bpm, frames);
  score(loop, 0);
  // Both mixes must finish with the same arguments, so that the mode is the only difference
  // between them.
  const snd::Audio looped = loop.finish(0.7, 1.0f, 0.75, 0.4f, 0.0);

  snd::Mixer once(snd::Mixer::Mode::OneShot, bpm, 0);
  for (int play = 0; play < 3; ++play) score(once, play);
  const snd::Audio played = once.finish(0.7, 1.0f, 0.75, 0.4f, 0.0);

  ASSERT_EQ(looped.frames(), frames);
  ASSERT_GE(played.frames(), 3 * frames);
  float worst = 0.0f;
  for (std::size_t i = 0; i < 2 * frames; ++i) {
    // Samples are interleaved stereo, so two plays of `frames` frames are 4 * frames samples, and
    // the third play starts there.
    worst = std::max(worst, std::fabs(looped.samples[i] - played.samples[4 * frames + i]));
  }
  EXPECT_LT(worst, 1e-4f);
  // The start of the loop really carries the tail (it is not silent).
  EXPECT_GT(std::fabs(looped.samples[2 * 1000]), 1e-3f);
}

TEST(SoundGen, ReportsAFolderThatCannotBeMade) {
  const fs::path base = freshDir("blocked");
  fs::create_directories(base);
  const fs::path blocker = base / "not_a_folder";
  // A plain file stands where a parent folder is needed, so creating the folder fails whatever
  // rights the test runs with.
  std::ofstream(blocker) << "x";
  std::string error;
  EXPECT_FALSE(snd::writeAll((blocker / "sounds").string(), &error));
  EXPECT_NE(error.find("not_a_folder"), std::string::npos) << error;
  fs::remove_all(base);
}

TEST(SoundScore, ReadsPitchesAndRejectsNonsense) {
  EXPECT_EQ(snd::pitchOf("C4"), 60);
  EXPECT_EQ(snd::pitchOf("A4"), 69);
  EXPECT_EQ(snd::pitchOf("F#3"), 54);
  EXPECT_EQ(snd::pitchOf("Bb1"), 34);
  // Starting at beat 4, E5 takes one beat and the rest half a beat, which puts G5 at 5.5. A rest
  // moves time on but yields no note, hence two notes from three items.
  const std::vector<snd::Note> notes = snd::phrase("E5:1 r:0.5 G5:0.5", 4.0);
  ASSERT_EQ(notes.size(), 2u);
  EXPECT_EQ(notes[1].pitch, 79);
  EXPECT_DOUBLE_EQ(notes[1].beat, 5.5);
  // In order: an unknown letter, no octave, no length, a length that is not a number, a zero
  // length, and a sharp without an octave.
  for (const char* bad : {"H4:1", "C:1", "C4", "C4:x", "C4:0", "C#:1"}) {
    EXPECT_THROW(snd::phrase(bad), std::invalid_argument) << bad;
  }
}

}  // namespace
