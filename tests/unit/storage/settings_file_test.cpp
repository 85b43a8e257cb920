// The settings file: lookup and rewrite rules of the Windows profile
// functions and byte-exact preservation of everything else (saves that fail:
// file_io_test.cpp).
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "storage/settings_file.h"
#include "tests/support/file_bytes.h"
#include "tests/support/temp_folder.h"

namespace vantors {
namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;

using test_support::ReadBytes;
using test_support::WriteBytes;

class StorageSettings : public ::testing::Test {
 protected:
  test_support::TempFolder folder_{"vantors-settings"};
  fs::path dir_ = folder_.path();
  fs::path prefs_ = dir_ / "prefs.ini";
};

TEST_F(StorageSettings, ReadsTheValueTheProfileRulesFind) {
  struct Case {
    const char* name;
    std::string file;
    std::string section;
    std::string key;
    std::string value;
  };
  const std::string s300(300, 's');
  const Case cases[] = {
      {"any letter case", "[INFO]\r\nHandle=bob\r\n", "info", "handle", "bob"},
      {"names given in capitals", "[info]\r\nhandle=bob\r\n", "INFO", "HANDLE", "bob"},
      {"accented key", "[info]\r\n\xC9T\xC9=1\r\n", "info", "été", "1"},
      {"LF line ends", "[info]\nEJECTED=7\n", "info", "ejected", "7"},
      {"CR line ends", "[info]\rEJECTED=7\r", "info", "ejected", "7"},
      {"last line without its end", "[info]\r\nHANDLE=bob", "info", "handle", "bob"},
      {"spaces and tabs around names and '='", " \t[ info ]\t\r\n  handle \t=  bob smith \t\r\n", "info", " handle ",
       "bob smith"},
      {"text after the section's bracket", "[info] ; mine\r\nhandle=bob\r\n", "info", "handle", "bob"},
      {"'=' inside the value", "[info]\r\nhandle=a=b\r\n", "info", "handle", "a=b"},
      {"quotes around the value dropped", "[info]\r\nhandle=\" bob \"\r\n", "info", "handle", " bob "},
      {"unmatched quotes kept", "[info]\r\nhandle=\"bob'\r\n", "info", "handle", "\"bob'"},
      {"code page 1252 value", "[info]\r\nhandle=Jos\xE9 \x80\r\n", "info", "handle", "José €"},
      {"first of duplicate keys", "[info]\r\nhandle=first\r\nHANDLE=second\r\n", "info", "handle", "first"},
      {"key in a repeated section", "[info]\r\nx=1\r\n[other]\r\nhandle=no\r\n[Info]\r\nhandle=yes\r\n", "info",
       "handle", "yes"},
      {"lines without '=' and binary bytes", "[info]\r\njunk line\r\n\0\xFF\x01=\r\nhandle=bob\r\n"s,
       "info", "handle", "bob"},
      {"a line without '=' is the key, empty", "[info]\r\nhandle\r\nhandle=bob\r\n", "info", "handle", ""},
      {"missing key", "[info]\r\nejected=3\r\n", "info", "handle", ""},
      {"key in another section", "[other]\r\nhandle=bob\r\n", "info", "handle", ""},
      {"key before any section", "handle=bob\r\n[info]\r\n", "info", "handle", ""},
      {"value cut to 254", "[info]\r\nhandle=" + s300 + "\r\n", "info", "handle", std::string(254, 's')},
      {"cut counts characters, not UTF-8 bytes", "[info]\r\nhandle=" + std::string(300, '\xE9'), "info", "handle",
       [] {
         std::string e;
         for (int i = 0; i < 254; ++i) e += "é";
         return e;
       }()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WriteBytes(prefs_, c.file);
    EXPECT_EQ(ReadSetting(c.section, c.key, prefs_), c.value);
  }
}

TEST_F(StorageSettings, MissingFileReadsEmpty) {
  EXPECT_EQ(ReadSetting("info", "handle", prefs_), "");
  EXPECT_FALSE(fs::exists(prefs_));
}

TEST_F(StorageSettings, WriteChangesOnlyTheKeyLine) {
  struct Case {
    const char* name;
    std::string before;
    std::string key;
    std::string value;
    std::string after;
  };
  const Case cases[] = {
      {"creates the file", "", "handle", "bob", "[info]\r\nHANDLE=bob\r\n"},
      {"replaces the key in place, keeps every other byte",
       "; top\n[other]\r\nkey = x \r\n\r\n[INFO]\rhandle = old\rejected=5\n[last]\r\nz=1",  //
       "handle", "new",
       "; top\n[other]\r\nkey = x \r\n\r\n[INFO]\rHANDLE=new\r\nejected=5\n[last]\r\nz=1"},
      {"adds the key after the section's last line",
       "[info]\r\nHANDLE=bob\r\n\r\n[other]\r\nx=1\r\n", "ejected", "3",
       "[info]\r\nHANDLE=bob\r\nEJECTED=3\r\n\r\n[other]\r\nx=1\r\n"},
      {"ends a section's unended last line first", "[info]\nHANDLE=bob", "ejected", "1",
       "[info]\nHANDLE=bob\r\nEJECTED=1\r\n"},
      {"appends the section at the end", "[other]\nx=1", "handle", "bob", "[other]\nx=1\r\n[info]\r\nHANDLE=bob\r\n"},
      {"replaces the first of duplicates only", "[info]\r\nhandle=1\r\nhandle=2\r\n", "handle", "3",
       "[info]\r\nHANDLE=3\r\nhandle=2\r\n"},
      {"adds to the first of repeated sections", "[info]\r\n[x]\r\n[info]\r\n", "handle", "bob",
       "[info]\r\nHANDLE=bob\r\n[x]\r\n[info]\r\n"},
      {"replaces the key found in a repeated section", "[info]\r\n[x]\r\n[info]\r\nhandle=1\r\n", "handle", "2",
       "[info]\r\n[x]\r\n[info]\r\nHANDLE=2\r\n"},
      {"keeps binary lines", "[info]\0\xFF\r\n\x01\x02\n"s, "handle", "bob",
       "[info]\0\xFF\r\n\x01\x02\nHANDLE=bob\r\n"s},
      {"line breaks in the value cannot add lines", "", "handle", "a\r\n[evil]\nb",
       "[info]\r\nHANDLE=a  [evil] b\r\n"},
      {"writes code page 1252", "", "handle", "José € 日", "[info]\r\nHANDLE=Jos\xE9 \x80 ?\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove(prefs_);
    if (!c.before.empty()) WriteBytes(prefs_, c.before);
    WriteSetting("info", c.key, c.value, prefs_);
    EXPECT_EQ(ReadBytes(prefs_), c.after);
  }
}

TEST_F(StorageSettings, WrittenValuesReadBack) {
  WriteBytes(prefs_, "[Info]\nHandle=old\n[info]\nx=1\n");
  const std::string values[] = {"bob", "", "0", "José €", "a;b#c=d", std::string(254, 'v')};
  for (const std::string& value : values) {
    WriteSetting("info", "handle", value, prefs_);
    EXPECT_EQ(ReadSetting("info", "handle", prefs_), value);
  }
  WriteSetting("info", "ejected", "12", prefs_);
  EXPECT_EQ(ReadSetting("info", "ejected", prefs_), "12");
  EXPECT_EQ(ReadSetting("info", "x", prefs_), "1");
  EXPECT_EQ(ReadBytes(prefs_), "[Info]\nHANDLE=" + std::string(254, 'v') + "\r\nEJECTED=12\r\n[info]\nx=1\n");
}

TEST_F(StorageSettings, LargeAndLongLinedFilesWork) {
  std::string big;
  for (int i = 0; big.size() < 10'000'000; ++i) big += "[s" + std::to_string(i) + "]\r\nkey=" + std::string(90, 'x') + "\n";
  big += "[info]\r\nfiller=" + std::string(100'000, 'f') + "\r\nhandle=bob\r\n";
  WriteBytes(prefs_, big);
  EXPECT_EQ(ReadSetting("info", "handle", prefs_), "bob");
  EXPECT_EQ(ReadSetting("info", "filler", prefs_), std::string(254, 'f'));
  WriteSetting("info", "handle", "ann", prefs_);
  const std::string after = ReadBytes(prefs_);
  ASSERT_EQ(after.size(), big.size());
  const std::size_t kept = big.size() - std::string("handle=bob\r\n").size();
  EXPECT_TRUE(after.compare(0, kept, big, 0, kept) == 0);
  EXPECT_EQ(after.substr(kept), "HANDLE=ann\r\n");
  EXPECT_EQ(ReadSetting("info", "handle", prefs_), "ann");
}

}  // namespace
}  // namespace vantors
