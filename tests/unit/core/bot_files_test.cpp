// The bot and its files when the disk fails it: scenarios played in this
// process with faults put in the way of the file layer, since a scenario
// cannot make a file unreadable (as root every file is) or fill a disk. A
// file that could not be read is never saved over, a save that failed is
// journaled with why, a named pipe as the journal does not stop the bot, and
// a second bot on a folder does not start.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "base/event_loop.h"
#include "base/virtual_clock.h"
#include "scenario/script.h"
#include "sim/scenario_runner.h"
#include "sim/world.h"
#include "storage/file_io.h"
#include "tests/support/file_bytes.h"
#include "tests/support/temp_folder.h"

namespace vantors {
namespace {

namespace fs = std::filesystem;

class BotFiles : public ::testing::Test {
 protected:
  // Plays `script` over the application folder; the log's lines without
  // their times.
  std::vector<std::string> Play(const std::string& script) {
    const fs::path file = scripts_.path() / ("play" + std::to_string(plays_++) + ".scn");
    test_support::WriteBytes(file, script);
    std::ostringstream out;
    std::ostringstream err;
    EXPECT_EQ(sim::RunScenario(file.string(), dir_.string(), out, err), 0) << err.str();
    std::vector<std::string> lines;
    std::istringstream in(out.str());
    for (std::string line; std::getline(in, line);) lines.push_back(line.substr(line.find(' ') + 1));
    return lines;
  }

  static bool Has(const std::vector<std::string>& lines, const std::string& line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
  }
  // The lines of the log that hold `part`.
  static std::vector<std::string> With(const std::vector<std::string>& lines, const std::string& part) {
    std::vector<std::string> found;
    for (const std::string& line : lines) {
      if (line.find(part) != std::string::npos) found.push_back(line);
    }
    return found;
  }

