#include "core/state_report.h"

#include <utility>

#include "core/bot.h"

namespace vantors {

namespace {

std::string OnOff(bool on) { return on ? "on" : "off"; }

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
  const BotState& s = bot.state();
  const Form1State& f1 = s.form1;
  const std::pair<const char*, std::string> rows[] = {
      {"handle", f1.lblHandle},
      {"ejected", f1.lblEjected},
      {"gate", bot.GateOpen() ? "open" : "closed"},
      {"idle", OnOff(f1.Timer2.Enabled())},
      {"minutes", f1.lblMins},
      {"reason", f1.lblRsn},
      {"recovery", OnOff(f1.Timer3.Enabled())},
      {"aeject", OnOff(s.form2.Timer1.Enabled())},
      {"aignore", OnOff(s.form3.Timer1.Enabled())},
      {"permeject", OnOff(s.form4.Running())},
      {"permignore", OnOff(s.form5.Running())},
      {"channel", OnOff(bot.OperatorChannelOn())},
      {"may-op", f1.Label9},
      {"may-imm", f1.Label10},
      {"may-deop", f1.Label11},
      {"may-unimm", f1.Label12},
      {"operators", Joined(bot.lists().Get(ListId::Operators))},
      {"immune", Joined(bot.lists().Get(ListId::Immune))},
      {"aeject-phrases", Joined(bot.lists().Get(ListId::AutoEject))},
      {"aignore-phrases", Joined(bot.lists().Get(ListId::AutoIgnore))},
      {"permeject-list", Joined(bot.lists().Get(ListId::PermEject))},
      {"permignore-list", Joined(bot.lists().Get(ListId::PermIgnore))},
  };
  std::vector<std::string> lines;
  for (const auto& [key, value] : rows) lines.push_back(std::string(key) + "=" + value);
  return lines;
}

}  // namespace vantors
