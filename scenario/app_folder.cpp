#include "scenario/app_folder.h"

#include <fstream>
#include <sstream>

#include "base/codepage.h"

namespace vantors::sim {

namespace {

// The bot's journal ("journal.txt" and the older "journal.1.txt") is written
// in UTF-8; its settings and list files in code page 1252.
bool IsUtf8File(const std::string& name) { return name == "journal.txt" || name == "journal.1.txt"; }

}  // namespace

void WriteAppFile(const std::string& folder, const ScriptCommand& cmd) {
  std::ofstream out(folder + "/" + cmd.arg, std::ios::binary | std::ios::trunc);
  for (const auto& line : cmd.file_lines) out << Utf8ToCp1252(line) << "\r\n";
}

void DumpAppFile(const std::string& folder, const std::string& name,
                 const std::function<void(const std::string& event)>& record) {
  std::ifstream in(folder + "/" + name, std::ios::binary);
  if (!in) {
    record("file: " + name + ": (missing)");
    return;
  }
  std::stringstream buffer;
  buffer << in.rdbuf();
  const std::string content = buffer.str();
  if (content.empty()) {
    record("file: " + name + ": (empty)");
    return;
  }
  const bool utf8 = IsUtf8File(name);
  std::size_t pos = 0;
  while (pos < content.size()) {
    std::size_t end = content.find('\n', pos);
    if (end == std::string::npos) end = content.size();
    std::string line = content.substr(pos, end - pos);
    if (!utf8) line = Cp1252ToUtf8(line);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    record("file: " + name + ": " + line);
    pos = end + 1;
  }
}

}  // namespace vantors::sim
