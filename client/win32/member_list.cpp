#include "client/win32/member_list.h"

#include <algorithm>
#include <cstring>

#include "base/win32/ansi_text.h"
#include "client/win32/client_windows.h"
#include "client/win32/window_primitives.h"

namespace vantors::win32 {

namespace {
constexpr std::uint64_t kClientAddressSpace = std::uint64_t{1} << 32;
}

ClientProcess::ClientProcess(HWND window) {
  if (!window) return;
  DWORD pid = 0;
  if (!GetWindowThreadProcessId(window, &pid) || pid == 0) return;
  handle_ = OpenProcess(kProcessReadRights, FALSE, pid);
}

ClientProcess::~ClientProcess() {
  if (handle_) CloseHandle(handle_);
}

bool ClientProcess::Read(std::uint64_t address, void* out, std::size_t size) const {
  if (!handle_ || address == 0 || address + size > kClientAddressSpace) return false;
  SIZE_T got = 0;
  const auto* from = reinterpret_cast<LPCVOID>(static_cast<std::uintptr_t>(address));
  return ReadProcessMemory(handle_, from, out, size, &got) && got == size;
}

std::optional<std::string> ClientProcess::EntryName(HWND list, int index) const {
  const std::optional<LRESULT> data = SendBounded(list, kLbGetItemData, static_cast<WPARAM>(index), 0);
  if (!data) return std::nullopt;
  if (*data == LB_ERR) return std::string();
  // The client's addresses are 32 bits wide; a 64-bit bot sees them widened.
  const std::uint64_t entry = static_cast<std::uint32_t>(*data);
  std::uint32_t name_record = 0;
  if (!Read(entry + offsetof(ClientEntryRecord, name_record), &name_record, sizeof name_record)) {
    return std::string();
  }
  char name[kScreenNameBytes];
  if (!Read(std::uint64_t{name_record} + offsetof(ClientNameRecord, name), name, sizeof name)) {
    return std::string();
  }
  // The bytes before the first NUL, or all 16 when there is none.
  const void* nul = std::memchr(name, '\0', sizeof name);
  const std::size_t length = nul ? static_cast<std::size_t>(static_cast<const char*>(nul) - name) : sizeof name;
  return AnsiToUtf8(std::string_view(name, length));
}

std::vector<std::string> ReadEntryNames(HWND list, bool* ok) {
  std::vector<std::string> names;
  const ClientProcess process(list);
  if (ok) *ok = process.Valid();
  if (!process.Valid()) return names;
  const int count = std::min(ListItemCount(list), kMaxListEntries);
  for (int i = 0; i < count; ++i) {
    std::optional<std::string> name = process.EntryName(list, i);
    // The list went away, or the client stopped answering: nothing more to read.
    if (!name) break;
    names.push_back(std::move(*name));
  }
  return names;
}

}  // namespace vantors::win32
