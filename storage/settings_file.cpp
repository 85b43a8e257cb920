#include "storage/settings_file.h"

#include <optional>

#include "base/codepage.h"
#include "base/text.h"
#include "storage/file_io.h"
#include "storage/text_file.h"

// The settings file is read and written the way the Windows profile functions
// (GetPrivateProfileStringA, WritePrivateProfileStringA) treat a profile file,
// so the file means the same on every platform:
//
// - Lines end in CR LF, LF or a lone CR.
// - A line whose first character after spaces and tabs is '[' starts a
//   section; its name is what lies between the '[' and the last ']' (the rest
//   of the line when there is none), spaces and tabs trimmed.
// - Every other line that is not blank is a key line in the section above it:
//   the key is the text before the first '=' (the whole line when it has
//   none, which then holds an empty value), the value the text after it, both
//   with spaces and tabs trimmed. A value enclosed in a matching pair of
//   single or double quotation marks loses them when read.
// - Sections and keys are matched without regard to case, against names given
//   with their spaces and tabs trimmed. When a section name appears more than
//   once, its sections are searched in file order; the first line with the
//   key is the one read and the one replaced.
//
// The bytes are code page 1252; names and values cross into the program as
// UTF-8. Names given by the program go through the code page before they are
// compared, so a name the code page cannot spell still finds the line that
// writing it produced.

namespace vantors {

namespace {

constexpr std::string_view kBlanks = " \t";

std::string_view Trim(std::string_view text) {
  const std::size_t first = text.find_first_not_of(kBlanks);
  if (first == std::string_view::npos) return {};
  const std::size_t last = text.find_last_not_of(kBlanks);
  return text.substr(first, last - first + 1);
}

// A name as it is compared: code page 1252 bytes, trimmed, seen as UTF-8
// lowercase.
std::string Folded(std::string_view cp1252) { return Lowercase(Cp1252ToUtf8(Trim(cp1252))); }

// Whether a name in the file, in code page 1252, is `folded` (a name as
// Folded gives it). Its UTF-8 is never shorter than the name, so a longer
// name is passed over without being converted.
bool SameName(std::string_view cp1252, const std::string& folded) {
  return cp1252.size() <= folded.size() && Lowercase(Cp1252ToUtf8(cp1252)) == folded;
}

struct ParsedLine {
  enum class Kind { kBlank, kSection, kKey } kind = Kind::kBlank;
  std::string_view name;   // section or key name, trimmed
  std::string_view value;  // key value, trimmed
};

ParsedLine Parse(std::string_view line) {
  ParsedLine parsed;
  const std::string_view text = Trim(line);
  if (text.empty()) return parsed;
  if (text.front() == '[') {
    parsed.kind = ParsedLine::Kind::kSection;
    std::string_view inner = text.substr(1);
    const std::size_t close = inner.rfind(']');
    if (close != std::string_view::npos) inner = inner.substr(0, close);
    parsed.name = Trim(inner);
    return parsed;
  }
  parsed.kind = ParsedLine::Kind::kKey;
  const std::size_t equals = text.find('=');
  if (equals == std::string_view::npos) {
    parsed.name = text;
  } else {
    parsed.name = Trim(text.substr(0, equals));
    parsed.value = Trim(text.substr(equals + 1));
  }
  return parsed;
}

// Where a section and a key stand in a settings file.
struct Lookup {
  std::optional<TextLine> key_line;      // the first line of the key
  std::optional<TextLine> section_last;  // last non-blank line of the first section
  std::string_view value;                // the key's value when found
};

Lookup Find(std::string_view bytes, std::string_view section_cp1252, std::string_view key_cp1252) {
  const std::string section = Folded(section_cp1252);
  const std::string key = Folded(key_cp1252);
  Lookup found;
  bool in_section = false;
  bool in_first_section = false;
  LineCursor cursor(bytes);
  TextLine line;
  while (cursor.Next(line)) {
    const ParsedLine parsed = Parse(bytes.substr(line.begin, line.end - line.begin));
    switch (parsed.kind) {
      case ParsedLine::Kind::kBlank:
        break;
      case ParsedLine::Kind::kSection:
        in_section = SameName(parsed.name, section);
        in_first_section = in_section && !found.section_last;
        if (in_first_section) found.section_last = line;
        break;
      case ParsedLine::Kind::kKey:
        if (in_first_section) found.section_last = line;
        if (in_section && SameName(parsed.name, key)) {
          found.key_line = line;
          found.value = parsed.value;
          return found;
        }
        break;
    }
  }
  return found;
}

// Line breaks inside a name or value would split its line in two and plant
// a line of their own in the file; each becomes a space.
std::string OneLine(std::string text) {
  for (char& c : text) {
    if (c == '\r' || c == '\n') c = ' ';
  }
  return text;
}

// A value as read: its matching quotation marks taken off, cut to the
// length a read gives, as UTF-8.
std::string ValueRead(std::string_view value) {
  if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front()) {
    value = value.substr(1, value.size() - 2);
  }
  return Cp1252ToUtf8(value.substr(0, kMaxSettingLength));
}

}  // namespace

