// The operator and immune lists: adding by partial name, removing by
// fragment or by the lists' pop-up menus, and the line that tells a new
// operator which commands are open.
#include "moderation/operators.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "base/text.h"
#include "core/announce.h"
#include "core/bot.h"
#include "core/journal_acts.h"
#include "moderation/matching.h"
#include "moderation/operator_channel.h"
#include "storage/list_file.h"

namespace vantors {

namespace {

struct CommandsRow {
  bool op, imm, deop, unimm;
  std::string_view line;
};

// The commands lines of the permission combinations that have their own.
constexpr std::array<CommandsRow, 8> kCommandsLines = {{
    {true, true, false, false, "the commands: <font color=#666666> .eject .uneject .op .imm"},
    {true, false, false, false, "the commands: <font color=#666666> .eject .uneject .op"},
    {false, true, false, false, "the commands: <font color=#666666> .eject .uneject .imm"},
    {true, true, true, true, "the commands: <font color=#666666> .eject .uneject .imm .op .deop .unimm"},
    {true, true, true, false, "the commands: <font color=#666666> .eject .uneject .imm .op .deop"},
    {true, true, false, true, "the commands: <font color=#666666> .eject .uneject .imm .op .unimm"},
    {false, false, false, false, "the commands: <font color=#666666> .eject .uneject"},
    {false, true, false, true, "the commands: <font color=#666666> .eject .uneject .imm .unimm"},
}};

// The commands line for the current permissions: the table's own line, or,
// for a combination the table lacks, eject and uneject followed by each
// command that is granted.
std::string CommandsLine(const OperatorGrants& g) {
  for (const CommandsRow& row : kCommandsLines) {
    if (row.op == g.op && row.imm == g.imm && row.deop == g.deop && row.unimm == g.unimm) return std::string(row.line);
  }
  std::string line = "the commands: <font color=#666666> .eject .uneject";
  if (g.imm) line += " .imm";
  if (g.op) line += " .op";
  if (g.deop) line += " .deop";
  if (g.unimm) line += " .unimm";
  return line;
}

// The commands the permissions open, for the journal, always in one order.
std::string PermissionsText(const OperatorGrants& g) {
  std::string text = "may .eject .uneject";
  if (g.op) text += " .op";
  if (g.imm) text += " .imm";
  if (g.deop) text += " .deop";
  if (g.unimm) text += " .unimm";
  return text;
}

ListId ListIdOf(FragmentList list) {
  switch (list) {
    case FragmentList::Operators: return ListId::Operators;
    case FragmentList::Immune: return ListId::Immune;
    case FragmentList::PermIgnore: return ListId::PermIgnore;
    case FragmentList::PermEject: return ListId::PermEject;
  }
  return ListId::Operators;
}

std::string RemovedLine(FragmentList list, const std::string& entry) {
  switch (list) {
    case FragmentList::Operators: return "<font color=#666666>" + entry + "'s<font color=#000001> power has been removed<i>!</i>";
    case FragmentList::Immune:
      return "<font color=#666666>" + entry + "'s<font color=#000001> immunity has been removed<i>!</i>";
    case FragmentList::PermIgnore:
      return "<font color=#666666>" + entry + "<font color=#000001> has been removed from permi ignore list<i>!</i>";
    case FragmentList::PermEject:
      return "<font color=#666666>" + entry + "<font color=#000001> has been removed from permi eject list<i>!</i>";
  }
  return {};
}

// The act of a removal from a list.
std::string RemovalAct(ListId list) {
  if (list == ListId::Operators) return std::string(journal::kDeop);
  if (list == ListId::Immune) return std::string(journal::kUnimm);
  return journal::ListAct(list, "remove");
}

// The menu's remove item: the line names the entry and the count before the
// removal, then the selected entry goes and the list is saved.
void RemoveByMenu(Bot& bot, ListId id, int index, std::string_view rest) {
  const BotLists::Change change = bot.lists().Edit(id);
  List& list = *change;
  if (index < 0 || static_cast<std::size_t>(index) >= list.size()) return;
  const std::string name = list[static_cast<std::size_t>(index)];
  const std::string count = Decimal(static_cast<long long>(list.size()));
  bot.journal().RecordAct(RemovalAct(id), name, "removed (" + count + " before)");
  bot.Announce(PersonLine(name, std::string(rest) + count + "</b><font color=#000001>)."));
  // The list may have changed while the line went out; the entry selected
  // is the one at the same place, if there still is one.
  std::vector<bool> selected(list.size(), false);
  if (static_cast<std::size_t>(index) < list.size()) selected[static_cast<std::size_t>(index)] = true;
  RemoveSelectedItems(list, selected);
  bot.lists().Save(id);
}

}  // namespace

void OpByFragment(Bot& bot, const OperatorGrants& grants, const std::string& fragment) {
  const auto name = ResolveMember(bot, fragment, MemberSource::Room, kNoStringsFound, journal::kOp);
  if (!name) return;
  const BotLists::Change operators = bot.lists().Edit(ListId::Operators);
  // An operator opped again gains no entry: there is nothing to undo.
  const bool added = std::find(operators->begin(), operators->end(), *name) == operators->end();
  operators->push_back(*name);
  // The count includes the new entry before duplicates are removed, so a
  // member opped twice is counted one higher than the list then holds.
  const std::string count = Decimal(static_cast<long long>(operators->size()));
  const std::string commands = CommandsLine(grants);
  bot.journal().RecordAct(journal::kOp, *name, "operator (" + count + "), " + PermissionsText(grants));
  bot.Announce("<font color=#666666>" + *name + "<font color=#000001> is now a operator (<b><font color=#666666>" + count +
               "<font color=#000001></b>).");
  bot.Announce(commands);
  RemoveDuplicates(*operators);
  bot.lists().Save(ListId::Operators);
  if (added) bot.RememberAct(PastActKind::ListAdd, *name, std::string(journal::ListName(ListId::Operators)));
}

void ImmByFragment(Bot& bot, const std::string& fragment) {
  const auto name = ResolveMember(bot, fragment, MemberSource::Room, kNoStringFound, journal::kImm);
  if (!name) return;
  const BotLists::Change immune = bot.lists().Edit(ListId::Immune);
  const bool added = std::find(immune->begin(), immune->end(), *name) == immune->end();
  immune->push_back(*name);
  const std::string count = Decimal(static_cast<long long>(immune->size()));
  bot.journal().RecordAct(journal::kImm, *name, "immune (" + count + ")");
  bot.Announce("<font color=#666666>" + *name + "<font color=#000001> has been immuned (<font color=#666666><b>" + count +
               "<font color=#000001></b>).");
  RemoveDuplicates(*immune);
  bot.lists().Save(ListId::Immune);
  if (added) bot.RememberAct(PastActKind::ListAdd, *name, std::string(journal::ListName(ListId::Immune)));
}

void RemoveByFragment(Bot& bot, FragmentList which, const std::string& search) {
  const ListId id = ListIdOf(which);
  const BotLists::Change change = bot.lists().Edit(id);
  List& list = *change;
  // After each removal the search text becomes the removed entry as stored,
  // and the walk goes on with the next position: the entry that moved into
  // the emptied position is not looked at.
  std::string needle = Lowercase(search);
  const std::size_t n = list.size();
  for (std::size_t i = 0; i < n; ++i) {
    if (i >= list.size()) continue;
    const std::string entry = list[i];
    // An empty entry never matches, like a position past the end.
    if (entry.empty() || Lowercase(entry).find(needle) == std::string::npos) continue;
    needle = entry;
    list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
    bot.journal().RecordAct(RemovalAct(id), entry, "removed");
    bot.Announce(RemovedLine(which, entry));
    bot.lists().Save(id);
  }
}

void RemoveOperatorByMenu(Bot& bot, int index) {
  RemoveByMenu(bot, ListId::Operators, index, "</u><font color=#000001> is no longer a operator  (<b><font color=#666666>");
}

void RemoveImmuneByMenu(Bot& bot, int index) {
  RemoveByMenu(bot, ListId::Immune, index, "</u><font color=#000001> is no longer immuned (<b><font color=#666666>");
}

}  // namespace vantors
