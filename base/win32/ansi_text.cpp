#include "base/win32/ansi_text.h"

#include <windows.h>

#include <climits>

namespace vantors::win32 {

namespace {

std::wstring ToWide(std::string_view text, UINT code_page) {
  if (text.empty() || text.size() > static_cast<std::size_t>(INT_MAX)) return {};
  const int size = static_cast<int>(text.size());
  const int wide = MultiByteToWideChar(code_page, 0, text.data(), size, nullptr, 0);
  if (wide <= 0) return {};
  std::wstring out(static_cast<std::size_t>(wide), L'\0');
  MultiByteToWideChar(code_page, 0, text.data(), size, out.data(), wide);
  return out;
}

std::string FromWide(std::wstring_view text, UINT code_page) {
  if (text.empty() || text.size() > static_cast<std::size_t>(INT_MAX)) return {};
  const int size = static_cast<int>(text.size());
  const int bytes = WideCharToMultiByte(code_page, 0, text.data(), size, nullptr, 0, nullptr, nullptr);
  if (bytes <= 0) return {};
  std::string out(static_cast<std::size_t>(bytes), '\0');
  WideCharToMultiByte(code_page, 0, text.data(), size, out.data(), bytes, nullptr, nullptr);
  return out;
}

bool IsAscii(std::string_view text) {
  for (char c : text) {
    if (static_cast<unsigned char>(c) >= 0x80) return false;
  }
  return true;
}

}  // namespace

std::string Utf8ToAnsi(std::string_view utf8) {
  // ASCII is the same in both; most chat text is, and the transcript is long.
  if (IsAscii(utf8)) return std::string(utf8);
  return FromWide(ToWide(utf8, CP_UTF8), CP_ACP);
}

std::string AnsiToUtf8(std::string_view ansi) {
  if (IsAscii(ansi)) return std::string(ansi);
  return FromWide(ToWide(ansi, CP_ACP), CP_UTF8);
}

}  // namespace vantors::win32
