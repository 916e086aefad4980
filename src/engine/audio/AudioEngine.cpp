/*
 * Plays one background track and many overlapping effects through SDL_mixer, opening the audio
 * device on first need. A request passes the list of silent names and the device check, has its
 * name resolved to a file, and takes the decoded sound from a cache or loads it. Effects are
 * cached per name and pitch, and each playing one is tracked by its mixer channel number in
 * channels_. A name that fails is logged once and then skipped. During a hold no device is opened,
 * music is remembered for later and effects are dropped. Shutdown frees the sounds before closing
 * the device.
 */
#include "engine/audio/AudioEngine.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "engine/audio/WaveCheck.h"
#include "engine/base/Log.h"
#include "engine/io/FileUtils.h"

namespace eng {
namespace {

constexpr const char* kTag = "audio";
constexpr int kDeviceRate = 44100;
constexpr int kDeviceChannels = 2;
constexpr int kDeviceChunkSize = 1024;
// Effects start with this many channels; playOnFreeChannel doubles it when all are busy, 16, 32,
// 64, 128 and at last 256.
constexpr int kInitialMixChannels = 16;
constexpr int kMaxMixChannels = 256;
// The key pitchKey gives for pitch 1.0: the sound as loaded, without resampling.
constexpr int kRecordedPitchKey = 100;

float clamp01(float v) {
  // NaN and infinities count as full volume. NaN has to be caught here because std::clamp would
  // pass it on to the rounding.
  return std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : 1.0f;
}

int mixVolume(float volume) {
  // The mixer's scale ends at 128, so 0.5 becomes 64.
  return static_cast<int>(std::lround(clamp01(volume) * MIX_MAX_VOLUME));
}

// Pitch in hundredths, so that nearby pitches share one resampled copy.
int pitchKey(float pitch) {
  // Zero, negative and non-finite pitches mean the recorded pitch, not the lowest one allowed.
  if (!std::isfinite(pitch) || pitch <= 0.0f) return kRecordedPitchKey;
  pitch = std::clamp(pitch, AudioEngine::kMinPitch, AudioEngine::kMaxPitch);
  // Rounds to the nearest hundredth: 1.226 and 1.234 both give 123, provided the limits admit
  // them.
  return static_cast<int>(std::lround(pitch * 100.0f));
}

// "sounds/click.mp3" -> "sounds/click"; a name without extension is its own stem.
std::string stemOf(const std::string& name) {
  size_t slash = name.find_last_of("/\\");
  size_t dot = name.find_last_of('.');
  // The name is returned whole when it has no dot, when its last dot is in a directory
  // ("v1.2/click"), or when the dot starts the file name ("sounds/.click").
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash) ||
      dot == (slash == std::string::npos ? 0 : slash + 1)) {
    return name;
  }
  return name.substr(0, dot);
}

}  // namespace

// Mix_FreeChunk also stops any channel playing the chunk. For a resampled sound it leaves the
// sample memory alone; `samples` releases that after this body has run, so the chunk never
// outlives its data.
AudioEngine::Sound::~Sound() {
  if (chunk) Mix_FreeChunk(chunk);
}

AudioEngine& AudioEngine::getInstance() {
  // Never destroyed: the process may quit SDL before static destructors run.
  static AudioEngine* instance = new AudioEngine();
  return *instance;
}

// Tries the name as given, then its stem with .ogg, then with .wav: "click.mp3" can end up as
// "click.ogg". Returns "" when none is found.
std::string AudioEngine::resolveSoundPath(const std::string& name) {
  if (name.empty()) return "";
  FileUtils& files = FileUtils::getInstance();
  std::string path = files.fullPathForFilename(name);
  if (!path.empty()) return path;
  const std::string stem = stemOf(name);
  for (const char* ext : {".ogg", ".wav"}) {
    std::string candidate = stem + ext;
    // This name was already looked up above.
    if (candidate == name) continue;
    path = files.fullPathForFilename(candidate);
    if (!path.empty()) return path;
  }
  return "";
}

bool AudioEngine::isAudioAvailable() {
  // Asking opens the device if it has not been tried yet; during a hold the answer is false.
  return ensureDevice();
}

bool AudioEngine::deviceFor(const std::string& name) {
  // A hold is not reported: reportSilent would put the name on the silent list and keep it mute
  // after the hold ends.
  if (held_) return false;
  if (ensureDevice()) return true;
  reportSilent(name, "no audio device");
  return false;
}

