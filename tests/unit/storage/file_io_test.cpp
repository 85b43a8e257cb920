// The file layer under the list and settings files: every way a save can
// fail leaves the old file whole and no temporary file behind, for both
// savers; a file that cannot be read whole is never saved over; a save keeps
// what the file was (a link, its permission bits); lines appended whole; one
// program per folder.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "storage/file_io.h"
#include "storage/list_file.h"
#include "storage/settings_file.h"
#include "tests/support/file_bytes.h"
#include "tests/support/temp_folder.h"

namespace vantors {
namespace {

namespace fs = std::filesystem;
using Items = std::vector<std::string>;

using test_support::ReadBytes;
using test_support::WriteBytes;

// Puts faults in the way of the file layer while it lives.
class Injected {
 public:
  explicit Injected(FileFaults faults) : faults_(std::move(faults)) { SetFileFaults(&faults_); }
  ~Injected() { SetFileFaults(nullptr); }
  Injected(const Injected&) = delete;
  Injected& operator=(const Injected&) = delete;

 private:
  FileFaults faults_;
};

// Files may not grow past `bytes` while it lives: a real short write, then
// EFBIG, as a full disk gives.
class SizeLimit {
 public:
  explicit SizeLimit(rlim_t bytes) : old_handler_(std::signal(SIGXFSZ, SIG_IGN)) {
    getrlimit(RLIMIT_FSIZE, &saved_);
    rlimit small = saved_;
    small.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &small);
  }
  ~SizeLimit() {
    setrlimit(RLIMIT_FSIZE, &saved_);
    std::signal(SIGXFSZ, old_handler_);
  }

 private:
  rlimit saved_{};
  void (*old_handler_)(int);
};

const auto kEveryPath = [](const fs::path&) { return true; };

// The two savers, each with a file it saves over and a change larger than
// 64 bytes.
struct Saver {
  const char* name;
  const char* file;
  std::string old_bytes;
  std::function<FileResult(const fs::path&)> save;
};

const std::vector<Saver>& Savers() {
  static const std::vector<Saver> savers = {
      {"list", "aeject.vnt", "old one\r\nold two\r\n",
       [](const fs::path& path) { return SaveList(path, {std::string(40, 'a'), std::string(40, 'b')}); }},
      {"settings", "prefs.ini", "[info]\r\nHANDLE=bob\r\nEJECTED=41\r\n",
       [](const fs::path& path) { return WriteSetting("info", "handle", std::string(100, 'c'), path); }},
  };
  return savers;
}

class FileIo : public ::testing::Test {
 protected:
  // The folder holds only what the test put there: no temporary file.
  void ExpectOnly(const std::vector<std::string>& names, const std::string& why) const {
    std::vector<std::string> found;
    for (const auto& entry : fs::directory_iterator(dir_)) found.push_back(entry.path().filename().string());
    std::sort(found.begin(), found.end());
    std::vector<std::string> expected = names;
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(found, expected) << why;
  }

