#pragma once
// The checker's model of timed bans and mutes, built from what the bot
// journaled (the act with its end, the lifts, the acts by hand) and what the
// room shows (ejects, unejects, ignore flags), never from the bot's own
// lists. It holds:
// - a ban or mute lasts what was asked (the duration given, or the room's
//   default) and is lifted within the watch's second (plus the lift's own
//   time) of its end, or of the next start when the program was closed then;
// - a lift never undoes a later act: no lift of an act that an act by hand
//   (.uneject, .ape, .rpe, .x, .unx) ended or another ban or mute replaced,
//   none before its end, and no member on the permanent eject list let in;
// - a banned member who comes back is caught, and every catch is of a member
//   banned then; a muted member in the room stays ignored, and one whose
//   ignore the mute turned on is unignored when it ends;
// - nobody the routine spares is banned, caught or muted: the user, an
//   operator, an immune member;
// - a strike counts the member's strikes within the window (older ones
//   fade); the one that reaches the threshold takes the action at once, and
//   no action comes without it; a pardon clears what is counted;
// - an undo reverses an act the bot did in the last ten minutes and has not
//   undone before, and lets back in nobody but the member that act was on;
// - after every start the bans, mutes and strikes read from bans.txt,
//   mutes.txt and strikes.txt are the model's.
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "base/event_loop.h"
#include "scenario/script.h"
#include "sim/world.h"

namespace vantors::soak {

class TimedActModel {
 public:
  // A scenario command is about to be carried out.
  void BeforeCommand(const sim::ScriptCommand& cmd, Micros now);
  // One line of the bot's journal.
  void OnJournal(const std::string& line, sim::World* world, Micros now);
  // An eject no line meant: true when it is the catch of a banned member
  // (checked); false leaves it to the caller.
  bool ClaimCatch(const std::string& name, sim::World* world, Micros now);
  // An uneject no line meant: true when it is the lift of a ban.
  bool ClaimLift(const std::string& name, Micros now);
  // The client's ignore of `name` was flipped to `on`.
  void OnIgnore(const std::string& name, bool on, Micros now);
  // The owner's ".undo" runs; an uneject no line meant while it runs is
  // its own (checked at its journal line).
  void UndoBegins();
  bool ClaimUndo(const std::string& name);
  // An undo runs and has let nobody back in yet: the next uneject is its.
  bool UndoAwaits() const { return undoing_ && undo_touched_.empty(); }
  // The ejected count of a ban's or a catch's line.
  static std::optional<std::string> EjectedCount(const std::string& body);
  // The fragment of ".ban FRAGMENT [DURATION]"'s argument.
  static std::string BanFragment(const std::string& argument);
  // Before every command and after every event: the bounds in time.
  void Watch(sim::World* world, Micros now);
  // The program has just started over its folder.
  void AfterStart(sim::World& world, Micros now);

  long long checks() const { return checks_; }

 private:
  struct Act {
    std::string name;  // as journaled
    Micros until = 0;  // on the loop's clock
    Micros put = 0;
    // Ended by hand after its end, while its lift was being carried out:
    // the lift may still be journaled.
    bool ended_by_hand = false;
    // The lift's act was seen (the uneject, the ignore turned off); its
    // journal line follows the act's pause.
    bool lifting = false;
  };
  struct Ending {  // an ".unban" or ".unmute" said
    bool ban;
    std::string fragment;
    Micros at;
  };
  using Acts = std::map<std::string, Act>;  // by the name as the service compares it

  void Check(bool holds, const std::string& what);
  void Put(Acts& acts, const std::string& name, const std::string& actor, const std::string& cause,
           const std::string& outcome, Micros now, sim::World* world, bool ban);
  // The strikes of the journal's line, the owner's or the threshold's.
  void OnStrikeLine(const std::string& act, const std::string& target, const std::string& actor,
                    const std::string& outcome, sim::World* world, Micros now);
  long long LiveStrikes(const std::string& key, sim::World* world, Micros now);
  void Remember(const std::string& kind, const std::string& target, const std::string& actor, Micros now);
  void OnUndoLine(const std::string& target, const std::string& cause, const std::string& outcome, Micros now);
  void EndedByHand(Acts& acts, const std::string& key, Micros now);
  void Lifted(Acts& acts, const std::string& name, const std::string& cause, const char* what, Micros now);
  // `since`: the act began then (its journal line follows its pause); one
  // made an operator or immune member after that was not one yet.
  void Spared(const std::string& name, sim::World* world, const std::string& act, Micros since = -1);
  bool EndingSaid(bool ban, const std::string& name, Micros now) const;
  void SameAsFile(const Acts& model, const std::vector<std::pair<std::string, Micros>>& file, const char* what,
                  bool ban, Micros now);

  Acts bans_, mutes_;
  std::vector<Ending> endings_;
  // Acts whose lift was seen and that a new act replaced before the lift's
  // journal line came: the member and the end the line names.
  std::vector<std::pair<std::string, Micros>> replaced_lifts_;
  // Members whose ignore a mute turned on and no one has turned off since.
  std::map<std::string, Micros> ignored_by_mute_;
  // Since when a member has been in the room while banned, or muted and
  // not ignored, or ignored by his ended mute.
  std::map<std::string, Micros> banned_in_, muted_heard_, still_ignored_;
  // Members here who were operators or immune members at some time since
  // they came.
  std::set<std::string> spared_;
  // Each member's strikes, in seconds of the clock, and since when his
  // strikes have reached the threshold without its action yet.
  std::map<std::string, std::vector<long long>> strikes_;
  std::map<std::string, Micros> threshold_reached_;
  // When each member was last made an operator or immune member.
  std::map<std::string, Micros> protected_at_;
  // The bot's acts an undo may reverse, newest last, as journaled: "eject",
  // "ignore on", "operators add"…, with the member or entry and the actor.
  struct Past {
    std::string kind, key, actor;
    long long at;  // seconds of the clock
  };
  std::vector<Past> past_;
  // Undone before its own journal line came (the undo ran in the act's
  // pause): the act's line must come soon. `at` is when the undo said it.
  std::vector<std::pair<Past, Micros>> undone_early_;
  bool undoing_ = false;
  std::vector<std::string> undo_touched_;
  Micros last_refusal_ = -(1LL << 50);  // a flood's refused command was said then
  bool running_ = false;
  Micros started_ = 0;
  long long checks_ = 0;
};

}  // namespace vantors::soak
