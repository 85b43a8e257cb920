#pragma once
// The raid guard. It keeps its own watch of the room's people list (every
// 900 ms while RAID=, PROBATION= or the extra commands are on, whether or
// not the permanent watchers run) and its own record of when it first saw
// each member. A member first seen while the guard looks is a newcomer;
// those present at its first look of a room window were there before.
//
//  - Join waves (RAID=JOINS/SECONDS): every newcomer's join goes into a
//    leaky bucket (JoinWave); when it overflows, the room is locked for
//    RAID_LOCK after the last join that kept the bucket full. The wave's
//    newcomers and every newcomer during the lockdown are ejected (or, with
//    RAID_ACTION=ignore, ignored; with RAID_ACTION=ban, banned for the
//    lockdown's length through the bot's timed bans); each act is
//    journaled, and only the start and the end of the lockdown are
//    announced. `.lock`/`.unlock` start and
//    end one by hand. With OBSERVE=raid it journals what it would do only.
//  - Cleanup: Purge ejects the newcomers first seen within a span.
//  - Probation (PROBATION=N): a newcomer is on probation until N of his
//    lines were said while no rule acted on him; the phrase scanners match
//    his lines loosely and the flood guard halves its limits for him.
//
// The user, operators and immune members never count and are never acted
// on, nor is a member seen before the wave (a regular who rejoins).
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/event_loop.h"
#include "core/feature.h"
#include "enforcement/join_wave.h"

namespace vantors {

class Bot;

class RaidGuard : public Feature {
 public:
  explicit RaidGuard(Bot& bot);

  void Started(const LastLine& last) override;
  void HearChatLine(const std::string& sender, const std::string& text) override;
  std::string_view ChatLineHearer() const override { return "raid guard"; }

  // One look at the people list.
  void Watch();

  // A lockdown by hand for `seconds` (RAID_LOCK when none), announced.
  void LockByHand(std::optional<std::int64_t> seconds);
  // Ends the lockdown now; false when there was none.
  bool Unlock();
  // The answer of `.lock?`: the lockdown's state and the count of members
  // on probation.
  std::string LockState() const;

  // Ejects every newcomer present who was first seen within the last
  // `seconds` (and, with a phrase, said a line holding it); returns how
  // many were ejected.
  int Purge(std::int64_t seconds, std::string_view phrase);

  // The newcomer the fragment names (exactly, else the one entry holding
  // it), as recorded; none when there is no such one.
  std::optional<std::string> Newcomer(std::string_view fragment) const;
  // Ends a member's probation; false when he was not on probation.
  bool Trust(const std::string& name);
  // "on probation, 1 of 3 clean lines", "trusted", "seen before the bot
  // started"…, for `.trust?`.
  std::string ProbationState(const std::string& name) const;

  bool OnProbation(const std::string& sender) const;

 private:
  struct Seen {
    std::string name;      // as the people list showed him first
    double first = 0;      // when the guard first saw him (loop seconds)
    bool before = false;   // present at the guard's first look of the room
    bool trusted = false;  // probation over
    bool acted = false;    // the lockdown acted on him
    int clean = 0;         // lines said on probation that no rule acted on
    std::vector<double> pending;      // his lines not yet known to be clean
    std::vector<std::string> lines;   // his last lines, for a purge by phrase
  };

  static Seen MakeSeen(const std::string& name, double now, bool before);
  bool Active() const;
  void Keep(Seen& member, const std::string& text, double when);
  void TakeUnseenLines(Seen& member);
  Seen* Find(std::string_view name);
  const Seen* Find(std::string_view name) const;
  bool Spared(const std::string& name) const;
  void Newcomer(Seen& member, double now);
  void StartLockdown(double span, bool by_hand, std::string cause, std::string announcement);
  void ScheduleEnd();
  void EndIfOver(double now, bool by_hand = false);
  void ActOnTargets();
  void Act(Seen& member);
  void WeighProbation(double now, const std::vector<std::string>& present);

  struct UnseenLine {
    std::string sender;
    std::string text;
    double when = 0;
  };

  Bot& bot_;
  JoinWave wave_;
  std::vector<UnseenLine> unseen_lines_;  // said before the next look saw the speaker
  std::vector<Seen> seen_;
  std::vector<std::string> known_;   // the people at the previous look
  std::string last_room_key_;
  bool looked_ = false;              // a first look of this room was made
  std::vector<std::pair<std::string, double>> wave_members_;  // the newcomers counted in the current wave, and when
  std::vector<std::string> targets_;       // waiting to be acted on
  std::string lock_cause_;                 // why the room is locked, for the journal
  double lock_span_ = 0;                   // how long the lockdown lasts after its last join (a ban's length)
  int acted_count_ = 0;                    // acts of this lockdown
  bool lock_announced_ = false;            // the lockdown's start was announced
  bool acting_ = false;
  int end_tag_ = 0;
  Timer watch_timer_;
};

}  // namespace vantors
