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

}  // namespace
}  // namespace vantors
