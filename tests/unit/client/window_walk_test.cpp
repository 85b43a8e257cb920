// The client's window scans: a turn for the bot's events before each window
// is tested, the first window that passes, and a cap on the steps.
#include "client/window_walk.h"

#include <gtest/gtest.h>

#include <string>

namespace vantors {
namespace {

struct Walk {
  Walk(int last_window, int wanted_window) : last(last_window), wanted(wanted_window) {}
  std::string log;
  int last;  // windows 1..last, then null
  int wanted;

  int Run(int cap) {
    return WalkWindows(
        1, [this](int w) { return w < last ? w + 1 : 0; },
        [this](int w) {
          log += "test " + std::to_string(w) + ";";
          return w == wanted;
        },
        [this] { log += "turn;"; }, cap);
  }
};

TEST(WindowWalk, GivesATurnBeforeEachWindowItTests) {
  Walk found(5, 3);
  EXPECT_EQ(found.Run(100), 3);
  EXPECT_EQ(found.log, "turn;test 1;turn;test 2;turn;test 3;");

  Walk none(2, 9);
  EXPECT_EQ(none.Run(100), 0);
  EXPECT_EQ(none.log, "turn;test 1;turn;test 2;");

  Walk capped(1000, 999);
  EXPECT_EQ(capped.Run(4), 0) << "the cap ends a walk that does not end by itself";
  EXPECT_EQ(capped.log, "turn;test 1;turn;test 2;turn;test 3;turn;test 4;");
}

}  // namespace
}  // namespace vantors
