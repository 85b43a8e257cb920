#include "tests/soak/soak_run.h"

#include <algorithm>
#include <cstdio>
#include <deque>
#include <filesystem>
#include <memory>
#include <random>
#include <sstream>

#include "base/codepage.h"
#include "base/event_loop.h"
#include "base/virtual_clock.h"
#include "scenario/script.h"
#include "sim/scenario_runner.h"
#include "sim/world.h"
#include "storage/file_io.h"
#include "tests/soak/heap_meter.h"
#include "tests/support/file_bytes.h"
#include "tests/soak/invariant_checker.h"

namespace vantors::soak {

namespace {

struct SoakFinished {};

constexpr Micros kHour = 3'600'000'000;
constexpr std::size_t kEventsKept = 30;
const char* const kFiles[] = {"prefs.ini",   "oped.vnt",       "immuned.vnt", "aeject.vnt", "aignore.vnt",
                              "permieject.vnt", "permiignore.vnt", "bans.txt",   "mutes.txt", "strikes.txt", "ignored.tsv"};

std::string Clock(Micros t) {
  const long long s = t / 1'000'000;
  char buffer[48];
  std::snprintf(buffer, sizeof buffer, "%lld:%02lld:%02lld (%s s)", s / 3600, s / 60 % 60, s % 60,
                sim::FormatLogTime(t).c_str());
  return buffer;
}

std::size_t TranscriptBytes(sim::World& world) {
  const auto& room = world.client().room();
  if (!room) return 0;
  std::size_t bytes = room->transcript.capacity() * sizeof(std::string);
  for (const auto& line : room->transcript) bytes += line.capacity() > 15 ? line.capacity() + 1 : 0;
  return bytes;
}

// The scenario lines of the stretch since the last start: on a failure they
// are the scenario that plays it again. A stretch after a restart begins
// with the room and the files as they were then.
class Stretch {
 public:
  void Begin(std::string head) { text_ = std::move(head); text_.shrink_to_fit(); }
  void Add(const std::string& line) { text_.append(line).push_back('\n'); }
  const std::string& text() const { return text_; }

 private:
  std::string text_;
};

std::string Snapshot(sim::World& world, std::uint64_t seed, Micros now) {
  std::ostringstream out;
  out << "# vantors-soak seed " << seed << ": the room as it was at " << Clock(now) << ", when the program\n"
      << "# was started again over its files\n";
  FakeClient& client = world.client();
  out << "signon " << kUser << "\n";
  if (const auto& room = client.room()) {
    out << "room " << room->title << "\n" << "owner " << (room->owner ? "on" : "off") << "\n";
    for (const auto& m : room->people) {
      if (m.name != kUser) out << "join " << m.name << "\n";
    }
    for (const auto& name : room->ejected) out << "banned " << name << "\n";
    if (!room->transcript.empty()) out << "line " << room->transcript.back() << "\n";
  }
  char delay[32];
  std::snprintf(delay, sizeof delay, "%.3f", client.settings().echo_delay);
  out << "set echo-delay " << delay << "\n";
  out << "set transcript-cap " << client.settings().transcript_cap << "\n";
  for (const char* name : kFiles) {
    std::string bytes;
    if (ReadWholeFile(world.app_folder() + "/" + name, bytes) != ReadOutcome::kRead) continue;
    out << "file " << name << "\n";
    std::size_t pos = 0;
    while (pos < bytes.size()) {
      std::size_t end = bytes.find("\r\n", pos);
      if (end == std::string::npos) end = bytes.size();
      out << Cp1252ToUtf8(bytes.substr(pos, end - pos)) << "\n";
      pos = end + 2;
    }
    out << "end\n";
  }
  out << "start\n";
  return out.str();
}

// Plays one line of the generator at `now` on the world, checked before and
// after; returns when the next line is due (now, unless it was a wait).
Micros Play(const std::string& line, Micros now, sim::World& world, InvariantChecker& checker, Stretch& stretch,
            std::ostream* scenario) {
  stretch.Add(line);
  if (scenario) *scenario << line << '\n';
  sim::ParseError error;
  // A block of lines ("file NAME" … "end") comes as one.
  std::vector<sim::ScriptCommand> commands;
  if (line.find('\n') != std::string::npos) {
    if (auto parsed = sim::ParseScript(line, error)) commands = std::move(*parsed);
  } else if (auto cmd = sim::ParseCommandLine(line, 0, true, error)) {
    commands.push_back(std::move(*cmd));
  }
  if (commands.empty()) throw InvariantBroken{"the generator wrote a bad line '" + line + "': " + error.message};
  for (const auto& cmd : commands) {
    if (cmd.word == "wait") return now + SecondsToMicros(cmd.seconds);
    checker.BeforeCommand(cmd, &world, now);
    world.Execute(cmd);
    checker.AfterCommand(cmd, world);
    if (cmd.word == "start") checker.AfterStart(world);
  }
  return now;
}

// The restarts that find a list file unreadable: the soak's read fault in
// the file layer's way, one file at a time, from one start to the next.
class UnreadableFiles {
 public:
  UnreadableFiles(std::uint64_t seed, bool on) : rng_(seed ^ 0x5EEDF11E5ull), on_(on) {
    faults_.read = [this](const std::filesystem::path& path) {
      return !path_.empty() && path == path_;
    };
    SetFileFaults(&faults_);
  }
  ~UnreadableFiles() { SetFileFaults(nullptr); }
  UnreadableFiles(const UnreadableFiles&) = delete;
  UnreadableFiles& operator=(const UnreadableFiles&) = delete;

