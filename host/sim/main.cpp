// lumarids-sim: plays a level headless and reports what happened (see SimOptions.h).
#include <string>
#include <vector>

#include "sim/SimMain.h"

int main(int argc, char** argv) {
  std::vector<std::string> args;
  for (int i = 1; i < argc; ++i) args.emplace_back(argv[i]);
  return sim::simMain(argc > 0 ? argv[0] : "lumarids-sim", args);
}
