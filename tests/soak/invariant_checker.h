#pragma once
// Holds the soak's invariants while the room is played: it hears every
// scenario command before it is carried out and every event of the world
// as it happens, and keeps only what the invariants need (the command lines
// not yet acted on, and the lists and counter as the bot announced them).
#include <cstdint>
#include <deque>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "base/event_loop.h"
#include "scenario/script.h"
#include "sim/world.h"
#include "tests/soak/timed_act_model.h"
#include "tests/soak/extras_rooms.h"

namespace vantors::soak {

// Thrown out of a handler when an invariant does not hold.
struct InvariantBroken {
  std::string what;
};

// Without a world (a log of a run elsewhere, under Wine) it holds what the
// log alone shows: the program never ends on its own, the user is never a
// target, every act has a line or rule that meant it and no line is acted
// on twice; whom a fragment meant, who was spared and what the files hold
// need the world.
class InvariantChecker {
 public:
  InvariantChecker();

  // A scenario command is about to be carried out.
  void BeforeCommand(const sim::ScriptCommand& cmd, sim::World* world, Micros now);
  // It has been carried out (no exception).
  void AfterCommand(const sim::ScriptCommand& cmd, sim::World& world);
  // One event of the log.
  void OnEvent(const std::string& event, sim::World* world, Micros now);
  // One line the program wrote into its journal. An act done while there is
  // no room (the room was lost during the act's pauses) is saved and
  // journaled, but its line into the room is lost with the room: the
  // journal then stands for the announcement.
  void OnJournal(const std::string& line, sim::World* world, Micros now);
  // The program has just started (or started again) over its folder.
  void AfterStart(sim::World& world);
  // From the next start on, the list file `file` (one of those the checker
  // follows) cannot be read; it holds `bytes`. The bot must take the list as
  // empty, and never write the file: what it announces lives in memory.
  void FileUnreadable(const std::string& file, std::string bytes);
  // It can be read again from the next start on; it holds `bytes` now,
  // which must be what it held when it became unreadable, and the list it
  // gives is the one announced before then.
  void FileReadable(const std::string& bytes);
  const std::string& unreadable() const { return unreadable_; }
  // Closed by its close label, until the next "start".
  bool closed() const { return closed_; }
  // The rooms' [extras] sections: at every start the bot must have taken
  // what the section of that stretch says.
  void FollowExtras(const ExtrasRooms* rooms) { extras_rooms_ = rooms; }

  long long checks() const { return checks_ + timed_.checks(); }
  long long acts() const { return acts_; }

 private:
  enum class Kind { Eject, Uneject, Op, Imm, Deop, Unimm, RuleEject, RuleAnnounce };
  struct Intent {
    Kind kind;
    std::string text;  // the fragment (lowercase), or for a rule the member's name (lowercase to announce)
    Micros at;
    // An operator's line (or a line of one who may be an operator by the
    // time the bot gets to it): it is acted on only if he is one then.
    std::string sender;
    bool op_when_said = false;
  };
  // Whether the intent's fragment names `name` ("=name" with EXACT_NAMES
  // on: that name, ignoring case and spaces).
  bool Names(const Intent& intent, const std::string& lowered_name) const;
  // Whether the bot may act on the intent's line now.
  bool MayAct(const Intent& intent) const;

  [[noreturn]] void Fail(const std::string& what);
  void Check(bool holds, const std::string& what);
  void AddIntent(Kind kind, std::string text, Micros now, std::string sender = {});
  // Takes the oldest line of `kind` that can have meant `name`; false when
  // none is left.
  bool Consume(Kind kind, const std::string& name);
  void Expire(Micros now);
  void NotTheUser(const std::string& name, const std::string& act);
  void OnEject(const std::string& name, sim::World* world);
  void OnSend(const std::string& body);
  void RegisterCommand(const std::string& sender, const std::string& text, sim::World* world, Micros now);

