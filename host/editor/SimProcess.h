#pragma once
// One run of the simulator program in a process of its own, read without blocking: its
// standard output kept whole, its "played N of K" lines on standard error counted as they
// come. Ending the object ends the process.

#include <sys/types.h>

#include <string>
#include <vector>

namespace editor {

class SimProcess {
 public:
  // Starts `program` with `args` (no shell); false with the reason in error() when it
  // cannot start.
  bool start(const std::string& program, const std::vector<std::string>& args);
  ~SimProcess();

  // Reads what is there and notes whether the process has ended; never waits.
  void poll();
  bool running() const { return pid_ > 0; }
  bool succeeded() const { return ended_ && exitCode_ == 0; }
  int played() const { return played_; }
  const std::string& output() const { return out_; }
  // Why the run failed: the program's own message, or how it ended.
  std::string error() const;

 private:
  void drain(int& fd, std::string& into);

  pid_t pid_ = -1;
  int outFd_ = -1, errFd_ = -1;
  std::string out_, err_;
  std::string startError_;
  int played_ = 0;
  bool ended_ = false;
  int exitCode_ = -1;
};

// The simulator beside the running program, or "lumarids-sim" to be found on the PATH.
std::string simulatorProgram();

}  // namespace editor
