#pragma once
// Code page 1252, the Western Windows character set the settings and list
// files are kept in, and the UTF-8 the program holds its text in.
#include <string>
#include <string_view>

namespace vantors {

// UTF-8 text of code page 1252 bytes. Every byte is one character; the five
// bytes the code page leaves unassigned (0x81, 0x8D, 0x8F, 0x90, 0x9D) become
// the control characters of the same number, as Windows converts them, so
// every byte string comes back unchanged through Utf8ToCp1252.
std::string Cp1252ToUtf8(std::string_view bytes);

// Code page 1252 bytes of UTF-8 text. A character the code page lacks becomes
// '?', and so does each byte that does not belong to well-formed UTF-8.
std::string Utf8ToCp1252(std::string_view text);

// Code page 1252 bytes with the lowercase letters in upper case: ASCII and the
// accented letters whose capitals the code page has (the mirror of Lowercase
// in base/text.h).
std::string UppercaseCp1252(std::string_view bytes);

}  // namespace vantors
