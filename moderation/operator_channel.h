#pragma once
// The operators' own command channel: lines of other members, delivered by
// the chat-line source, from a sender who is exactly one operator entry; and
// the room-owner check the eject commands share.
#include <string>
#include <string_view>

#include "core/feature.h"

namespace vantors {

class Bot;

// Eject and uneject work only while the user owns the room: true when the
// user does; otherwise the refusal naming the owner's handle is announced,
// and journaled as a refusal of `act` on `fragment`.
bool CheckRoomOwner(Bot& bot, std::string_view act, std::string_view fragment);

// The four commands the owner may open to operators (".allowop"…); eject
// and uneject are open to every operator. None is granted at start-up, and
// grants are never saved.
enum class OperatorGrant { Op, Imm, Deop, Unimm };

struct OperatorGrants {
  bool op = false;
  bool imm = false;
  bool deop = false;
  bool unimm = false;

  bool& operator[](OperatorGrant grant);
  bool operator[](OperatorGrant grant) const;
};

class OperatorChannel : public Feature {
 public:
  // What a line of an operator runs, in the journal's scope of that
  // operator and the line.
  using RunLine = void (*)(Bot& bot, const std::string& text);

  OperatorChannel(Bot& bot, RunLine run);

  // ".enable" / ".xenable": whether the channel hears operators' lines.
  bool On() const { return on_; }
  void SetOn(bool on);

  OperatorGrants& grants() { return grants_; }
  const OperatorGrants& grants() const { return grants_; }

  // One line of the chat-line source, run when the channel is on and the
  // sender is one operator entry exactly, in the same case. A line without a
  // sender belongs to no operator.
  void HearChatLine(const std::string& sender, const std::string& text) override;
  std::string_view ChatLineHearer() const override { return "operators' channel"; }
  // "channel", then the four grants as the captions of the main window's
  // permission labels: "enabled" granted, "enable" withheld.
  void ReportState(StateRows& rows) const override;

  // A command whose grant is withheld: refused with the line the owner's
  // withdrawing command says, and the channel waits 2 s before it goes on.
  // The journal names the act and the grant it lacked.
  void Refuse(OperatorGrant grant, const std::string& argument);

 private:
  Bot& bot_;
  RunLine run_;
  bool on_ = false;
  OperatorGrants grants_;
};

}  // namespace vantors
