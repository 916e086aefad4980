// The audio engine under the dummy driver: name resolution, silence for anything missing,
// effect ids, pitch and the no-device path. Sounds are tiny WAV files written by the test.

#include "engine/audio/AudioEngine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/io/FileUtils.h"
#include "engine/support/TestFolders.h"

using eng::AudioEngine;

namespace {

// Exercises the audio engine through its public calls, with sounds generated on the spot so that
// their lengths are known. The byte writers serve writeWav, which fills the fixture's temporary
// folder, and the engine finds those files by name through the search paths. Effects are followed
// by the id that playEffect returns, music by whether it is playing, and failures by counting
// captured warnings. The engine is a singleton that keeps its device open between calls, so the
// fixture shuts it down after each test, and the test without a device does so before it switches
// drivers.
void put16(std::ofstream& out, uint16_t v) {
  // WAV numbers are little-endian, so the low byte goes first whatever the machine's own order:
  // 22050 is 0x5622 and is written as 22 56.
  const char b[2] = {static_cast<char>(v & 0xff), static_cast<char>(v >> 8)};
  out.write(b, 2);
}
// The low half goes first, which keeps all four bytes little-endian: 22050 becomes 22 56 00 00.
void put32(std::ofstream& out, uint32_t v) {
  put16(out, static_cast<uint16_t>(v & 0xffff));
  put16(out, static_cast<uint16_t>(v >> 16));
}

// A mono 16-bit PCM tone of `seconds` at `rate` Hz.
void writeWav(const std::string& path, double seconds, uint32_t rate = 22050) {
  // The fraction is dropped: 0.2 s at 22050 Hz gives 4410 samples, 0.05 s gives 1102.
  const auto frames = static_cast<uint32_t>(seconds * rate);
  // The stream closes when the function returns, so the file is complete before the engine opens
  // it.
  std::ofstream out(path, std::ios::binary);
  out.write("RIFF", 4);
  // The RIFF size leaves out its own first 8 bytes: 44 bytes of header less 8 is 36, plus two
  // bytes a sample. For 0.2 s that is 36 + 8820 = 8856.
  put32(out, 36 + frames * 2);
  out.write("WAVEfmt ", 8);
  put32(out, 16);
  put16(out, 1);  // PCM
  put16(out, 1);  // mono
  put32(out, rate);
  // Bytes per second, then bytes per sample frame and bits per sample; the three must agree for
  // 16-bit mono.
  put32(out, rate * 2);
  put16(out, 2);
  put16(out, 16);
  out.write("data", 4);
  put32(out, frames * 2);
  for (uint32_t i = 0; i < frames; ++i) {
    // Going through int16_t keeps the bit pattern of negative samples; converting a negative
    // double straight to an unsigned type is undefined. The peak of 8000 fits well within 16 bits.
    put16(out, static_cast<uint16_t>(static_cast<int16_t>(8000 * std::sin(i * 0.05))));
  }
}

// The driver setting is the first member, so it is in place before the engine is touched and is
// undone last. TearDown shuts the engine down before any member goes, while the dummy driver is
// still selected.
class AudioEngineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    savedPaths_ = files.getSearchPaths();
    files.setSearchPaths({dir.path()});
  }
  void TearDown() override {
    audio.shutdown();
    files.setSearchPaths(savedPaths_);
  }

  std::string inDir(const std::string& name) const { return dir / name; }
  // Warnings that quote `name`.
  int warningsMentioning(const std::string& name) const {
    int n = 0;
    for (const auto& w : log.warnings())
      n += w.message.find("\"" + name + "\"") != std::string::npos;
    return n;
  }
  int warningsContaining(const std::string& text) const {
    int n = 0;
    for (const auto& w : log.warnings()) n += w.message.find(text) != std::string::npos;
    return n;
  }
  std::string allWarnings() const {
    std::string all;
    for (const auto& w : log.warnings()) all += w.message + "\n";
    return all;
  }

  // The tests never need a sound card, whatever the environment they run in.
  test::ScopedEnv dummyAudio{"SDL_AUDIODRIVER", "dummy"};
  test::TempFolder dir;
  test::LogCapture log;
  eng::FileUtils& files = eng::FileUtils::getInstance();
  AudioEngine& audio = AudioEngine::getInstance();
  std::vector<std::string> savedPaths_;
};

