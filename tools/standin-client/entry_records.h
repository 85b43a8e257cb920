#pragma once
// The list boxes' entry records: the item data of a people-list or
// ejected-list entry is the address of a record in this process; at offset 28
// it holds the address of a second record, at offset 6 of that one the
// screen name, 16 bytes, NUL-ended when shorter. The bytes around are filled
// with junk so that a reader that takes more or less shows.
#include <cstdint>
#include <deque>
#include <memory>
#include <string>

namespace standin {

// Entries whose records the bot cannot read whole.
enum class BadEntry { Unreadable, BadLink, ShortEntry, ShortName, Zero };

class EntryRecords {
 public:
  // The address of a new record pair for `ansi_name`.
  std::uint32_t Make(const std::string& ansi_name);
  // An address whose records cannot be read whole, in the way `kind` says.
  std::uint32_t MakeBad(BadEntry kind);

 private:
  std::deque<std::unique_ptr<std::uint8_t[]>> records_;  // never freed while the bot may read
};

}  // namespace standin
