#include "sim/scenario_runner.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

#include "base/event_loop.h"
#include "base/virtual_clock.h"
#include "scenario/script.h"
#include "sim/world.h"

namespace vantors::sim {

namespace {

struct ScriptFinished {};

std::string MakeTempFolder() {
  std::string templ = (std::filesystem::temp_directory_path() / "vantors-sim-XXXXXX").string();
  if (!mkdtemp(templ.data())) return {};
  return templ;
}

}  // namespace

namespace {

// The script to play, opened afresh for each pass. A pipe can be read only
// once: it is read whole the first time and played from memory.
class ScriptSource {
 public:
  explicit ScriptSource(std::string path) : path_(std::move(path)) {
    std::error_code ec;
    if (std::filesystem::is_regular_file(path_, ec)) return;
    std::ifstream in(path_, std::ios::binary);
    if (!in) return;
    std::ostringstream text;
    text << in.rdbuf();
    held_ = text.str();
    in_memory_ = true;
  }
  std::unique_ptr<std::istream> Open() const {
    if (in_memory_) return std::make_unique<std::istringstream>(held_);
    auto file = std::make_unique<std::ifstream>(path_, std::ios::binary);
    if (!*file) return nullptr;
    return file;
  }

 private:
  std::string path_;
  std::string held_;
  bool in_memory_ = false;
};

}  // namespace

int RunScenario(const std::string& script_path, const std::string& dir, std::ostream& out, std::ostream& err) {
  const ScriptSource source(script_path);
  // The whole script is checked before anything of it is played.
  {
    const auto in = source.Open();
    if (!in) {
      err << script_path << ":0: cannot read the script\n";
      return 2;
    }
    ScriptReader checker(*in);
    ScriptCommand cmd;
    ParseError error;
    while (checker.Next(cmd, error)) {
    }
    if (checker.failed()) {
      err << script_path << ":" << error.line << ": " << error.message << "\n";
      return 2;
    }
  }

  std::string folder = dir;
  const bool temporary = folder.empty();
  if (temporary) folder = MakeTempFolder();
  if (folder.empty() || !std::filesystem::is_directory(folder)) {
    err << script_path << ":0: no application folder '" << folder << "'\n";
    return 2;
  }

  const auto script = source.Open();
  if (!script) {
    err << script_path << ":0: cannot read the script\n";
    return 2;
  }
  ScriptReader reader(*script);
  VirtualClock clock;
  EventLoop loop(clock);
  {
    World world(loop, folder, [&](const std::string& event) {
      out << FormatLogTime(clock.Now()) << ' ' << event << '\n';
    });
    // The script is read as it is played, one command at a time: the
    // commands due now run before anything else, a wait sets when the next
    // one is due, and the clock only moves when nothing can run.
    ScriptCommand cmd;
    clock.SetFeed([&](Micros now) {
      ParseError error;
      if (!reader.Next(cmd, error)) throw ScriptFinished{};
      if (cmd.verb == Verb::Wait) return now + SecondsToMicros(cmd.seconds);
      world.Execute(cmd);
      return now;
    });
    for (;;) {
      try {
        loop.PumpUntil(kNever);
      } catch (const ProgramEnded&) {
        world.AfterProgramEnded();
        continue;
      } catch (const ScriptFinished&) {
        world.CutOff();
      }
      break;
    }
    clock.SetFeed(nullptr);
  }
  out.flush();
  if (temporary) {
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
  }
  return 0;
}

}  // namespace vantors::sim