void AudioEngine::setDeviceHeld(bool held) {
  if (held_ == held) return;
  held_ = held;
  if (held || heldMusic_.empty()) return;
  // The name is moved out first because playBackgroundMusic begins by clearing heldMusic_; passing
  // the member itself would hand over a reference to a string that is emptied before use. held_ is
  // already false here, so the track now really starts.
  const std::string name = std::move(heldMusic_);
  heldMusic_.clear();
  playBackgroundMusic(name, heldMusicLoops_);
}

bool AudioEngine::ensureDevice() {
  // Comes before the Open test, so a hold also blocks new sounds on a device that is already open.
  if (held_) return false;
  if (device_ == DeviceState::Open) return true;
  if (device_ == DeviceState::Failed) return false;

  // Assumed failed until the end is reached, so each early return leaves this state and later
  // calls neither retry nor log again. shutdown() resets it.
  device_ = DeviceState::Failed;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    ENG_LOGW(kTag, "no audio device (%s): sound is off", SDL_GetError());
    return false;
  }
  subsystemStarted_ = true;
  // Decoders for the compressed formats; a missing one only silences files of that format.
  Mix_Init(MIX_INIT_OGG | MIX_INIT_MP3);
  if (Mix_OpenAudio(kDeviceRate, MIX_DEFAULT_FORMAT, kDeviceChannels, kDeviceChunkSize) != 0) {
    ENG_LOGW(kTag, "cannot open the audio device (%s): sound is off", Mix_GetError());
    // Undoes the steps above in reverse, and clears the flag so that shutdown() does not quit the
    // subsystem a second time.
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    subsystemStarted_ = false;
    return false;
  }
  // The device may open with other values than requested; resampling and durations go by what is
  // stored here.
  Mix_QuerySpec(&deviceRate_, &deviceFormat_, &deviceChannels_);
  // An index into channels_ is the mixer's channel number, so its size follows the count the mixer
  // reports.
  channels_.assign(static_cast<size_t>(Mix_AllocateChannels(kInitialMixChannels)), Channel{});
  // Applies a volume that was set while no device was open.
  Mix_VolumeMusic(mixVolume(musicVolume_));
  device_ = DeviceState::Open;
  ENG_LOGD(kTag, "audio open: %d Hz, %d channels", deviceRate_, deviceChannels_);
  return true;
}

void AudioEngine::reportSilent(const std::string& name, const char* why) {
  // insert() tells whether the name is new, which limits the log to one line per name. Being on
  // the list also makes later plays and preloads of it return early, until unloadEffect or
  // shutdown removes it. Music and effects share the list.
  if (silentNames_.insert(name).second) {
    ENG_LOGW(kTag, "\"%s\": %s; it plays as silence", name.c_str(), why);
  }
}

bool AudioEngine::soundFileIsWhole(const std::string& name, const std::string& path) {
  // An empty answer means no problem was found. This runs ahead of the mixer's decoder so that
  // damage is reported by its own description.
  const std::string problem = waveFileProblem(path);
  if (problem.empty()) return true;
  reportSilent(name, (path + " is damaged (" + problem + ")").c_str());
  return false;
}

// Call it right after the failed load, while Mix_GetError still holds that failure's message.
void AudioEngine::reportUndecodable(const std::string& name, const std::string& path) {
  // The mixer's message is that of the last decoder it tried, so it comes second.
  reportSilent(name, (path + " is damaged or not a sound file (" + Mix_GetError() + ")").c_str());
}

// The order matters: playback stops, then music and chunks are freed, and only then is the mixer
// closed. Names, channels and the failed state are forgotten, so the next use opens the device and
// tries the files again. Effect ids keep counting on, so ids from before do not match the first
// new effects. A hold stays in force.
void AudioEngine::shutdown() {
  heldMusic_.clear();
  if (device_ == DeviceState::Open) {
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
  }
  freeMusic();
  sounds_.clear();
  channels_.clear();
  silentNames_.clear();
  if (device_ == DeviceState::Open) {
    Mix_CloseAudio();
    Mix_Quit();
  }
  if (subsystemStarted_) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    subsystemStarted_ = false;
  }
  device_ = DeviceState::Untried;
}

// ---------------------------------------------------------------- background music

void AudioEngine::freeMusic() {
  // Playback is stopped before the track it may be reading is freed.
  if (device_ == DeviceState::Open) Mix_HaltMusic();
  for (auto& [path, music] : music_) Mix_FreeMusic(music);
  music_.clear();
  currentMusic_ = nullptr;
}

