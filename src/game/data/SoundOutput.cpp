#include "game/data/SoundOutput.h"

#include "engine/base/Log.h"

namespace game {

namespace {

// Until the engine's audio is in place the requests are only logged.
class LoggingSoundOutput : public SoundOutput {
 public:
  void stopBackgroundMusic() override { ENG_LOGD("Sound", "stop music"); }
  void playBackgroundMusic(const std::string& name, bool loop) override {
    ENG_LOGD("Sound", "music %s%s", name.c_str(), loop ? " (loop)" : "");
  }
  void playEffect(const std::string& name, bool, float, float, float) override {
    ENG_LOGD("Sound", "effect %s", name.c_str());
  }
};

}  // namespace

SoundOutput& SoundOutput::defaultOutput() {
  static SoundOutput* output = new LoggingSoundOutput();
  return *output;
}

}  // namespace game
