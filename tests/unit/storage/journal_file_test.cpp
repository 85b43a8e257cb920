// The journal's file: lines appended whole, the size bound with its rename,
// reading back the last lines.
#include <gtest/gtest.h>
#include <sys/stat.h>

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

// A full file that cannot be renamed takes lines up to twice the bound,
// then refuses them; once the rename works the journal goes on as before.
TEST_F(StorageJournal, AFileThatCannotBeBegunAnewStopsAtTwiceTheBound) {
  const JournalFile journal = Journal(100);
  FileFaults faults;
  faults.rename = [](const fs::path&) { return true; };
  SetFileFaults(&faults);
  int written = 0;
  FileResult last;
  for (int i = 0; i < 100; ++i) {
    last = journal.Append(std::string(8, 'x'));  // 10 bytes a line
    if (last) ++written;
  }
  SetFileFaults(nullptr);
  EXPECT_EQ(written, 20);
  EXPECT_EQ(fs::file_size(dir_ / "journal.txt"), 200u);
  EXPECT_TRUE(last.failure.starts_with("the journal is full and cannot be begun anew")) << last.failure;
  ASSERT_TRUE(journal.Append("fresh"));
  EXPECT_EQ(ReadBytes(dir_ / "journal.txt"), "fresh\r\n");
  EXPECT_EQ(fs::file_size(dir_ / "journal.1.txt"), 200u);
}

// A line is in the file whole or not at all, also when the disk fills up
// part way through it; a named pipe at the journal's place is never waited on.
TEST_F(StorageJournal, ALineIsWrittenWholeOrNotAtAll) {
  WriteBytes(dir_ / "journal.txt", "2000-01-01 00:00:00.000\tstart\r\n");
  const JournalFile journal = Journal();
  FileFaults faults;
  faults.write = [](const fs::path&) { return true; };
  SetFileFaults(&faults);
  EXPECT_FALSE(journal.Append("2000-01-01 00:00:01.000\teject\tBobby\towner\t.eject bo\tejected (1)"));
  SetFileFaults(nullptr);
  ASSERT_TRUE(journal.Append("2000-01-01 00:00:02.000\tend"));
  EXPECT_EQ(ReadBytes(dir_ / "journal.txt"),
            "2000-01-01 00:00:00.000\tstart\r\n2000-01-01 00:00:02.000\tend\r\n");

  fs::remove(dir_ / "journal.txt");
  ASSERT_EQ(mkfifo((dir_ / "journal.txt").c_str(), 0644), 0);
  EXPECT_FALSE(journal.Append("line"));
  EXPECT_TRUE(LastJournalLines(journal, 5).empty());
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
