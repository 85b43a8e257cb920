// The list files: how a line is read into items, how items are written so
// they come back as themselves (saves that fail: file_io_test.cpp).
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/resource.h>

#include <csignal>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "storage/list_file.h"
#include "tests/support/file_bytes.h"
#include "tests/support/temp_folder.h"

namespace vantors {
namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;
using Items = std::vector<std::string>;

using test_support::ReadBytes;
using test_support::WriteBytes;

class StorageList : public ::testing::Test {
 protected:
  test_support::TempFolder folder_{"vantors-lists"};
  fs::path dir_ = folder_.path();
  fs::path file_ = dir_ / "aeject.vnt";

  Items Load() {
    Items items;
    LoadList(file_, items);
    return items;
  }

};

TEST_F(StorageList, ReadsFieldsByTheFieldRule) {
  struct Case {
    const char* name;
    std::string file;
    Items items;
  };
  const Case cases[] = {
      {"empty file", "", {}},
      {"suffix in capitals", "Bob@AOL.COM\r\n", {"Bob"}},
      {"suffix anywhere, any case", "x@aol.com@Aol.Com y\r\n", {"x y"}},
      {"comma splits", "hi, there\r\n", {"hi", "there"}},
      {"leading spaces and tabs skipped", "  spaced\r\n\t tabbed\r\n", {"spaced", "tabbed"}},
      {"trailing spaces kept", "trail  ,x\r\n", {"trail  ", "x"}},
      {"no empty item after the last line end", "a\r\nb\r\n", {"a", "b"}},
      {"LF, CR and an unended last line", "a\nb\rc\r\nd", {"a", "b", "c", "d"}},
      {"a blank line is an empty item", "\r\n  \r\n\t\r\na\r\n\n", {"", "", "", "a", ""}},
      {"commas give empty fields", "a,\r\n,,\r\n", {"a", "", "", "", ""}},
      {"quotes hold commas and spaces", "\"hi, there\"\r\n\"  spaced\"\r\n", {"hi, there", "  spaced"}},
      {"quoted empty item", "\"\"\r\n", {""}},
      {"text after the closing quote dropped", "\"one\" junk, two\r\n", {"one", "two"}},
      {"unclosed quote ends with its line", "\"open, still one\r\nnext\r\n", {"open, still one", "next"}},
      {"quote inside a field kept", "say \"hi\" now\r\n", {"say \"hi\" now"}},
      {"code page 1252", "Jos\xE9 \x80\r\n", {"José €"}},
      {"NUL and binary bytes", "a\0b\r\n\xFF\x81\x01\r\n"s, {"a\0b"s, "ÿ\u0081\x01"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WriteBytes(file_, c.file);
    EXPECT_EQ(Load(), c.items);
  }
}

TEST_F(StorageList, LoadAppendsAndMissingFileAddsNothing) {
  Items items = {"kept"};
  LoadList(file_, items);
  EXPECT_EQ(items, Items{"kept"});
  WriteBytes(file_, "new\r\n");
  LoadList(file_, items);
  EXPECT_EQ(items, (Items{"kept", "new"}));
}

TEST_F(StorageList, CountsTheSuffixesRemoved) {
  WriteBytes(file_, "Bob@aol.com@AOL.COM, x\r\nplain\r\n\"Sue@Aol.com\"\r\n");
  Items items;
  EXPECT_EQ(LoadList(file_, items).suffixes_removed, 3u);
  EXPECT_EQ(items, (Items{"Bob", "x", "plain", "Sue"}));
}

TEST_F(StorageList, SavesEachItemOnACrLfLine) {
  struct Case {
    const char* name;
    Items items;
    std::string file;
  };
  const Case cases[] = {
      {"empty list, empty file", {}, ""},
      {"plain items as they are", {"bob", "hi there", "say \"hi\"", "trail "}, "bob\r\nhi there\r\nsay \"hi\"\r\ntrail \r\n"},
      {"items that need quotes", {"hi, there", "  spaced", "\ttab", "\"x"},
       "\"hi, there\"\r\n\"  spaced\"\r\n\"\ttab\"\r\n\"'x\"\r\n"},
      {"an empty item is an empty line", {"a", "", ""}, "a\r\n\r\n\r\n"},
      {"quote and comma: quotes become apostrophes", {"a, \"b\""}, "\"a, 'b'\"\r\n"},
      {"line breaks become spaces", {"two\r\nlines", "\nx"}, "two  lines\r\n\" x\"\r\n"},
      {"code page 1252", {"José €", "日本"}, "Jos\xE9 \x80\r\n??\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(SaveList(file_, c.items));
    EXPECT_EQ(ReadBytes(file_), c.file);
  }
}

TEST_F(StorageList, SavedItemsLoadBackAsThemselves) {
  const Items items = {"hi, there", "  spaced", "", "   ", "\ttab", "trail ", "say \"hi\"", "a,b,c",
                       "it's", "José €", "¤•·²", "x\x01y", "a\0b"s, std::string(100'000, 'w'), "plain"};
  ASSERT_TRUE(SaveList(file_, items));
  EXPECT_EQ(Load(), items);
}

// Whatever bytes a file holds, it loads without fault, and what it loads
// saves and loads back the same.
TEST_F(StorageList, AnyBytesLoadAndSurviveASave) {
  std::uint32_t seed = 12345;
  const auto next = [&seed] {
    seed = seed * 1103515245u + 12345u;
    return static_cast<char>(seed >> 16);
  };
  const std::string alphabet = "ab ,\"\t\r\n@\0\xE9\x81"s;
  for (int round = 0; round < 200; ++round) {
    std::string bytes;
    for (int i = 0; i < 300; ++i) {
      const char c = next();
      bytes.push_back(round % 2 == 0 ? c : alphabet[static_cast<unsigned char>(c) % alphabet.size()]);
    }
    WriteBytes(file_, bytes);
    const Items first = Load();
    ASSERT_TRUE(SaveList(file_, first));
    ASSERT_EQ(Load(), first) << "round " << round;
  }
}

TEST_F(StorageList, LargeFilesAndLongLinesLoad) {
  std::string big;
  while (big.size() < 10'000'000) big += "phrase number " + std::to_string(big.size()) + "\r\n";
  big += std::string(100'000, 'L') + "," + std::string(100'000, 'M');  // no line end
  WriteBytes(file_, big);
  const Items items = Load();
  ASSERT_GT(items.size(), 2u);
  EXPECT_EQ(items.front(), "phrase number 0");
  EXPECT_EQ(items[items.size() - 2], std::string(100'000, 'L'));
  EXPECT_EQ(items.back(), std::string(100'000, 'M'));
}

// One field of nothing but suffixes, 10 MB of them: each removal copies
// nothing more than its share of the text, so this takes as long as a file
// of plain lines (a removal that moved the rest of the field each time took
// minutes; ctest's time limit on a unit test fails it then).
TEST_F(StorageList, AFieldOfSuffixesLoadsInOnePass) {
  std::string field;
  field.reserve(10'000'000);
  while (field.size() < 10'000'000) field += field.size() % 3 ? "@aol.com" : "@AOL.Com";
  WriteBytes(file_, "bob" + field + "by\r\n");
  Items items;
  EXPECT_EQ(LoadList(file_, items).suffixes_removed, 1'250'000u);
  EXPECT_EQ(items, Items{"bobby"});
}

TEST(StorageListRemove, RemovesTheSelectedPositions) {
  struct Case {
    Items before;
    std::vector<bool> selected;
    Items after;
  };
  const Case cases[] = {
      {{"a", "b", "c", "d"}, {true, false, true, true}, {"b"}},
      {{"a", "b", "c"}, {true, true, true}, {}},
      {{"a", "b", "c"}, {false, false, false}, {"a", "b", "c"}},
      {{"a", "a", "b", "a"}, {false, true, false, true}, {"a", "b"}},
      {{"a", "b", "c"}, {false, true}, {"a", "c"}},  // positions past the selection are not selected
      {{}, {true}, {}},
  };
  for (const Case& c : cases) {
    Items list = c.before;
    RemoveSelectedItems(list, c.selected);
    EXPECT_EQ(list, c.after);
  }
}

}  // namespace
}  // namespace vantors
