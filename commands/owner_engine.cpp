#include "commands/owner_engine.h"

#include "base/text.h"
#include "client/line_rules.h"
#include "core/bot.h"
#include "commands/command_rules.h"
#include "core/journal_acts.h"

namespace vantors {

void OwnerEngineTick(Bot& bot) {
  ChatClient& client = bot.client();
  const std::string name = Lowercase(client.UserScreenName());
  // The last line is read once and split once, so a line that arrives in
  // between can never pair a member's text with the owner's name.
  const LastLine line = client.ReadLastLine();
  Form1State& f1 = bot.state().form1;
  const ChatLine split = SplitLine(line.text, bot.GateOpen());
  const std::string sender = Lowercase(split.sender);
  if (name != sender) return;
  const std::string text = Lowercase(split.text);
  const CommandRow* row = FindCommand(text);
  if (!row) return;
  // A command line that is still the last line when the engine looks again
  // (the client shows the bot's own answer late) has been carried out.
  if (IsActedOn(line, f1.actedLine)) return;
  f1.actedLine = line.id;
  // The command's acts are journaled as the owner's, with the line as typed.
  const Journal::Scope scope(bot.journal(), std::string(journal::kOwner), split.text);
  row->handler(bot, RowArgument(*row, text));
  if (row->settle > 0) bot.HoldGate(row->settle);
}

}  // namespace vantors