TEST_F(AudioEngineTest, ResolvesTheNameOrItsOggOrWavStandIn) {
  for (const char* f : {"named.mp3", "named.wav", "only-ogg.ogg", "only-wav.wav", "both.ogg",
                        "both.wav", "noext.wav", "tone.wav"}) {
    // Every file gets WAV data whatever its extension, since only the choice of name is tested
    // here.
    writeWav(dir / f, 0.05);
  }
  struct Case {
    const char* name;
    const char* expected;  // file in the folder, or "" for not found
  };
  const Case cases[] = {
      {"named.mp3", "named.mp3"},  // the exact name wins over a stand-in
      {"only-ogg.mp3", "only-ogg.ogg"},
      {"only-wav.mp3", "only-wav.wav"},
      {"both.mp3", "both.ogg"},  // .ogg before .wav
      {"tone.wav", "tone.wav"},
      {"noext", "noext.wav"},
      {"absent.mp3", ""},
      {"only-ogg.flac", "only-ogg.ogg"},
      {"", ""},
  };
  for (const Case& c : cases) {
    // A case without a file must be compared with an empty result, not with the folder's own path.
    const std::string expected = *c.expected ? inDir(c.expected) : "";
    EXPECT_EQ(AudioEngine::resolveSoundPath(c.name), expected) << c.name;
  }
}

TEST_F(AudioEngineTest, PlaysTheStandInAndStopsByIdWithoutTouchingOthers) {
  writeWav(dir / "click.wav", 0.2);
  writeWav(dir / "pop.ogg", 0.2);  // WAV data under .ogg: the decoder goes by content

  // The effects loop, so they are still playing when checked, however short the sound is.
  const unsigned a = audio.playEffect("click.mp3", true);
  const unsigned b = audio.playEffect("pop.mp3", true, 1.0f, -1.0f, 0.5f);
  const unsigned c = audio.playEffect("click.mp3", true, 1.0f, 1.0f);
  ASSERT_NE(a, AudioEngine::kInvalidEffectId);
  ASSERT_NE(b, AudioEngine::kInvalidEffectId);
  ASSERT_NE(c, AudioEngine::kInvalidEffectId);
  // A set drops duplicates, so three entries mean three different ids.
  EXPECT_EQ((std::set<unsigned>{a, b, c}).size(), 3u);
  EXPECT_TRUE(audio.isEffectPlaying(a) && audio.isEffectPlaying(b) && audio.isEffectPlaying(c));

  audio.stopEffect(a);
  EXPECT_FALSE(audio.isEffectPlaying(a));
  EXPECT_TRUE(audio.isEffectPlaying(b));
  EXPECT_TRUE(audio.isEffectPlaying(c));

  // The freed channel goes to the next effect; the old id must not reach it.
  const unsigned d = audio.playEffect("click.mp3", true);
  ASSERT_NE(d, AudioEngine::kInvalidEffectId);
  EXPECT_NE(d, a);
  audio.stopEffect(a);
  audio.stopEffect(AudioEngine::kInvalidEffectId);
  // An id that was not handed out here; stopping it must leave the running effect alone, as the
  // stale and the invalid id do.
  audio.stopEffect(999999);
  EXPECT_TRUE(audio.isEffectPlaying(d));

  audio.stopAllEffects();
  for (unsigned id : {b, c, d}) EXPECT_FALSE(audio.isEffectPlaying(id));
  EXPECT_TRUE(log.warnings().empty()) << allWarnings();
}

TEST_F(AudioEngineTest, MoreEffectsThanMixerChannelsAllPlay) {
  writeWav(dir / "tick.wav", 0.1);
  std::set<unsigned> ids;
  for (int i = 0; i < 40; ++i) ids.insert(audio.playEffect("tick.wav", true));
  EXPECT_EQ(ids.size(), 40u);
  // One failure would still leave 40 different values in the set, so the invalid id has to be
  // ruled out separately.
  EXPECT_EQ(ids.count(AudioEngine::kInvalidEffectId), 0u);
  for (unsigned id : ids) EXPECT_TRUE(audio.isEffectPlaying(id)) << id;
}

