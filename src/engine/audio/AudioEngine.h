#pragma once
// Background music and sound effects by bare file name.
//
// A name is played as given ("click.mp3") or, when only that is supplied, as the same stem
// with ".ogg" or ".wav". A sound that is missing or will not decode, and the lack of any audio
// device, give one log line per name and silence: the game never fails because of sound.
// The audio device is opened on first use and closed by shutdown().

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

namespace eng {

class AudioEngine {
 public:
  // Returned by playEffect when nothing was started (missing sound or no device).
  static constexpr unsigned int kInvalidEffectId = 0;

  static AudioEngine& getInstance();

  // --- Background music: one track at a time, streamed from its file (opened files are kept).
  void preloadBackgroundMusic(const std::string& name);
  // Stops whatever music plays, then starts `name` (forever when `loop`, else once).
  void playBackgroundMusic(const std::string& name, bool loop = false);
  void stopBackgroundMusic();
  bool isBackgroundMusicPlaying();
  // 0 (silent) to 1 (full); values outside are clamped.
  float getBackgroundMusicVolume() const { return musicVolume_; }
  void setBackgroundMusicVolume(float volume);

  // --- Sound effects: decoded once and kept in memory.
  // pitch 1 plays at the recorded speed (0.5 an octave lower, 2 an octave higher; clamped to
  // [kMinPitch, kMaxPitch]); pan -1 is full left, 0 centre, 1 full right; gain 0 to 1 scales
  // the effects volume. Returns an id for stopEffect, or kInvalidEffectId when silent.
  unsigned int playEffect(const std::string& name, bool loop = false, float pitch = 1.0f,
                          float pan = 0.0f, float gain = 1.0f);
  // Stopping an effect that has ended, or an unknown id, does nothing.
  void stopEffect(unsigned int effectId);
  void stopAllEffects();
  bool isEffectPlaying(unsigned int effectId) const;
  void preloadEffect(const std::string& name);
  // Length in seconds of the effect as it plays at `pitch` (decoding it if needed); 0 when silent.
  double getEffectDuration(const std::string& name, float pitch = 1.0f);
  // Stops the effect wherever it plays and frees its decoded sound.
  void unloadEffect(const std::string& name);
  float getEffectsVolume() const { return effectsVolume_; }
  void setEffectsVolume(float volume);

  // Stops everything, frees every sound and closes the device. The next call that needs sound
  // opens it again (and tries again if opening failed before).
  void shutdown();

  // Bytes of decoded sound the effects hold (music streams from its files), for memory
  // figures.
  size_t getMemoryInUse() const;

  // True once the device is open; opens it if this has not been tried yet.
  bool isAudioAvailable();

  // Keeps the device closed while held (a browser lets a page make sound only after the
  // player's first touch). Meanwhile effects are dropped without a word, and the music last
  // asked for waits: it starts when the hold is lifted, which also opens the device.
  void setDeviceHeld(bool held);
  bool isDeviceHeld() const { return held_; }

  // The full path that `name` is played from ("" when neither it nor its ".ogg"/".wav"
  // stand-in is found).
  static std::string resolveSoundPath(const std::string& name);

  static constexpr float kMinPitch = 0.25f;
  static constexpr float kMaxPitch = 4.0f;

 private:
  AudioEngine() = default;
  ~AudioEngine() = default;
  AudioEngine(const AudioEngine&) = delete;
  AudioEngine& operator=(const AudioEngine&) = delete;

  // One decoded sound at one pitch. Resampled copies own their samples.
  struct Sound {
    Mix_Chunk* chunk = nullptr;
    std::vector<uint8_t> samples;
    ~Sound();
  };
  // What was last started on each mixer channel; a channel keeps the id of its last effect so
  // that a stale id never stops a newer effect that took the channel over.
  struct Channel {
    unsigned int effectId = kInvalidEffectId;
    std::string name;
    float gain = 1.0f;
  };

  bool ensureDevice();
  // ensureDevice() for sound `name`: false without a word while the device is held, else
  // with the name marked silent when there is no device.
  bool deviceFor(const std::string& name);
  // Logs once per name; later calls for a name that failed stay quiet.
  void reportSilent(const std::string& name, const char* why);
  // False (and reported) for a WAVE file that is cut short or malformed.
  bool soundFileIsWhole(const std::string& name, const std::string& path);
  void reportUndecodable(const std::string& name, const std::string& path);
  const Sound* soundFor(const std::string& name, float pitch);
  const Sound* loadSound(const std::string& name);
  std::unique_ptr<Sound> resample(const Sound& source, float pitch) const;
  int playOnFreeChannel(Mix_Chunk* chunk, bool loop);
  void applyChannelVolume(int channel);
  Mix_Music* loadMusic(const std::string& name);
  void freeMusic();

  enum class DeviceState { Untried, Open, Failed };
  DeviceState device_ = DeviceState::Untried;
  bool held_ = false;
  std::string heldMusic_;  // asked for while held ("" for none)
  bool heldMusicLoops_ = false;
  bool subsystemStarted_ = false;
  int deviceRate_ = 0;
  uint16_t deviceFormat_ = 0;
  int deviceChannels_ = 0;

  // Decoded sounds by name; the key's pitch is in hundredths (100 = recorded speed).
  std::map<std::pair<std::string, int>, std::unique_ptr<Sound>> sounds_;
  std::set<std::string> silentNames_;
  std::vector<Channel> channels_;
  unsigned int nextEffectId_ = 1;
  float effectsVolume_ = 1.0f;

  // Opened music streams by full path; the one playing, if any.
  std::map<std::string, Mix_Music*> music_;
  Mix_Music* currentMusic_ = nullptr;
  float musicVolume_ = 1.0f;
};

}  // namespace eng
