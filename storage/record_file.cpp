#include "storage/record_file.h"

namespace vantors {

namespace {

void AppendEscaped(std::string& out, std::string_view field) {
  for (const char c : field) {
    switch (c) {
      case '\t': out += "\\t"; break;
      case '\r': out += "\\r"; break;
      case '\n': out += "\\n"; break;
      case '\\': out += "\\\\"; break;
      default: out += c;
    }
  }
}

char Unescaped(char c) {
  switch (c) {
    case 't': return '\t';
    case 'r': return '\r';
    case 'n': return '\n';
    default: return c;  // "\\" and any other escaped character stand for themselves
  }
}

}  // namespace

std::string RecordLine(const Record& record) {
  std::string line;
  for (std::size_t i = 0; i < record.size(); ++i) {
    if (i > 0) line += '\t';
    AppendEscaped(line, record[i]);
  }
  return line;
}

Record ParseRecordLine(std::string_view line) {
  Record record(1);
  for (std::size_t i = 0; i < line.size(); ++i) {
    const char c = line[i];
    if (c == '\t') {
      record.emplace_back();
    } else if (c == '\\' && i + 1 < line.size()) {
      record.back() += Unescaped(line[++i]);
    } else {
      record.back() += c;
    }
  }
  return record;
}

ReadOutcome ReadRecords(const std::filesystem::path& path, std::vector<Record>& records, std::string* why) {
  records.clear();
  std::string bytes;
  const ReadOutcome outcome = ReadWholeFile(path, bytes, why);
  std::string_view text = bytes;
  if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
  LineCursor cursor(text);
  TextLine line;
  bool first = true;
  while (cursor.Next(line)) {
    const std::string_view content = text.substr(line.begin, line.end - line.begin);
    const bool column_line = first && content.starts_with('#');
    first = false;
    if (column_line || content.empty()) continue;
    records.push_back(ParseRecordLine(content));
  }
  return outcome;
}

FileResult SaveRecords(const std::filesystem::path& path, const std::vector<std::string>& columns,
                       const std::vector<Record>& records) {
  std::string bytes = "#" + RecordLine(columns) + "\r\n";
  for (const Record& record : records) {
    bytes += RecordLine(record);
    bytes += "\r\n";
  }
  return ReplaceFileWhole(path, bytes);
}

ReadOutcome RecordFile::Load(std::vector<Record>& records) {
  std::string why;
  const ReadOutcome outcome = ReadRecords(path_, records, &why);
  unread_ = outcome == ReadOutcome::kFailed ? (why.empty() ? "failed" : why) : "";
  return outcome;
}

FileResult RecordFile::Save(const std::vector<Record>& records) const {
  if (refuses()) return FileResult::Failed("the file could not be read at the start (" + unread_ + ") and is left as it is");
  return SaveRecords(path_, columns_, records);
}

std::string RecordFile::ReadNote() const {
  if (!refuses()) return {};
  return "cannot be read (" + unread_ +
         "): the bot takes what it could read; changes live in memory only and the file is left as it is";
}

}  // namespace vantors
