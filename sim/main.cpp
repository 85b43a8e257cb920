// vantors-sim: the bot on the in-memory client. With --script it plays a
// scenario in virtual time and prints its log; without, it opens an
// interactive room in the terminal.
#include <cstring>
#include <iostream>
#include <string>

#include "sim/scenario_runner.h"

namespace {

void Usage(std::ostream& out) {
  out << "usage: vantors-sim --script FILE [--dir DIR]\n";
}

}  // namespace

int main(int argc, char** argv) {
  std::string script;
  std::string dir;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if ((arg == "--script" || arg == "--dir") && i + 1 < argc) {
      (arg == "--script" ? script : dir) = argv[++i];
    } else if (arg == "--help") {
      Usage(std::cout);
      return 0;
    } else {
      std::cerr << "vantors-sim: unknown option '" << arg << "'\n";
      Usage(std::cerr);
      return 2;
    }
  }
  if (script.empty()) {
    Usage(std::cerr);
    return 2;
  }
  std::ios::sync_with_stdio(false);
  return vantors::sim::RunScenario(script, dir, std::cout, std::cerr);
}
