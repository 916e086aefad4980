// Kills a process that writes settings (tests/helpers/SettingsWriter.cpp) with SIGKILL at
// random moments: every time, the file left behind must load without damage and hold every
// value whose set the writer had acknowledged, and at most the one set after it.
//
// LUM_SETTINGS_KILLS sets the number of kills (100 by default; scripts/kill-settings.sh runs
// 1,000). The figures are printed at the end.
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

#include "engine/base/Random.h"
#include "engine/storage/SettingsStore.h"
#include "engine/support/TestFolders.h"
#include "helpers/SettingsKillRounds.h"

extern char** environ;

namespace fs = std::filesystem;
using eng::SettingsStore;

namespace {

const std::string kWriter = std::string(LUM_BINARY_DIR) + "/bin/settings_writer";

int killCount() {
  const char* v = std::getenv("LUM_SETTINGS_KILLS");
  const int n = v ? std::atoi(v) : 0;
  return n > 0 ? n : 100;
}

// The writer, its standard output read here a line (one acknowledged set) at a time.
class Writer {
 public:
  explicit Writer(const std::string& dir) {
    int out[2];
    if (::pipe(out) != 0) return;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    char* argv[] = {const_cast<char*>(kWriter.c_str()), const_cast<char*>(dir.c_str()), nullptr};
    if (::posix_spawn(&pid_, kWriter.c_str(), &actions, nullptr, argv, environ) != 0) pid_ = -1;
    posix_spawn_file_actions_destroy(&actions);
    ::close(out[1]);
    fd_ = out[0];
  }
  ~Writer() {
    if (fd_ >= 0) ::close(fd_);
  }
  bool started() const { return pid_ > 0 && fd_ >= 0; }

  // The next acknowledged set, or -1 at the end of the output.
  int next() {
    std::string line;
    char c;
    while (::read(fd_, &c, 1) == 1) {
      if (c == '\n') return std::atoi(line.c_str());
      line += c;
    }
    return -1;
  }

  // Kills it and reads what it acknowledged before it died; true when SIGKILL ended it.
  bool kill(int& lastAcknowledged) {
    ::kill(pid_, SIGKILL);
    int status = 0;
    ::waitpid(pid_, &status, 0);
    for (int n; (n = next()) >= 0;) lastAcknowledged = n;
    return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
  }

 private:
  pid_t pid_ = -1;
  int fd_ = -1;
};

TEST(SettingsKill, KilledWriterLeavesEveryAcknowledgedValue) {
  test::TempFolder tmp;
  test::ScopedEnv safeDefault("LUM_DATA_DIR", tmp / "default");
  const std::string dir = tmp / "data";
  SettingsStore& store = SettingsStore::getInstance();
  eng::Random random(20240611);

  const int kills = killCount();
  int lastLoaded = 0;
  int inFlight = 0;  // kills after a set had finished but before its acknowledgement
  for (int kill = 0; kill < kills; ++kill) {
    SCOPED_TRACE("kill " + std::to_string(kill));
    Writer writer(dir);
    ASSERT_TRUE(writer.started()) << kWriter;
    // Let 0 to 4 sets be acknowledged, then kill somewhere in the next ones (or before any).
    int acknowledged = lastLoaded;
    for (int i = random.below(5); i > 0; --i) {
      const int n = writer.next();
      ASSERT_GT(n, 0) << "the writer stopped by itself";
      acknowledged = n;
    }
    std::this_thread::sleep_for(std::chrono::microseconds(random.below(4000)));
    ASSERT_TRUE(writer.kill(acknowledged)) << "the writer ended by itself";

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
    const int loaded = settings_kill::setsCompleted(a, text, b);
    ASSERT_GE(loaded, 0) << "a=" << a << " text round=" << settings_kill::roundOf(text)
                         << " b=" << b;
    ASSERT_GE(loaded, acknowledged) << "an acknowledged set was lost";
    ASSERT_LE(loaded, acknowledged + 1) << "more than the one unacknowledged set";
    inFlight += loaded > acknowledged;
    lastLoaded = loaded;
  }
  store.reset();
  std::printf(
      "settings kill test: %d kills, %d sets acknowledged, %d files loaded whole, 0 acknowledged "
      "sets lost, %d kills between a finished set and its acknowledgement\n",
      kills, lastLoaded, kills, inFlight);
  RecordProperty("kills", kills);
  RecordProperty("sets_acknowledged", lastLoaded);
}

}  // namespace
