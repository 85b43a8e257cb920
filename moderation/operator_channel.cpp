#include "moderation/operator_channel.h"

#include "core/announce.h"
#include "core/bot.h"
#include "core/journal_acts.h"
#include "moderation/matching.h"

namespace vantors {

bool CheckRoomOwner(Bot& bot, std::string_view act, std::string_view fragment) {
  if (bot.client().IsRoomOwner()) return true;
  bot.journal().RecordAct(act, fragment, "refused: not room owner");
  bot.Announce(PersonLine(bot.handle(), "</u><font color=#000000>: is not room owner<i>!</i>"));
  return false;
}

bool& OperatorGrants::operator[](OperatorGrant grant) {
  switch (grant) {
    case OperatorGrant::Op: return op;
    case OperatorGrant::Imm: return imm;
    case OperatorGrant::Deop: return deop;
    case OperatorGrant::Unimm: return unimm;
  }
  return op;
}

bool OperatorGrants::operator[](OperatorGrant grant) const {
  switch (grant) {
    case OperatorGrant::Op: return op;
    case OperatorGrant::Imm: return imm;
    case OperatorGrant::Deop: return deop;
    case OperatorGrant::Unimm: return unimm;
  }
  return false;
}

OperatorChannel::OperatorChannel(Bot& bot, RunLine run) : bot_(bot), run_(run) {}

void OperatorChannel::SetOn(bool on) {
  on_ = on;
  bot_.SetChatLinesWanted(on);
}

void OperatorChannel::HearChatLine(const std::string& sender, const std::string& text) {
  if (!on_) return;
  List matches;
  CollectMatches(sender, bot_.lists().Get(ListId::Operators), matches);
  if (matches.size() != 1 || matches.front().empty() || matches.front() != sender) return;
  const Journal::Scope scope(bot_.journal(), journal::OperatorActor(sender), text);
  run_(bot_, text);
}

void OperatorChannel::ReportState(StateRows& rows) const {
  const auto caption = [](bool granted) { return std::string(granted ? "enabled" : "enable"); };
  rows.emplace_back("channel", on_ ? "on" : "off");
  rows.emplace_back("may-op", caption(grants_.op));
  rows.emplace_back("may-imm", caption(grants_.imm));
  rows.emplace_back("may-deop", caption(grants_.deop));
  rows.emplace_back("may-unimm", caption(grants_.unimm));
}

void OperatorChannel::Refuse(OperatorGrant grant, const std::string& argument) {
  struct Refusal {
    std::string_view line, act;
  };
  const Refusal refusal = [grant]() -> Refusal {
    switch (grant) {
      case OperatorGrant::Op: return {kMayNotOp, journal::kOp};
      case OperatorGrant::Imm: return {kMayNotImm, journal::kImm};
      case OperatorGrant::Deop: return {kMayNotDeop, journal::kDeop};
      case OperatorGrant::Unimm: return {kMayNotUnimm, journal::kUnimm};
    }
    return {kMayNotOp, journal::kOp};
  }();
  bot_.journal().RecordAct(refusal.act, argument, "refused: missing permission " + std::string(refusal.act));
  bot_.Announce(refusal.line);
  bot_.Pause(2);
}

}  // namespace vantors