  test_support::TempFolder folder_{"vantors-file-io"};
  const fs::path dir_ = folder_.path();
};

TEST_F(FileIo, ASaveThatFailsLeavesTheOldFileAndSaysWhy) {
  struct Case {
    const char* name;
    std::function<void(const fs::path& dir, const Saver& saver)> arrange;
    // The path saved to, from the folder and the saver's file name.
    std::function<fs::path(const fs::path& dir, const Saver& saver)> target;
    std::function<void(const fs::path& dir, const Saver& saver)> check;
  };
  const auto in_folder = [](const fs::path& dir, const Saver& s) { return dir / s.file; };
  const auto old_file_whole = [](const fs::path& dir, const Saver& s) {
    EXPECT_EQ(ReadBytes(dir / s.file), s.old_bytes);
  };
  const auto write_old = [](const fs::path& dir, const Saver& s) { WriteBytes(dir / s.file, s.old_bytes); };
  const std::vector<Case> cases = {
      {"no file name", {}, [](const fs::path& dir, const Saver&) { return fs::path(dir.string() + "/"); }, {}},
      {"an empty path", {}, [](const fs::path&, const Saver&) { return fs::path(); }, {}},
      {"the target is a folder",
       [](const fs::path& dir, const Saver& s) {
         fs::create_directory(dir / s.file);
         WriteBytes(dir / s.file / "inside", "keep");
       },
       in_folder,
       [](const fs::path& dir, const Saver& s) { EXPECT_EQ(ReadBytes(dir / s.file / "inside"), "keep"); }},
      {"the folder is a file", [](const fs::path& dir, const Saver&) { WriteBytes(dir / "app", "not a folder"); },
       [](const fs::path& dir, const Saver& s) { return dir / "app" / s.file; },
       [](const fs::path& dir, const Saver&) { EXPECT_EQ(ReadBytes(dir / "app"), "not a folder"); }},
      {"the disk fills up part way", write_old, in_folder, old_file_whole},
      {"the rename is refused", write_old, in_folder, old_file_whole},
  };
  for (const Saver& saver : Savers()) {
    for (const Case& c : cases) {
      const test_support::TempFolder folder("vantors-save-fails");
      const fs::path& dir = folder.path();
      SCOPED_TRACE(std::string(saver.name) + ": " + c.name);
      if (c.arrange) c.arrange(dir, saver);
      std::vector<std::string> before;
      for (const auto& entry : fs::directory_iterator(dir)) before.push_back(entry.path().filename().string());
      FileResult saved;
      {
        FileFaults faults;
        if (std::string(c.name) == "the rename is refused") faults.rename = kEveryPath;
        const Injected injected(faults);
        if (std::string(c.name) == "the disk fills up part way") {
          const SizeLimit limit(64);
          saved = saver.save(c.target(dir, saver));
        } else {
          saved = saver.save(c.target(dir, saver));
        }
      }
      EXPECT_FALSE(saved);
      EXPECT_FALSE(saved.failure.empty());
      if (c.check) c.check(dir, saver);
      std::vector<std::string> after;
      for (const auto& entry : fs::directory_iterator(dir)) after.push_back(entry.path().filename().string());
      std::sort(before.begin(), before.end());
      std::sort(after.begin(), after.end());
      EXPECT_EQ(after, before) << "a temporary file is left";
    }
  }
}

TEST_F(FileIo, AnInjectedFullDiskIsNamed) {
  for (const Saver& saver : Savers()) {
    SCOPED_TRACE(saver.name);
    WriteBytes(dir_ / saver.file, saver.old_bytes);
    FileFaults faults;
    faults.write = kEveryPath;
    const Injected injected(faults);
    const FileResult saved = saver.save(dir_ / saver.file);
    EXPECT_EQ(saved.failure, "No space left on device");
    EXPECT_EQ(ReadBytes(dir_ / saver.file), saver.old_bytes);
  }
  ExpectOnly({"aeject.vnt", "prefs.ini"}, "no temporary file");
}

// A file there that cannot be read through is never saved over by what
// was read of it: the list loads as empty, the settings file reads as
// missing and refuses writes. A named pipe is not waited on.
TEST_F(FileIo, AFileThatCannotBeReadWholeIsNeverSavedOver) {
  // 20,000 phrases: the read fails on the second block, in the middle of
  // a phrase.
  std::string phrases;
  for (int i = 0; i < 20000; ++i) phrases += "phrase number " + std::to_string(i) + "\r\n";
  const std::string prefs = "[info]\r\nHANDLE=bob\r\n; " + std::string(70000, 'c') + "\r\n";
  struct Case {
    const char* name;
    std::function<void(const fs::path& file, const std::string& bytes)> arrange;
    bool injected;
  };
  const std::vector<Case> cases = {
      {"an I/O error on the second block", [](const fs::path& f, const std::string& b) { WriteBytes(f, b); }, true},
      {"a named pipe", [](const fs::path& f, const std::string&) { ASSERT_EQ(mkfifo(f.c_str(), 0644), 0); }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const test_support::TempFolder folder("vantors-unreadable");
    const fs::path list_file = folder.path() / "aeject.vnt";
    const fs::path prefs_file = folder.path() / "prefs.ini";
    c.arrange(list_file, phrases);
    c.arrange(prefs_file, prefs);
    FileFaults faults;
    if (c.injected) faults.read = kEveryPath;
    const Injected injected(faults);

    Items items;
    const TextRead read = LoadList(list_file, items);
    EXPECT_EQ(read.outcome, ReadOutcome::kFailed);
    EXPECT_FALSE(read.failure.empty());
    EXPECT_TRUE(items.empty()) << items.size() << " items, the last '" << items.back() << "'";
    EXPECT_EQ(ReadSetting("info", "handle", prefs_file), "");
    const FileResult written = WriteSetting("info", "ejected", "1", prefs_file);
    EXPECT_FALSE(written);
    EXPECT_TRUE(written.failure.starts_with("it could not be read (")) << written.failure;
    if (c.injected) {
      EXPECT_EQ(read.failure, "Input/output error");
      EXPECT_EQ(ReadBytes(prefs_file), prefs);
    } else {
      EXPECT_EQ(read.failure, "it is not a file");
      EXPECT_TRUE(fs::is_fifo(prefs_file));
    }
  }
}

// A save writes through a link to the file it names, and the new file has
// the old one's permission bits.
TEST_F(FileIo, ASaveKeepsWhatTheFileWas) {
  for (const Saver& saver : Savers()) {
    SCOPED_TRACE(saver.name);
    const test_support::TempFolder folder("vantors-keeps");
    const fs::path& dir = folder.path();
    fs::create_directory(dir / "real");
    WriteBytes(dir / "real" / saver.file, saver.old_bytes);
    fs::create_symlink(fs::path("real") / saver.file, dir / saver.file);  // relative, as people make them
    ASSERT_TRUE(saver.save(dir / saver.file));
    EXPECT_TRUE(fs::is_symlink(dir / saver.file));
    EXPECT_NE(ReadBytes(dir / "real" / saver.file), saver.old_bytes);

    for (const fs::perms mode : {fs::perms(0444), fs::perms(0600), fs::perms(0640)}) {
      SCOPED_TRACE(static_cast<int>(mode));
      const fs::path plain = dir / ("plain-" + std::string(saver.file));
      WriteBytes(plain, saver.old_bytes);
      fs::permissions(plain, mode);
      ASSERT_TRUE(saver.save(plain));
      EXPECT_EQ(fs::status(plain).permissions(), mode);
      fs::permissions(plain, fs::perms(0644));
      fs::remove(plain);
    }
  }
}

// A temporary file is this process's and this save's own; a leftover under
// another name (a crash, another program) neither disturbs a save nor is
// followed, and the program holding the folder clears leftovers away.
TEST_F(FileIo, TemporaryNamesAreTheirOwn) {
  const fs::path file = dir_ / "aeject.vnt";
  WriteBytes(file, "kept\r\n");
  WriteBytes(dir_ / "aeject.vnt.tmp", "half, writ");
  const fs::path outside = dir_ / "outside";
  WriteBytes(outside, "untouched");
  const std::string own = "aeject.vnt." + std::to_string(getpid()) + "-0.tmp";
  fs::create_symlink(outside, dir_ / own);
  ASSERT_TRUE(SaveList(file, {"kept", "new"}));
  EXPECT_EQ(ReadBytes(file), "kept\r\nnew\r\n");
  EXPECT_EQ(ReadBytes(outside), "untouched");

  WriteBytes(dir_ / "aeject.vnt.99-3.tmp", "x");
  WriteBytes(dir_ / "aeject.vnt.notes.tmp", "someone's own");
  RemoveLeftoverTemporaries(file);
  ExpectOnly({"aeject.vnt", "outside", "aeject.vnt.notes.tmp"}, "leftovers cleared");
  EXPECT_EQ(ReadBytes(outside), "untouched");
}

// A line goes in whole or not at all; a line cut short earlier gets a line
// end before the next; a named pipe is never waited on.
TEST_F(FileIo, AppendsWholeLinesOrNothing) {
  const fs::path file = dir_ / "journal.txt";
  WriteBytes(file, "first\r\n");
  {
    const SizeLimit limit(12);
    const FileResult appended = AppendWhole(file, "second line\r\n");
    EXPECT_FALSE(appended);
  }
  EXPECT_EQ(ReadBytes(file), "first\r\n");
  {
    FileFaults faults;
    faults.write = kEveryPath;
    const Injected injected(faults);
    EXPECT_EQ(AppendWhole(file, "second line\r\n").failure, "No space left on device");
  }
  EXPECT_EQ(ReadBytes(file), "first\r\n");
  WriteBytes(file, "first\r\ncut sh");
  ASSERT_TRUE(AppendWhole(file, "third\r\n"));
  EXPECT_EQ(ReadBytes(file), "first\r\ncut sh\r\nthird\r\n");

  const fs::path pipe = dir_ / "pipe.txt";
  ASSERT_EQ(mkfifo(pipe.c_str(), 0644), 0);
  EXPECT_EQ(AppendWhole(pipe, "line\r\n").failure, "it is not a file");
}

TEST_F(FileIo, OneHolderOfAFolderAtATime) {
  const fs::path file = dir_ / "vantors.lock";
  FolderLock first;
  FolderLock second;
  std::string why;
  ASSERT_TRUE(first.Acquire(file, why)) << why;
  EXPECT_FALSE(second.Acquire(file, why));
  EXPECT_EQ(why, "another bot is running on this folder (process " + std::to_string(getpid()) + ")");
  first.Release();
  EXPECT_TRUE(second.Acquire(file, why)) << why;
}

}  // namespace
}  // namespace vantors
