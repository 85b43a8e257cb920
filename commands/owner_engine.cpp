#include "commands/owner_engine.h"

#include "base/text.h"
#include "client/line_rules.h"
#include "commands/command_rules.h"
#include "core/bot.h"
#include "core/journal_acts.h"

namespace vantors {

namespace {
constexpr Micros kTickMicros = 10 * 1000;
}

OwnerEngine::OwnerEngine(Bot& bot)
    : bot_(bot), timer_(bot.loop(), "Form1.Timer1", kTickMicros, [this] { Tick(); }) {
  timer_.SetEnabled(true);
}

void OwnerEngine::Tick() {
  ChatClient& client = bot_.client();
  std::string user = client.UserScreenName();
  // The last line is read once and split once, so a line that arrives in
  // between can never pair a member's text with the owner's name.
  const LastLine line = client.ReadLastLine();
  const bool gate_open = bot_.GateOpen();
  // A line without an identity is examined afresh at every tick.
  if (line.id != 0 && line.id == examined_.id && gate_open == examined_.gate_open && user == examined_.user) return;
  examined_ = Examined{line.id, gate_open, std::move(user)};
  const ChatLine split = SplitLine(line.text, gate_open);
  if (Lowercase(examined_.user) != Lowercase(split.sender)) return;
  const auto found = FindCommand(split.text, Sender::Owner, bot_.extras().extra_commands);
  if (!found) return;
  // A command line that is still the last line when the engine looks again
  // (the client shows the bot's own answer late) has been carried out.
  if (IsActedOn(line, acted_)) return;
  acted_ = line.id;
  // The command's acts are journaled as the owner's, with the line as typed.
  const Journal::Scope scope(bot_.journal(), std::string(journal::kOwner), split.text);
  found->row->handler(bot_, found->argument);
  if (found->row->settle > 0) bot_.HoldGate(found->row->settle);
}

}  // namespace vantors
