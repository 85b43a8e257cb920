// The operator channel's pause after a refusal, and lines without a sender.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "moderation/operator_channel.h"
#include "tests/support/bot_room.h"

namespace vantors {
namespace {

using test_support::BotRoom;

struct RefusalCase {
  std::string text;
  OperatorGrant grant;
  std::string refusal;
};

TEST(OperatorChannel, AWithheldCommandIsRefusedThenTwoSecondsPass) {
  const RefusalCase cases[] = {
      {".op zoe", OperatorGrant::Op, "operators may not op users<i>!</i>"},
      {".imm zoe", OperatorGrant::Imm, "operators may not immune users<i>!</i>"},
      {".DEOP zoe", OperatorGrant::Deop, "operators may not deop other operators<i>!</i>"},
      {".Unimm zoe", OperatorGrant::Unimm, "operators may not un-immune immuned users<i>!</i>"},
  };
  for (const RefusalCase& c : cases) {
    BotRoom<> room;
    room.bot().lists().Assign(ListId::Operators, {"Carl", "Zoe"});
    room.bot().lists().Assign(ListId::Immune, {"Zoe"});
    room.client().Join("Carl");
    room.client().Join("Zoe");
    OperatorChannel& channel = room.bot().Get<OperatorChannel>();
    channel.SetOn(true);
    const Micros before = room.Now();
    channel.HearChatLine("Carl", c.text);
    EXPECT_EQ(room.TakeSent(), std::vector<std::string>{c.refusal}) << c.text;
    EXPECT_EQ(room.Now() - before, SecondsToMicros(2)) << c.text;

    // Granted, the same line does its work and nothing waits; nothing else
    // is granted by it.
    channel.grants()[c.grant] = true;
    const Micros granted = room.Now();
    channel.HearChatLine("Carl", c.text);
    const auto sent = room.TakeSent();
    ASSERT_FALSE(sent.empty()) << c.text;
    EXPECT_EQ(sent.front().find("operators may not"), std::string::npos) << c.text;
    EXPECT_EQ(room.Now(), granted) << c.text;
  }
}

TEST(OperatorChannel, ALineWithoutASenderIsNoOperators) {
  BotRoom<> room;
  room.client().Join("Zed");
  room.bot().Get<OperatorChannel>().SetOn(true);
  for (const List& operators : {List{}, List{"Al", "Bo"}}) {
    room.bot().lists().Assign(ListId::Operators, operators);
    room.bot().Get<OperatorChannel>().HearChatLine("", ".eject zed");
    EXPECT_TRUE(room.TakeSent().empty());
    EXPECT_EQ(room.client().room()->people.size(), 2u);
  }
}

}  // namespace
}  // namespace vantors
