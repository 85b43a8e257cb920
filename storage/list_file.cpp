#include "storage/list_file.h"

#include "base/codepage.h"
#include "base/text.h"
#include "storage/file_io.h"

// How a list file is read, field by field, line by line (lines end in CR LF,
// LF or a lone CR; the last line may lack its end):
//
// - Every line gives one item more than it has commas outside quotes:
//   'hi, there' gives 'hi' and 'there'; 'a,' gives 'a' and ''; a blank line
//   (empty, or only spaces and tabs) gives one empty item. The end of the
//   last line is not the start of another.
// - Leading spaces and tabs of a field are skipped. A field that then begins
//   with a double quote runs to the next double quote (to the end of the line
//   when there is none), may hold commas, and loses its quotes; whatever
//   follows the closing quote up to the next comma is dropped. Any other field
//   runs to the next comma or the end of the line and keeps everything,
//   trailing spaces and double quotes inside it included.
// - Every field loses the mail-domain suffix wherever it stands, in any case.
//
// Saving writes each item on a line of its own ended by CR LF. An item that
// this reader would not give back as itself (one with a comma, one that
// starts with a space, a tab, a double quote or the bytes of the UTF-8 mark)
// is written in double quotes; every other item is written exactly as it is, so files written
// before quoting existed read as they always did. An item holding the
// mail-domain suffix is written as it is and loses the suffix at the next
// load, as every item read from a file does.

namespace vantors {

namespace {

// The service's mail-domain suffix, which a screen name in a file may carry.
constexpr std::string_view kMailDomainSuffix = "@aol.com";

constexpr std::string_view kBlanks = " \t";

void AppendField(std::string_view field, std::vector<std::string>& list, std::size_t& removed) {
  std::size_t count = 0;
  list.push_back(ReplaceText(Cp1252ToUtf8(field), kMailDomainSuffix, "", &count));
  removed += count;
}

void ReadLine(std::string_view line, std::vector<std::string>& list, std::size_t& removed) {
  std::size_t pos = 0;
  for (;;) {
    pos = line.find_first_not_of(kBlanks, pos);
    if (pos == std::string_view::npos) pos = line.size();
    if (pos < line.size() && line[pos] == '"') {
      const std::size_t close = line.find('"', pos + 1);
      if (close == std::string_view::npos) {
        AppendField(line.substr(pos + 1), list, removed);
        return;
      }
      AppendField(line.substr(pos + 1, close - pos - 1), list, removed);
      pos = line.find(',', close + 1);
    } else {
      const std::size_t comma = line.find(',', pos);
      AppendField(line.substr(pos, comma == std::string_view::npos ? std::string_view::npos : comma - pos), list,
                  removed);
      pos = comma;
    }
    if (pos == std::string_view::npos) return;
    ++pos;  // past the comma; a field follows it, even an empty one
  }
}

// The line written for one item, without its line end.
std::string SavedLine(const std::string& item) {
  std::string bytes = Utf8ToCp1252(item);
  // The file holds one item a line: a line break inside an item would end it
  // early, so each one is written as a space.
  for (char& c : bytes) {
    if (c == '\r' || c == '\n') c = ' ';
  }
  // An empty item is an empty line, which reads back as one empty item.
  // An item that begins with the bytes of the UTF-8 mark would lose them
  // when it is the file's first line: it goes in quotes.
  const bool plain_start = bytes.empty() || (bytes.front() != ' ' && bytes.front() != '\t' && bytes.front() != '"' &&
                                             !std::string_view(bytes).starts_with(kUtf8Mark));
  const bool plain = plain_start && bytes.find(',') == std::string::npos;
  if (plain) return bytes;
  // In quotes the field ends at the next double quote. An item that needs the
  // quotes and holds a double quote too (a comma and a quote, or a leading
  // quote) cannot be written to come back exactly; each double quote inside
  // it is written as an apostrophe, so it still comes back as one item, of
  // the same length, rather than split at its commas or cut at its quote
  // (either of which would leave a shorter phrase that matches more lines).
  for (char& c : bytes) {
    if (c == '"') c = '\'';
  }
  return "\"" + bytes + "\"";
}

}  // namespace

ListRead LoadList(const std::filesystem::path& path, std::vector<std::string>& list) {
  ListRead read;
  try {
    std::string bytes;
    static_cast<TextRead&>(read) = ReadTextFile(path, bytes);
    // A file that failed part way gives nothing: its last item read may be
    // cut short, and a shorter phrase matches more lines.
    if (read.outcome != ReadOutcome::kRead) return read;
    const std::string_view text = bytes;
    LineCursor cursor(text);
    TextLine line;
    while (cursor.Next(line)) ReadLine(text.substr(line.begin, line.end - line.begin), list, read.suffixes_removed);
  } catch (...) {  // out of memory: the items read so far stay, and the file is not saved over
    read.outcome = ReadOutcome::kFailed;
    read.failure = "out of memory";
  }
  return read;
}

FileResult SaveList(const std::filesystem::path& path, const std::vector<std::string>& list) {
  // An empty path names no file: nothing is written, which is reported as
  // not saved.
  if (path.empty()) return FileResult::Failed("no file name");
  try {
    std::string bytes;
    for (const std::string& item : list) bytes.append(SavedLine(item)).append("\r\n");
    return ReplaceFileWhole(path, bytes);
  } catch (...) {  // out of memory: the file stays as it was
    return FileResult::Failed("out of memory");
  }
}

void RemoveSelectedItems(std::vector<std::string>& list, const std::vector<bool>& selected) {
  // From the last entry to the first, so removing one keeps the positions of
  // the entries still to be visited. A position beyond `selected` is not
  // selected.
  for (std::size_t i = list.size(); i-- > 0;) {
    if (i < selected.size() && selected[i]) list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
  }
}

}  // namespace vantors
