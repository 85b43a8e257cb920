#include "tools/standin-client/entry_records.h"

#include <algorithm>
#include <cstring>

namespace standin {

namespace {

constexpr std::size_t kRecordBytes = 64;

std::uint32_t AddressOf(const void* p) {
  static_assert(sizeof(void*) == 4, "the stand-in is a 32-bit program, as the client is");
  return static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(p));
}

}  // namespace

std::uint32_t EntryRecords::Make(const std::string& ansi_name) {
  auto entry = std::make_unique<std::uint8_t[]>(kRecordBytes);
  auto name = std::make_unique<std::uint8_t[]>(kRecordBytes);
  std::memset(entry.get(), 0xCC, kRecordBytes);
  std::memset(name.get(), 'Z', kRecordBytes);
  const std::size_t length = std::min<std::size_t>(ansi_name.size(), 16);
  std::memcpy(name.get() + 6, ansi_name.data(), length);
  if (length < 16) {
    name[6 + length] = 0;
    // Junk after the terminator, as a client's buffer may hold.
    for (std::size_t i = 6 + length + 1; i < 22; ++i) name[i] = 'q';
  }
  const std::uint32_t name_address = AddressOf(name.get());
  std::memcpy(entry.get() + 28, &name_address, 4);
  const std::uint32_t entry_address = AddressOf(entry.get());
  records_.push_back(std::move(entry));
  records_.push_back(std::move(name));
  return entry_address;
}

std::uint32_t EntryRecords::MakeBad(BadEntry kind) {
  // No process maps the first 64 KB of its address space, so reads there
  // fail; memory a program protects is no use for this, as Wine lets another
  // process read it all the same. A read that starts below 64 KB and runs
  // past it fails as well: not every byte can be read.
  constexpr std::uint32_t kUnmapped = 0x2000;
  constexpr std::uint32_t kMappedFrom = 0x10000;
  auto entry = std::make_unique<std::uint8_t[]>(kRecordBytes);
  std::memset(entry.get(), 0xCC, kRecordBytes);
  std::uint32_t link = 0;
  std::uint32_t address = AddressOf(entry.get());
  switch (kind) {
    case BadEntry::Unreadable: return kUnmapped;
    case BadEntry::Zero: return 0;
    case BadEntry::BadLink: link = kUnmapped; break;
    // The 4 bytes at offset 28 begin 2 bytes below the mapped part.
    case BadEntry::ShortEntry: return kMappedFrom - 28 - 2;
    // The 16 name bytes at offset 6 begin 8 bytes below it.
    case BadEntry::ShortName: link = kMappedFrom - 6 - 8; break;
  }
  std::memcpy(entry.get() + 28, &link, 4);
  records_.push_back(std::move(entry));
  return address;
}

}  // namespace standin