TEST_F(AudioEngineTest, PitchResamplesTheEffect) {
  writeWav(dir / "swish.wav", 0.4);
  const double recorded = audio.getEffectDuration("swish.mp3");
  EXPECT_NEAR(recorded, 0.4, 0.01);
  // Pitch changes the speed, so length is divided by it: 0.4 s becomes 0.2 s at 2 and 0.8 s at
  // 0.5.
  EXPECT_NEAR(audio.getEffectDuration("swish.mp3", 2.0f), recorded / 2, 0.01);
  EXPECT_NEAR(audio.getEffectDuration("swish.mp3", 0.5f), recorded * 2, 0.01);
  // Out-of-range pitches are clamped; nonsense plays at the recorded speed.
  EXPECT_NEAR(audio.getEffectDuration("swish.mp3", 100.0f), recorded / AudioEngine::kMaxPitch,
              0.01);
  // The tight tolerance asks for the recorded length itself, not just something close to it.
  EXPECT_NEAR(audio.getEffectDuration("swish.mp3", -3.0f), recorded, 1e-9);
  EXPECT_NEAR(audio.getEffectDuration("swish.mp3", NAN), recorded, 1e-9);

  EXPECT_NE(audio.playEffect("swish.mp3", false, 1.5f), AudioEngine::kInvalidEffectId);
  EXPECT_TRUE(log.warnings().empty()) << allWarnings();
}

TEST_F(AudioEngineTest, MissingOrUndecodableSoundsAreSilentWithOneLogLineEach) {
  test::writeFile(dir / "broken.wav", "this is not audio at all");
  // The explicit length of 16 is needed because the text holds zero bytes; without it the string
  // would end after "RIFF\x10". The file stops right after the "fmt " tag, before that chunk's
  // size.
  test::writeFile(dir / "cut.wav", std::string("RIFF\x10\x00\x00\x00WAVEfmt ", 16));
  for (const char* name : {"missing.mp3", "broken.mp3", "cut.wav"}) {
    for (int i = 0; i < 3; ++i) {
      EXPECT_EQ(audio.playEffect(name), AudioEngine::kInvalidEffectId) << name;
      audio.preloadEffect(name);
      EXPECT_EQ(audio.getEffectDuration(name), 0.0);
    }
    // Three rounds of playing, preloading and asking for the length are nine failures, yet one
    // warning. It quotes the name asked for, so "broken.mp3" is counted although the file on disk
    // is broken.wav.
    EXPECT_EQ(warningsMentioning(name), 1) << name;
  }
  for (const char* name : {"no-music.mp3", "broken.wav"}) {
    for (int i = 0; i < 3; ++i) {
      audio.playBackgroundMusic(name, true);
      EXPECT_FALSE(audio.isBackgroundMusicPlaying()) << name;
    }
  }
  EXPECT_EQ(warningsMentioning("no-music.mp3"), 1);
}

