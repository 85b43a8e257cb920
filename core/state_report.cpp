#include "core/state_report.h"

#include <utility>

#include "core/bot.h"

namespace vantors {

namespace {

std::string Joined(const List& list) {
  std::string out;
  for (std::size_t i = 0; i < list.size(); ++i) {
    if (i) out += '|';
    out += list[i];
  }
  return out;
}

}  // namespace

std::vector<std::string> StateReport(Bot& bot) {
  StateRows rows = {
      {"handle", bot.handle()},
      {"ejected", bot.ejected()},
      {"gate", bot.GateOpen() ? "open" : "closed"},
  };
  // The features' rows (the idle announcer, room recovery, the scanners,
  // the watchers and the operators' channel), in the order they were
  // composed.
  for (const auto& feature : bot.features()) feature->ReportState(rows);
  const StateRows rest = {
      {"operators", Joined(bot.lists().Get(ListId::Operators))},
      {"immune", Joined(bot.lists().Get(ListId::Immune))},
      {"aeject-phrases", Joined(bot.lists().Get(ListId::AutoEject))},
      {"aignore-phrases", Joined(bot.lists().Get(ListId::AutoIgnore))},
      {"permeject-list", Joined(bot.lists().Get(ListId::PermEject))},
      {"permignore-list", Joined(bot.lists().Get(ListId::PermIgnore))},
  };
  rows.insert(rows.end(), rest.begin(), rest.end());
  std::vector<std::string> lines;
  for (const auto& [key, value] : rows) lines.push_back(key + "=" + value);
  return lines;
}

}  // namespace vantors
