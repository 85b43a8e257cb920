// The taunt row for the numbers drawn.
#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "moderation/member_actions.h"
#include "tests/support/bot_room.h"

namespace vantors {
namespace {

using test_support::BotRoom;

struct TauntCase {
  double drawn;
  std::string rest;
};

TEST(SendTaunt, RowIsTheWholePartOfSevenTimesTheNumberDrawn) {
  const TauntCase cases[] = {
      {0.0, "</u><font color=#000001> shut the fuck up man<i>!</i>"},
      {0.142857, "</u><font color=#000001> shut the fuck up man<i>!</i>"},
      {0.142858, "</u><font color=#000001> you just got xed<i>!</i>"},
      {0.3, "</u><font color=#000001> have you ever been called a newb<i>!?</i>"},
      {0.5, "</u><font color=#000001> look dont type, ok<i>!</i>"},
      {0.6, "</u><font color=#000001> your ignored moron<i>!</i>"},
      {0.75, "</u><font color=#000001> ==\\\\>  X<i>!</i>"},
      {0.999999, "</u><font color=#000001> and another one<i>!</i>"},
  };
  std::deque<double> draws;
  for (const auto& c : cases) draws.push_back(c.drawn);
  BotRoom<> room(Dice([&draws] {
    const double d = draws.front();
    draws.pop_front();
    return d;
  }));
  for (const auto& c : cases) {
    SendTaunt(room.bot(), "Bob");
    EXPECT_EQ(room.TakeSent(), std::vector<std::string>{"<font color=#666666><u>Bob" + c.rest}) << c.drawn;
  }
}

TEST(SendTaunt, EveryStartDrawsTheSameRows) {
  std::vector<std::string> first;
  std::vector<std::string> second;
  for (auto* out : {&first, &second}) {
    BotRoom<> room;
    for (int i = 0; i < 5; ++i) SendTaunt(room.bot(), "Bob");
    *out = room.TakeSent();
  }
  EXPECT_EQ(first, second);
  EXPECT_EQ(first.size(), 5u);
}

}  // namespace
}  // namespace vantors
