// Fuzzes the readers of the settings file and the list files: the input is
// written to a file, which is then loaded as a list, or read and rewritten as
// a settings file (its first byte says which). Besides staying free of memory faults, the code must keep
// these promises for any input:
// - the code page conversion gives every byte back;
// - a loaded list, saved and loaded again, comes back the same. The one way
//   a load gives an item that cannot come back is through removing the
//   mail-domain suffix: what is left may still hold the suffix (which the
//   next load removes), or need quotes (a leading blank, say) while holding a
//   double quote, which a save writes as an apostrophe; such lists are not
//   compared.
// - a value written to the settings file reads back, and another key of the
//   same section reads as it did before;
// - a settings file that cannot be read through has no settings and is not
//   overwritten (its unread lines would be lost); a list file that cannot
//   be read through gives no items;
// - a list saved as UTF-8 with the byte-order mark reads as the same list in
//   code page 1252.
// The files are held in memory (fuzz/memory_files.h), so an input costs no
// system call.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "base/codepage.h"
#include "base/text.h"
#include "fuzz/memory_files.h"
#include "storage/file_io.h"
#include "storage/list_file.h"
#include "storage/settings_file.h"

namespace {

using vantors::fuzz::Disk;

const std::string kListFile = "app/list.vnt";
const std::string kPrefs = "app/prefs.ini";

void WriteBytes(const std::string& path, const std::string& bytes) { Disk().files[path] = {bytes, false}; }

const std::string& BytesOf(const std::string& path) { return Disk().files[path].bytes; }

void Check(bool ok, const char* what) {
  if (!ok) {
    std::fprintf(stderr, "broken promise: %s\n", what);
    std::abort();
  }
}

// A value that the profile rules give back unchanged: no line break, no
// blank at either end, not in quotes, not longer than a read gives.
bool ReadsBackAsItself(const std::string& bytes) {
  if (bytes.empty()) return true;
  if (bytes.size() > vantors::kMaxSettingLength) return false;
  if (bytes.find_first_of("\r\n") != std::string::npos) return false;
  const char first = bytes.front();
  const char last = bytes.back();
  if (first == ' ' || first == '\t' || last == ' ' || last == '\t') return false;
  return !(bytes.size() >= 2 && (first == '"' || first == '\'') && last == first);
}

// The input as a list file: loaded, saved and loaded again.
void FuzzList(const std::string& bytes) {
  Check(vantors::Utf8ToCp1252(vantors::Cp1252ToUtf8(bytes)) == bytes, "code page round trip");
  WriteBytes(kListFile, bytes);
  std::vector<std::string> first;
  vantors::LoadList(kListFile, first);
  bool comparable = true;
  for (const std::string& item : first) {
    const bool needs_quotes = !item.empty() && (item.front() == ' ' || item.front() == '\t' || item.front() == '"' ||
                                                item.find(',') != std::string::npos ||
                                                item.starts_with(vantors::Cp1252ToUtf8(vantors::kUtf8Mark)));
    const bool suffix = item.size() >= 8 && vantors::ContainsIgnoreCase(item, "@aol.com");
    if (suffix || (needs_quotes && item.find('"') != std::string::npos)) {
      comparable = false;
    }
  }
  if (vantors::SaveList(kListFile, first) && comparable) {
    std::vector<std::string> second;
    vantors::LoadList(kListFile, second);
    Check(second == first, "list round trip");
  }

  // The same text saved by another editor as UTF-8 with its mark reads as
  // the same list (unless the text itself begins with the mark's bytes).
  if (!std::string_view(bytes).starts_with(vantors::kUtf8Mark)) {
    WriteBytes(kListFile, std::string(vantors::kUtf8Mark) + vantors::Cp1252ToUtf8(bytes));
    std::vector<std::string> marked;
    vantors::LoadList(kListFile, marked);
    Check(marked == first, "a marked UTF-8 list reads as the code page one");
  }

  // A file that cannot be read through gives no items at all (the last one
  // read may be cut short) and says so.
  WriteBytes(kListFile, bytes);
  Disk().files[kListFile].unreadable = true;
  std::vector<std::string> none;
  Check(vantors::LoadList(kListFile, none).outcome == vantors::ReadOutcome::kFailed && none.empty(),
        "an unreadable list gives nothing");
}

// The input as a settings file: keys written and read back, from the input
// too; a file that cannot be read through is not overwritten.
void FuzzSettings(const std::string& bytes) {
  WriteBytes(kPrefs, bytes);
  const std::string other = vantors::ReadSetting("info", "ejected", kPrefs);
  vantors::WriteSetting("info", "handle", "fuzz value", kPrefs);
  Check(vantors::ReadSetting("info", "handle", kPrefs) == "fuzz value", "written value reads back");
  Check(vantors::ReadSetting("info", "ejected", kPrefs) == other, "other key unchanged");

  // A value taken from the input itself, under a section named by it too.
  const std::string value_bytes = bytes.substr(0, 300);
  const std::string value = vantors::Cp1252ToUtf8(value_bytes);
  const std::string section = vantors::Cp1252ToUtf8(bytes.substr(bytes.size() / 2, 8));
  vantors::WriteSetting(section, "key", value, kPrefs);
  if (ReadsBackAsItself(value_bytes) && section.find_first_of("\r\n]") == std::string::npos) {
    Check(vantors::ReadSetting(section, "key", kPrefs) == value, "input value reads back");
  }

  WriteBytes(kPrefs, bytes);
  Disk().files[kPrefs].unreadable = true;
  Check(vantors::ReadSetting("info", "handle", kPrefs).empty(), "an unreadable file has no settings");
  vantors::WriteSetting("info", "handle", "x", kPrefs);
  Check(BytesOf(kPrefs) == bytes && Disk().files[kPrefs].unreadable, "an unreadable file is not overwritten");
}

}  // namespace

// The first byte says what the rest is: a list file (even) or a settings
// file (odd).
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::string bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
  Disk() = {};
  if (data[0] & 1) {
    FuzzSettings(bytes);
  } else {
    FuzzList(bytes);
  }
  return 0;
}
