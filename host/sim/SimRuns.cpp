/*
 * Plays a batch of games in forked processes and gathers their reports in the parent. A single
 * loop tops up the running children, polls their pipes and appends what arrives to each child's
 * buffer. End of file on a pipe is the sign that a game is over: the child is then reaped and its
 * buffer sorted by its opening mark into a report or an error. Both are keyed by seed, so the
 * result does not depend on which game ends first.
 */
#include "sim/SimRuns.h"

#include <poll.h>
#include <sched.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <map>

namespace sim {
namespace {

// What a child writes: "ok\n" and the report, or "error\n" and the message.
constexpr const char* kOkMark = "ok\n";
constexpr const char* kErrorMark = "error\n";

struct Child {
  pid_t pid = -1;
  int fd = -1;
  uint64_t seed = 0;
  std::string bytes;
};

// A write to a pipe may take only part of the bytes, so it repeats from where the last one
// stopped. Any error but an interrupted call gives up silently.
void writeAll(int fd, const std::string& bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;
    done += static_cast<size_t>(n);
  }
}

[[noreturn]] void runChild(int fd, uint64_t seed, const SeedGame& play) {
  int code = 0;
  std::string out;
  {
    // The inner block destroys the outcome before the process ends, since _exit runs no
    // destructors.
    GameOutcome outcome = play(seed);
    if (outcome.ok()) {
      out = std::string(kOkMark) + reportJson(outcome.report);
    } else {
      out = std::string(kErrorMark) + outcome.error;
      code = 1;
    }
  }
  writeAll(fd, out);
  ::close(fd);
  std::fflush(nullptr);
  // No static destructors in a forked copy: the parent owns everything it shares.
  ::_exit(code);
}

std::string describeExit(int status) {
  if (WIFSIGNALED(status)) {
    const int sig = WTERMSIG(status);
    return std::string("the game process died of signal ") + std::to_string(sig) + " (" +
           strsignal(sig) + ")";
  }
  if (WIFEXITED(status)) {
    return "the game process exited with code " + std::to_string(WEXITSTATUS(status)) +
           " and no report";
  }
  return "the game process ended without a report";
}

}  // namespace

int availableCores() {
  cpu_set_t set;
  CPU_ZERO(&set);
  // The affinity mask comes first because it counts only the cores this process may use; the
  // online count is the fallback.
  if (sched_getaffinity(0, sizeof set, &set) == 0) {
    const int n = CPU_COUNT(&set);
    if (n > 0) return n;
  }
  const long n = ::sysconf(_SC_NPROCESSORS_ONLN);
  return n > 0 ? static_cast<int>(n) : 1;
}

BatchResult runSeeds(uint64_t first, int count, int jobs, const SeedGame& play,
                     const GamesEnded& ended) {
  using Clock = std::chrono::steady_clock;
  const Clock::time_point started = Clock::now();
  BatchResult result;
  // Never more processes than games, and at least one: jobs 0 with 3 games on 8 cores gives 3.
  result.jobs = std::max(1, std::min(jobs > 0 ? jobs : availableCores(), std::max(count, 1)));
  std::fflush(nullptr);  // nothing buffered may be written twice by the children

  std::map<uint64_t, GameReport> reports;
  std::map<uint64_t, std::string> errors;
  std::vector<Child> running;
  int next = 0;

  auto start = [&](uint64_t seed) {
    int fds[2];
    if (::pipe(fds) != 0) {
      errors[seed] = std::string("no pipe for the game: ") + std::strerror(errno);
      return;
    }
    const pid_t pid = ::fork();
    if (pid < 0) {
      errors[seed] = std::string("cannot start a game process: ") + std::strerror(errno);
      ::close(fds[0]);
      ::close(fds[1]);
      return;
    }
    if (pid == 0) {
      ::close(fds[0]);
      // The fork copied the read ends of the other children's pipes, which only the parent should
      // hold.
      for (const Child& c : running) ::close(c.fd);
      runChild(fds[1], seed, play);
    }
    ::close(fds[1]);
    // The parent's write end is closed before the next fork, so no later child inherits it and the
    // pipe reaches end of file when this child ends.
    running.push_back({pid, fds[0], seed, {}});
  };

  int done = 0;
  auto finish = [&](size_t index) {
    if (ended) ended(++done, count);
    Child child = std::move(running[index]);
    running.erase(running.begin() + static_cast<std::ptrdiff_t>(index));
    ::close(child.fd);
    int status = 0;
    while (::waitpid(child.pid, &status, 0) < 0 && errno == EINTR) {
    }
    const std::string ok = kOkMark;
    const std::string bad = kErrorMark;
    if (child.bytes.rfind(ok, 0) == 0) {
      std::optional<GameReport> report = parseReportJson(child.bytes.substr(ok.size()));
      if (report) {
        // The seed the parent handed out wins over the one in the report.
        report->seed = child.seed;
        reports[child.seed] = std::move(*report);
        return;
      }
      errors[child.seed] = "the game process sent a report that cannot be read";
    } else if (child.bytes.rfind(bad, 0) == 0) {
      errors[child.seed] = child.bytes.substr(bad.size());
    } else {
      errors[child.seed] = describeExit(status);
    }
  };

  while (next < count || !running.empty()) {
    while (next < count && static_cast<int>(running.size()) < result.jobs) {
      start(first + static_cast<uint64_t>(next));
      ++next;
    }
    // Every start in this round failed; next has advanced, so the loop still ends.
    if (running.empty()) continue;
    std::vector<pollfd> fds;
    for (const Child& c : running) fds.push_back({c.fd, POLLIN, 0});
    if (::poll(fds.data(), fds.size(), -1) < 0) {
      if (errno == EINTR) continue;
      break;
    }
    // Runs backwards because finish erases from running: the entries still to visit keep matching
    // their fds.
    for (size_t i = fds.size(); i-- > 0;) {
      // A hang-up may come without POLLIN, and it takes a read returning 0 to finish that child.
      if (!(fds[i].revents & (POLLIN | POLLHUP | POLLERR))) continue;
      char buffer[65536];
      const ssize_t n = ::read(running[i].fd, buffer, sizeof buffer);
      if (n > 0) {
        running[i].bytes.append(buffer, static_cast<size_t>(n));
      } else if (n == 0 || errno != EINTR) {
        finish(i);
      }
    }
  }
  // A failed poll leaves children behind: they are ended and reaped.
  for (Child& c : running) {
    ::kill(c.pid, SIGKILL);
    ::close(c.fd);
    ::waitpid(c.pid, nullptr, 0);
    errors[c.seed] = "the game process was stopped";
  }

  for (auto& [seed, report] : reports) result.reports.push_back(std::move(report));
  for (auto& [seed, message] : errors) {
    result.errors.push_back("seed " + std::to_string(seed) + ": " + message);
  }
  result.wallMs =
      std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - started).count();
  return result;
}

}  // namespace sim