Mix_Music* AudioEngine::loadMusic(const std::string& name) {
  // The silent list is asked first, so a name known to fail does not open the device.
  if (silentNames_.count(name) || !deviceFor(name)) return nullptr;
  const std::string path = resolveSoundPath(name);
  if (path.empty()) {
    reportSilent(name, "file not found (nor its .ogg or .wav)");
    return nullptr;
  }
  // Keyed by the resolved path, so "theme.mp3" and "theme.ogg" share one track when both lead to
  // the same file.
  if (auto it = music_.find(path); it != music_.end()) return it->second;
  if (!soundFileIsWhole(name, path)) return nullptr;
  // Decoded by content, like effects, so a stand-in file need not match its extension.
  SDL_RWops* file = SDL_RWFromFile(path.c_str(), "rb");
  // The 1 hands the open file to the mixer, which closes it when it is done with it.
  Mix_Music* music = file ? Mix_LoadMUS_RW(file, 1) : nullptr;
  if (!music) {
    reportUndecodable(name, path);
    return nullptr;
  }
  music_.emplace(path, music);
  return music;
}

void AudioEngine::preloadBackgroundMusic(const std::string& name) {
  loadMusic(name);
}

void AudioEngine::playBackgroundMusic(const std::string& name, bool loop) {
  // Stops the old track before loading the new one, so a track that cannot be played leaves
  // silence and not the previous music. It also clears an earlier held request, and so must come
  // before the new one is stored.
  stopBackgroundMusic();
  if (held_) {
    heldMusic_ = name;
    heldMusicLoops_ = loop;
    return;
  }
  Mix_Music* music = loadMusic(name);
  if (!music) return;
  // The count here is the number of plays, so 1 is once and -1 is endless. Mix_PlayChannel counts
  // repeats instead, where once is 0.
  if (Mix_PlayMusic(music, loop ? -1 : 1) != 0) {
    reportSilent(name, Mix_GetError());
    return;
  }
  currentMusic_ = music;
  Mix_VolumeMusic(mixVolume(musicVolume_));
}

void AudioEngine::stopBackgroundMusic() {
  // A track waiting for the end of a hold is cancelled too.
  heldMusic_.clear();
  if (device_ == DeviceState::Open) Mix_HaltMusic();
  currentMusic_ = nullptr;
}

bool AudioEngine::isBackgroundMusicPlaying() {
  if (held_) return !heldMusic_.empty();  // it plays as soon as the hold is lifted
  return device_ == DeviceState::Open && currentMusic_ && Mix_PlayingMusic() != 0;
}

void AudioEngine::setBackgroundMusicVolume(float volume) {
  // Kept even without a device; ensureDevice applies it on opening.
  musicVolume_ = clamp01(volume);
  if (device_ == DeviceState::Open) Mix_VolumeMusic(mixVolume(musicVolume_));
}

// ---------------------------------------------------------------- effects

size_t AudioEngine::getMemoryInUse() const {
  size_t bytes = 0;
  // Counts the decoded effects, pitch-shifted copies included; music is not part of the sum.
  for (const auto& [key, sound] : sounds_)
    if (sound->chunk) bytes += sound->chunk->alen;
  return bytes;
}

// Expects an open device, which the callers ensure through deviceFor. The cache holds each Sound
// through a pointer, so the result stays valid while further sounds are added, until unloadEffect
// or shutdown removes it.
const AudioEngine::Sound* AudioEngine::loadSound(const std::string& name) {
  auto key = std::make_pair(name, kRecordedPitchKey);
  if (auto it = sounds_.find(key); it != sounds_.end()) return it->second.get();
  const std::string path = resolveSoundPath(name);
  if (path.empty()) {
    reportSilent(name, "file not found (nor its .ogg or .wav)");
    return nullptr;
  }
  if (!soundFileIsWhole(name, path)) return nullptr;
  // The mixer converts the samples to the open device's format, so a chunk is of use only while
  // that device stays open.
  Mix_Chunk* chunk = Mix_LoadWAV(path.c_str());
  if (!chunk) {
    reportUndecodable(name, path);
    return nullptr;
  }
  auto sound = std::make_unique<Sound>();
  sound->chunk = chunk;
  return sounds_.emplace(key, std::move(sound)).first->second.get();
}