std::string ReadSetting(std::string_view section, std::string_view key, const std::filesystem::path& file) {
  try {
    std::string bytes;
    if (ReadTextFile(file, bytes).outcome != ReadOutcome::kRead) return {};
    return ValueRead(Find(bytes, OneLine(Utf8ToCp1252(section)), OneLine(Utf8ToCp1252(key))).value);
  } catch (...) {  // out of memory: the setting reads as missing
    return {};
  }
}

std::vector<std::pair<std::string, std::string>> ReadSection(std::string_view section,
                                                             const std::filesystem::path& file) {
  std::vector<std::pair<std::string, std::string>> keys;
  try {
    std::string bytes;
    if (ReadTextFile(file, bytes).outcome != ReadOutcome::kRead) return keys;
    const std::string folded = Folded(OneLine(Utf8ToCp1252(section)));
    const std::string_view text = bytes;
    bool in_section = false;
    LineCursor cursor(text);
    TextLine line;
    while (cursor.Next(line)) {
      const ParsedLine parsed = Parse(text.substr(line.begin, line.end - line.begin));
      if (parsed.kind == ParsedLine::Kind::kSection) in_section = SameName(parsed.name, folded);
      if (parsed.kind == ParsedLine::Kind::kKey && in_section) {
        keys.emplace_back(Cp1252ToUtf8(parsed.name), ValueRead(parsed.value));
      }
    }
  } catch (...) {  // out of memory: the keys found so far
  }
  return keys;
}

FileResult WriteSetting(std::string_view section, std::string_view key, std::string_view value,
                        const std::filesystem::path& file) {
  try {
    std::string bytes;
    const TextRead read = ReadTextFile(file, bytes);
    switch (read.outcome) {
      case ReadOutcome::kRead:
        break;
      case ReadOutcome::kMissing:
        bytes.clear();
        break;
      case ReadOutcome::kFailed:
        // Writing now would lose the lines that could not be read.
        return FileResult::Failed("it could not be read (" + read.failure + ")");
    }
    const std::string section_bytes(Trim(OneLine(Utf8ToCp1252(section))));
    const std::string key_bytes(Trim(OneLine(Utf8ToCp1252(key))));
    const std::string key_line = UppercaseCp1252(key_bytes) + "=" + OneLine(Utf8ToCp1252(value)) + "\r\n";

    const Lookup found = Find(bytes, section_bytes, key_bytes);
    const std::string_view text = bytes;
    std::string out;
    out.reserve(bytes.size() + key_line.size() + section_bytes.size() + 6);
    if (found.key_line) {  // the key's line is replaced where it stands
      out.append(text.substr(0, found.key_line->begin));
      out.append(key_line);
      out.append(text.substr(found.key_line->next));
    } else if (found.section_last) {  // a new key goes after the section's last line
      const TextLine& last = *found.section_last;
      out.append(text.substr(0, last.next));
      if (last.next == last.end) out.append("\r\n");
      out.append(key_line);
      out.append(text.substr(last.next));
    } else {  // a new section goes at the end of the file
      out.append(text);
      if (!out.empty() && out.back() != '\n' && out.back() != '\r') out.append("\r\n");
      out.append("[").append(section_bytes).append("]\r\n");
      out.append(key_line);
    }
    // A file that would begin with the bytes of the UTF-8 mark (text read
    // from a marked file that began with them) would lose them at the next
    // read: a blank line goes first.
    if (std::string_view(out).starts_with(kUtf8Mark)) out.insert(0, "\r\n");
    return ReplaceFileWhole(file, out);
  } catch (...) {  // out of memory: the file stays as it was
    return FileResult::Failed("out of memory");
  }
}

}  // namespace vantors
