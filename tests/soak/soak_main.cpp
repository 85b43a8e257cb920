// vantors-soak: plays seeded rooms against the real bot in virtual time and
// holds the invariants after every step. A failing seed prints itself and a
// scenario that plays the failing stretch again.
#include <sys/resource.h>

#include <cstdlib>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "tests/soak/log_check.h"
#include "tests/soak/soak_run.h"
#include "tests/support/temp_folder.h"

namespace {

struct Options {
  std::uint64_t seed = 1;
  int seeds = 1;
  double hours = 1;
  std::string replay_out;    // where a failing seed's scenario goes
  std::string scenario_out;  // every line played, for another world to play
  std::size_t memory_slack = 256 * 1024;
  vantors::soak::GeneratorOptions generator;
};

int Usage() {
  std::cerr << "usage: vantors-soak [--seed S] [--seeds N] [--hours H] [--replay-out FILE]\n"
               "                    [--scenario-out FILE] [--memory-slack BYTES]\n"
               "                    [--without echo-delays,refusal-floods,look-alikes,unreadable-files,paced-rooms,raid-waves,\n"
               "                               timed-acts,undo,extras-rooms,floods]\n"
               "       vantors-soak --check-log SCENARIO LOG...\n"
               "Plays N seeded rooms (S, S+1, ...) of H virtual hours each against the bot.\n";
  return 2;
}

double CpuSeconds(const rusage& usage) {
  return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
         static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

}  // namespace

// --check-log SCENARIO LOG...: the checker over the logs of a run of
// SCENARIO elsewhere.
int CheckLogs(int argc, char** argv) {
  if (argc < 4) return Usage();
  const std::vector<std::string> logs(argv + 3, argv + argc);
  const auto result = vantors::soak::CheckLogs(argv[2], logs);
  std::cout << "logs: " << result.hours << " hours of scenario, " << result.acts << " acts, " << result.checks
            << " invariants checked: " << (result.ok ? "all held" : "FAILED " + result.failure) << std::endl;
  return result.ok ? 0 : 1;
}

int main(int argc, char** argv) {
  if (argc > 1 && std::string(argv[1]) == "--check-log") return CheckLogs(argc, argv);
  Options o;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (i + 1 >= argc) return Usage();
    const std::string value = argv[++i];
    if (arg == "--seed") o.seed = std::stoull(value);
    else if (arg == "--seeds") o.seeds = std::stoi(value);
    else if (arg == "--hours") o.hours = std::stod(value);
    else if (arg == "--replay-out") o.replay_out = value;
    else if (arg == "--scenario-out") o.scenario_out = value;
    else if (arg == "--memory-slack") o.memory_slack = std::stoull(value);
    else if (arg == "--without") {
      for (std::size_t pos = 0; pos <= value.size();) {
        std::size_t comma = value.find(',', pos);
        if (comma == std::string::npos) comma = value.size();
        const std::string episode = value.substr(pos, comma - pos);
        if (episode == "echo-delays") o.generator.echo_delays = false;
        else if (episode == "refusal-floods") o.generator.refusal_floods = false;
        else if (episode == "look-alikes") o.generator.look_alikes = false;
        else if (episode == "unreadable-files") o.generator.unreadable_files = false;
        else if (episode == "paced-rooms") o.generator.paced_rooms = false;
        else if (episode == "raid-waves") o.generator.raid_waves = false;
        else if (episode == "timed-acts") o.generator.timed_acts = false;
        else if (episode == "undo") o.generator.undo = false;
        else if (episode == "extras-rooms") o.generator.extras_rooms = false;
        else if (episode == "floods") o.generator.floods = false;
        else return Usage();
        pos = comma + 1;
      }
    }
    else return Usage();
  }
  std::ofstream scenario;
  if (!o.scenario_out.empty()) scenario.open(o.scenario_out, std::ios::binary | std::ios::trunc);

  double hours = 0;
  long long acts = 0, checks = 0;
  int failed = 0;
  for (int n = 0; n < o.seeds; ++n) {
    const std::uint64_t seed = o.seed + static_cast<std::uint64_t>(n);
    vantors::soak::SoakOptions options;
    options.seed = seed;
    options.hours = o.hours;
    options.generator = o.generator;
    const vantors::test_support::TempFolder folder("vantors-soak");
    options.folder = folder.string();
    if (scenario.is_open()) options.scenario = &scenario;
    auto result = vantors::soak::RunSoak(options);
    std::string why;
    if (result.ok && !vantors::soak::MemoryFlat(result.memory, o.memory_slack, why)) {
      result.ok = false;
      result.failure = "memory grows: " + why;
    }
    hours += result.virtual_hours;
    acts += result.acts;
    checks += result.checks + static_cast<long long>(result.memory.size());
    std::cout << "seed " << seed << ": " << result.virtual_hours << " virtual hours, " << result.acts << " acts, "
              << result.checks << " invariants checked, " << result.restarts << " restarts, heap beside the transcript "
              << (result.memory.empty() ? 0 : result.memory.front()) << " -> "
              << (result.memory.empty() ? 0 : result.memory.back()) << " bytes: " << (result.ok ? "ok" : "FAILED")
              << std::endl;
    if (!result.ok) {
      ++failed;
      std::cout << "seed " << seed << " failed " << result.failure << "\n";
      if (!result.last_events.empty()) {
        std::cout << "the last events:\n";
        for (const auto& e : result.last_events) std::cout << "  " << e << "\n";
      }
      if (!result.replay.empty()) {
        if (!o.replay_out.empty()) {
          const std::string path = o.replay_out + "." + std::to_string(seed) + ".scn";
          std::ofstream(path, std::ios::binary) << result.replay;
          std::cout << "a scenario that replays it: " << path << "\n";
        } else {
          std::cout << "a scenario that replays it (vantors-sim --script):\n" << result.replay;
        }
      }
    }
  }
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  const double cpu = CpuSeconds(usage);
  std::cout << "soak: " << o.seeds << " seeds, " << hours << " virtual hours, " << acts << " acts, " << checks
            << " invariants checked, peak memory " << usage.ru_maxrss / 1024 << " MiB, CPU " << cpu << " s ("
            << (cpu > 0 ? hours * 3600 / cpu : 0) << " virtual seconds per CPU second), "
            << (failed ? std::to_string(failed) + " seeds FAILED" : std::string("all held")) << std::endl;
  return failed ? 1 : 0;
}
