#include "commands/allow_commands.h"

#include "base/text.h"
#include "core/announce.h"
#include "core/bot.h"
#include "enforcement/allowed_phrases.h"

namespace vantors {

namespace {

constexpr double kScrollPauseSeconds = 0.7;
constexpr std::string_view kAct = "allow ";  // the journal's acts: "allow add" …

std::string Underlined(std::string_view rest) { return std::string(kBrandUnderlined).append(rest); }

std::string Count(const AllowedPhrases& allowed) { return Decimal(static_cast<long long>(allowed.items().size())); }

}  // namespace

// Appends the entry as it comes, announces, then saves, as ".aep" does.
void CmdAddAllowed(Bot& bot, const std::string& arg) {
  AllowedPhrases& allowed = bot.Get<AllowedPhrases>();
  allowed.Add(arg);
  bot.journal().RecordAct(std::string(kAct) + "add", arg, "added (" + Count(allowed) + ")");
  bot.Announce(Underlined("allowed phrase add - <font color=#666666><u> " + arg + "<i>!</i>"));
  allowed.Save();
  bot.RememberAct(PastActKind::ListAdd, arg, std::string(AllowedPhrases::kListName));
}

// Removes every entry equal to the argument ignoring case.
void CmdRemoveAllowed(Bot& bot, const std::string& arg) {
  AllowedPhrases& allowed = bot.Get<AllowedPhrases>();
  if (allowed.Remove(arg) == 0) {
    bot.journal().RecordAct(std::string(kAct) + "remove", arg, "not in the list");
    bot.Announce(BlackErrorLine("no such allowed phrase."));
    return;
  }
  bot.journal().RecordAct(std::string(kAct) + "remove", arg, "removed (" + Count(allowed) + " left)");
  bot.Announce(Underlined("allowed phrase removed - <font color=#666666><u> " + arg + "<i>!</i>"));
  allowed.Save();
}

// One numbered line per entry, 0.7 s apart, of the entries as they stood
// when the command came.
void CmdScrollAllowed(Bot& bot, const std::string&) {
  const List entries = bot.Get<AllowedPhrases>().items();
  if (entries.empty()) {
    bot.Announce(BlackErrorLine("there is no allowed phrases."));
    return;
  }
  for (std::size_t i = 0; i < entries.size(); ++i) {
    bot.Announce("(<b><font color=#666666>" + Decimal(static_cast<long long>(i + 1)) + "<font color=#000001></b>) " +
                 entries[i] + ".");
    bot.Pause(kScrollPauseSeconds);
  }
}

void CmdClearAllowed(Bot& bot, const std::string&) {
  AllowedPhrases& allowed = bot.Get<AllowedPhrases>();
  bot.journal().RecordAct(std::string(kAct) + "clear", "", "cleared (" + Count(allowed) + " before)");
  allowed.Clear();
  bot.Announce(Underlined("allowed phrases cleared<i>!</i>"));
  allowed.Save();
}

}  // namespace vantors
