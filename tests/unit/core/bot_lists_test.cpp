// The lists with their files: a version that moves with every change, even
// one under way across a pause, and the file and the view following a save.
#include "core/bot_lists.h"

#include <gtest/gtest.h>

#include <vector>

#include "tests/support/temp_folder.h"

namespace vantors {
namespace {

class CountingWindows : public BotWindows {
 public:
  void MakeTopMost(FormId) override {}
  void SetFormState(FormId, FormState) override {}
  std::string PromptText(const std::string&, const std::string&) override { return {}; }
  void ShowMessageBox(const std::string&) override {}
  void ListChanged(ListId list) override { changed.push_back(list); }
  void Exit() override {}
  std::vector<ListId> changed;
};

TEST(BotLists, EveryChangeMovesTheVersionAndNoTwoListsShareOne) {
  CountingWindows windows;
  BotLists lists("/nonexistent", windows);
  const auto eject = lists.Version(ListId::AutoEject);
  EXPECT_NE(eject, lists.Version(ListId::AutoIgnore));
  lists.Assign(ListId::AutoEject, {"spam"});
  const auto assigned = lists.Version(ListId::AutoEject);
  EXPECT_NE(assigned, eject);
  std::uint64_t during = 0;
  {
    const BotLists::Change change = lists.Edit(ListId::AutoEject);
    during = lists.Version(ListId::AutoEject);
    EXPECT_NE(during, assigned);
    // What is read now (a timer running inside the holder's pause) is made
    // again once the change is over.
    change->push_back("flood");
  }
  EXPECT_NE(lists.Version(ListId::AutoEject), during);
  EXPECT_EQ(lists.Get(ListId::AutoEject), (List{"spam", "flood"}));
  // Reading moves nothing; the other lists are untouched.
  const auto read = lists.Version(ListId::AutoEject);
  (void)lists.Get(ListId::AutoEject);
  EXPECT_EQ(lists.Version(ListId::AutoEject), read);
  EXPECT_TRUE(windows.changed.empty());
}

TEST(BotLists, ASavedListReadsBackFromItsOwnFile) {
  test_support::TempFolder folder("vantors-bot-lists");
  CountingWindows windows;
  {
    BotLists lists(folder.string(), windows);
    lists.Assign(ListId::PermIgnore, {"Zed", "a, b"});
    EXPECT_TRUE(lists.Save(ListId::PermIgnore));
  }
  EXPECT_EQ(windows.changed, std::vector<ListId>{ListId::PermIgnore});
  BotLists again(folder.string(), windows);
  EXPECT_EQ(again.Load(ListId::PermIgnore).suffixes_removed, 0u);
  EXPECT_EQ(again.Get(ListId::PermIgnore), (List{"Zed", "a, b"}));
  EXPECT_TRUE(again.Get(ListId::PermEject).empty());
  EXPECT_EQ(again.FileOf(ListId::PermIgnore).filename(), "permiignore.vnt");
}

}  // namespace
}  // namespace vantors