TEST_F(AudioEngineTest, DamagedWaveFilesAreNamedAndStaySilent) {
  writeWav(inDir("whole.wav"), 0.2);
  const std::string whole = test::readFile(inDir("whole.wav"));
  std::string notWave = whole;
  // Bytes 8 to 11 hold the "WAVE" tag; the rest of the file stays intact.
  notWave.replace(8, 4, "XXXX");
  // This local list hides the fixture's member of the same name inside the test. The header takes
  // 44 bytes, so a cut at 30 falls within the format chunk.
  const std::pair<const char*, std::string> files[] = {
      {"cut-data.wav", whole.substr(0, whole.size() / 2)},
      {"cut-header.wav", whole.substr(0, 30)},
      {"not-wave.wav", notWave},
      {"garbage.wav", "RIFF but nothing more"},
  };
  for (const auto& [name, bytes] : files) {
    test::writeFile(inDir(name), bytes);
    EXPECT_EQ(audio.playEffect(name), AudioEngine::kInvalidEffectId) << name;
    audio.playBackgroundMusic(name, true);
    EXPECT_FALSE(audio.isBackgroundMusicPlaying()) << name;
    // The name is tried as an effect and then as music, and still only one warning quotes it.
    EXPECT_EQ(warningsMentioning(name), 1) << allWarnings();
    EXPECT_EQ(warningsContaining(inDir(name) + " is damaged"), 1) << allWarnings();
  }
  // The whole file is 44 + 8820 = 8864 bytes. Half is 4432, and less the header that leaves 4388
  // bytes of sound.
  EXPECT_NE(allWarnings().find("cut short: 4388 of 8820 bytes"), std::string::npos)
      << allWarnings();
  // The undamaged original plays, so the failures above come from the damage and not from the way
  // the files are made.
  EXPECT_NE(audio.playEffect("whole.wav"), AudioEngine::kInvalidEffectId) << allWarnings();
}

TEST_F(AudioEngineTest, BackgroundMusicPlaysStopsAndReplaces) {
  writeWav(dir / "bg-map.ogg", 0.5);
  writeWav(dir / "bg-game.wav", 0.5);
  EXPECT_FALSE(audio.isBackgroundMusicPlaying());
  audio.playBackgroundMusic("bg-map.mp3", true);
  EXPECT_TRUE(audio.isBackgroundMusicPlaying()) << allWarnings();
  // The second track is started without stopping the first; replacing it is the engine's task.
  audio.playBackgroundMusic("bg-game.mp3", true);
  EXPECT_TRUE(audio.isBackgroundMusicPlaying());
  audio.stopBackgroundMusic();
  EXPECT_FALSE(audio.isBackgroundMusicPlaying());

  // A track that cannot play leaves silence, not the previous track.
  audio.playBackgroundMusic("bg-map.mp3", true);
  audio.playBackgroundMusic("absent.mp3", true);
  EXPECT_FALSE(audio.isBackgroundMusicPlaying());

  audio.setBackgroundMusicVolume(1.7f);
  // Volumes are clamped to the range 0 to 1: 1.7 becomes 1 here, and -1 becomes 0 below.
  EXPECT_EQ(audio.getBackgroundMusicVolume(), 1.0f);
  audio.setBackgroundMusicVolume(0.25f);
  EXPECT_EQ(audio.getBackgroundMusicVolume(), 0.25f);
  audio.setEffectsVolume(-1.0f);
  EXPECT_EQ(audio.getEffectsVolume(), 0.0f);
  audio.setEffectsVolume(1.0f);
}

TEST_F(AudioEngineTest, WhileHeldNothingSoundsAndTheLastMusicStartsOnRelease) {
  writeWav(dir / "click.wav", 0.1);
  writeWav(dir / "bg-map.wav", 0.5);
  writeWav(dir / "bg-game.wav", 0.5);
  audio.setDeviceHeld(true);
  EXPECT_EQ(audio.playEffect("click.mp3"), AudioEngine::kInvalidEffectId);
  EXPECT_FALSE(audio.isAudioAvailable()) << "the device stays closed while held";
  audio.playBackgroundMusic("bg-map.mp3", true);
  // This request arrives while the first is still waiting. The checks show that music plays after
  // the release, not which of the two tracks it is.
  audio.playBackgroundMusic("bg-game.mp3", true);
  EXPECT_TRUE(audio.isBackgroundMusicPlaying()) << "asked for, waiting for the release";
  EXPECT_TRUE(log.warnings().empty()) << allWarnings();

  audio.setDeviceHeld(false);
  EXPECT_TRUE(audio.isAudioAvailable());
  EXPECT_TRUE(audio.isBackgroundMusicPlaying()) << allWarnings();
  // An effect dropped while held is not marked silent for later.
  const unsigned id = audio.playEffect("click.mp3");
  EXPECT_NE(id, AudioEngine::kInvalidEffectId) << allWarnings();

  // Music stopped while held does not start on release.
  audio.setDeviceHeld(true);
  audio.playBackgroundMusic("bg-map.mp3", true);
  // Stopping must also drop a request that is only waiting, or the release below would start it.
  audio.stopBackgroundMusic();
  audio.setDeviceHeld(false);
  EXPECT_FALSE(audio.isBackgroundMusicPlaying());
}

