// The [extras] section of the settings file: what its keys mean, and that
// it is read from its own section only, without writing anything; the
// spellings of the phrase match and the flood guard, and that a slip leaves
// the guard off.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "storage/extras_settings.h"
#include "tests/support/file_bytes.h"
#include "tests/support/temp_folder.h"

namespace vantors {
namespace {

namespace fs = std::filesystem;

using test_support::ReadBytes;
using test_support::WriteBytes;

class ExtrasFile : public ::testing::Test {
 protected:

  test_support::TempFolder folder_{"vantors-journal"};
  const fs::path dir_ = folder_.path();
};

TEST(ExtrasSettings, SwitchesAndRuleNames) {
  struct Case {
    const char* value;
    bool on;
  };
  for (const Case& c : {Case{"0", false}, Case{" off ", false}, Case{"No", false}, Case{"FALSE", false},
                        Case{"1", true}, Case{"on", true}, Case{"yes", true}, Case{"", true}}) {
    EXPECT_EQ(ParseSwitch(c.value, true), c.on) << "'" << c.value << "'";
  }
  EXPECT_FALSE(ParseSwitch("", false));

  const ObserveRules some = ParseObserveRules(" AEject , peject,flod,,pign");
  EXPECT_TRUE(some.aeject);
  EXPECT_TRUE(some.peject);
  EXPECT_FALSE(some.aignore);
  EXPECT_FALSE(some.pignore);  // "pign" is no rule's name
  EXPECT_FALSE(some.flood);    // nor is "flod"
  EXPECT_EQ(ObserveRulesText(some), "aeject,peject");
  const ObserveRules all = ParseObserveRules("aeject,aignore,peject,pignore,FLOOD");
  EXPECT_TRUE(all.aeject && all.aignore && all.peject && all.pignore && all.flood);
  EXPECT_EQ(ObserveRulesText(all), "aeject,aignore,peject,pignore,flood");
  const ObserveRules none = ParseObserveRules("");
  EXPECT_FALSE(none.aeject || none.aignore || none.peject || none.pignore || none.flood);
}

TEST_F(ExtrasFile, ReadFromTheirOwnSection) {
  const fs::path prefs = dir_ / "prefs.ini";
  // No file, and a file without the section: the defaults.
  EXPECT_TRUE(ReadExtrasSettings(prefs).journal);
  WriteBytes(prefs, "[info]\r\nJOURNAL=0\r\nOBSERVE=aeject\r\n");
  ExtrasSettings extras = ReadExtrasSettings(prefs);
  EXPECT_TRUE(extras.journal);
  EXPECT_FALSE(extras.observe.aeject);

  WriteBytes(prefs, "[info]\r\nHANDLE=boss\r\n[Extras]\r\njournal=0\r\nObserve=aignore, pignore\r\n");
  extras = ReadExtrasSettings(prefs);
  EXPECT_FALSE(extras.journal);
  EXPECT_TRUE(extras.observe.aignore);
  EXPECT_TRUE(extras.observe.pignore);
  EXPECT_FALSE(extras.observe.aeject);
  // Reading writes nothing.
  EXPECT_EQ(ReadBytes(prefs), "[info]\r\nHANDLE=boss\r\n[Extras]\r\njournal=0\r\nObserve=aignore, pignore\r\n");
  EXPECT_FALSE(extras.extra_commands);
  WriteBytes(prefs, "[extras]\r\nCOMMANDS= Extra\r\n");
  EXPECT_TRUE(ReadExtrasSettings(prefs).extra_commands);
  WriteBytes(prefs, "[extras]\r\nCOMMANDS=all\r\n");
  EXPECT_FALSE(ReadExtrasSettings(prefs).extra_commands);
  // The Windows bot may clear the transcript's change flag unless told not to.
  EXPECT_TRUE(extras.transcript_flag);
  WriteBytes(prefs, "[extras]\r\nTRANSCRIPT_FLAG=off\r\n");
  EXPECT_FALSE(ReadExtrasSettings(prefs).transcript_flag);
}

// ---- The phrase match and the flood guard ------------------------------------

struct LimitCase {
  const char* value;
  int lines;
  double seconds;
};

TEST(ExtrasFloodSettings, LimitIsLinesSlashSeconds) {
  const LimitCase cases[] = {
      {"5/10", 5, 10},     {" 8 / 2.5 ", 8, 2.5}, {"1/1", 1, 1},    {"5/", 0, 0},        {"/10", 0, 0},
      {"5", 0, 0},         {"0/10", 0, 0},        {"5/0", 0, 0},    {"-5/10", 0, 0},     {"5/-1", 0, 0},
      {"five/ten", 0, 0},  {"5/10s", 0, 0},       {"5/10/2", 0, 0}, {"5/100000", 0, 0},  {"", 0, 0},
  };
  for (const LimitCase& c : cases) {
    FloodSettings flood;
    flood.lines = 99;
    ParseFloodLimit(c.value, flood);
    EXPECT_EQ(flood.lines, c.lines) << "'" << c.value << "'";
    EXPECT_EQ(flood.seconds, c.seconds) << "'" << c.value << "'";
  }
}

TEST(ExtrasFloodSettings, RepeatActionAndWhenTheGuardIsOn) {
  EXPECT_EQ(ParseFloodRepeat("3"), 3);
  EXPECT_EQ(ParseFloodRepeat(" 2 "), 2);
  EXPECT_EQ(ParseFloodRepeat("1"), 0);
  EXPECT_EQ(ParseFloodRepeat("x"), 0);
  EXPECT_EQ(ParseFloodAction(" IGNORE"), FloodAction::Ignore);
  EXPECT_EQ(ParseFloodAction("eject"), FloodAction::Eject);
  EXPECT_EQ(ParseFloodAction("kick"), FloodAction::Eject);
  EXPECT_FALSE(FloodSettings{}.On());
  EXPECT_TRUE((FloodSettings{5, 10, 0, FloodAction::Eject}.On()));
  EXPECT_TRUE((FloodSettings{0, 0, 2, FloodAction::Eject}.On()));
  EXPECT_EQ(ParsePhraseMatch(" LOOSE "), PhraseMatch::Loose);
  EXPECT_EQ(ParsePhraseMatch("exact"), PhraseMatch::Exact);
  EXPECT_EQ(ParsePhraseMatch("fuzzy"), PhraseMatch::Exact);
  EXPECT_EQ(ParsePhraseMatch(" Loose-All"), PhraseMatch::LooseAll);
  EXPECT_EQ(ParsePhraseMatch("loose all"), PhraseMatch::Exact);
}

TEST_F(ExtrasFile, PaceAndItsQueue) {
  const fs::path prefs = dir_ / "prefs.ini";
  EXPECT_FALSE(ReadExtrasSettings(prefs).pace.On());
  EXPECT_EQ(ReadExtrasSettings(prefs).pace.queue, 50);
  WriteBytes(prefs, "[extras]\r\nPACE=4/8\r\nPACE_QUEUE=10\r\n");
  std::vector<std::string> notes;
  ExtrasSettings extras = ReadExtrasSettings(prefs, &notes);
  EXPECT_TRUE(extras.pace.On());
  EXPECT_EQ(extras.pace.lines, 4);
  EXPECT_EQ(extras.pace.seconds, 8);
  EXPECT_EQ(extras.pace.queue, 10);
  EXPECT_TRUE(notes.empty());
  WriteBytes(prefs, "[extras]\r\nPACE=4 per 8\r\nPACE_QUEUE=0\r\n");
  extras = ReadExtrasSettings(prefs, &notes);
  EXPECT_FALSE(extras.pace.On());
  EXPECT_EQ(extras.pace.queue, 50);
  EXPECT_EQ(notes, (std::vector<std::string>{"[extras] PACE=4 per 8 cannot be read: PACE=off is used",
                                             "[extras] PACE_QUEUE=0 cannot be read: PACE_QUEUE=50 is used"}));
}

TEST_F(ExtrasFile, RaidGuardAndProbation) {
  const fs::path prefs = dir_ / "prefs.ini";
  ExtrasSettings extras = ReadExtrasSettings(prefs);
  EXPECT_FALSE(extras.raid.On());
  EXPECT_EQ(extras.raid.lock_seconds, 600);
  EXPECT_EQ(extras.raid.action, RaidAction::Eject);
  WriteBytes(prefs, "[extras]\r\nRAID=8/30\r\nRAID_LOCK=1h30m\r\nRAID_ACTION=Ban\r\nPROBATION=3\r\nOBSERVE=raid\r\n");
  std::vector<std::string> notes;
  extras = ReadExtrasSettings(prefs, &notes);
  EXPECT_TRUE(notes.empty());
  EXPECT_EQ(extras.raid.joins, 8);
  EXPECT_EQ(extras.raid.seconds, 30);
  EXPECT_EQ(extras.raid.lock_seconds, 5400);
  EXPECT_EQ(extras.raid.action, RaidAction::Ban);
  EXPECT_EQ(extras.raid.probation, 3);
  EXPECT_TRUE(extras.observe.raid);
  EXPECT_FALSE(extras.observe.flood);
  // A slip leaves the guard off and the lock at its default, and says so.
  WriteBytes(prefs, "[extras]\r\nRAID=8 in 30\r\nRAID_LOCK=10\r\nRAID_ACTION=kick\r\nPROBATION=-1\r\n");
  notes.clear();
  extras = ReadExtrasSettings(prefs, &notes);
  EXPECT_FALSE(extras.raid.On());
  EXPECT_EQ(extras.raid.lock_seconds, 600);
  EXPECT_EQ(extras.raid.action, RaidAction::Eject);
  EXPECT_EQ(extras.raid.probation, 0);
  EXPECT_EQ(notes, (std::vector<std::string>{"[extras] RAID=8 in 30 cannot be read: RAID=off is used",
                                             "[extras] RAID_LOCK=10 cannot be read: RAID_LOCK=10m is used",
                                             "[extras] RAID_ACTION=kick cannot be read: RAID_ACTION=eject is used",
                                             "[extras] PROBATION=-1 cannot be read: PROBATION=off is used"}));
}

TEST_F(ExtrasFile, StrikesTheirActionAndTheRulesThatStrike) {
  const fs::path prefs = dir_ / "prefs.ini";
  ExtrasSettings extras = ReadExtrasSettings(prefs);
  EXPECT_EQ(extras.strikes, (StrikeSettings{3, 86400, StrikeAction::Ban, 3600}));
  EXPECT_EQ(extras.phrase_action, PhraseAction::Act);
  struct Case {
    const char* section;
    StrikeSettings strikes;
    PhraseAction phrase;
    FloodAction flood;
    const char* note;  // empty: none
  };
  const Case cases[] = {
      {"STRIKES=2/1h\r\nSTRIKE_ACTION=eject\r\nPHRASE_ACTION=Strike\r\nFLOOD_ACTION=strike",
       {2, 3600, StrikeAction::Eject, 3600}, PhraseAction::Strike, FloodAction::Strike, ""},
      {"STRIKES= 5 / 1d12h \r\nSTRIKE_ACTION=MUTE 10m", {5, 129600, StrikeAction::Mute, 600}, PhraseAction::Act,
       FloodAction::Eject, ""},
      {"STRIKE_ACTION=ban 1h30m", {3, 86400, StrikeAction::Ban, 5400}, PhraseAction::Act, FloodAction::Eject, ""},
      // Slips: the default stands, and the note names it.
      {"STRIKES=3 per day", {}, PhraseAction::Act, FloodAction::Eject,
       "[extras] STRIKES=3 per day cannot be read: STRIKES=3/1d is used"},
      {"STRIKES=0/1h", {}, PhraseAction::Act, FloodAction::Eject,
       "[extras] STRIKES=0/1h cannot be read: STRIKES=3/1d is used"},
      {"STRIKE_ACTION=ban", {}, PhraseAction::Act, FloodAction::Eject,
       "[extras] STRIKE_ACTION=ban cannot be read: STRIKE_ACTION=ban 1h is used"},
      {"STRIKE_ACTION=eject 1h", {}, PhraseAction::Act, FloodAction::Eject,
       "[extras] STRIKE_ACTION=eject 1h cannot be read: STRIKE_ACTION=ban 1h is used"},
      {"STRIKE_ACTION=kick", {}, PhraseAction::Act, FloodAction::Eject,
       "[extras] STRIKE_ACTION=kick cannot be read: STRIKE_ACTION=ban 1h is used"},
      {"PHRASE_ACTION=warn", {}, PhraseAction::Act, FloodAction::Eject,
       "[extras] PHRASE_ACTION=warn cannot be read: PHRASE_ACTION=act is used"},
  };
  for (const Case& c : cases) {
    WriteBytes(prefs, std::string("[extras]\r\n") + c.section + "\r\n");
    std::vector<std::string> notes;
    extras = ReadExtrasSettings(prefs, &notes);
    EXPECT_EQ(extras.strikes, c.strikes) << c.section;
    EXPECT_EQ(extras.phrase_action, c.phrase) << c.section;
    EXPECT_EQ(extras.flood.action, c.flood) << c.section;
    EXPECT_EQ(notes, std::string(c.note).empty() ? std::vector<std::string>{} : std::vector<std::string>{c.note})
        << c.section;
  }
}

// The download's README.txt and example prefs.ini are made from these rows:
// each names what its setting does, and its example, with all the others
// turned on beside it, reads as written.
TEST_F(ExtrasFile, EverySettingIsDescribedAndItsExampleReads) {
  const std::vector<ExtrasSettingText> rows = DescribeExtrasSettings();
  std::string section = "[extras]\r\n";
  for (const ExtrasSettingText& row : rows) {
    EXPECT_FALSE(row.example.empty() || row.does.empty() || row.default_value.empty()) << row.key;
    section += row.key + "=" + row.example + "\r\n";
  }
  const fs::path prefs = dir_ / "prefs.ini";
  WriteBytes(prefs, section);
  std::vector<std::string> notes;
  const ExtrasSettings extras = ReadExtrasSettings(prefs, &notes);
  EXPECT_EQ(notes, std::vector<std::string>{});
  EXPECT_TRUE(extras.flood.On() && extras.raid.On() && extras.extra_commands);
}

}  // namespace
}  // namespace vantors
