#include "client/win32/window_primitives.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "base/win32/ansi_text.h"
#include "client/win32/client_windows.h"
#include "client/window_walk.h"

namespace vantors::win32 {

namespace {

constexpr std::array<const char*, 6> kRoomStrict = {kStaticClass, kTranscriptClass, kComboboxClass,
                                                    kIconClass,   kInputClass,      kImageClass};
constexpr std::array<const char*, 5> kRoomLoose = {kTranscriptClass, kComboboxClass, kIconClass, kStaticClass,
                                                   kInputClass};
constexpr std::array<const char*, 3> kWelcome = {kIconClass, kGlyphClass, kRichStaticClass};
constexpr std::array<const char*, 6> kInstantMessage = {kViewClass, kStaticClass, kTranscriptClass,
                                                        kEditImageClass, kIconClass, kInputClass};
constexpr std::array<const char*, 2> kMessageBoxChildren = {kButtonClass, kPlainStaticClass};

}  // namespace

std::optional<LRESULT> SendBounded(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  if (!window) return std::nullopt;
  DWORD_PTR result = 0;
  if (!SendMessageTimeoutA(window, message, wparam, lparam, SMTO_NORMAL | SMTO_ABORTIFHUNG, kSendTimeoutMs,
                           &result)) {
    return std::nullopt;
  }
  return static_cast<LRESULT>(result);
}

std::optional<LRESULT> SendBoundedWide(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  if (!window) return std::nullopt;
  DWORD_PTR result = 0;
  if (!SendMessageTimeoutW(window, message, wparam, lparam, SMTO_NORMAL | SMTO_ABORTIFHUNG, kSendTimeoutMs,
                           &result)) {
    return std::nullopt;
  }
  return static_cast<LRESULT>(result);
}

std::optional<LRESULT> TextLengthWide(HWND window) { return SendBoundedWide(window, kWmGetTextLength, 0, 0); }

void PostPlain(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  if (window) PostMessageA(window, message, wparam, lparam);
}

std::uint32_t WindowValue(HWND window) {
  return static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(window));
}

HWND WindowFromValue(std::uint32_t value) {
  // Window handles are 32-bit values, sign-extended in a 64-bit program.
  return reinterpret_cast<HWND>(static_cast<std::intptr_t>(static_cast<std::int32_t>(value)));
}

HWND FirstChild(HWND parent, const char* cls) {
  if (!parent) return nullptr;
  return FindWindowExA(parent, nullptr, cls, nullptr);
}

HWND NthChild(HWND parent, const char* cls, int n) {
  if (!parent || n < 1) return nullptr;
  HWND child = FindWindowExA(parent, nullptr, cls, nullptr);
  for (int i = 1; i < n && child; ++i) child = FindWindowExA(parent, child, cls, nullptr);
  return child;
}

std::string GetTextAnsi(HWND window) { return ReadTextAnsi(window).value_or(std::string()); }

std::optional<std::string> ReadTextAnsi(HWND window) {
  // The ANSI WM_GETTEXTLENGTH would have a Unicode window convert its whole
  // text only to count it; the wide one counts characters, each of which
  // takes at most the code page's longest character.
  const std::optional<LRESULT> reported = TextLengthWide(window);
  if (!reported) return std::nullopt;
  CPINFO code_page{};
  const LRESULT widest = GetCPInfo(CP_ACP, &code_page) && code_page.MaxCharSize > 0 ? code_page.MaxCharSize : 2;
  const LRESULT limit = static_cast<LRESULT>(kMaxTextBytes);
  const std::size_t length = std::clamp<LRESULT>(*reported, 0, limit / widest) * widest;
  std::string buffer(length + 1, '\0');
  const std::optional<LRESULT> copied =
      SendBounded(window, kWmGetText, static_cast<WPARAM>(length + 1), reinterpret_cast<LPARAM>(buffer.data()));
  if (!copied) return std::nullopt;
  // Trust neither the count nor the terminator of another program.
  std::size_t size = std::clamp<LRESULT>(*copied, 0, static_cast<LRESULT>(length));
  buffer[size] = '\0';
  size = std::strlen(buffer.data());
  buffer.resize(size);
  return buffer;
}

std::string GetText(HWND window) { return AnsiToUtf8(GetTextAnsi(window)); }

