// The file layer on Windows, run under Wine by scripts/wine-e2e.sh: what the
// native unit tests check on Linux, where Windows behaves otherwise. Windows
// refuses to rename over a read-only file, so a save of one must make room
// for the rename and leave the new file read-only; a second holder of a
// folder's lock is refused (a file opened without sharing); a line appended
// whole. Prints one line per check and ends with status 1 when one failed.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "storage/file_io.h"
#include "storage/list_file.h"
#include "storage/record_file.h"
#include "storage/settings_file.h"

namespace {

namespace fs = std::filesystem;

int failures = 0;

void Check(bool ok, const char* what) {
  std::printf("%s  %s\n", ok ? "ok  " : "FAIL", what);
  if (!ok) ++failures;
}

std::string Bytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

void Write(const fs::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

bool ReadOnly(const fs::path& path) {
  return (fs::status(path).permissions() & fs::perms::owner_write) == fs::perms::none;
}

}  // namespace

int main(int argc, char** argv) {
  const fs::path dir = argc > 1 ? fs::path(argv[1]) : fs::temp_directory_path() / "vantors-file-checks";
  std::error_code ec;
  fs::remove_all(dir, ec);
  fs::create_directories(dir);

  const fs::path list = dir / "aeject.vnt";
  Write(list, "old\r\n");
  fs::permissions(list, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                  fs::perm_options::remove);
  Check(ReadOnly(list), "the list file is read-only before the save");
  const vantors::FileResult saved = vantors::SaveList(list, {"old", "new"});
  Check(saved.ok(), ("a read-only list file is saved (" + saved.failure + ")").c_str());
  Check(Bytes(list) == "old\r\nnew\r\n", "it holds the new list");
  Check(ReadOnly(list), "it is read-only again");

  const fs::path prefs = dir / "prefs.ini";
  Write(prefs, "[info]\r\nHANDLE=boss\r\n");
  fs::permissions(prefs, fs::perms::owner_write, fs::perm_options::remove);
  Check(vantors::WriteSetting("info", "ejected", "1", prefs).ok(), "a read-only prefs.ini is written");
  Check(vantors::ReadSetting("info", "ejected", prefs) == "1" && ReadOnly(prefs), "it holds the key, read-only");

  const fs::path bans = dir / "bans.txt";
  Write(bans, "#name\tuntil\r\nBob\t2000-01-01T01:00:00Z\r\n");
  fs::permissions(bans, fs::perms::owner_write, fs::perm_options::remove);
  vantors::RecordFile records(bans, {"name", "until"});
  std::vector<vantors::Record> read;
  Check(records.Load(read) == vantors::ReadOutcome::kRead && read.size() == 1, "a read-only record file is read");
  const vantors::FileResult replaced = records.Save({{"Bob", "2000-01-01T01:00:00Z"}, {"Eve", "2000-01-01T02:00:00Z"}});
  Check(replaced.ok(), ("a read-only record file is saved (" + replaced.failure + ")").c_str());
  Check(Bytes(bans) == "#name\tuntil\r\nBob\t2000-01-01T01:00:00Z\r\nEve\t2000-01-01T02:00:00Z\r\n" && ReadOnly(bans),
        "it holds the new records, read-only");

  std::size_t left = 0;
  for (const auto& entry : fs::directory_iterator(dir)) left += entry.path().extension() == ".tmp";
  Check(left == 0, "no temporary file is left");

  Write(dir / "bans.txt.4242-0.tmp", "#name\r\n");
  vantors::RemoveLeftoverTemporaries(bans);
  Check(!fs::exists(dir / "bans.txt.4242-0.tmp") && fs::exists(bans), "a save's leftover temporary is removed");

  vantors::FolderLock first;
  vantors::FolderLock second;
  std::string why;
  Check(first.Acquire(dir / "vantors.lock", why), "the first bot takes the folder");
  Check(!second.Acquire(dir / "vantors.lock", why) && why == "another bot is running on this folder",
        ("a second one is refused (" + why + ")").c_str());
  first.Release();
  Check(second.Acquire(dir / "vantors.lock", why), "once it is released, the second one takes it");
  second.Release();

  const fs::path journal = dir / "journal.txt";
  Write(journal, "first\r\ncut sh");
  Check(vantors::AppendWhole(journal, "next\r\n").ok() && Bytes(journal) == "first\r\ncut sh\r\nnext\r\n",
        "a line is appended on a line of its own");

  for (const fs::path& path : {list, prefs, bans}) fs::permissions(path, fs::perms::owner_write, fs::perm_options::add);
  fs::remove_all(dir, ec);
  return failures == 0 ? 0 : 1;
}
