#include "game/data/SoundOutput.h"

#include "engine/audio/AudioEngine.h"

namespace game {

namespace {

// Plays through the engine's audio, which stays silent without a device or a file.
class EngineSoundOutput : public SoundOutput {
 public:
  void stopBackgroundMusic() override { eng::AudioEngine::getInstance().stopBackgroundMusic(); }
  void playBackgroundMusic(const std::string& name, bool loop) override {
    eng::AudioEngine::getInstance().playBackgroundMusic(name, loop);
  }
  void playEffect(const std::string& name, bool loop, float pitch, float pan, float gain) override {
    eng::AudioEngine::getInstance().playEffect(name, loop, pitch, pan, gain);
  }
};

}  // namespace

SoundOutput& SoundOutput::defaultOutput() {
  static SoundOutput* output = new EngineSoundOutput();
  return *output;
}

}  // namespace game
