// The journal's lines: the six fields as printable text, actors and causes
// of nested scopes, a journal that is off, lines that could not be written,
// and the notes for the person at the desk.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "core/journal.h"
#include "storage/file_io.h"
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

// A field is one line of printable text: grep and a terminal show it as it
// is, and each control character says which it was.
TEST(JournalFields, ControlCharactersAreWrittenAsVisibleEscapes) {
  struct Case {
    std::string text;
    std::string field;
  };
  for (const Case& c : {
           Case{"", "-"},
           Case{"Bob\tby\r\n", "Bob by  "},                       // the separators, as ever
           Case{std::string("a\0b", 3), "a\\x00b"},                // NUL
           Case{"\x1B[2Jwiped", "\\x1B[2Jwiped"},                   // ESC: a terminal's clear
           Case{"v\vf\fd\x7F", "v\\x0Bf\\x0Cd\\x7F"},            // VT, FF, DEL
           Case{"c1 \xC2\x85 \xC2\x9B", "c1 \\x85 \\x9B"},          // NEL and CSI of the second set
           Case{"caf\xC3\xA9 \xC2\xA0 \xC2\xA4\\", "caf\xC3\xA9 \xC2\xA0 \xC2\xA4\\"},  // printable: kept
       }) {
    EXPECT_EQ(JournalField(c.text), c.field);
  }
}

// A line reads back into the fields it was written with (an empty one as
// empty); anything but six fields is no line of the journal.
TEST_F(CoreJournal, LinesReadBackIntoTheirSixFields) {
  journal_->Record("eject", "Bob\tby", "operator Kim", "", ".eject bo <b>x</b>");
  const auto entry = ParseJournalLine(journal_->LastLines(1).at(0));
  ASSERT_TRUE(entry);
  EXPECT_EQ(entry->time, "2000-01-01 00:00:01.234");
  EXPECT_EQ(entry->act, "eject");
  EXPECT_EQ(entry->target, "Bob by");
  EXPECT_EQ(entry->actor, "operator Kim");
  EXPECT_EQ(entry->cause, "");
  EXPECT_EQ(entry->outcome, ".eject bo <b>x</b>");
  for (const std::string_view bad : {"", "2000-01-01 00:00:01.234\teject\tBob\towner\t-",
                                     "2000-01-01 00:00:01.234\teject\tBob\towner\t-\tejected\textra",
                                     "-\teject\tBob\towner\t-\tejected", "a line of some other program"}) {
    EXPECT_FALSE(ParseJournalLine(bad)) << bad;
  }
}

TEST_F(CoreJournal, ALineNotWrittenIsNotHeardAndIsNotedOnce) {
  std::vector<std::string> notes;
  journal_->SetNoteListener([&notes](const std::string& note) { notes.push_back(note); });
  FileFaults faults;
  faults.write = [](const fs::path&) { return true; };
  SetFileFaults(&faults);
  journal_->Record("eject", "Bobby", "owner", ".eject bo", "ejected (1)");
  journal_->Record("eject", "Carol", "owner", ".eject ca", "ejected (2)");
  SetFileFaults(nullptr);
  EXPECT_TRUE(heard_.empty());
  EXPECT_EQ(FileText(), "");
  ASSERT_EQ(notes.size(), 1u);
  EXPECT_EQ(notes[0],
            "journal.txt could not be written (No space left on device): acts go unrecorded until a line is "
            "written again");
  journal_->Record("uneject", "Bobby", "owner", ".uneject bo", "allowed back in");
  EXPECT_EQ(heard_.size(), 1u);
  EXPECT_EQ(notes.size(), 1u);
}

TEST_F(CoreJournal, NotesAreToldAndJournaledAlsoWhenOff) {
  journal_->Note("aeject.vnt", "cannot be read (Input/output error)");
  std::vector<std::string> notes;
  // A listener set later hears the notes before it.
  journal_->SetNoteListener([&notes](const std::string& note) { notes.push_back(note); });
  EXPECT_EQ(notes, std::vector<std::string>{"aeject.vnt cannot be read (Input/output error)"});
  ASSERT_EQ(heard_.size(), 1u);
  EXPECT_TRUE(heard_[0].ends_with("\tnote\taeject.vnt\tprogram\t-\tcannot be read (Input/output error)"));
  journal_->SetEnabled(false);
  journal_->Note("prefs.ini", "is UTF-8");
  EXPECT_EQ(notes.size(), 2u);
  EXPECT_EQ(heard_.size(), 1u);
}

TEST_F(CoreJournal, OffWritesAndTellsNothing) {
  journal_->SetEnabled(false);
  journal_->Record("eject", "Bobby", "owner", ".eject bo", "ejected (1)");
  EXPECT_FALSE(fs::exists(dir_ / "journal.txt"));
  EXPECT_TRUE(heard_.empty());
}

}  // namespace
}  // namespace vantors
