// Shared entry point of the test suites: every test runs headless, with no display and
// no sound device, and finds the generated resources of this build.
#include <gtest/gtest.h>

#include <cstdlib>

int main(int argc, char** argv) {
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  setenv("LUM_RESOURCES", LUM_BINARY_DIR "/res", 0);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
