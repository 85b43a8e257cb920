#pragma once
// Strikes: warnings that escalate and fade. The owner warns a member
// (".warn"), or an automatic rule strikes the writer of a line it caught
// (PHRASE_ACTION=strike, FLOOD_ACTION=strike); the strike that makes
// STRIKES=N within the window takes STRIKE_ACTION (an eject, or a ban or a
// mute through the timed bans), and the member's count starts again. Strikes
// older than the window fade. They are kept in strikes.txt, saved at every
// change, with their times in UTC, so they last and fade across restarts.
// The user, operators and immune members are never struck.
#include <optional>
#include <string>
#include <vector>

#include "core/record_store.h"
#include "core/rule_strikes.h"
#include "moderation/strike_ledger.h"

namespace vantors {

class Bot;

class Strikes : public RuleStrikes {
 public:
  explicit Strikes(Bot& bot);

  // ".warn FRAGMENT [REASON]": the first word is the fragment, the rest the
  // reason, as typed.
  void Warn(const std::string& argument);
  // ".strikes? FRAGMENT": the member's count and his strikes' reasons.
  void TellStrikes(const std::string& fragment);
  // ".pardon FRAGMENT": clears the member's strikes.
  void Pardon(const std::string& fragment);
  // Takes back the newest strike of `name` (an undo of it) and saves; false
  // when he has none.
  bool TakeBackLast(const std::string& name);

  bool StrikeByRule(const std::string& member, const std::string& reason) override;
  // An undo of a strike takes back the member's newest one.
  std::optional<UndoResult> UndoAct(const PastAct& act) override;

  const StrikeLedger& ledger() const { return ledger_; }

  void Started(const LastLine& last) override;

 private:
  // Gives `name` a strike from the journal's current actor, announces it,
  // and takes the action when it reaches the threshold.
  void Give(const std::string& name, const std::string& reason);
  void TakeAction(const std::string& name);
  // The members present and the names of the ledger, for a fragment that
  // may name a member who has gone.
  std::vector<std::string> Candidates() const;
  void Save();

  Bot& bot_;
  StrikeLedger ledger_;
  // strikes.txt; one that could not be read whole at the start is never
  // written, so what could not be read is not lost.
  RecordStore file_;
};

}  // namespace vantors
