#pragma once
// Reading the names of a room's list box out of the client's memory. The list
// box's item data of an entry is the address, in the client, of an entry
// record; at offset 28 of it lies the address of a second record, and at
// offset 6 of that one the screen name, 16 single-byte characters ended by a
// NUL when shorter. The client is a 32-bit program, so its addresses are
// 32-bit values whatever the bot's own width.
#include <windows.h>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace vantors::win32 {

// The parts of the client's records that the bot reads.
struct ClientEntryRecord {
  std::uint8_t unknown[28];
  std::uint32_t name_record;  // address of the record that holds the name
};
static_assert(offsetof(ClientEntryRecord, name_record) == 28);
static_assert(sizeof(ClientEntryRecord::name_record) == 4);

inline constexpr std::size_t kScreenNameBytes = 16;

struct ClientNameRecord {
  std::uint8_t unknown[6];
  char name[kScreenNameBytes];  // NUL-ended when shorter than 16 bytes
};
static_assert(offsetof(ClientNameRecord, name) == 6);
static_assert(sizeof(ClientNameRecord::name) == 16);

// The client process opened for reading for as long as the object lives.
class ClientProcess {
 public:
  // Opens the process that owns `window`; Valid() says whether that worked.
  explicit ClientProcess(HWND window);
  ~ClientProcess();
  ClientProcess(const ClientProcess&) = delete;
  ClientProcess& operator=(const ClientProcess&) = delete;

  bool Valid() const { return handle_ != nullptr; }
  // Copies `size` bytes from the client's `address`; false unless every byte
  // arrived.
  bool Read(std::uint64_t address, void* out, std::size_t size) const;
  // The name of list entry `index` (the item data read, then both records),
  // UTF-8; empty when a memory read fails; nothing when the list box did not
  // answer.
  std::optional<std::string> EntryName(HWND list, int index) const;

 private:
  HANDLE handle_ = nullptr;
};

// No room list is read beyond this many entries.
inline constexpr int kMaxListEntries = 4096;

// Every entry's name, in list order (empty names included, so indexes stay
// those of the list box); nothing when the client cannot be opened.
// `ok` says whether it could.
std::vector<std::string> ReadEntryNames(HWND list, bool* ok = nullptr);

}  // namespace vantors::win32
