#pragma once
// Text crosses into the client's windows in the system's ANSI code page (the
// "A" functions), and is UTF-8 everywhere else in the bot. A character that
// the code page lacks cannot reach the client; it goes as the code page's
// default character.
#include <string>
#include <string_view>

namespace vantors::win32 {

std::string Utf8ToAnsi(std::string_view utf8);
std::string AnsiToUtf8(std::string_view ansi);

}  // namespace vantors::win32
