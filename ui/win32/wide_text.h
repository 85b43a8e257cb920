#pragma once
// The bot holds its text as UTF-8; its own windows are Unicode windows, so
// every text crosses into and out of them as UTF-16 here.
#include <string>
#include <string_view>

namespace vantors::win32 {

std::wstring Widen(std::string_view utf8);
std::string Narrow(std::wstring_view utf16);

}  // namespace vantors::win32
