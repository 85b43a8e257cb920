// The journal's file: lines appended whole, the size bound with its rename,
// reading back the last lines.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "storage/journal_file.h"
#include "tests/support/file_bytes.h"
#include "tests/support/temp_folder.h"

namespace vantors {
namespace {

namespace fs = std::filesystem;

using test_support::ReadBytes;
using test_support::WriteBytes;

class StorageJournal : public ::testing::Test {
 protected:
  JournalFile Journal(std::uintmax_t bound = kJournalMaxBytes) const {
    return JournalFile(dir_ / "journal.txt", dir_ / "journal.1.txt", bound);
  }

  test_support::TempFolder folder_{"vantors-journal"};
  const fs::path dir_ = folder_.path();
};

TEST_F(StorageJournal, AppendsLinesToWhatIsThere) {
  WriteBytes(dir_ / "journal.txt", "earlier\r\n");
  const JournalFile journal = Journal();
  EXPECT_TRUE(journal.Append("one\tü"));
  EXPECT_TRUE(journal.Append("two"));
  EXPECT_EQ(ReadBytes(dir_ / "journal.txt"), "earlier\r\none\tü\r\ntwo\r\n");
  EXPECT_FALSE(fs::exists(dir_ / "journal.1.txt"));
}

// At the real bound of 1 MiB: a line that just fits stays in the file; the
// next one would take it past the bound and begins a new file, the full one
// replacing the older file.
TEST_F(StorageJournal, BeginsANewFileAtTheSizeBound) {
  const std::string line = "2000-01-01 00:00:00.000\teject\tBobby";  // + CR LF
  const std::uintmax_t with_end = line.size() + 2;
  WriteBytes(dir_ / "journal.1.txt", "oldest\r\n");
  WriteBytes(dir_ / "journal.txt", std::string(kJournalMaxBytes - with_end - 1, 'x') + "\n");
  const JournalFile journal = Journal();

  ASSERT_TRUE(journal.Append(line));
  EXPECT_EQ(fs::file_size(dir_ / "journal.txt"), kJournalMaxBytes);
  EXPECT_EQ(ReadBytes(dir_ / "journal.1.txt"), "oldest\r\n");

  ASSERT_TRUE(journal.Append(line));
  EXPECT_EQ(ReadBytes(dir_ / "journal.txt"), line + "\r\n");
  EXPECT_EQ(fs::file_size(dir_ / "journal.1.txt"), kJournalMaxBytes);
  EXPECT_TRUE(ReadBytes(dir_ / "journal.1.txt").ends_with("\n" + line + "\r\n"));
  // No temporary or third file is left behind.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 2);
}

TEST_F(StorageJournal, ALineLongerThanTheBoundIsWrittenWholeIntoAFreshFile) {
  const JournalFile journal = Journal(16);
  ASSERT_TRUE(journal.Append("short"));
  ASSERT_TRUE(journal.Append(std::string(40, 'y')));
  EXPECT_EQ(ReadBytes(dir_ / "journal.1.txt"), "short\r\n");
  EXPECT_EQ(ReadBytes(dir_ / "journal.txt"), std::string(40, 'y') + "\r\n");
}

TEST_F(StorageJournal, AFailedWriteSaysSoAndHarmsNothing) {
  fs::create_directory(dir_ / "journal.txt");  // a folder where the file should be
  EXPECT_FALSE(Journal().Append("line"));
  EXPECT_TRUE(fs::is_directory(dir_ / "journal.txt"));
  const JournalFile nowhere(dir_ / "missing" / "journal.txt", dir_ / "missing" / "journal.1.txt");
  EXPECT_FALSE(nowhere.Append("line"));
}

TEST_F(StorageJournal, LastLinesReachIntoTheOlderFile) {
  WriteBytes(dir_ / "journal.1.txt", "a\r\nb\r\nc\r\n");
  WriteBytes(dir_ / "journal.txt", "d\r\ne\r\n");
  const JournalFile journal = Journal();
  EXPECT_EQ(LastJournalLines(journal, 1), (std::vector<std::string>{"e"}));
  EXPECT_EQ(LastJournalLines(journal, 2), (std::vector<std::string>{"d", "e"}));
  EXPECT_EQ(LastJournalLines(journal, 4), (std::vector<std::string>{"b", "c", "d", "e"}));
  EXPECT_EQ(LastJournalLines(journal, 9).size(), 5u);
  EXPECT_EQ(LastJournalLines(journal, 0).size(), 0u);
  fs::remove(dir_ / "journal.txt");
  EXPECT_EQ(LastJournalLines(journal, 2), (std::vector<std::string>{"b", "c"}));
}

}  // namespace
}  // namespace vantors