// Linear interpolation over interleaved frames: reading the samples `pitch` times faster makes
// them that much shorter and higher. Plenty for short game effects.
template <typename Sample>
void resampleFrames(const Sample* in, size_t inFrames, int channels, double pitch,
                    std::vector<uint8_t>& out) {
  // Needs at least one input frame and a pitch above zero. 1000 frames become 500 at pitch 2 and
  // 2000 at pitch 0.5.
  const auto outFrames = static_cast<size_t>(std::floor(static_cast<double>(inFrames) / pitch));
  out.resize(outFrames * static_cast<size_t>(channels) * sizeof(Sample));
  auto* dst = reinterpret_cast<Sample*>(out.data());
  for (size_t j = 0; j < outFrames; ++j) {
    // At pitch 1.5, output frame 3 reads position 4.5, halfway between input frames 4 and 5.
    const double pos = static_cast<double>(j) * pitch;
    const size_t i = std::min(static_cast<size_t>(pos), inFrames - 1);
    // Past the last frame there is nothing to blend with, so it is repeated: at pitch 0.5 with
    // 1000 frames, the last position, 999.5, blends frame 999 with itself.
    const size_t next = std::min(i + 1, inFrames - 1);
    const double f = pos - static_cast<double>(i);
    for (int c = 0; c < channels; ++c) {
      const double a = in[i * channels + c];
      const double b = in[next * channels + c];
      dst[j * channels + c] = static_cast<Sample>(std::lround(a + (b - a) * f));
    }
  }
}

std::unique_ptr<AudioEngine::Sound> AudioEngine::resample(const Sound& source, float pitch) const {
  // The device was opened with signed 16-bit samples; it is never changed to another format.
  if (deviceFormat_ != AUDIO_S16SYS || deviceChannels_ <= 0) {
    // Sets a reason for soundFor's warning, which prints SDL_GetError.
    SDL_SetError("unsupported device format");
    return nullptr;
  }
  const size_t frameBytes = sizeof(int16_t) * static_cast<size_t>(deviceChannels_);
  // With two channels a frame is 4 bytes; an incomplete frame at the end is dropped.
  const size_t inFrames = source.chunk->alen / frameBytes;
  if (inFrames == 0) return nullptr;
  auto sound = std::make_unique<Sound>();
  resampleFrames(reinterpret_cast<const int16_t*>(source.chunk->abuf), inFrames, deviceChannels_,
                 pitch, sound->samples);
  // A tiny sound can shrink to nothing: 1 frame at pitch 1.5 gives floor(0.67) = 0 frames.
  if (sound->samples.empty()) return nullptr;
  // The chunk only points at the samples, which the Sound owns.
  sound->chunk =
      Mix_QuickLoad_RAW(sound->samples.data(), static_cast<Uint32>(sound->samples.size()));
  if (!sound->chunk) return nullptr;
  return sound;
}

const AudioEngine::Sound* AudioEngine::soundFor(const std::string& name, float pitch) {
  // The recorded sound is loaded whatever the pitch, as shifted copies are made from it and it is
  // the fallback if that fails.
  const Sound* recorded = loadSound(name);
  const int key = pitchKey(pitch);
  if (!recorded || key == kRecordedPitchKey) return recorded;
  auto cacheKey = std::make_pair(name, key);
  if (auto it = sounds_.find(cacheKey); it != sounds_.end()) return it->second.get();
  // Uses the rounded pitch, not the one asked for, so the cached copy suits each request that maps
  // to its key.
  std::unique_ptr<Sound> shifted = resample(*recorded, static_cast<float>(key) / 100.0f);
  if (!shifted) {
    ENG_LOGW(kTag, "\"%s\": cannot change pitch (%s); playing it unchanged", name.c_str(),
             SDL_GetError());
    // The failure is not cached, so the next request at this pitch tries again.
    return recorded;
  }
  return sounds_.emplace(cacheKey, std::move(shifted)).first->second.get();
}

int AudioEngine::playOnFreeChannel(Mix_Chunk* chunk, bool loop) {
  // -1 picks the first free channel; a loop count of 0 plays the chunk once.
  int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
  if (channel < 0 && static_cast<int>(channels_.size()) < kMaxMixChannels) {
    // Every channel is busy: add more rather than drop the effect.
    int count = std::min(static_cast<int>(channels_.size()) * 2, kMaxMixChannels);
    // Resized to the count the mixer returns, which keeps channels_ and the mixer's channels in
    // step.
    channels_.resize(static_cast<size_t>(Mix_AllocateChannels(count)));
    channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
  }
  // Callers index channels_ with the result, so a channel beyond its end is reported as none.
  return channel < static_cast<int>(channels_.size()) ? channel : -1;
}

void AudioEngine::applyChannelVolume(int channel) {
  // The two volumes multiply: an effects volume of 0.5 and a gain of 0.5 give 0.25, or 32 on the
  // mixer's scale.
  Mix_Volume(channel, mixVolume(effectsVolume_ * channels_[static_cast<size_t>(channel)].gain));
}

