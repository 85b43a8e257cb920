#pragma once
// Bans and mutes that lift themselves. A ban ejects a member and ejects him
// again whenever he comes back while it lasts; a mute ignores him, again on
// each return. Both end at an absolute wall-clock time kept in the
// application folder (bans.txt, mutes.txt), saved at every change, so an
// act that ended while the bot was closed is lifted at the next start-up.
// A later act by hand on the member (let back in, ignored or unignored, put
// on or taken off the permanent eject list, banned again) replaces or
// cancels the pending one: a lift never undoes what was done after it.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/event_loop.h"
#include "core/feature.h"
#include "core/record_store.h"
#include "moderation/timed_acts.h"

namespace vantors {

class Bot;

class TimedBans : public Feature {
 public:
  explicit TimedBans(Bot& bot);

  // ".ban FRAGMENT [DURATION]", ".unban FRAGMENT", ".bans?".
  void Ban(const std::string& argument);
  void Unban(const std::string& fragment);
  void TellBans();
  // A ban an automatic rule gives (Bot::BanFor) on the member `name` as the
  // room shows him, by the innermost journal scope's actor: he is ejected
  // and counted; a quiet ban, its catches and its end are journaled only.
  void BanByRule(const std::string& name, std::int64_t seconds, std::string_view why, bool quiet);
  // ".mute FRAGMENT [DURATION]", ".unmute FRAGMENT".
  void Mute(const std::string& argument);
  void Unmute(const std::string& fragment);

  // A ban of `name`, whom the caller resolved and checked in a room the
  // user owns, for `seconds`, given by `by` (the list's "by whom") for
  // `why`: stored first, journaled, then the member is ejected and counted.
  // Returns the counter's text, for the caller's announcement. A quiet ban's
  // catches and end are journaled only.
  std::string BanMember(const std::string& name, std::int64_t seconds, const std::string& by, const std::string& why,
                        bool quiet = false);
  // A mute of `name`, whom the caller resolved and checked, for `seconds`:
  // stored, journaled, `line` announced, and his ignore turned on unless
  // the bot has him on ignore already (another toggle would turn it off).
  void MuteMember(const std::string& name, std::int64_t seconds, const std::string& by, const std::string& why,
                  const std::string& line);

  // One step of the watch: what has expired is lifted, then a banned or
  // muted member who has come into the room is caught.
  void WatchStep();

  const TimedActs& bans() const { return bans_; }
  const TimedActs& mutes() const { return mutes_; }

  void Started(const LastLine& last) override;
  void Begin() override;
  void ReportState(StateRows& rows) const override;
  void ActedByHand(std::string_view act, const std::string& name) override;
  // An undo of a ban or a mute lifts it now, as ".unban" and ".unmute" do,
  // without their line: the undo says what it undid.
  std::optional<UndoResult> UndoAct(const PastAct& act) override;

 private:
  // Who lifts an act: the owner by hand, its expiry, an undo.
  enum class Lift { ByHand, Expired, Undone };
  void LiftExpired();
  // Each returns the journal's outcome of the lift.
  std::string LiftBan(const TimedAct& ban, Lift how);
  std::string LiftMute(const TimedAct& mute, Lift how);
  void CatchNewcomers();
  // The one act of `acts` that `fragment` names (a copy: lifting it removes
  // it); refused, journaled as `act` and answered when it names none or
  // several. `kind` is "ban" or "mute".
  std::optional<TimedAct> TheOneMatching(const TimedActs& acts, const std::string& fragment, std::string_view act,
                                         std::string_view kind);
  // bans.txt or mutes.txt (kBansFile, kMutesFile).
  RecordStore& StoreOf(std::string_view file);
  void Load(TimedActs& acts, std::string_view file);
  void Save(const TimedActs& acts, std::string_view file);
  // The watch runs while the extra commands are there or an act is pending.
  void UpdateWatch();

  Bot& bot_;
  TimedActs bans_;
  TimedActs mutes_;
  RecordStore bans_file_;
  RecordStore mutes_file_;
  // The people of the room at the previous step, and those acted on since:
  // a name not among them is a newcomer.
  std::vector<std::string> known_;
  // Banned members here whose catch was refused: not room owner.
  std::vector<std::string> awaiting_owner_;
  Timer watch_timer_;
};

// "FRAGMENT [DURATION]": the last word is the duration when it reads as one
// and something stands before it; otherwise the whole text is the fragment
// and `fallback` the duration. A last word written as a duration that cannot
// be one (signed, zero, beyond ten years: "-5m", "0s", "99999d") is no part
// of a name: it is kept in `bad_duration`, for the command to refuse.
struct TimedArgument {
  std::string fragment;
  std::int64_t seconds = 0;
  std::string bad_duration;
};
TimedArgument SplitTimedArgument(std::string_view argument, std::int64_t fallback);

}  // namespace vantors
