// Fuzzes the readers of the settings file and the list files: the input is
// written to a file, which is then loaded as a list and read and rewritten as
// a settings file. Besides staying free of memory faults, the code must keep
// these promises for any input:
// - the code page conversion gives every byte back;
// - a loaded list, saved and loaded again, comes back the same. The one way
//   a load gives an item that cannot come back is through removing the
//   mail-domain suffix: what is left may still hold the suffix (which the
//   next load removes), or need quotes (a leading blank, say) while holding a
//   double quote, which a save writes as an apostrophe; such lists are not
//   compared.
// - a value written to the settings file reads back, and another key of the
//   same section reads as it did before.
// Every save is flushed to disk; with TMPDIR on a memory file system the
// harness runs many times faster.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "base/codepage.h"
#include "base/text.h"
#include "storage/list_file.h"
#include "storage/settings_file.h"

namespace {

namespace fs = std::filesystem;

// Files of this process in the temporary folder, removed after each input.
fs::path WorkFile(const char* name) {
  return fs::temp_directory_path() / ("vantors-fuzz-" + std::to_string(getpid()) + "-" + name);
}

void WriteBytes(const fs::path& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
}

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

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  const fs::path list_file = WorkFile("list.vnt");
  const fs::path prefs = WorkFile("prefs.ini");

  Check(vantors::Utf8ToCp1252(vantors::Cp1252ToUtf8(bytes)) == bytes, "code page round trip");

  WriteBytes(list_file, bytes);
  std::vector<std::string> first;
  vantors::LoadList(list_file, first);
  bool comparable = true;
  for (const std::string& item : first) {
    const bool needs_quotes = !item.empty() && (item.front() == ' ' || item.front() == '\t' ||
                                                item.front() == '"' || item.find(',') != std::string::npos);
    if (vantors::ContainsIgnoreCase(item, "@aol.com") || (needs_quotes && item.find('"') != std::string::npos)) {
      comparable = false;
    }
  }
  if (vantors::SaveList(list_file, first) && comparable) {
    std::vector<std::string> second;
    vantors::LoadList(list_file, second);
    Check(second == first, "list round trip");
  }

  WriteBytes(prefs, bytes);
  const std::string other = vantors::ReadSetting("info", "ejected", prefs);
  vantors::WriteSetting("info", "handle", "fuzz value", prefs);
  Check(vantors::ReadSetting("info", "handle", prefs) == "fuzz value", "written value reads back");
  Check(vantors::ReadSetting("info", "ejected", prefs) == other, "other key unchanged");

  // A value taken from the input itself, under a section named by it too.
  const std::string value_bytes = bytes.substr(0, 300);
  const std::string value = vantors::Cp1252ToUtf8(value_bytes);
  const std::string section = vantors::Cp1252ToUtf8(bytes.substr(bytes.size() / 2, 8));
  vantors::WriteSetting(section, "key", value, prefs);
  if (ReadsBackAsItself(value_bytes) && section.find_first_of("\r\n]") == std::string::npos) {
    Check(vantors::ReadSetting(section, "key", prefs) == value, "input value reads back");
  }
  std::error_code ec;
  fs::remove(list_file, ec);
  fs::remove(prefs, ec);
  return 0;
}