  test_support::TempFolder folder_{"vantors-bot-files"};
  test_support::TempFolder scripts_{"vantors-bot-files-scripts"};
  const fs::path dir_ = folder_.path();
  int plays_ = 0;
};

const char* const kRoom =
    "signon Owner\nroom lobby\nowner on\njoin Bobby\n"
    "file prefs.ini\n[info]\nHANDLE=boss\nEJECTED=4\nend\n";

// The file fails to read at the start (no permission, an I/O error half
// way): the bot takes it as empty, says so, keeps its changes in memory,
// and never writes the file.
TEST_F(BotFiles, AFileThatCouldNotBeReadIsNeverSavedOver) {
  struct Case {
    const char* file;
    const char* lines;    // the file's lines
    const char* command;  // a command that saves it
    const char* state;    // the state line that shows the change in memory
  };
  for (const Case& c : {
           Case{"aeject.vnt", "spam\nbuy now\nfree money\n", ".aep new one", "state: aeject-phrases=new one"},
           Case{"oped.vnt", "Carol\nDave\n", ".op bob", "state: operators=Bobby"},
           Case{"prefs.ini", "[info]\nHANDLE=boss\nEJECTED=4\n", ".eject bo", "state: ejected=1"},
       }) {
    SCOPED_TRACE(c.file);
    const fs::path file = dir_ / c.file;
    FileFaults faults;
    // Every read of the bot fails; the scenario's dumps read past the file
    // layer.
    faults.read = [&file](const fs::path& path) { return path == file; };
    SetFileFaults(&faults);
    const std::vector<std::string> log =
        Play(std::string(kRoom) + "file " + c.file + "\n" + c.lines + "end\nprompt boss\nstart\nwait 0.5\nsay Owner: " +
             c.command + "\nwait 3\nstate\ndump " + c.file + "\ndump journal.txt\n");
    SetFileFaults(nullptr);

    std::string lines = c.lines;
    std::vector<std::string> dumped;
    for (std::size_t at = 0; (at = lines.find('\n')) != std::string::npos; lines.erase(0, at + 1)) {
      dumped.push_back("file: " + std::string(c.file) + ": " + lines.substr(0, at));
    }
    EXPECT_EQ(With(log, "file: " + std::string(c.file) + ":"), dumped);
    EXPECT_TRUE(Has(log, c.state));
    const std::vector<std::string> notes = With(log, "\tnote\t" + std::string(c.file) + "\tprogram\t-\t");
    ASSERT_EQ(notes.size(), 1u);
    EXPECT_TRUE(notes[0].ends_with("\tcannot be read (Input/output error): the bot takes it " +
                                   std::string(c.file == std::string("prefs.ini") ? "as missing" : "as an empty list") +
                                   "; changes live in memory only and the file is left as it is"))
        << notes[0];
    const std::vector<std::string> saves = With(log, "\tsave\t" + std::string(c.file) + "\t");
    ASSERT_FALSE(saves.empty());
    EXPECT_TRUE(saves.back().ends_with("\tnot saved: the file could not be read at the start (Input/output error) "
                                       "and is left as it is"))
        << saves.back();
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
}

// A file of the extras' own cannot be read whole at the start: the bot goes
// on with the records it read (a member banned or muted there is caught when
// he comes), says so once, keeps its changes in memory, and journals each
// save it leaves undone instead of writing the file over.
TEST_F(BotFiles, AnExtrasFileThatCouldNotBeReadIsNeverSavedOver) {
  struct Case {
    const char* file;
    const char* extras;  // the [extras] lines
    const char* lines;   // the file's lines
    const char* script;  // what is done in the room
    std::vector<std::string> seen;  // parts of log lines that show what was read and done
    const char* taken = "what it could read";
  };
  for (const Case& c : {
           Case{"ignored.tsv", "FLOOD=2/10\nFLOOD_ACTION=ignore\n", "#member\tby\nCarol\towner\n",
                "say Bobby: 1\nsay Bobby: 2\nsay Bobby: 3\nwait 3\n", {"ignore: Bobby on"}},
           Case{"bans.txt", "COMMANDS=extra\n", "#name\tuntil\tby\twhy\tflags\nCarl\t2000-01-02T00:00:00Z\towner\t.ban carl\t\n",
                "say Owner: .ban bo 1h\nwait 3\njoin Carl\nwait 3\nstate\n",
                {"eject: Bobby", "eject: Carl",
                 "state: bans=Carl until 2000-01-02T00:00:00Z, Bobby until 2000-01-01T01:00:00Z"}},
           Case{"mutes.txt", "COMMANDS=extra\n", "#name\tuntil\tby\twhy\tflags\nCarl\t2000-01-02T00:00:00Z\towner\t.mute carl\t\n",
                "say Owner: .mute bo 1h\nwait 3\njoin Carl\nwait 3\nstate\n",
                {"ignore: Bobby on", "ignore: Carl on",
                 "state: mutes=Bobby until 2000-01-01T01:00:00Z, Carl until 2000-01-02T00:00:00Z"}},
           // The allowed entries are a list: it is taken as empty.
           Case{"allow.vnt", "PHRASE_MATCH=loose\nCOMMANDS=extra\n", "cassino\n",
                "say Owner: .alp monte cassino\nwait 3\n", {"allowed phrase add - <font color=#666666><u> monte cassino"},
                "it as an empty list"},
       }) {
    SCOPED_TRACE(c.file);
    const fs::path file = dir_ / c.file;
    FileFaults faults;
    faults.read = [&file](const fs::path& path) { return path == file; };
    SetFileFaults(&faults);
    const std::vector<std::string> log =
        Play("signon Owner\nroom lobby\nowner on\njoin Bobby\njoin Carol\n"
             "file prefs.ini\n[info]\nHANDLE=boss\n[extras]\n" + std::string(c.extras) + "end\nfile " + c.file + "\n" +
             c.lines + "end\nstart\nwait 0.5\n" + c.script + "dump " + c.file + "\ndump journal.txt\n");
    SetFileFaults(nullptr);
    for (const std::string& part : c.seen) EXPECT_FALSE(With(log, part).empty()) << part;

    std::string lines = c.lines;
    std::vector<std::string> dumped;
    for (std::size_t at = 0; (at = lines.find('\n')) != std::string::npos; lines.erase(0, at + 1)) {
      dumped.push_back("file: " + std::string(c.file) + ": " + lines.substr(0, at));
    }
    EXPECT_EQ(With(log, "file: " + std::string(c.file) + ":"), dumped);
    const std::vector<std::string> notes = With(log, "\tnote\t" + std::string(c.file) + "\t");
    ASSERT_EQ(notes.size(), 1u);
    EXPECT_TRUE(notes[0].ends_with("\tprogram\t-\tcannot be read (Input/output error): the bot takes " +
                                   std::string(c.taken) + "; changes live in memory only and the file is left as it is"))
        << notes[0];
    const std::vector<std::string> saves = With(log, "\tsave\t" + std::string(c.file) + "\t");
    ASSERT_FALSE(saves.empty());
    for (const std::string& save : saves) {
      EXPECT_TRUE(save.ends_with("\tnot saved: the file could not be read at the start (Input/output error) and is "
                                 "left as it is"))
          << save;
    }
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
}

// strikes.txt cannot be read whole at the start: what was read counts, the
// strikes given live in memory, and the file keeps what it held.
TEST_F(BotFiles, AStrikesFileThatCouldNotBeReadIsNeverSavedOver) {
  const fs::path file = dir_ / "strikes.txt";
  FileFaults faults;
  faults.read = [&file](const fs::path& path) { return path == file; };
  SetFileFaults(&faults);
  const std::vector<std::string> log =
      Play("signon Owner\nroom lobby\nowner on\njoin Bobby\n"
           "file prefs.ini\n[info]\nHANDLE=boss\n[extras]\nCOMMANDS=extra\nend\n"
           "file strikes.txt\n#name\tat\tby\twhy\nBobby\t2000-01-01T00:00:00Z\towner\tearlier\nend\n"
           "start\nwait 0.5\nsay Owner: .warn bo spam\nwait 2\nsay Owner: .strikes? bo\nwait 2\n"
           "dump strikes.txt\ndump journal.txt\n");
  SetFileFaults(nullptr);
  EXPECT_EQ(With(log, "file: strikes.txt:"),
            (std::vector<std::string>{"file: strikes.txt: #name\tat\tby\twhy",
                                      "file: strikes.txt: Bobby\t2000-01-01T00:00:00Z\towner\tearlier"}));
  // What could be read counts.
  EXPECT_EQ(With(log, "has 2 of 3 strikes: earlier; spam.").size(), 1u);
  EXPECT_EQ(With(log, "\tnote\tstrikes.txt\tprogram\t-\tcannot be read (Input/output error): the bot takes what it "
                      "could read; changes live in memory only and the file is left as it is")
                .size(),
            1u);
  const std::vector<std::string> saves = With(log, "\tsave\tstrikes.txt\t");
  ASSERT_EQ(saves.size(), 1u);
  EXPECT_TRUE(saves[0].ends_with("\tnot saved: the file could not be read at the start (Input/output error) and is "
                                 "left as it is"))
      << saves[0];
}

// A save that fails (a full disk): the room is told of the change as ever,
// the change holds in memory, and the journal says it was not saved and why.
TEST_F(BotFiles, ASaveThatFailsIsNotReportedAsSaved) {
  const fs::path file = dir_ / "aeject.vnt";
  FileFaults faults;
  faults.write = [&file](const fs::path& path) { return path == file; };
  SetFileFaults(&faults);
  const std::vector<std::string> log =
      Play(std::string(kRoom) +
           "file aeject.vnt\nspam\nend\nstart\nwait 0.5\nsay Owner: .aep new one\nwait 3\nstate\n"
           "dump aeject.vnt\ndump journal.txt\n");
  SetFileFaults(nullptr);
  EXPECT_EQ(With(log, "auto ejected phrase add").size(), 1u);
  EXPECT_TRUE(Has(log, "state: aeject-phrases=spam|new one"));
  EXPECT_EQ(With(log, "file: aeject.vnt:"), std::vector<std::string>{"file: aeject.vnt: spam"});
  const std::vector<std::string> journal = With(log, "file: journal.txt:");
  ASSERT_GE(journal.size(), 4u);
  EXPECT_TRUE(journal[1].ends_with("\taeject add\tnew one\towner\t.aep new one\tadded (2)")) << journal[1];
  EXPECT_TRUE(journal[2].ends_with("\tsave\taeject.vnt\towner\t.aep new one\tnot saved: No space left on device"))
      << journal[2];
  EXPECT_TRUE(journal[3].ends_with("\tnote\taeject.vnt\tprogram\t-\tcould not be saved (No space left on device): "
                                   "the change holds until the bot ends"))
      << journal[3];
}

// The same for a file of the extras' own records: the ban holds in memory,
// and the journal says it was not saved and why.
TEST_F(BotFiles, AFailedSaveOfAnExtrasRecordFileIsJournaled) {
  const fs::path file = dir_ / "bans.txt";
  FileFaults faults;
  faults.write = [&file](const fs::path& path) { return path == file; };
  SetFileFaults(&faults);
  const std::vector<std::string> log =
      Play("signon Owner\nroom lobby\nowner on\njoin Bobby\n"
           "file prefs.ini\n[info]\nHANDLE=boss\n[extras]\nCOMMANDS=extra\nend\n"
           "start\nwait 0.5\nsay Owner: .ban bo 1h\nwait 3\nstate\ndump bans.txt\ndump journal.txt\n");
  SetFileFaults(nullptr);
  EXPECT_TRUE(Has(log, "state: bans=Bobby until 2000-01-01T01:00:00Z"));
  EXPECT_TRUE(Has(log, "file: bans.txt: (missing)"));
  const std::vector<std::string> saves = With(log, "\tsave\tbans.txt\t");
  ASSERT_EQ(saves.size(), 1u);
  EXPECT_TRUE(saves[0].ends_with("\towner\t.ban bo 1h (bo = Bobby)\tnot saved: No space left on device")) << saves[0];
  EXPECT_EQ(With(log, "\tnote\tbans.txt\tprogram\t-\tcould not be saved (No space left on device): the change holds "
                      "until the bot ends")
                .size(),
            1u);
}

// journal.txt as a named pipe nobody reads: the bot goes on as if the
// journal were off (a read end would never be opened, and a write would
// wait for ever).
TEST_F(BotFiles, AJournalThatIsAPipeDoesNotStopTheBot) {
  ASSERT_EQ(mkfifo((dir_ / "journal.txt").c_str(), 0644), 0);
  alarm(60);  // a hang fails the test instead of the run
  const std::vector<std::string> log =
      Play(std::string(kRoom) + "start\nwait 0.5\nsay Owner: .eject bo\nwait 2\nstate\n");
  alarm(0);
  EXPECT_TRUE(Has(log, "eject: Bobby"));
  EXPECT_TRUE(Has(log, "state: ejected=5"));
  EXPECT_TRUE(fs::is_fifo(dir_ / "journal.txt"));
}

// One bot per folder: while another program holds it, a bot does nothing
// at all (no glyph, no lines, no files); once it is free the bot starts.
TEST_F(BotFiles, ASecondBotOnAFolderDoesNotStart) {
  const std::string script = std::string(kRoom) + "start\nwait 0.5\nsay Owner: .eject bo\nwait 2\nstate\n";
  {
    FolderLock other;
    std::string why;
    ASSERT_TRUE(other.Acquire(dir_ / "vantors.lock", why)) << why;
    const std::vector<std::string> log = Play(script);
    EXPECT_TRUE(With(log, "send:").empty());
    EXPECT_FALSE(Has(log, "glyph: closed"));
    EXPECT_FALSE(Has(log, "eject: Bobby"));
    EXPECT_FALSE(fs::exists(dir_ / "journal.txt"));
    EXPECT_EQ(test_support::ReadBytes(dir_ / "prefs.ini"), "[info]\r\nHANDLE=boss\r\nEJECTED=4\r\n");
  }
  const std::vector<std::string> log = Play(script);
  EXPECT_TRUE(Has(log, "glyph: closed"));
  EXPECT_TRUE(Has(log, "eject: Bobby"));
}

// The bot that does not start says why, to the person at the desk.
TEST_F(BotFiles, TheBotThatDoesNotStartSaysWhy) {
  FolderLock other;
  std::string why;
  ASSERT_TRUE(other.Acquire(dir_ / "vantors.lock", why)) << why;
  VirtualClock clock;
  EventLoop loop(clock);
  sim::World world(loop, dir_.string(), [](const std::string&) {});
  std::vector<std::string> notes;
  world.SetNoteListener([&notes](const std::string& note) { notes.push_back(note); });
  sim::ParseError error;
  for (const char* line : {"signon Owner", "room lobby", "start"}) {
    world.Execute(*sim::ParseCommandLine(line, 0, true, error));
  }
  EXPECT_FALSE(world.Running());
  EXPECT_EQ(notes, std::vector<std::string>{"vantors.lock is held: another bot is running on this folder (process " +
                                            std::to_string(getpid()) + "); this bot does not start"});
}

}  // namespace
}  // namespace vantors