  // Before a start: the file of the last stretch can be read again, and
  // perhaps another one cannot. Returns the file that cannot, or empty.
  std::string BeforeStart(sim::World& world, InvariantChecker& checker, bool another = true) {
    if (!path_.empty()) {
      path_.clear();
      checker.FileReadable(Bytes(world, checker.unreadable()));
    }
    if (!another || !on_ || std::uniform_real_distribution<double>(0, 1)(rng_) >= 0.3) return {};
    static const char* const kLists[] = {"oped.vnt", "immuned.vnt", "aeject.vnt", "permieject.vnt"};
    const std::string file = kLists[std::uniform_int_distribution<int>(0, 3)(rng_)];
    // A list that has no file yet is read as absent, not as unreadable, and
    // its first change rightly makes the file: no fault to put in its way.
    if (!std::filesystem::exists(world.app_folder() + "/" + file)) return {};
    checker.FileUnreadable(file, Bytes(world, file));
    path_ = std::filesystem::path(world.app_folder() + "/" + file);
    return file;
  }

 private:
  static std::string Bytes(sim::World& world, const std::string& file) {
    // Past the file layer, so the fault does not stand in the way.
    return test_support::ReadBytes(world.app_folder() + "/" + file);
  }

  std::mt19937_64 rng_;
  bool on_;
  FileFaults faults_;
  std::filesystem::path path_;
};

}  // namespace

SoakResult RunSoak(const SoakOptions& options) {
  SoakResult result;
  UnreadableFiles unreadable(options.seed, options.generator.unreadable_files);
  RoomGenerator generator(options.seed, options.generator);
  InvariantChecker checker;
  checker.FollowExtras(&generator.extras());
  Stretch stretch;
  std::deque<std::string> last_events;
  VirtualClock clock;
  EventLoop loop(clock);
  sim::World* world_ptr = nullptr;
  {
    sim::World world(loop, options.folder, [&](const std::string& event) {
      if (options.on_step) options.on_step();
      last_events.push_back(sim::FormatLogTime(clock.Now()) + " " + event);
      if (last_events.size() > kEventsKept) last_events.pop_front();
      checker.OnEvent(event, world_ptr, clock.Now());
    });
    world_ptr = &world;
    world.SetJournalListener([&](const std::string& line) { checker.OnJournal(line, world_ptr, clock.Now()); });
    // Virtual time played by the generator: the next line is asked for when
    // the last one's time has come, and each is checked before and after.
    // The heap is sampled every virtual hour.
    const Micros end = static_cast<Micros>(options.hours * static_cast<double>(kHour));
    Micros next_sample = kHour;
    clock.SetOnPass([&] {
      if (options.on_step) options.on_step();
      if (clock.now < next_sample) return;
      next_sample += kHour;
      const std::size_t held = HeapBytesInUse();
      const std::size_t known = TranscriptBytes(world) + stretch.text().capacity();
      result.memory.push_back(held > known ? held - known : 0);
    });
    clock.SetFeed([&](Micros now) {
      if (now >= end) throw SoakFinished{};
      return Play(generator.Next(world), now, world, checker, stretch, options.scenario);
    });
    std::string head = "# vantors-soak seed " + std::to_string(options.seed) + "\n";
    stretch.Begin(head);
    if (options.scenario) *options.scenario << head;
    // The prelude is a scenario of its own: signed on, in the room, a handle.
    std::string prelude;
    for (const auto& line : generator.Prelude()) prelude += line + "\n";
    sim::ParseError error;
    const auto prelude_commands = sim::ParseScript(prelude, error);
    for (const auto& cmd : *prelude_commands) world.Execute(cmd);
    stretch.Add(prelude.substr(0, prelude.size() - 1));
    if (options.scenario) *options.scenario << prelude;

    const auto fail = [&](const std::string& what) {
      result.ok = false;
      result.failure = "at " + Clock(clock.Now()) + ": " + what;
      result.replay = stretch.text() + "wait 3\n";
      result.last_events.assign(last_events.begin(), last_events.end());
    };
    for (;;) {
      try {
        try {
          loop.PumpUntil(kNever);
        } catch (const ProgramEnded&) {
          // Closed by its close label: it starts again at the room's "start".
          if (checker.closed()) {
            world.AfterProgramEnded();
            // A file that could not be read at the last start can be again.
            unreadable.BeforeStart(world, checker, false);
            continue;
          }
          const std::string unread = unreadable.BeforeStart(world, checker);
          world.AfterProgramEnded();
          ++result.restarts;
          checker.AfterStart(world);
          stretch.Begin(Snapshot(world, options.seed, clock.Now()));
          // The replay cannot make a file unreadable; it says which one was.
          if (!unread.empty()) stretch.Add("# " + unread + " could not be read at this start (the soak's read fault)");
          continue;
        }
      } catch (const SoakFinished&) {
      } catch (const InvariantBroken& broken) {
        fail(broken.what);
      } catch (const std::exception& e) {
        fail("the program ended: " + std::string(e.what()));
      }
      break;
    }
    world.CutOff();
    clock.SetOnPass(nullptr);
    clock.SetFeed(nullptr);
  }
  result.virtual_hours = static_cast<double>(clock.Now()) / static_cast<double>(kHour);
  result.acts = checker.acts();
  result.checks = checker.checks();
  return result;
}

bool MemoryFlat(const std::vector<std::size_t>& hourly, std::size_t slack, std::string& why) {
  // The first hour fills what a room fills once; the rest must not grow.
  if (hourly.size() < 4) return true;
  const std::size_t half = 1 + (hourly.size() - 1) / 2;
  const std::size_t early = *std::max_element(hourly.begin() + 1, hourly.begin() + static_cast<std::ptrdiff_t>(half));
  for (std::size_t i = half; i < hourly.size(); ++i) {
    if (hourly[i] > early + slack) {
      why = "the heap held " + std::to_string(hourly[i]) + " bytes beside the transcript after hour " +
            std::to_string(i + 1) + ", against at most " + std::to_string(early) + " in hours 2 to " +
            std::to_string(half);
      return false;
    }
  }
  return true;
}

}  // namespace vantors::soak