void SetTextOnce(HWND window, std::string_view text) {
  if (!window) return;
  const std::string ansi = Utf8ToAnsi(text);
  SendBounded(window, kWmSetText, 0, reinterpret_cast<LPARAM>(ansi.c_str()));
}

void SetText(HWND window, std::string_view text) {
  SetTextOnce(window, "");
  SetTextOnce(window, text);
}

void ClickIcon(HWND icon) {
  SendBounded(icon, kWmLButtonDown, 0, 0);
  SendBounded(icon, kWmKeyUp, kVkSpace, 0);
}

void PressButton(HWND dialog) {
  HWND button = FirstChild(dialog, kButtonClass);
  PostPlain(button, kWmKeyDown, kVkSpace, 0);
  PostPlain(button, kWmKeyUp, kVkSpace, 0);
}

void SelectListItem(HWND list, int index) { SendBounded(list, kLbSetCurSel, static_cast<WPARAM>(index), 0); }

int ListItemCount(HWND list) {
  const std::optional<LRESULT> count = SendBounded(list, kLbGetCount, 0, 0);
  if (!count || *count < 0) return 0;
  // A list box holds at most what a 32-bit index can count.
  return static_cast<int>(std::min<LRESULT>(*count, 0x7FFFFFFF));
}

void CloseClientWindow(HWND window) { SendBounded(window, kWmClose, 0, 0); }

HWND ClientFrame() { return FindWindowA(kFrameClass, nullptr); }

HWND MdiArea() { return FirstChild(ClientFrame(), kMdiClass); }

HWND ToolbarChild(const char* cls) {
  HWND toolbar = FirstChild(FirstChild(ClientFrame(), kToolbarOuterClass), kToolbarClass);
  return FirstChild(toolbar, cls);
}

HWND KeywordBox() { return FirstChild(ToolbarChild(kComboboxClass), kEditClass); }

bool HasChildren(HWND window, std::span<const char* const> signature) {
  if (!window) return false;
  return std::all_of(signature.begin(), signature.end(),
                     [window](const char* cls) { return FindWindowExA(window, nullptr, cls, nullptr) != nullptr; });
}

namespace {
HWND NextWindow(HWND window) { return GetWindow(window, GW_HWNDNEXT); }
}  // namespace

HWND ScanClientChildren(std::span<const char* const> signature, bool from_second, const WalkTurn& turn) {
  HWND mdi = MdiArea();
  HWND start = FirstChild(mdi, kChildClass);
  if (from_second && start) start = FindWindowExA(mdi, start, kChildClass, nullptr);
  HWND first = start ? GetWindow(start, GW_HWNDFIRST) : nullptr;
  return WalkWindows(
      first, NextWindow, [signature](HWND candidate) { return HasChildren(candidate, signature); },
      [&turn] {
        if (turn) turn();
      },
      kMaxWalkSteps);
}

HWND FindRoomStrict(const WalkTurn& turn) { return ScanClientChildren(kRoomStrict, false, turn); }
HWND FindRoomLoose(const WalkTurn& turn) { return ScanClientChildren(kRoomLoose, false, turn); }
HWND FindWelcome(const WalkTurn& turn) { return ScanClientChildren(kWelcome, true, turn); }
HWND FindInstantMessage(const WalkTurn& turn) { return ScanClientChildren(kInstantMessage, true, turn); }

std::vector<HWND> AllRoomsLoose() {
  std::vector<HWND> rooms;
  HWND first = FirstChild(MdiArea(), kChildClass);
  HWND candidate = first ? GetWindow(first, GW_HWNDFIRST) : nullptr;
  for (int step = 0; candidate && step < kMaxWalkSteps; ++step) {
    if (HasChildren(candidate, kRoomLoose)) rooms.push_back(candidate);
    candidate = GetWindow(candidate, GW_HWNDNEXT);
  }
  return rooms;
}

HWND FindMessageBox(const WalkTurn& turn) {
  HWND start = FindWindowA(kMessageBoxClass, nullptr);
  if (!start) return nullptr;
  return WalkWindows(
      GetWindow(start, GW_HWNDFIRST), NextWindow,
      // The children first: they cost no message to another program.
      [](HWND candidate) {
        return HasChildren(candidate, kMessageBoxChildren) && GetTextAnsi(candidate) == kMessageBoxTitle;
      },
      [&turn] {
        if (turn) turn();
      },
      kMaxWalkSteps);
}

}  // namespace vantors::win32
