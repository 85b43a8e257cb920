#include "client/win32/transcript_control.h"

#include <algorithm>
#include <cstring>

#include "client/line_rules.h"
#include "client/win32/client_windows.h"
#include "client/win32/window_primitives.h"

namespace vantors::win32 {

namespace {
constexpr std::uint64_t kClientAddressSpace = std::uint64_t{1} << 32;
}

ClientTranscriptControl::~ClientTranscriptControl() {
  if (process_ && block_) {
    VirtualFreeEx(process_, reinterpret_cast<LPVOID>(static_cast<std::uintptr_t>(block_)), 0, MEM_RELEASE);
  }
  if (process_) CloseHandle(process_);
}

std::optional<std::int64_t> ClientTranscriptControl::RowCount() {
  const std::optional<LRESULT> rows = SendBounded(window_, kEmGetLineCount, 0, 0);
  if (!rows) return std::nullopt;
  return static_cast<std::int64_t>(*rows);
}

std::optional<std::int64_t> ClientTranscriptControl::RowStart(std::int64_t row) {
  const std::optional<LRESULT> start = SendBounded(window_, kEmLineIndex, static_cast<WPARAM>(row), 0);
  if (!start) return std::nullopt;
  // The answer is a 32-bit number, -1 for a row that is not there.
  return static_cast<std::int64_t>(static_cast<std::int32_t>(*start));
}

std::optional<std::int64_t> ClientTranscriptControl::RowLength(std::int64_t index) {
  const std::optional<LRESULT> length = SendBounded(window_, kEmLineLength, static_cast<WPARAM>(index), 0);
  if (!length) return std::nullopt;
  return std::max<std::int64_t>(0, static_cast<std::int32_t>(*length));
}

std::optional<std::string> ClientTranscriptControl::RowText(std::int64_t row, std::size_t max) {
  // The buffer's first word says how much it holds; the system carries the
  // buffer across and back.
  const std::size_t size = std::clamp<std::size_t>(max, 2, 0xFFFF);
  std::string buffer(size + 1, '\0');
  const auto room = static_cast<WORD>(size);
  std::memcpy(buffer.data(), &room, sizeof room);
  const std::optional<LRESULT> copied =
      SendBounded(window_, kEmGetLine, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(buffer.data()));
  if (!copied) return std::nullopt;
  buffer.resize(std::clamp<LRESULT>(*copied, 0, static_cast<LRESULT>(size)));
  return buffer;
}

bool ClientTranscriptControl::EnsureBlock() {
  if (block_) return true;
  if (block_failed_) return false;
  block_failed_ = true;
  DWORD pid = 0;
  if (!GetWindowThreadProcessId(window_, &pid) || pid == 0) return false;
  process_ = OpenProcess(kProcessRangeRights, FALSE, pid);
  if (!process_) return false;
  void* block = VirtualAllocEx(process_, nullptr, kBlockBytes, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE);
  const auto address = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(block));
  // The client's control takes a 32-bit address.
  if (!block || address + kBlockBytes > kClientAddressSpace) {
    if (block) VirtualFreeEx(process_, block, 0, MEM_RELEASE);
    return false;
  }
  block_ = address;
  block_failed_ = false;
  return true;
}

std::size_t ClientTranscriptControl::RangeCapacity() {
  // Room for the text and the NUL the control ends it with.
  return EnsureBlock() ? kBlockBytes - kTextOffset - 1 : 0;
}

std::optional<std::string> ClientTranscriptControl::Range(std::int64_t from, std::int64_t to) {
  if (!EnsureBlock()) return std::nullopt;
  from = std::clamp<std::int64_t>(from, 0, 0x7FFFFFFF);
  to = std::clamp<std::int64_t>(to, from, from + static_cast<std::int64_t>(kBlockBytes - kTextOffset - 1));
  to = std::min<std::int64_t>(to, 0x7FFFFFFF);
  // The text's first characters have a request of their own.
  const std::size_t slot = from == 0 ? 1 : 0;
  const std::uint64_t request_at = block_ + slot * kRequestBytes;
  auto* remote = reinterpret_cast<LPVOID>(static_cast<std::uintptr_t>(request_at));
  Written& written = written_[slot];
  if (from != written.from || to != written.to) {
    const ClientTextRange request{static_cast<std::int32_t>(from), static_cast<std::int32_t>(to),
                                  static_cast<std::uint32_t>(block_ + kTextOffset)};
    SIZE_T wrote = 0;
    written = Written{};
    if (!WriteProcessMemory(process_, remote, &request, sizeof request, &wrote) || wrote != sizeof request) {
      return std::nullopt;
    }
    written = Written{from, to};
  }
  const std::optional<LRESULT> copied = SendBounded(window_, kEmGetTextRange, 0, reinterpret_cast<LPARAM>(remote));
  if (!copied) return std::nullopt;
  const std::size_t count = std::clamp<LRESULT>(*copied, 0, static_cast<LRESULT>(to - from));
  std::string text(count, '\0');
  if (count == 0) return text;
  SIZE_T got = 0;
  const auto* at = reinterpret_cast<LPCVOID>(static_cast<std::uintptr_t>(block_ + kTextOffset));
  if (!ReadProcessMemory(process_, at, text.data(), count, &got) || got != count) return std::nullopt;
  return text;
}

std::optional<std::string> ClientTranscriptControl::WholeText() {
  return ReadTextAnsi(window_);
}

std::optional<std::int64_t> ClientTranscriptControl::Length() {
  const std::optional<LRESULT> length = TextLengthWide(window_);
  if (!length) return std::nullopt;
  return static_cast<std::int64_t>(*length);
}

std::optional<std::string> ClientTranscriptControl::Head(std::size_t count) {
  std::string buffer(std::clamp<std::size_t>(count, 1, 0xFFFF) + 1, '\0');
  const std::optional<LRESULT> copied = SendBounded(window_, kWmGetText, static_cast<WPARAM>(buffer.size()),
                                                    reinterpret_cast<LPARAM>(buffer.data()));
  if (!copied) return std::nullopt;
  // Neither the count nor the terminator of another program is trusted.
  buffer.resize(std::clamp<LRESULT>(*copied, 0, static_cast<LRESULT>(buffer.size() - 1)));
  buffer.resize(std::strlen(buffer.c_str()));
  return buffer;
}

std::optional<bool> ClientTranscriptControl::Modified() {
  const std::optional<LRESULT> flag = SendBounded(window_, kEmGetModify, 0, 0);
  if (!flag) return std::nullopt;
  return *flag != 0;
}

bool ClientTranscriptControl::SetModified(bool modified) {
  return SendBounded(window_, kEmSetModify, modified ? TRUE : FALSE, 0).has_value();
}

TranscriptWindows::Found ClientTranscriptWindows::FindTranscript() {
  HWND transcript = FirstChild(FindRoomLoose(), kTranscriptClass);
  if (!transcript) {
    control_.reset();
    return Found{};
  }
  if (!control_ || control_->window() != transcript) control_ = std::make_unique<ClientTranscriptControl>(transcript);
  return Found{control_.get(), WindowValue(transcript)};
}

std::string ClientTranscriptWindows::ReadScreenName() {
  HWND welcome = FindWelcome();
  if (!welcome) return std::string(kNotOnline);
  return ScreenNameFromWelcome(GetText(welcome));
}

std::optional<std::string> ReadWholeTranscript(HWND transcript) {
  if (!transcript) return std::nullopt;
  ClientTranscriptControl control(transcript);
  TranscriptTail reader;
  return reader.ReadWhole(control);
}

}  // namespace vantors::win32
