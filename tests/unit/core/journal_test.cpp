// The journal's lines: the six fields, actors and causes of nested scopes,
// and a journal that is off.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "core/journal.h"
#include "tests/support/temp_folder.h"

namespace vantors {
namespace {

namespace fs = std::filesystem;

class CoreJournal : public ::testing::Test {
 protected:
  void SetUp() override {
    journal_ = std::make_unique<Journal>(JournalFile(dir_ / "journal.txt", dir_ / "journal.1.txt"),
                                         [this] { return EpochTime(now_); });
    journal_->SetListener([this](const std::string& line) { heard_.push_back(line); });
  }
  std::string FileText() const {
    std::ifstream in(dir_ / "journal.txt", std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

  test_support::TempFolder folder_{"vantors-journal"};
  const fs::path dir_ = folder_.path();
  Micros now_ = 1'234'000;
  std::unique_ptr<Journal> journal_;
  std::vector<std::string> heard_;
};

TEST_F(CoreJournal, WritesSixFieldsAndTellsTheListener) {
  journal_->Record("eject", "Bob\tby", "owner", "", "ejected\r\n(1)");
  const std::string line = "2000-01-01 00:00:01.234\teject\tBob by\towner\t-\tejected  (1)";
  EXPECT_EQ(FileText(), line + "\r\n");
  EXPECT_EQ(heard_, std::vector<std::string>{line});
  EXPECT_EQ(journal_->LastLines(5), std::vector<std::string>{line});
}

TEST_F(CoreJournal, ActsTakeActorAndCauseFromTheInnermostScope) {
  journal_->RecordAct("eject", "a", "x");
  {
    const Journal::Scope owner(*journal_, "owner", ".eject bo");
    {
      // An operator's line handled while the owner's command pauses.
      const Journal::Scope op(*journal_, "operator Kim", ".uneject al");
      journal_->NoteResolved("al", "Alice");
      journal_->RecordAct("uneject", "Alice", "allowed back in");
    }
    journal_->NoteResolved("bo", "Bobby");
    journal_->RecordAct("eject", "Bobby", "ejected (1)");
  }
  journal_->RecordAct("end", "boss", "unloaded");
  ASSERT_EQ(heard_.size(), 4u);
  EXPECT_TRUE(heard_[0].ends_with("\teject\ta\tbot\t-\tx"));
  EXPECT_TRUE(heard_[1].ends_with("\tuneject\tAlice\toperator Kim\t.uneject al (al = Alice)\tallowed back in"));
  EXPECT_TRUE(heard_[2].ends_with("\teject\tBobby\towner\t.eject bo (bo = Bobby)\tejected (1)"));
  EXPECT_TRUE(heard_[3].ends_with("\tend\tboss\tbot\t-\tunloaded"));
}

TEST_F(CoreJournal, OffWritesAndTellsNothing) {
  journal_->SetEnabled(false);
  journal_->Record("eject", "Bobby", "owner", ".eject bo", "ejected (1)");
  EXPECT_FALSE(fs::exists(dir_ / "journal.txt"));
  EXPECT_TRUE(heard_.empty());
}

}  // namespace
}  // namespace vantors
