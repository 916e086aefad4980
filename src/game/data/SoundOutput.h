#pragma once
// Where the store's music and effect requests end up. The store decides whether to play
// (the sound and music switches); an output only plays.

#include <string>

namespace game {

class SoundOutput {
 public:
  virtual ~SoundOutput() = default;
  virtual void stopBackgroundMusic() = 0;
  virtual void playBackgroundMusic(const std::string& name, bool loop) = 0;
  virtual void playEffect(const std::string& name, bool loop, float pitch, float pan,
                          float gain) = 0;

  // The output the store uses unless another one is installed.
  static SoundOutput& defaultOutput();
};

}  // namespace game
