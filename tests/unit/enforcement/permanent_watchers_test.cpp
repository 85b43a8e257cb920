// The permanent watchers: the room key, and a catch step whose list changes
// between ticks.
#include <gtest/gtest.h>

#include "enforcement/permanent_watchers.h"
#include "tests/support/bot_room.h"

namespace vantors {
namespace {

struct KeyCase {
  std::uint32_t window;
  const char* key;
};

class RoomKeyText : public ::testing::TestWithParam<KeyCase> {};

TEST_P(RoomKeyText, IsTheSignedDecimalOrWhatFollowsTheSignByTwo) {
  EXPECT_EQ(RoomKey(ClientWindow{GetParam().window}), GetParam().key);
}

INSTANTIATE_TEST_SUITE_P(
    Windows, RoomKeyText,
    ::testing::Values(KeyCase{0, "0"}, KeyCase{0x00020000, "131072"}, KeyCase{0x7FFFFFFF, "2147483647"},
                      // Negative as a signed 32-bit number: "-2147483648" loses "-2".
                      KeyCase{0x80000000, "147483648"}, KeyCase{0xFFFFFF85, "23"},
                      // "-1" has nothing two characters after the sign.
                      KeyCase{0xFFFFFFFF, ""}, KeyCase{0xFFFFFFF6, "0"}));

using test_support::BotRoom;

// The list changes between catches through the bot's lists, each change
// seen by the next catch (the search is made again when the list's version
// moved, and only then).
TEST(CatchStep, FollowsTheListAsItChangesBetweenTicks) {
  BotRoom<> room;
  PermanentEjector& watcher = room.bot().Get<PermanentEjector>();
  BotLists& lists = room.bot().lists();
  watcher.NewcomerStep();  // the people present are known
  room.client().Join("bobby");
  watcher.NewcomerStep();
  lists.Assign(ListId::PermEject, List{"bobby"});
  watcher.CatchStep();
  room.client().Join("bob");
  watcher.NewcomerStep();
  // Now two entries hold the name: nobody is picked, the newcomer stays.
  lists.Assign(ListId::PermEject, List{"bob", "bob2"});
  watcher.CatchStep();
  EXPECT_EQ(room.TakeEvents(),
            (std::vector<std::string>{
                "eject: bobby",
                "say: <font color=#666666><u>bobby</u><font color=#000001> caught by permi ejector (<b><font "
                "color=#666666>1<font color=#000001></b>)."}));
  // One entry, changed in place: the equal member is ejected, not bobby.
  lists.Edit(ListId::PermEject)->at(1) = "zed";
  watcher.CatchStep();
  // Caught: the newcomer is spent, and the next catch finds nobody.
  watcher.CatchStep();
  EXPECT_EQ(room.TakeEvents(),
            (std::vector<std::string>{
                "eject: bob",
                "say: <font color=#666666><u>bob</u><font color=#000001> caught by permi ejector (<b><font "
                "color=#666666>2<font color=#000001></b>)."}));
}

}  // namespace
}  // namespace vantors
