// The services the bot lends its features: the gate held across a pause,
// and the eject that counts and journals whether or not the member was
// there.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/bot.h"
#include "storage/app_files.h"
#include "storage/settings_file.h"
#include "tests/support/bot_room.h"

namespace vantors {
namespace {

using test_support::BotRoom;

TEST(GateHold, ClosesTheGateAcrossAPauseAndOneEndOpensIt) {
  BotRoom<> room;
  Bot& bot = room.bot();
  bool closed_in_pause = false;
  room.loop().Post(500000, 0, [&] { closed_in_pause = !bot.GateOpen(); });
  bot.HoldGate(1);
  EXPECT_TRUE(closed_in_pause);
  EXPECT_TRUE(bot.GateOpen());
  // One open-or-closed state: a hold that ends inside another opens it.
  {
    const GateHold outer(bot);
    { const GateHold inner(bot); }
    EXPECT_TRUE(bot.GateOpen());
  }
  EXPECT_TRUE(bot.GateOpen());
}

TEST(EjectAndCount, CountsEveryEjectAndJournalsWhomItFound) {
  BotRoom<> room;
  Bot& bot = room.bot();
  std::vector<std::string> journal;
  bot.journal().SetListener([&](const std::string& line) { journal.push_back(line); });
  room.client().Join("Bobby");
  EXPECT_EQ(bot.EjectAndCount("Bobby"), "1");
  EXPECT_EQ(bot.EjectAndCount("Zed"), "2");
  EXPECT_EQ(bot.ejected(), "2");
  EXPECT_EQ(ReadSetting("info", "ejected", room.bot().AppPath(kPrefsFile)), "2");
  ASSERT_EQ(journal.size(), 2u);
  EXPECT_NE(journal[0].find("Bobby"), std::string::npos);
  EXPECT_NE(journal[0].find("ejected (1)"), std::string::npos);
  EXPECT_NE(journal[1].find("Zed"), std::string::npos);
  EXPECT_NE(journal[1].find("not in the people list, counted (2)"), std::string::npos);
  EXPECT_EQ(room.client().room()->people.size(), 1u) << "Bobby is gone, the user stays";
}

}  // namespace
}  // namespace vantors
