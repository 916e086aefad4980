#pragma once
// Running the simulator program from the tests, and the fixture levels beside them.

#include <sys/wait.h>

#include <cstdio>
#include <optional>
#include <string>

#include "GameTestSupport.h"
#include "sim/SimReport.h"

namespace simtest {

inline std::string fixture(const std::string& name) {
  return std::string(LUM_TEST_DATA_DIR) + "/sim/" + name;
}

struct Run {
  int exitCode = -1;  // -1 when the program died of a signal
  std::string out;    // standard output
  std::string err;    // standard error
};

// Runs lumarids-sim with `args` (already quoted where needed).
inline Run runSim(const std::string& args, const gametest::ScratchDir& dir) {
  const std::string errFile = dir.str() + "/stderr.txt";
  const std::string command = LUM_TEST_LAUNCHER + std::string(LUM_BINARY_DIR) +
                              "/bin/lumarids-sim " + args + " 2>" + errFile;
  Run run;
  FILE* pipe = ::popen(command.c_str(), "r");
  if (!pipe) return run;
  char buffer[4096];
  size_t n = 0;
  while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) run.out.append(buffer, n);
  const int status = ::pclose(pipe);
  run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  run.err = gametest::readFileBytes(errFile);
  return run;
}

// The report without its wall time, for comparing two runs byte for byte.
inline std::string withoutWallTime(const std::string& json) {
  const size_t at = json.rfind(",\"wall_ms\":");
  return at == std::string::npos ? json : json.substr(0, at);
}

// The report a run printed; a run that printed none fails the test and gives an empty one.
inline sim::GameReport reportOf(const Run& run) {
  std::optional<sim::GameReport> report = sim::parseReportJson(run.out);
  EXPECT_TRUE(report) << run.out << run.err;
  return report.value_or(sim::GameReport{});
}

}  // namespace simtest
