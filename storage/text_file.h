#pragma once
// The settings and list files as text: code page 1252 bytes, or UTF-8 marked
// with a byte-order mark as other editors save them ("UTF-8" in Notepad).
// A marked file is read as the code page 1252 text it stands for, so the
// rest of the storage code sees one character set.
#include <cstddef>
#include <filesystem>
#include <string>

#include "storage/file_io.h"

namespace vantors {

struct TextRead {
  ReadOutcome outcome = ReadOutcome::kMissing;
  std::string failure;            // why, when the file could not be read
  bool marked = false;            // it began with the UTF-8 mark (skipped)
  std::size_t lacking = 0;        // characters code page 1252 lacks, read as '?'
  std::size_t first_lacking = 0;  // the line (from 1) of the first of them
};

// Reads the file at `path` into `bytes` as code page 1252: a UTF-8 mark at
// its start is skipped, and when the rest is well-formed UTF-8 it is
// converted (a character the code page lacks becomes '?'); otherwise the
// bytes stand as they are. Throws only std::bad_alloc.
TextRead ReadTextFile(const std::filesystem::path& path, std::string& bytes);

// What the person at the desk is told about a read at start-up, after the
// file's name ("aeject.vnt cannot be read (…): …"); empty when there is
// nothing to tell. `taken` says what the bot takes an unreadable file for
// ("as an empty list").
std::string TextReadNote(const TextRead& read, std::string_view taken);

}  // namespace vantors