unsigned int AudioEngine::playEffect(const std::string& name, bool loop, float pitch, float pan,
                                     float gain) {
  // During a hold an effect is dropped and, unlike music, not played later.
  if (silentNames_.count(name) || !deviceFor(name)) return kInvalidEffectId;
  const Sound* sound = soundFor(name, pitch);
  if (!sound) return kInvalidEffectId;

  // Volume and panning are set before the samples start so the first ones are right.
  const int channel = playOnFreeChannel(sound->chunk, loop);
  if (channel < 0) {
    ENG_LOGW(kTag, "\"%s\": no free channel (%s)", name.c_str(), Mix_GetError());
    return kInvalidEffectId;
  }
  Channel& slot = channels_[static_cast<size_t>(channel)];
  // Replaces the id of the effect that last used this channel, so stopEffect with the old id
  // cannot hit the new sound.
  slot.effectId = nextEffectId_++;
  // When the counter wraps round to the invalid id, that value is skipped.
  if (nextEffectId_ == kInvalidEffectId) nextEffectId_ = 1;
  slot.name = name;
  slot.gain = clamp01(gain);
  applyChannelVolume(channel);
  const float p = std::isfinite(pan) ? std::clamp(pan, -1.0f, 1.0f) : 0.0f;
  // Panning lowers the far side and leaves the near one full: a pan of 0.5 gives left 128 and
  // right 255, and -1 gives left 255 and right 0.
  const auto left = static_cast<Uint8>(std::lround(255.0f * std::min(1.0f, 1.0f - p)));
  const auto right = static_cast<Uint8>(std::lround(255.0f * std::min(1.0f, 1.0f + p)));
  Mix_SetPanning(channel, left, right);  // 255/255 removes any panning left from before
  return slot.effectId;
}

void AudioEngine::stopEffect(unsigned int effectId) {
  if (effectId == kInvalidEffectId || device_ != DeviceState::Open) return;
  for (size_t i = 0; i < channels_.size(); ++i) {
    // A channel keeps its id after the effect ends, until it is reused, so a match may be a
    // finished effect with nothing left to halt.
    if (channels_[i].effectId == effectId) {
      Mix_HaltChannel(static_cast<int>(i));
      return;
    }
  }
}

bool AudioEngine::isEffectPlaying(unsigned int effectId) const {
  if (effectId == kInvalidEffectId || device_ != DeviceState::Open) return false;
  for (size_t i = 0; i < channels_.size(); ++i) {
    // Finding the id is not enough, since finished effects keep theirs; the mixer knows whether
    // the channel still sounds.
    if (channels_[i].effectId == effectId) return Mix_Playing(static_cast<int>(i)) != 0;
  }
  return false;
}

void AudioEngine::stopAllEffects() {
  if (device_ == DeviceState::Open) Mix_HaltChannel(-1);
}

void AudioEngine::preloadEffect(const std::string& name) {
  if (silentNames_.count(name) || !deviceFor(name)) return;
  // Loads the recorded pitch only; a shifted copy is made when it is first asked for.
  loadSound(name);
}

// Measures the copy that playEffect would use, and so may open the device and load the file.
// Returns 0 when there is nothing to play, including during a hold.
double AudioEngine::getEffectDuration(const std::string& name, float pitch) {
  if (silentNames_.count(name) || !deviceFor(name)) return 0.0;
  const Sound* sound = soundFor(name, pitch);
  const int frameBytes = (SDL_AUDIO_BITSIZE(deviceFormat_) / 8) * deviceChannels_;
  if (!sound || frameBytes <= 0 || deviceRate_ <= 0) return 0.0;
  // In 16-bit stereo at 44100 Hz a frame is 4 bytes, so 176400 bytes last one second.
  return static_cast<double>(sound->chunk->alen) / frameBytes / deviceRate_;
}

void AudioEngine::unloadEffect(const std::string& name) {
  if (device_ == DeviceState::Open) {
    for (size_t i = 0; i < channels_.size(); ++i) {
      if (channels_[i].name == name) {
        // Halted before the chunks are erased below. Clearing the name keeps a later unload from
        // matching this channel until it plays that sound again.
        Mix_HaltChannel(static_cast<int>(i));
        channels_[i].name.clear();
      }
    }
  }
  // Removes the copies at every pitch, as the key's first part is the name.
  std::erase_if(sounds_, [&](const auto& entry) { return entry.first.first == name; });
  // A name that failed gets another try, for instance after its file has been replaced.
  silentNames_.erase(name);
}

void AudioEngine::setEffectsVolume(float volume) {
  effectsVolume_ = clamp01(volume);
  // Effects already playing change at once, each by its own gain. Without a device channels_ is
  // empty and the value is just kept.
  for (size_t i = 0; i < channels_.size(); ++i) applyChannelVolume(static_cast<int>(i));
}

}  // namespace eng