  // The raid guard: the people list looked at, a lockdown's start and end
  // as announced, and whether an eject was the lockdown's.
  void WatchRoom(sim::World* world, Micros now);
  void OnLockdownLine(const std::string& body, sim::World* world, Micros now);
  bool LockdownEject(const std::string& name, sim::World* world);
  // No owner command is lost: each command line of the user's said while
  // the program runs is run once, in the order said. `bot` is the program
  // the engine's runs are heard from.
  void HearOwnerCommands(sim::World& world);
  void OwnerCommandRan(const std::string& text);
  void ForgetOwnerCommands(Micros now);
  struct OwnerLine {
    std::string text;
    Micros at;
  };
  std::deque<OwnerLine> owner_lines_;
  const Bot* heard_bot_ = nullptr;

  // The flood guard (extras_rooms.cpp): an eject or ignore is the guard's
  // when the member flooded; its announcement needs such an act just
  // before, and what it only observes must be what it would do.
  struct RecentAct {
    std::string name;
    Micros at;
    bool flooded;  // he had flooded when it happened
    bool on;       // for an ignore: it was turned on
    bool guard = false;  // the flood guard's journal line told of it
    bool spared = false; // he was the user, an operator or immune then
  };
  bool FloodEject(const std::string& name, bool flooded, sim::World* world);
  void OnFloodLine(const std::string& body, sim::World* world);
  void OnFloodJournal(const std::string& act, const std::string& target, const std::string& actor,
                      const std::string& outcome, sim::World* world);
  void NotSpared(const std::string& name, const std::string& act, sim::World* world);
  void StartExtras(Bot& bot);
  // Without a world: the settings of the prefs.ini the scenario writes,
  // taken at its next start.
  void LoggedSettings(const sim::ScriptCommand& cmd);
  ExtrasSettings logged_;
  const ExtrasRooms* extras_rooms_ = nullptr;
  ExtrasSettings taken_;
  FloodModel flood_;
  std::deque<RecentAct> recent_ejects_, recent_ignores_;
  std::set<std::string> observed_;  // whom the guard observed since the start

  std::deque<Intent> intents_;
  // When the checker first saw each member (lowercase) in the room since
  // the program's last start; those there at the start have kNever's
  // opposite, the earliest time.
  std::map<std::string, Micros> first_seen_;
  std::optional<Micros> lock_start_;   // a lockdown is on, since then
  Micros last_new_join_ = 0;           // the last member first seen meanwhile
  bool lock_unseen_end_ = false;       // the room was lost meanwhile: its end may go unsaid
  bool unannounced_ejects_ = false;
  Micros event_time_ = 0;              // the time of the event being heard    // the lockdown ejected since the last start
  bool restarting_ = false;
  sim::World* world_ = nullptr;  // the world of the event or command being heard
  bool exact_names_ = false;     // EXACT_NAMES is on in the running program
  // The room was lost while the journal was off: what the bot holds, not
  // what it said, is what the next start must read back.
  bool unheard_while_lost_ = false;
  bool closed_ = false;  // closed by its close label, until the next start
  bool start_counted_ = false;  // the last start's journal line was checked
  TimedActModel timed_;
  std::string user_;
  // The lists and the counter as announced: what the files must hold.
  std::vector<std::string> operators_, immune_, phrases_, permanent_;
  std::string ejected_ = "0";
  // The list file that cannot be read, its bytes then, and its list as
  // announced before.
  std::string unreadable_;
  std::string unreadable_bytes_;
  std::vector<std::string> announced_before_;
  std::vector<std::string>* Announced(const std::string& file);
  long long checks_ = 0;
  long long acts_ = 0;
};

// The screen name as the service compares it: lowercase, without spaces.
std::string ServiceName(const std::string& name);

// The members of a line that names several: "a</u>, <u>b" (a paced bot's
// merged announcement).
std::vector<std::string> MergedNames(const std::string& names);

}  // namespace vantors::soak
