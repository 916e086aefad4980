// The writer of the settings kill test: sets values in the settings store of a folder, one
// after another, and acknowledges each set once it has returned by printing its number on
// standard output, until it is killed.
//
//   settings_writer DIR
//
// Round r sets "a" = r, then "text" = settingsKillText(r), then "b" = r; set n (counted from
// the first set of round 1) is acknowledged as the line "n". It goes on after the last round
// the folder's file holds, so every run continues the same sequence.
#include <unistd.h>

#include <cstdio>
#include <string>

#include "SettingsKillRounds.h"
#include "engine/storage/SettingsStore.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s DIR\n", argv[0]);
    return 2;
  }
  ::alarm(60);  // never outlives a test that lost track of it
  eng::SettingsStore& store = eng::SettingsStore::getInstance();
  store.setDirectory(argv[1]);
  auto acknowledge = [](int n) {
    std::printf("%d\n", n);
    std::fflush(stdout);
  };
  for (int round = store.getIntegerForKey("b", 0) + 1;; ++round) {
    store.setIntegerForKey("a", round);
    acknowledge(3 * round - 2);
    store.setStringForKey("text", settings_kill::textFor(round));
    acknowledge(3 * round - 1);
    store.setIntegerForKey("b", round);
    acknowledge(3 * round);
  }
}
