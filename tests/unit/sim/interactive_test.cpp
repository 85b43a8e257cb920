// The interactive room's rules: what a typed line does, how a transcript
// line is shown, which screen names can sign on, where the data folder is.
#include "sim/interactive.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>

#include "tests/support/temp_folder.h"

namespace vantors::sim {
namespace {

using Kind = InputAction::Kind;

struct InputCase {
  std::string line;
  Kind kind;
  std::string word;  // Say / Command: the command word
  std::string detail;  // Say: the text; Command: the argument; Error: a piece of the explanation
};

class InputTable : public ::testing::TestWithParam<InputCase> {};

TEST_P(InputTable, Interprets) {
  const InputCase& c = GetParam();
  const InputAction action = InterpretInput(c.line, "Owner");
  ASSERT_EQ(action.kind, c.kind) << c.line << " -> " << action.error;
  switch (c.kind) {
    case Kind::Say:
      EXPECT_EQ(action.command.word, "say");
      EXPECT_EQ(action.command.name, "Owner");
      EXPECT_EQ(action.command.text, c.detail);
      break;
    case Kind::Command:
      EXPECT_EQ(action.command.word, c.word);
      EXPECT_EQ(action.command.arg, c.detail);
      break;
    case Kind::Error:
      EXPECT_NE(action.error.find(c.detail), std::string::npos) << action.error;
      EXPECT_EQ(action.error.find('\n'), std::string::npos);
      break;
    default: break;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Lines, InputTable,
    ::testing::Values(InputCase{"", Kind::Nothing, "", ""},
                      InputCase{"hello all", Kind::Say, "", "hello all"},
                      InputCase{".eject bo", Kind::Say, "", ".eject bo"},
                      InputCase{"  spaced: a: b ", Kind::Say, "", "  spaced: a: b "},
                      InputCase{"//me waves", Kind::Say, "", "/me waves"},
                      InputCase{"/join Bobby", Kind::Command, "join", "Bobby"},
                      InputCase{"/say Bobby: hello", Kind::Command, "say", "Bobby: hello"},
                      InputCase{"/owner off", Kind::Command, "owner", "off"},
                      InputCase{"/set enter-delay 2.5", Kind::Command, "set enter-delay", "2.5"},
                      InputCase{"/modal", Kind::Command, "modal", ""},
                      InputCase{"/dump oped.vnt", Kind::Command, "dump", "oped.vnt"},
                      InputCase{"/help", Kind::Help, "", ""},
                      InputCase{"/who", Kind::Who, "", ""},
                      InputCase{"/commands", Kind::Commands, "", ""},
                      InputCase{"/who is there", Kind::Error, "", "'/who' takes no argument"},
                      InputCase{"caf\u00e9 \u20ac", Kind::Say, "", "caf\u00e9 \u20ac"},
                      InputCase{".ape \u0141ukasz", Kind::Error, "", "the client cannot type '\u0141'"},
                      InputCase{"/join \u0141ukasz", Kind::Error, "", "the client cannot type '\u0141'"},
                      InputCase{"/quit", Kind::Quit, "", ""},
                      InputCase{"/quit now", Kind::Error, "", "'/quit' takes no argument"},
                      InputCase{"/", Kind::Error, "", "/help"},
                      InputCase{"/frob", Kind::Error, "", "unknown command '/frob'"},
                      InputCase{"/Join Bobby", Kind::Error, "", "unknown command '/Join'"},
                      InputCase{"/wait 1", Kind::Error, "", "'/wait'"},
                      InputCase{"/file oped.vnt", Kind::Error, "", "'/file'"},
                      InputCase{"/owner maybe", Kind::Error, "", "'/owner' takes on or off"},
                      InputCase{"/join", Kind::Error, "", "needs an argument"},
                      InputCase{"/dump ../prefs.ini", Kind::Error, "", "not a file of the application folder"},
                      InputCase{"/state now", Kind::Error, "", "takes no argument"}));

TEST(JournalInput, CountOfLinesShown) {
  struct Case {
    const char* line;
    Kind kind;
    std::size_t count;
  };
  for (const Case& c : {Case{"/journal", Kind::Journal, kJournalLinesShown}, Case{"/journal 3", Kind::Journal, 3},
                        Case{"/journal 007", Kind::Journal, 7}, Case{"/journal 0", Kind::Error, 0},
                        Case{"/journal x", Kind::Error, 0}, Case{"/journal -2", Kind::Error, 0},
                        Case{"/journal 99999999", Kind::Error, 0}}) {
    const InputAction action = InterpretInput(c.line, "Owner");
    EXPECT_EQ(action.kind, c.kind) << c.line;
    if (c.kind == Kind::Journal) {
      EXPECT_EQ(action.count, c.count) << c.line;
    }
  }
  EXPECT_EQ(FormatJournalLine("2000-01-01 00:00:00.500\teject\tBobby"), "journal: 2000-01-01 00:00:00.500 | eject | Bobby");
}

TEST(InteractiveHelp, ListsEveryTypableCommandOnceInItsGroup) {
  const auto help = InteractiveHelp();
  std::vector<std::string> listed;
  std::string group;
  std::map<std::string, std::string> group_of;
  for (const auto& line : help) {
    if (line.ends_with(":") && !line.starts_with(" ")) group = line;
    if (!line.starts_with("  /")) continue;
    const std::string word = line.substr(3, line.find(' ', 3) - 3);
    group_of[word] = group;
    listed.push_back(line.substr(3));
  }
  // Every scenario command but those of scripts, and the room's own.
  std::size_t expected = 5;
  for (const auto& summary : CommandSummary()) {
    if (summary.starts_with("wait ") || summary.starts_with("file ")) continue;
    ++expected;
    EXPECT_EQ(std::count(listed.begin(), listed.end(), summary), 1) << summary;
  }
  EXPECT_EQ(listed.size(), expected);
  EXPECT_EQ(group_of["join"], "The members:");
  EXPECT_EQ(group_of["modal"], "The client's faults:");
  EXPECT_EQ(group_of["journal"], "Files:");
  EXPECT_EQ(group_of["quit"], "The program:");
}

TEST(TranscriptLine, SenderAsItStandsThenTheMarkupShown) {
  EXPECT_EQ(FormatTranscriptLine("Owner:  <b>hi</b> there", false), "Owner:  hi there");
  EXPECT_EQ(FormatTranscriptLine("Owner:  <b>hi</b>", true), "\x1b[1mOwner:\x1b[0m  \x1b[0;1mhi\x1b[0m");
  // A line without a sender is markup from its first character.
  EXPECT_EQ(FormatTranscriptLine("<u>OnlineHost</u> notice", false), "OnlineHost notice");
  // The sender ends at the first colon followed by two spaces.
  EXPECT_EQ(FormatTranscriptLine("a:b:  x", true), "\x1b[1ma:b:\x1b[0m  x");
}

TEST(ScreenName, OnlyNamesTheClientCanShow) {
  std::string why;
  for (const char* good : {"Owner", "dj tonic", "Zed", "SixteenCharsLong"}) {
    EXPECT_TRUE(CheckScreenName(good, why)) << good;
  }
  for (const char* bad : {"", "Seventeen chars xx", "a:b", "hey!", " lead", "trail ", "tab\there", "\u0141ukasz"}) {
    EXPECT_FALSE(CheckScreenName(bad, why)) << bad;
    EXPECT_FALSE(why.empty());
  }
}

TEST(RoomMembers, NeverTheUserThemself) {
  const auto members = RoomMembers("bobby");
  EXPECT_GE(members.size(), 3u);
  for (const auto& m : members) EXPECT_NE(m, "Bobby");
}

class EnvGuard {
 public:
  explicit EnvGuard(const char* name) : name_(name) {
    if (const char* v = std::getenv(name)) saved_ = v;
  }
  ~EnvGuard() {
    if (saved_) setenv(name_, saved_->c_str(), 1);
    else unsetenv(name_);
  }

 private:
  const char* name_;
  std::optional<std::string> saved_;
};

TEST(DataFolder, XdgDataHomeThenHome) {
  EnvGuard xdg("XDG_DATA_HOME"), home("HOME");
  std::string why;
  setenv("XDG_DATA_HOME", "/data/me", 1);
  EXPECT_EQ(DefaultDataFolder(why), "/data/me/vantors");
  setenv("XDG_DATA_HOME", "relative/path", 1);  // not absolute: ignored
  setenv("HOME", "/home/me", 1);
  EXPECT_EQ(DefaultDataFolder(why), "/home/me/.local/share/vantors");
  unsetenv("XDG_DATA_HOME");
  EXPECT_EQ(DefaultDataFolder(why), "/home/me/.local/share/vantors");
}

TEST(DataFolder, CreatedWhenMissingRefusedWhenNotAFolder) {
  namespace fs = std::filesystem;
  const test_support::TempFolder folder("vantors-folder-test");
  const fs::path& base = folder.path();
  std::string why;
  EXPECT_TRUE(PrepareFolder((base / "a" / "b").string(), why)) << why;
  EXPECT_TRUE(fs::is_directory(base / "a" / "b"));
  EXPECT_TRUE(fs::is_empty(base / "a" / "b"));  // the write probe is gone
  std::ofstream(base / "file") << "x";
  EXPECT_FALSE(PrepareFolder((base / "file").string(), why));
  EXPECT_NE(why.find("not a folder"), std::string::npos) << why;
  EXPECT_FALSE(PrepareFolder((base / "file" / "sub").string(), why));
  EXPECT_NE(why.find("cannot create"), std::string::npos) << why;
}

}  // namespace
}  // namespace vantors::sim
