// vantors-soak-kill: the files survive a kill. A soak that saves all the
// time runs in a child process and is killed (SIGKILL) at random moments;
// every list file and prefs.ini must then read back whole, as one of the
// versions the same seed writes when it is not killed.
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <map>
#include <random>
#include <set>
#include <string>
#include <thread>

#include "storage/file_io.h"
#include "tests/soak/soak_run.h"
#include "tests/support/temp_folder.h"

namespace {

const char* const kFiles[] = {"prefs.ini",   "oped.vnt",       "immuned.vnt",    "aeject.vnt",
                              "aignore.vnt", "permieject.vnt", "permiignore.vnt"};
constexpr const char* kMissing = "\x01(missing)";

using Versions = std::map<std::string, std::set<std::string>>;

std::string Contents(const std::string& path) {
  std::string bytes;
  return vantors::ReadWholeFile(path, bytes) == vantors::ReadOutcome::kRead ? bytes : std::string(kMissing);
}

// Every version each file takes while the room of one seed is played to its end: looked
// at on every pass of the loop and every event, and read again whenever
// the file was replaced (a save renames a new file over the old one).
class VersionRecorder {
 public:
  explicit VersionRecorder(std::string folder) : folder_(std::move(folder)) {}
  void Look() {
    for (const char* name : kFiles) {
      const std::string path = folder_ + "/" + name;
      struct stat st {};
      Stamp stamp;
      if (stat(path.c_str(), &st) == 0) stamp = {st.st_ino, st.st_size, st.st_mtim.tv_sec, st.st_mtim.tv_nsec};
      Stamp& last = stamps_[name];
      if (seen_ && stamp == last) continue;
      last = stamp;
      versions_[name].insert(Contents(path));
    }
    seen_ = true;
  }
  const Versions& versions() const { return versions_; }

 private:
  struct Stamp {
    ino_t ino = 0;
    off_t size = -1;
    long long sec = 0, nsec = 0;
    bool operator==(const Stamp&) const = default;
  };
  std::string folder_;
  std::map<std::string, Stamp> stamps_;
  Versions versions_;
  bool seen_ = false;
};

vantors::soak::SoakOptions Options(std::uint64_t seed, double minutes, const std::string& folder) {
  vantors::soak::SoakOptions options;
  options.seed = seed;
  options.hours = minutes / 60;
  options.folder = folder;
  options.generator.save_heavy = true;
  // Only the files are looked at here; the other faults are the soak's.
  options.generator.echo_delays = false;
  options.generator.refusal_floods = false;
  options.generator.look_alikes = false;
  return options;
}

// Plays the room of one seed in a child process; kills it after `delay` unless that is
// negative. Returns the real seconds the child ran.
double PlayInChild(std::uint64_t seed, double minutes, const std::string& folder, double delay) {
  const auto begin = std::chrono::steady_clock::now();
  const pid_t child = fork();
  if (child == 0) {
    vantors::soak::RunSoak(Options(seed, minutes, folder));
    _exit(0);
  }
  if (delay >= 0) {
    std::this_thread::sleep_for(std::chrono::duration<double>(delay));
    kill(child, SIGKILL);
  }
  int status = 0;
  waitpid(child, &status, 0);
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
}

}  // namespace

int main(int argc, char** argv) {
  std::uint64_t seed = 1;
  int kills = 30;
  double minutes = 20;
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string arg = argv[i];
    if (arg == "--seed") seed = std::stoull(argv[i + 1]);
    else if (arg == "--kills") kills = std::stoi(argv[i + 1]);
    else if (arg == "--minutes") minutes = std::stod(argv[i + 1]);
    else {
      std::cerr << "usage: vantors-soak-kill [--seed S] [--kills N] [--minutes M]\n";
      return 2;
    }
  }
  // The versions of an unkilled run, played here.
  const vantors::test_support::TempFolder replay_folder("vantors-kill");
  VersionRecorder recorder(replay_folder.string());
  auto options = Options(seed, minutes, replay_folder.string());
  options.on_step = [&] { recorder.Look(); };
  const auto result = vantors::soak::RunSoak(options);
  recorder.Look();
  if (!result.ok) {
    std::cout << "kill: the soak itself failed " << result.failure << "\n";
    return 1;
  }
  std::size_t versions = 0;
  for (const auto& [name, set] : recorder.versions()) versions += set.size();

  // One run to its end tells how long a run takes, and that a run in the
  // child writes what the run here wrote.
  std::mt19937_64 rng(seed);
  int failures = 0, in_flight = 0;
  double run_seconds = 0;
  for (int round = 0; round <= kills; ++round) {
    const vantors::test_support::TempFolder killed("vantors-kill");
    const std::string folder = killed.string();
    const double delay = round == 0 ? -1 : std::uniform_real_distribution<double>(0.0, run_seconds)(rng);
    const double took = PlayInChild(seed, minutes, folder, delay);
    if (round == 0) run_seconds = took;
    bool saving = false;
    for (const char* name : kFiles) {
      if (std::filesystem::exists(folder + "/" + name + ".tmp")) saving = true;
      const std::string now = Contents(folder + "/" + name);
      const auto& known = recorder.versions().at(name);
      if (known.count(now)) continue;
      ++failures;
      std::cout << "kill " << round << " after " << delay << " s: " << name << " (" << now.size()
                << " bytes) is none of the " << known.size() << " versions the run writes\n";
    }
    if (saving) ++in_flight;
  }
  std::cout << "kill: " << kills << " kills of a " << minutes << "-minute soak (" << run_seconds << " s a run), "
            << in_flight << " with a save in flight, " << versions << " file versions known, "
            << (failures ? std::to_string(failures) + " files torn" : std::string("no file torn")) << std::endl;
  return failures ? 1 : 0;
}
