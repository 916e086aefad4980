// The audio engine under the dummy driver: name resolution, silence for anything missing,
// effect ids, pitch and the no-device path. Sounds are tiny WAV files written by the test.

#include "engine/audio/AudioEngine.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/io/FileUtils.h"

namespace fs = std::filesystem;
using eng::AudioEngine;

namespace {

void put16(std::ofstream& out, uint16_t v) {
  const char b[2] = {static_cast<char>(v & 0xff), static_cast<char>(v >> 8)};
  out.write(b, 2);
}
void put32(std::ofstream& out, uint32_t v) {
  put16(out, static_cast<uint16_t>(v & 0xffff));
  put16(out, static_cast<uint16_t>(v >> 16));
}

// A mono 16-bit PCM tone of `seconds` at `rate` Hz.
void writeWav(const fs::path& path, double seconds, uint32_t rate = 22050) {
  const auto frames = static_cast<uint32_t>(seconds * rate);
  std::ofstream out(path, std::ios::binary);
  out.write("RIFF", 4);
  put32(out, 36 + frames * 2);
  out.write("WAVEfmt ", 8);
  put32(out, 16);
  put16(out, 1);  // PCM
  put16(out, 1);  // mono
  put32(out, rate);
  put32(out, rate * 2);
  put16(out, 2);
  put16(out, 16);
  out.write("data", 4);
  put32(out, frames * 2);
  for (uint32_t i = 0; i < frames; ++i) {
    put16(out, static_cast<uint16_t>(static_cast<int16_t>(8000 * std::sin(i * 0.05))));
  }
}

void writeText(const fs::path& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

class AudioEngineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("lum_audio_" + std::to_string(::getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    auto& files = eng::FileUtils::getInstance();
    savedPaths_ = files.getSearchPaths();
    files.setSearchPaths({dir_.string()});
    eng::Log::setSink([this](eng::LogLevel level, const std::string&, const std::string& msg) {
      if (level >= eng::LogLevel::Warn) warnings_.push_back(msg);
    });
  }
  void TearDown() override {
    AudioEngine::getInstance().shutdown();
    eng::Log::setSink({});
    eng::FileUtils::getInstance().setSearchPaths(savedPaths_);
    fs::remove_all(dir_);
  }

  std::string inDir(const std::string& name) const { return (dir_ / name).string(); }
  int warningsMentioning(const std::string& name) const {
    int n = 0;
    for (const auto& w : warnings_) n += w.find("\"" + name + "\"") != std::string::npos;
    return n;
  }

  std::string allWarnings() const {
    std::string all;
    for (const auto& w : warnings_) all += w + "\n";
    return all;
  }

  AudioEngine& audio = AudioEngine::getInstance();
  fs::path dir_;
  std::vector<std::string> savedPaths_;
  std::vector<std::string> warnings_;
};

TEST_F(AudioEngineTest, ResolvesTheNameOrItsOggOrWavStandIn) {
  for (const char* f : {"named.mp3", "named.wav", "only-ogg.ogg", "only-wav.wav", "both.ogg",
                        "both.wav", "noext.wav", "tone.wav"}) {
    writeWav(dir_ / f, 0.05);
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
    const std::string expected = *c.expected ? inDir(c.expected) : "";
    EXPECT_EQ(AudioEngine::resolveSoundPath(c.name), expected) << c.name;
  }
}

TEST_F(AudioEngineTest, PlaysTheStandInAndStopsByIdWithoutTouchingOthers) {
  writeWav(dir_ / "click.wav", 0.2);
  writeWav(dir_ / "pop.ogg", 0.2);  // WAV data under .ogg: the decoder goes by content

  const unsigned a = audio.playEffect("click.mp3", true);
  const unsigned b = audio.playEffect("pop.mp3", true, 1.0f, -1.0f, 0.5f);
  const unsigned c = audio.playEffect("click.mp3", true, 1.0f, 1.0f);
  ASSERT_NE(a, AudioEngine::kInvalidEffectId);
  ASSERT_NE(b, AudioEngine::kInvalidEffectId);
  ASSERT_NE(c, AudioEngine::kInvalidEffectId);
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
  audio.stopEffect(999999);
  EXPECT_TRUE(audio.isEffectPlaying(d));

  audio.stopAllEffects();
  for (unsigned id : {b, c, d}) EXPECT_FALSE(audio.isEffectPlaying(id));
  EXPECT_TRUE(warnings_.empty()) << allWarnings();
}

TEST_F(AudioEngineTest, MoreEffectsThanMixerChannelsAllPlay) {
  writeWav(dir_ / "tick.wav", 0.1);
  std::set<unsigned> ids;
  for (int i = 0; i < 40; ++i) ids.insert(audio.playEffect("tick.wav", true));
  EXPECT_EQ(ids.size(), 40u);
  EXPECT_EQ(ids.count(AudioEngine::kInvalidEffectId), 0u);
  for (unsigned id : ids) EXPECT_TRUE(audio.isEffectPlaying(id)) << id;
}

TEST_F(AudioEngineTest, PitchResamplesTheEffect) {
  writeWav(dir_ / "swish.wav", 0.4);
  const double recorded = audio.getEffectDuration("swish.mp3");
  EXPECT_NEAR(recorded, 0.4, 0.01);
  EXPECT_NEAR(audio.getEffectDuration("swish.mp3", 2.0f), recorded / 2, 0.01);
  EXPECT_NEAR(audio.getEffectDuration("swish.mp3", 0.5f), recorded * 2, 0.01);
  // Out-of-range pitches are clamped; nonsense plays at the recorded speed.
  EXPECT_NEAR(audio.getEffectDuration("swish.mp3", 100.0f), recorded / AudioEngine::kMaxPitch,
              0.01);
  EXPECT_NEAR(audio.getEffectDuration("swish.mp3", -3.0f), recorded, 1e-9);
  EXPECT_NEAR(audio.getEffectDuration("swish.mp3", NAN), recorded, 1e-9);

  EXPECT_NE(audio.playEffect("swish.mp3", false, 1.5f), AudioEngine::kInvalidEffectId);
  EXPECT_TRUE(warnings_.empty()) << allWarnings();
}

TEST_F(AudioEngineTest, MissingOrUndecodableSoundsAreSilentWithOneLogLineEach) {
  writeText(dir_ / "broken.wav", "this is not audio at all");
  writeText(dir_ / "cut.wav", std::string("RIFF\x10\x00\x00\x00WAVEfmt ", 16));
  for (const char* name : {"missing.mp3", "broken.mp3", "cut.wav"}) {
    for (int i = 0; i < 3; ++i) {
      EXPECT_EQ(audio.playEffect(name), AudioEngine::kInvalidEffectId) << name;
      audio.preloadEffect(name);
      EXPECT_EQ(audio.getEffectDuration(name), 0.0);
    }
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

TEST_F(AudioEngineTest, BackgroundMusicPlaysStopsAndReplaces) {
  writeWav(dir_ / "bg-map.ogg", 0.5);
  writeWav(dir_ / "bg-game.wav", 0.5);
  EXPECT_FALSE(audio.isBackgroundMusicPlaying());
  audio.playBackgroundMusic("bg-map.mp3", true);
  EXPECT_TRUE(audio.isBackgroundMusicPlaying()) << allWarnings();
  audio.playBackgroundMusic("bg-game.mp3", true);
  EXPECT_TRUE(audio.isBackgroundMusicPlaying());
  audio.stopBackgroundMusic();
  EXPECT_FALSE(audio.isBackgroundMusicPlaying());

  // A track that cannot play leaves silence, not the previous track.
  audio.playBackgroundMusic("bg-map.mp3", true);
  audio.playBackgroundMusic("absent.mp3", true);
  EXPECT_FALSE(audio.isBackgroundMusicPlaying());

  audio.setBackgroundMusicVolume(1.7f);
  EXPECT_EQ(audio.getBackgroundMusicVolume(), 1.0f);
  audio.setBackgroundMusicVolume(0.25f);
  EXPECT_EQ(audio.getBackgroundMusicVolume(), 0.25f);
  audio.setEffectsVolume(-1.0f);
  EXPECT_EQ(audio.getEffectsVolume(), 0.0f);
  audio.setEffectsVolume(1.0f);
}

TEST_F(AudioEngineTest, UnloadStopsTheEffectAndShutdownReopensOnNextUse) {
  writeWav(dir_ / "hum.wav", 0.2);
  const unsigned low = audio.playEffect("hum.wav", true, 0.5f);
  const unsigned plain = audio.playEffect("hum.wav", true);
  audio.unloadEffect("hum.wav");
  EXPECT_FALSE(audio.isEffectPlaying(low));
  EXPECT_FALSE(audio.isEffectPlaying(plain));

  audio.playBackgroundMusic("hum.wav", true);
  audio.shutdown();
  EXPECT_FALSE(audio.isBackgroundMusicPlaying());
  EXPECT_FALSE(audio.isEffectPlaying(plain));
  const unsigned again = audio.playEffect("hum.wav", true);
  EXPECT_NE(again, AudioEngine::kInvalidEffectId);
  EXPECT_TRUE(audio.isEffectPlaying(again));
}

// Sets an environment variable for the scope and puts back what was there.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const char* value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    ::setenv(name, value, 1);
  }
  ~ScopedEnv() {
    if (old_) {
      ::setenv(name_, old_->c_str(), 1);
    } else {
      ::unsetenv(name_);
    }
  }

 private:
  const char* name_;
  std::optional<std::string> old_;
};

TEST_F(AudioEngineTest, WithoutAnAudioDeviceEverythingIsSilent) {
  writeWav(dir_ / "click.wav", 0.1);
  // An unknown driver fails the audio subsystem itself; the disk driver with an unwritable
  // output starts the subsystem but fails to open the device.
  const char* kNoDevice[][2] = {{"no-such-driver", ""}, {"disk", "/nonexistent/dir/out.raw"}};
  for (const auto& [driver, diskFile] : kNoDevice) {
    SCOPED_TRACE(driver);
    audio.shutdown();
    warnings_.clear();
    ScopedEnv useDriver("SDL_AUDIODRIVER", driver);
    ScopedEnv diskOutput("SDL_DISKAUDIOFILE", diskFile);

    EXPECT_FALSE(audio.isAudioAvailable());
    for (int i = 0; i < 2; ++i) {
      EXPECT_EQ(audio.playEffect("click.mp3", true, 2.0f, 0.5f), AudioEngine::kInvalidEffectId);
      audio.preloadEffect("click.mp3");
      EXPECT_EQ(audio.getEffectDuration("click.mp3"), 0.0);
      audio.playBackgroundMusic("click.wav", true);
      audio.preloadBackgroundMusic("other.mp3");
    }
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
    audio.stopEffect(1);
    audio.stopAllEffects();
    audio.stopBackgroundMusic();
    audio.setEffectsVolume(0.5f);
    audio.unloadEffect("click.mp3");
    EXPECT_EQ(warningsMentioning("click.mp3"), 1) << allWarnings();
    EXPECT_EQ(warningsMentioning("click.wav"), 1);
    EXPECT_EQ(warningsMentioning("other.mp3"), 1);
    EXPECT_EQ(std::count_if(warnings_.begin(), warnings_.end(),
                            [](const std::string& w) { return w.find("sound is off") != w.npos; }),
              1);
  }

  // A device that failed is tried again after shutdown.
  audio.shutdown();
  ScopedEnv useDummy("SDL_AUDIODRIVER", "dummy");
  EXPECT_TRUE(audio.isAudioAvailable());
  EXPECT_NE(audio.playEffect("click.mp3"), AudioEngine::kInvalidEffectId);
}

}  // namespace
