// The owner's commands that read, fill, clear and shorten the bot's lists.
#include "commands/list_commands.h"

#include <algorithm>

#include "base/text.h"
#include "core/announce.h"
#include "core/bot.h"
#include "moderation/operators.h"
#include "core/journal_acts.h"

namespace vantors {

namespace {

constexpr double kScrollPauseSeconds = 0.7;

// One numbered line per entry, 0.7 s apart, or the error line when the list
// is empty. The entries are the ones the list held when the command came:
// the pauses let operators and menus change the list meanwhile, and the
// scroll neither skips nor repeats an entry because of that.
void ScrollList(Bot& bot, ListId id, std::string_view empty_message) {
  const List entries = bot.lists().Get(id);
  if (entries.empty()) {
    bot.Announce(BlackErrorLine(empty_message));
    return;
  }
  for (std::size_t i = 0; i < entries.size(); ++i) {
    bot.Announce("(<b><font color=#666666>" + Decimal(static_cast<long long>(i + 1)) + "<font color=#000001></b>) " +
                 entries[i] + ".");
    bot.Pause(kScrollPauseSeconds);
  }
}

// Empties the list, announces, then saves.
// A cleared list, for the journal.
void RecordClear(Bot& bot, ListId id) {
  const std::string count = Decimal(static_cast<long long>(bot.lists().Get(id).size()));
  bot.journal().RecordAct(journal::ListAct(id, "clear"), "", "cleared (" + count + " before)");
}

void ClearList(Bot& bot, ListId id, std::string_view line) {
  RecordClear(bot, id);
  bot.lists().Assign(id, {});
  bot.Announce(line);
  bot.lists().Save(id);
}

// Appends the argument as it comes (no trimming, no duplicate check, empty
// allowed), announces, then saves.
void AddToList(Bot& bot, ListId id, const std::string& arg, std::string_view line) {
  bot.lists().Edit(id)->push_back(arg);
  bot.journal().RecordAct(journal::ListAct(id, "add"), arg,
                          "added (" + Decimal(static_cast<long long>(bot.lists().Get(id).size())) + ")");
  bot.Announce(line);
  bot.lists().Save(id);
  bot.RememberAct(PastActKind::ListAdd, arg, std::string(journal::ListName(id)));
}

std::string Underlined(std::string_view rest) { return std::string(kBrandUnderlined).append(rest); }
std::string Plain(std::string_view rest) { return std::string(kBrandPlain).append(rest); }

}  // namespace

void CmdScrollOperators(Bot& bot, const std::string&) {
  ScrollList(bot, ListId::Operators, "there is no one oped.");
}

void CmdScrollImmune(Bot& bot, const std::string&) { ScrollList(bot, ListId::Immune, "there is no one immuned."); }

void CmdScrollAutoIgnore(Bot& bot, const std::string&) {
  ScrollList(bot, ListId::AutoIgnore, "there is no auto ignore phrases.");
}

void CmdScrollAutoEject(Bot& bot, const std::string&) {
  ScrollList(bot, ListId::AutoEject, "there is no auto eject phrases.");
}

void CmdClearImmune(Bot& bot, const std::string&) {
  ClearList(bot, ListId::Immune, Underlined("immuned list cleared<i>!</i>"));
}

void CmdClearOperators(Bot& bot, const std::string&) {
  ClearList(bot, ListId::Operators, Underlined("operator list cleared<i>!</i>"));
}

void CmdClearAutoIgnore(Bot& bot, const std::string&) {
  ClearList(bot, ListId::AutoIgnore, Underlined("auto ignore phrases cleared<i>!</i>"));
}

void CmdClearAutoEject(Bot& bot, const std::string&) {
  ClearList(bot, ListId::AutoEject, Underlined("auto eject phrases cleared<i>!</i>"));
}

// The permanent eject list is saved before its line goes out.
void CmdClearPermEject(Bot& bot, const std::string&) {
  RecordClear(bot, ListId::PermEject);
  bot.lists().Assign(ListId::PermEject, {});
  bot.lists().Save(ListId::PermEject);
  bot.Announce(Plain("permi eject list cleared<i>!</i>"));
}

// Saved like every other list, so the cleared entries do not come back at
// the next start.
void CmdClearPermIgnore(Bot& bot, const std::string&) {
  ClearList(bot, ListId::PermIgnore, Plain("permi ignore list cleared<i>!</i>"));
}

void CmdAddAutoEject(Bot& bot, const std::string& arg) {
  AddToList(bot, ListId::AutoEject, arg,
            Underlined("auto ejected phrase add - <font color=#666666><u> " + arg + "<i>!</i>"));
}

void CmdAddAutoIgnore(Bot& bot, const std::string& arg) {
  AddToList(bot, ListId::AutoIgnore, arg,
            Underlined("auto ignore phrase add - <font color=#666666><u> " + arg + "<i>!</i>"));
}

void CmdAddPermEject(Bot& bot, const std::string& arg) {
  AddToList(bot, ListId::PermEject, arg, "<font color=#666666>" + arg + "<font color=#000001> added to permi eject list<i>!</i>");
  bot.TellActByHand(journal::ListAct(ListId::PermEject, "add"), arg);
}

void CmdAddPermIgnore(Bot& bot, const std::string& arg) {
  AddToList(bot, ListId::PermIgnore, arg,
            "<font color=#666666>" + arg + "<font color=#000001> added to permi ignore list<i>!</i>");
}

void CmdRemovePermIgnore(Bot& bot, const std::string& arg) { RemoveByFragment(bot, FragmentList::PermIgnore, arg); }

void CmdRemovePermEject(Bot& bot, const std::string& arg) {
  const List before = bot.lists().Get(ListId::PermEject);
  RemoveByFragment(bot, FragmentList::PermEject, arg);
  // The entry taken off is a later act on its member.
  const List& after = bot.lists().Get(ListId::PermEject);
  for (const std::string& entry : before) {
    if (std::find(after.begin(), after.end(), entry) == after.end()) {
      bot.TellActByHand(journal::ListAct(ListId::PermEject, "remove"), entry);
    }
  }
}

}  // namespace vantors
