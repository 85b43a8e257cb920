// Whom a ".why" fragment means among the members present and those the
// journal names, and which of the journal's lines are acts on a member.
#include "commands/why_command.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vantors {
namespace {

using Names = std::vector<std::string>;

TEST(WhyCommand, AFragmentMeansTheNameItIsThenItsTwinsThenThoseHoldingIt) {
  const Names names = {"Bobby", "Bob", "BOB", "Al Green", "Mira"};
  struct Case {
    std::string fragment;
    Names meant;
  };
  for (const Case& c : {
           Case{"Bob", {"Bob"}},           // the name exactly: its twin BOB is not meant
           Case{"BOB", {"BOB"}},
           Case{"bob", {"Bob", "BOB"}},    // twins are told apart only by typing one
           Case{"b ob", {"Bob", "BOB"}},   // spaces count for nothing in a screen name
           Case{"algreen", {"Al Green"}},
           Case{"bobb", {"Bobby"}},
           Case{"o", {"Bobby", "Bob", "BOB"}},
           Case{"ir", {"Mira"}},
           Case{"zed", {}},
           Case{"", {}},
       }) {
    EXPECT_EQ(NamesMeant(c.fragment, names), c.meant) << c.fragment;
  }
}

TEST(WhyCommand, OnlyActsOnMembersCount) {
  struct Case {
    JournalEntry entry;
    bool on_member;
  };
  const auto entry = [](std::string act, std::string target, std::string outcome) {
    return JournalEntry{"2000-01-01 00:00:01.000", std::move(act), std::move(target), "owner", "", std::move(outcome)};
  };
  for (const Case& c : {
           Case{entry("eject", "Bob", "ejected (1)"), true},
           Case{entry("eject", "Bob", "would eject"), true},  // observed: what the rule meant to do
           Case{entry("unban", "Bob", "lifted; allowed back in"), true},
           Case{entry("ignore on", "Bob", "already ignored by owner, left as he is"), true},
           Case{entry("ban", "bo", "refused: no match"), false},  // a fragment, and nothing done
           Case{entry("eject", "Bob", "refused: immune (Bob)"), false},
           Case{entry("eject", "Al", "not in the room, nobody acted on"), false},
           Case{entry("permeject add", "bob", "added (1)"), false},  // list entries, not members
           Case{entry("aeject remove", "spam", "removed"), false},
           Case{entry("op", "Bob", "operator (1)"), false},
           Case{entry("lock", "lobby", "locked for 10m"), false},
           Case{entry("line dropped", "Bob", "dropped"), false},
           Case{entry("start", "boss", "loaded"), false},
           Case{entry("eject", "", "ejected (1)"), false},
       }) {
    EXPECT_EQ(IsActOnMember(c.entry), c.on_member) << c.entry.act << " " << c.entry.target << " " << c.entry.outcome;
  }
}

}  // namespace
}  // namespace vantors
