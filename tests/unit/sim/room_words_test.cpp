// The interactive room's words for the events of the world: the windows by
// their captions, the acts as what happened in the room.
#include "sim/room_words.h"

#include <gtest/gtest.h>

#include <utility>

namespace vantors::sim {
namespace {

TEST(RoomWords, EventsInTheRoomsLanguage) {
  const std::pair<const char*, const char*> cases[] = {
      {"glyph: closed", "the client's toolbar glyph closed"},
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
      {"state: handle=boss", "state: handle=boss"},  // the state report as it stands
      {"something new", "something new"},
  };
  for (const auto& [event, words] : cases) EXPECT_EQ(RoomWords(event), words) << event;
}

}  // namespace
}  // namespace vantors::sim
