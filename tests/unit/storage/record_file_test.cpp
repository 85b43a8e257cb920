#include "storage/record_file.h"

#include <gtest/gtest.h>

#include "tests/support/file_bytes.h"
#include "tests/support/temp_folder.h"

namespace vantors {
namespace {

using test_support::ReadBytes;
using test_support::TempFolder;
using test_support::WriteBytes;

TEST(RecordFile, EveryFieldReadsBackAsItself) {
  TempFolder folder;
  const auto path = folder.path() / "bans.txt";
  const std::vector<Record> records = {
      {"Bobby", "2026-12-25 10:00:00", "owner", ".ban bo 1h"},
      {"tab\there", "line\r\nend", "back\\slash\\t", ""},
      {"#not a column line", "ünïcödé"},
      {""},
  };
  ASSERT_TRUE(SaveRecords(path, {"name", "until", "by", "why"}, records));
  std::vector<Record> read;
  ASSERT_EQ(ReadRecords(path, read), ReadOutcome::kRead);
  // The lone empty field makes an empty line, which is no record.
  EXPECT_EQ(read, std::vector<Record>(records.begin(), records.end() - 1));
  EXPECT_EQ(ReadBytes(path).substr(0, 21), "#name\tuntil\tby\twhy\r\nB");
}

TEST(RecordFile, AnotherEditorsFileReads) {
  TempFolder folder;
  const auto path = folder.path() / "bans.txt";
  // A byte-order mark, LF line ends, no column line, a blank line, no last line end.
  WriteBytes(path, "\xEF\xBB\xBF" "Ann\t1\n\nBob\t2");
  std::vector<Record> read;
  ASSERT_EQ(ReadRecords(path, read), ReadOutcome::kRead);
  EXPECT_EQ(read, (std::vector<Record>{{"Ann", "1"}, {"Bob", "2"}}));
}

TEST(RecordFile, MissingAndUnsavable) {
  TempFolder folder;
  std::vector<Record> read = {{"stale"}};
  EXPECT_EQ(ReadRecords(folder.path() / "none.txt", read), ReadOutcome::kMissing);
  EXPECT_TRUE(read.empty());
  EXPECT_FALSE(SaveRecords(folder.path() / "no-such-folder" / "bans.txt", {"name"}, {{"Ann"}}));
}

// A file read in part (an I/O error after its first block) or not at all
// (a folder in its place) gives what was read, and is never written over
// until a later start reads it whole.
TEST(RecordFile, AFileNotReadWholeIsNeverSavedOver) {
  TempFolder folder;
  const auto path = folder.path() / "bans.txt";
  std::string bytes = "#name\tuntil\r\n";
  for (int i = 0; i < 4000; ++i) bytes += "Member" + std::to_string(i) + "\t2000-01-01T01:00:00Z\r\n";
  WriteBytes(path, bytes);
  RecordFile file(path, {"name", "until"});
  std::vector<Record> read;
  {
    FileFaults faults;
    faults.read = [&path](const std::filesystem::path& at) { return at == path; };
    SetFileFaults(&faults);
    EXPECT_EQ(file.Load(read), ReadOutcome::kFailed);
    SetFileFaults(nullptr);
  }
  // The first block's records, the last perhaps cut short.
  EXPECT_GT(read.size(), 100u);
  EXPECT_LT(read.size(), 4000u);
  EXPECT_EQ(read.front(), (Record{"Member0", "2000-01-01T01:00:00Z"}));
  EXPECT_EQ(file.ReadNote(), "cannot be read (Input/output error): the bot takes what it could read; changes live in "
                             "memory only and the file is left as it is");
  const FileResult refused = file.Save({{"Newcomer", "2000-01-01T02:00:00Z"}});
  EXPECT_EQ(refused.failure, "the file could not be read at the start (Input/output error) and is left as it is");
  EXPECT_EQ(ReadBytes(path), bytes);

  // Read whole at the next start: saved again.
  ASSERT_EQ(file.Load(read), ReadOutcome::kRead);
  EXPECT_EQ(read.size(), 4000u);
  EXPECT_EQ(file.ReadNote(), "");
  ASSERT_TRUE(file.Save({{"Newcomer", "2000-01-01T02:00:00Z"}}));
  EXPECT_EQ(ReadBytes(path), "#name\tuntil\r\nNewcomer\t2000-01-01T02:00:00Z\r\n");

  // A folder where the file should be.
  RecordFile odd(folder.path() / "mutes.txt", {"name"});
  std::filesystem::create_directory(folder.path() / "mutes.txt");
  EXPECT_EQ(odd.Load(read), ReadOutcome::kFailed);
  EXPECT_TRUE(read.empty());
  EXPECT_EQ(odd.Save({{"Ann"}}).failure, "the file could not be read at the start (it is not a file) and is left as it is");

  // A missing file is no failure: the first save makes it.
  RecordFile fresh(folder.path() / "strikes.txt", {"name"});
  EXPECT_EQ(fresh.Load(read), ReadOutcome::kMissing);
  EXPECT_EQ(fresh.ReadNote(), "");
  EXPECT_TRUE(fresh.Save({{"Ann"}}));
}

}  // namespace
}  // namespace vantors
