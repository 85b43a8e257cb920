#include "commands/owner_engine.h"

#include <algorithm>

#include "base/text.h"
#include "client/line_rules.h"
#include "commands/command_rules.h"
#include "core/bot.h"
#include "core/journal_acts.h"

namespace vantors {

namespace {
constexpr Micros kTickMicros = 10 * 1000;
// A line run ahead is delivered within a few looks of the source; one that
// never is (the source stopped meanwhile) is forgotten past this many.
constexpr std::size_t kMaxRanAhead = 8;
}  // namespace

OwnerEngine::OwnerEngine(Bot& bot)
    : bot_(bot), timer_(bot.loop(), "Form1.Timer1", kTickMicros, [this] { Tick(); }) {
  timer_.SetEnabled(true);
}

void OwnerEngine::Started(const LastLine& last) {
  acted_ = last.id;
  waiting_.clear();
  newest_.reset();
  ran_ahead_.clear();
}

void OwnerEngine::HearChatLine(const std::string& sender, const std::string& text) {
  // Cut at " Link" as the last line is read, so both paths see one text.
  Heard line{sender, std::string(CutAtLink(text)), ++heard_count_};
  newest_ = line;
  // The source raises lines in order: those run ahead before this one that
  // it has not raised will not come (their room closed first, say).
  const auto ran = std::find_if(ran_ahead_.begin(), ran_ahead_.end(), [&](const Heard& ahead) {
    return ahead.sender == line.sender && ahead.text == line.text;
  });
  if (ran != ran_ahead_.end()) {
    ran_ahead_.erase(ran_ahead_.begin(), ran + 1);
    return;
  }
  // Only the user's command lines wait; the user is compared again when the
  // line runs. Whether the line is a command is asked first: it asks
  // nothing of the client, and a flood of lines is mostly not commands.
  if (!FindCommand(line.text, Sender::Owner, bot_.extras().extra_commands)) return;
  if (Lowercase(bot_.client().UserScreenName()) != Lowercase(sender)) return;
  if (waiting_.size() >= kMaxWaiting) {
    bot_.journal().Note(journal::kOwner, "too many commands waiting: dropped \"" + waiting_.front().text + "\"");
    waiting_.pop_front();
  }
  waiting_.push_back(std::move(line));
}

void OwnerEngine::Tick() {
  ChatClient& client = bot_.client();
  std::string user = client.UserScreenName();
  // The last line is read once and split once, so a line that arrives in
  // between can never pair a member's text with the owner's name.
  const LastLine line = client.ReadLastLine();
  const bool gate_open = bot_.GateOpen();
  const ChatLine split = SplitLine(line.text, gate_open);
  // The last line as the source would have delivered it: when it is the
  // newest line heard, it waits among the heard lines (and runs as it reads
  // now) or has run.
  const bool heard = IsNewestHeard(line, split);
  if (heard && !waiting_.empty() && waiting_.back().number == newest_->number) waiting_.back().text = split.text;
  // The lines heard go first, one per tick, in the order they were said; a
  // closed gate holds them back as it hides the last line.
  if (gate_open && !waiting_.empty()) {
    if (heard) acted_ = line.id;
    examined_ = Examined{line.id, gate_open, user};
    const Heard next = std::move(waiting_.front());
    waiting_.pop_front();
    return Run(next, user);
  }
  // A line without an identity is examined afresh at every tick.
  if (line.id != 0 && line.id == examined_.id && gate_open == examined_.gate_open && user == examined_.user) return;
  examined_ = Examined{line.id, gate_open, std::move(user)};
  if (Lowercase(examined_.user) != Lowercase(split.sender)) return;
  const auto found = FindCommand(split.text, Sender::Owner, bot_.extras().extra_commands);
  if (!found) return;
  // A command line that is still the last line when the engine looks again
  // (the client shows the bot's own answer late) has been carried out.
  if (IsActedOn(line, acted_)) return;
  if (!heard && bot_.ChatLinesComingTo(*this)) {
    // The source has lines for the engine that it has not heard yet, this
    // one among them or before it: they come first, in the order said, and
    // this one with them. Run now, it could overtake a command said before
    // it. The next tick looks at it again.
    examined_.id = 0;
    return;
  }
  acted_ = line.id;
  if (heard) return;
  // Run before the source delivered it (one that could not read the room
  // just now raises it later): its delivery is not run again.
  if (bot_.chat_lines().Started()) {
    if (ran_ahead_.size() >= kMaxRanAhead) ran_ahead_.pop_front();
    ran_ahead_.push_back(Heard{split.sender, split.text});
  }
  Run(Heard{split.sender, split.text}, examined_.user);
}

bool OwnerEngine::IsNewestHeard(const LastLine& line, const ChatLine& split) const {
  if (!bot_.GateOpen() || line.id == 0 || !newest_ || newest_->sender != split.sender) return false;
  return split.text == newest_->text || (!newest_->text.empty() && split.text.starts_with(newest_->text));
}

void OwnerEngine::Run(const Heard& line, const std::string& user) {
  if (Lowercase(user) != Lowercase(line.sender)) return;
  const auto found = FindCommand(line.text, Sender::Owner, bot_.extras().extra_commands);
  if (!found) return;
  if (run_listener_) run_listener_(line.text);
  // The command's acts are journaled as the owner's, with the line as typed.
  const Journal::Scope scope(bot_.journal(), std::string(journal::kOwner), line.text);
  found->row->handler(bot_, found->argument);
  if (found->row->settle > 0) bot_.HoldGate(found->row->settle);
}

}  // namespace vantors
