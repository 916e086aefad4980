/*
 * Runs a helper program as a child process and collects its output through two pipes without
 * blocking the caller's loop. start() spawns the child; after that the caller must keep calling
 * poll(), which drains both pipes, recounts the progress lines and reaps the child once both
 * streams have ended. Only that reaping sets the exit code and makes running() false, so the
 * results are final from then on. error() draws on either the start failure or the collected
 * standard error text.
 */
#include "editor/SimProcess.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

extern char** environ;

namespace editor {

namespace {

constexpr const char* kSimulatorName = "lumarids-sim";

// Only the read end, fds[0], is changed: the parent must not block on it, and the child must not
// inherit it. The write end stays blocking, so a child that fills the pipe waits for the next
// drain.
bool makePipe(int fds[2]) {
  if (::pipe(fds) != 0) return false;
  ::fcntl(fds[0], F_SETFL, ::fcntl(fds[0], F_GETFL) | O_NONBLOCK);
  ::fcntl(fds[0], F_SETFD, FD_CLOEXEC);
  return true;
}

}  // namespace

std::string simulatorProgram() {
  std::error_code ec;
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (!ec) {
    const std::filesystem::path beside = self.parent_path() / kSimulatorName;
    if (std::filesystem::exists(beside, ec)) return beside.string();
  }
  // A bare name has no slash, which makes start() search the PATH.
  return kSimulatorName;
}

// Nothing here clears the text or exit status of an earlier run, so an object serves one run.
bool SimProcess::start(const std::string& program, const std::vector<std::string>& args) {
  int out[2], err[2];
  if (!makePipe(out)) {
    startError_ = std::string("no pipe for the simulator: ") + std::strerror(errno);
    return false;
  }
  if (!makePipe(err)) {
    startError_ = std::string("no pipe for the simulator: ") + std::strerror(errno);
    ::close(out[0]);
    ::close(out[1]);
    return false;
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_adddup2(&actions, out[1], 1);
  posix_spawn_file_actions_adddup2(&actions, err[1], 2);
  std::vector<char*> argv;
  argv.push_back(const_cast<char*>(program.c_str()));
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  // The games need no display and no sound device.
  std::vector<std::string> env = {"SDL_VIDEODRIVER=dummy", "SDL_AUDIODRIVER=dummy"};
  for (char** e = environ; e && *e; ++e) {
    if (std::strncmp(*e, "SDL_VIDEODRIVER=", 16) != 0 &&
        std::strncmp(*e, "SDL_AUDIODRIVER=", 16) != 0)
      env.emplace_back(*e);
  }
  // The pointers are taken only once env is complete, since a growing vector moves its strings.
  std::vector<char*> envp;
  for (std::string& e : env) envp.push_back(e.data());
  envp.push_back(nullptr);
  const int rc =
      program.find('/') == std::string::npos
          ? ::posix_spawnp(&pid_, program.c_str(), &actions, nullptr, argv.data(), envp.data())
          : ::posix_spawn(&pid_, program.c_str(), &actions, nullptr, argv.data(), envp.data());
  // The parent must drop its copies of the write ends, or read() would never report the end of the
  // streams.
  posix_spawn_file_actions_destroy(&actions);
  ::close(out[1]);
  ::close(err[1]);
  outFd_ = out[0];
  errFd_ = err[0];
  if (rc != 0) {
    pid_ = -1;
    // The usual cause: an install without the simulator (it belongs beside the game).
    startError_ = rc == ENOENT ? "the simulator " + program +
                                     (program.find('/') == std::string::npos
                                          ? " is neither beside the game nor on the PATH"
                                          : " is not there")
                               : "cannot start " + program + ": " + std::strerror(rc);
    ::close(outFd_);
    ::close(errFd_);
    outFd_ = errFd_ = -1;
    return false;
  }
  return true;
}

SimProcess::~SimProcess() {
  // The check matters: kill() with -1 would signal every process it may reach.
  if (pid_ > 0) {
    ::kill(pid_, SIGTERM);
    ::waitpid(pid_, nullptr, 0);
  }
  if (outFd_ >= 0) ::close(outFd_);
  if (errFd_ >= 0) ::close(errFd_);
}

void SimProcess::drain(int& fd, std::string& into) {
  if (fd < 0) return;
  char buffer[8192];
  for (;;) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n > 0) {
      into.append(buffer, static_cast<size_t>(n));
      continue;
    }
    // Nothing to read yet, or interrupted: fd stays open for the next poll().
    if (n < 0 && (errno == EAGAIN || errno == EINTR)) return;
    ::close(fd);  // the end of the stream
    fd = -1;
    return;
  }
}

void SimProcess::poll() {
  drain(outFd_, out_);
  drain(errFd_, err_);
  // Counted afresh from the whole text, so a line split between reads counts once, when its
  // newline arrives: "played 1 of 9\nplayed 2" gives 1.
  played_ = 0;
  for (size_t at = 0, end; (end = err_.find('\n', at)) != std::string::npos; at = end + 1) {
    played_ += err_.compare(at, 7, "played ") == 0;
  }
  // Reaping waits for both streams to end, so no output is missed.
  if (pid_ <= 0 || outFd_ >= 0 || errFd_ >= 0) return;
  int status = 0;
  const pid_t done = ::waitpid(pid_, &status, WNOHANG);
  if (done != pid_) return;
  pid_ = -1;
  ended_ = true;
  // A child killed by a signal gets -1, which error() reports as having died.
  exitCode_ = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string SimProcess::error() const {
  if (!startError_.empty()) return startError_;
  // The simulator's own lines, without its progress.
  std::string message;
  // "played 1 of 3\nbad level\nno tiles" becomes "bad level; no tiles"; a last line without a
  // newline still counts.
  size_t at = 0;
  while (at < err_.size()) {
    size_t end = err_.find('\n', at);
    if (end == std::string::npos) end = err_.size();
    const std::string line = err_.substr(at, end - at);
    if (!line.empty() && line.rfind("played ", 0) != 0)
      message += (message.empty() ? "" : "; ") + line;
    at = end + 1;
  }
  if (!message.empty()) return message;
  return exitCode_ < 0 ? "the simulator died"
                       : "the simulator exited with code " + std::to_string(exitCode_);
}

}  // namespace editor