TEST_F(AudioEngineTest, UnloadStopsTheEffectAndShutdownReopensOnNextUse) {
  writeWav(dir / "hum.wav", 0.2);
  // The same sound runs at two pitches. Unloading takes only the name, so it has to stop the
  // altered version as well as the plain one.
  const unsigned low = audio.playEffect("hum.wav", true, 0.5f);
  const unsigned plain = audio.playEffect("hum.wav", true);
  audio.unloadEffect("hum.wav");
  EXPECT_FALSE(audio.isEffectPlaying(low));
  EXPECT_FALSE(audio.isEffectPlaying(plain));

  audio.playBackgroundMusic("hum.wav", true);
  audio.shutdown();
  EXPECT_FALSE(audio.isBackgroundMusicPlaying());
  EXPECT_FALSE(audio.isEffectPlaying(plain));
  // Nothing reopens the device explicitly; playing after a shutdown has to do it and load the
  // sound again.
  const unsigned again = audio.playEffect("hum.wav", true);
  EXPECT_NE(again, AudioEngine::kInvalidEffectId);
  EXPECT_TRUE(audio.isEffectPlaying(again));
}

TEST_F(AudioEngineTest, WithoutAnAudioDeviceEverythingIsSilent) {
  writeWav(dir / "click.wav", 0.1);
  // An unknown driver fails the audio subsystem itself; the disk driver with an unwritable
  // output starts the subsystem but fails to open the device.
  const char* kNoDevice[][2] = {{"no-such-driver", ""}, {"disk", "/nonexistent/dir/out.raw"}};
  for (const auto& [driver, diskFile] : kNoDevice) {
    SCOPED_TRACE(driver);
    // The device must be closed first, or the engine would go on with the one opened under the
    // previous driver.
    audio.shutdown();
    // The counts below are per driver, so warnings from the previous round must go.
    log.clear();
    // Both settings last for one round. At its end the fixture's dummy driver is back, which is
    // what lets the device open again after the loop.
    test::ScopedEnv useDriver("SDL_AUDIODRIVER", std::string(driver));
    test::ScopedEnv diskOutput("SDL_DISKAUDIOFILE", std::string(diskFile));

    EXPECT_FALSE(audio.isAudioAvailable());
    for (int i = 0; i < 2; ++i) {
      EXPECT_EQ(audio.playEffect("click.mp3", true, 2.0f, 0.5f), AudioEngine::kInvalidEffectId);
      audio.preloadEffect("click.mp3");
      EXPECT_EQ(audio.getEffectDuration("click.mp3"), 0.0);
      audio.playBackgroundMusic("click.wav", true);
      audio.preloadBackgroundMusic("other.mp3");
    }
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
    // Stopping, setting a volume and unloading must also be harmless when no device was ever
    // opened.
    audio.stopEffect(1);
    audio.stopAllEffects();
    audio.stopBackgroundMusic();
    audio.setEffectsVolume(0.5f);
    audio.unloadEffect("click.mp3");
    // Two rounds ask for this name through three different calls, and it is still reported once.
    EXPECT_EQ(warningsMentioning("click.mp3"), 1) << allWarnings();
    EXPECT_EQ(warningsMentioning("click.wav"), 1);
    EXPECT_EQ(warningsMentioning("other.mp3"), 1);
    // The missing device is reported once as a whole, beside the one line for each sound.
    EXPECT_EQ(warningsContaining("sound is off"), 1);
  }

  // A device that failed is tried again after shutdown.
  audio.shutdown();
  EXPECT_TRUE(audio.isAudioAvailable());
  EXPECT_NE(audio.playEffect("click.mp3"), AudioEngine::kInvalidEffectId);
}

}  // namespace
