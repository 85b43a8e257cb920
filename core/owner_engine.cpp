#include "core/owner_engine.h"

#include "client/line_rules.h"
#include "core/bot.h"
#include "core/command_table.h"
#include "core/text.h"

namespace vantors {

void OwnerEngineTick(Bot& bot) {
  ChatClient& client = bot.client();
  const std::string name = Lowercase(client.UserScreenName());
  // The last line is read once and split once, so a line that arrives in
  // between can never pair a member's text with the owner's name.
  const std::string line = client.LastChatLine();
  const ChatLine split = SplitLine(line, bot.state().form1.GateOpen());
  const std::string sender = Lowercase(split.sender);
  if (name != sender) return;
  const std::string text = Lowercase(split.text);
  const CommandRow* row = FindCommand(text);
  if (!row) return;
  row->handler(bot, RowArgument(*row, text));
  if (row->settle > 0) bot.HoldGate(row->settle);
}

}  // namespace vantors
