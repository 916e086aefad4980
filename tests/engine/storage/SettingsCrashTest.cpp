// Kills a writing process at random moments: every time, the file left behind must load
// without damage, hold the values of one completed write, and lose no write that had
// completed before the kill.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "engine/base/Random.h"
#include "engine/storage/SettingsStore.h"
#include "engine/support/TestFolders.h"

namespace fs = std::filesystem;
using eng::SettingsStore;

namespace {

// Long enough that a write takes a while, so kills land inside one.
std::string padFor(int round) {
  std::string text = "round " + std::to_string(round) + ":";
  while (text.size() < 16 * 1024) text += std::to_string(round * 7919) + ",";
  return text;
}

int roundOf(const std::string& text) {
  return text.empty() ? 0 : std::stoi(text.substr(6));
}

// Round r sets "a" = r, then "text" = padFor(r), then "b" = r. Counting the sets from the
// start, the state after set n is unique; returns n, or -1 for a state no write leaves.
int setsCompleted(int a, const std::string& text, int b) {
  const int t = roundOf(text);
  if (!text.empty() && text != padFor(t)) return -1;
  if (a == b && t == a) return 3 * a;
  if (a == b + 1 && t == b) return 3 * b + 1;
  if (a == b + 1 && t == a) return 3 * b + 2;
  return -1;
}

// Runs in the child until killed: rounds of sets, going on after the last finished round in
// the file, reporting on `report` the set count of each write once it has returned.
[[noreturn]] void writeUntilKilled(const std::string& dir, pid_t parent, int report) {
  ::alarm(20);  // never outlive a stuck test
  SettingsStore& store = SettingsStore::getInstance();
  store.reset();
  store.setDirectory(dir);
  int round = store.getIntegerForKey("b", 0);
  auto done = [&](int n) {
    if (::write(report, &n, sizeof n) != sizeof n) ::_exit(1);
  };
  while (::getppid() == parent) {
    ++round;
    store.setIntegerForKey("a", round);
    done(3 * round - 2);
    store.setStringForKey("text", padFor(round));
    done(3 * round - 1);
    store.setIntegerForKey("b", round);
    done(3 * round);
  }
  ::_exit(0);
}

TEST(SettingsCrash, KilledWriterAlwaysLeavesACompleteFile) {
  test::TempFolder tmp;
  test::ScopedEnv safeDefault("LUM_DATA_DIR", tmp / "default");
  const std::string dir = tmp / "data";
  SettingsStore& store = SettingsStore::getInstance();
  eng::Random& random = eng::Random::global();
  random.seed(20240611);

  constexpr int kKills = 50;
  int lastLoaded = 0;
  for (int kill = 0; kill < kKills; ++kill) {
    SCOPED_TRACE("kill " + std::to_string(kill));
    const pid_t parent = ::getpid();
    int report[2];
    ASSERT_EQ(::pipe(report), 0);
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) writeUntilKilled(dir, parent, report[1]);
    ::close(report[1]);

    // Let 0 to 4 writes finish, then kill somewhere in the next ones (or before any).
    const int waitFor = random.below(5);
    int confirmed = lastLoaded;
    for (int i = 0; i < waitFor; ++i) {
      ASSERT_EQ(::read(report[0], &confirmed, sizeof confirmed),
                static_cast<ssize_t>(sizeof confirmed));
    }
    std::this_thread::sleep_for(std::chrono::microseconds(random.below(4000)));
    ASSERT_EQ(::kill(child, SIGKILL), 0);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ::close(report[0]);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "writer ended by itself";

    test::LogCapture log;
    store.reset();
    store.setDirectory(dir);
    const int a = store.getIntegerForKey("a", 0);
    const int b = store.getIntegerForKey("b", 0);
    const std::string text = store.getStringForKey("text");
    ASSERT_TRUE(log.warnings().empty()) << log.warnings()[0].message;
    for (const auto& e : fs::directory_iterator(dir)) {
      ASSERT_EQ(e.path().filename().string().find(".damaged-"), std::string::npos);
    }

    const int loaded = setsCompleted(a, text, b);
    ASSERT_GE(loaded, 0) << "a=" << a << " text round=" << roundOf(text) << " b=" << b;
    ASSERT_GE(loaded, confirmed) << "a write that had returned was lost";
    ASSERT_GE(loaded, lastLoaded);
    lastLoaded = loaded;
  }
  store.reset();
  RecordProperty("sets_completed", lastLoaded);
}

}  // namespace
