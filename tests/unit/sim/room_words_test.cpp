// The interactive room's words for the events of the world: the windows by
// their captions, the acts as what happened in the room.
#include "sim/room_words.h"

#include <gtest/gtest.h>

#include <utility>

namespace vantors::sim {
namespace {

TEST(RoomWords, EventsInTheRoomsLanguage) {
  const std::pair<const char*, const char*> cases[] = {
      {"glyph: closed", "the bot closes the little picture at the end of the client's toolbar"},
      {"window: Form2 shown", "the \"auto eject phrases\" window is shown"},
      {"window: Form5 hidden", "the \"perma ignore screen names\" window is hidden"},
      {"window: Form1 normal", "the main window is restored"},
      {"eject: Zed", "Zed is ejected from the room"},
      {"ignore: dj tonic on", "you now ignore dj tonic"},
      {"ignore: dj tonic off", "you no longer ignore dj tonic"},
      {"prompt: Please Input Your Handle | set handle..",
       "the bot's prompt \"set handle..\" asks: Please Input Your Handle"},
      {"file: oped.vnt: Zed", "oped.vnt | Zed"},
      {"file: oped.vnt: (missing)", "oped.vnt does not exist"},
      {"exit", "the program has ended"},
      // The state report in words; its own words stay in the scenario log.
      {"state: handle=", "your handle: none"},
      {"state: gate=closed", "the bot waits out a command's settle step (its line gate is closed)"},
      {"state: channel=off", "operators' commands (.enable): off"},
      {"state: may-op=enable", "operators may op members: no"},
      {"state: may-unimm=enabled", "operators may take immunity away: yes"},
      {"state: aeject-phrases=spam|buy now", "auto eject phrases: spam, buy now"},
      {"state: immune=", "immune members: none"},
      {"something new", "something new"},
  };
  for (const auto& [event, words] : cases) EXPECT_EQ(RoomWords(event), words) << event;
}

}  // namespace
}  // namespace vantors::sim
