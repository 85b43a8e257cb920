// Conversions between the code page 1252 bytes of the settings and list files
// and the program's UTF-8.
#include <gtest/gtest.h>

#include <string>

#include "base/codepage.h"

namespace vantors {
namespace {

TEST(StorageCodepage, ConvertsBothWays) {
  struct Case {
    std::string bytes;
    std::string utf8;
  };
  const Case cases[] = {
      {"plain ascii", "plain ascii"},
      {std::string("nul\0in", 6), std::string("nul\0in", 6)},
      {"Jos\xE9 \xC9t\xE9", "José Été"},
      {"\xA4\x95\xB7\xB2", "¤•·²"},                   // the announcement characters
      {"\x80\x8A\x9F\x99", "€ŠŸ™"},                   // the block 1252 fills differently
      {"\xFF\xA0", "ÿ\u00A0"},
      {"\x81\x8D\x8F\x90\x9D", "\u0081\u008D\u008F\u0090\u009D"},  // unassigned bytes
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.utf8);
    EXPECT_EQ(Cp1252ToUtf8(c.bytes), c.utf8);
    EXPECT_EQ(Utf8ToCp1252(c.utf8), c.bytes);
  }
}

TEST(StorageCodepage, EveryByteSurvivesTheRoundTrip) {
  std::string all;
  for (int b = 0; b < 256; ++b) all.push_back(static_cast<char>(b));
  EXPECT_EQ(Utf8ToCp1252(Cp1252ToUtf8(all)), all);
}

TEST(StorageCodepage, WhatTheCodePageLacksBecomesAQuestionMark) {
  struct Case {
    std::string utf8;
    std::string bytes;
  };
  const Case cases[] = {
      {"日本", "??"},
      {"a😀b", "a?b"},             // four-byte sequence: one character, one mark
      {"\u0080", "?"},             // a control the code page spends on €
      {"\xC3", "?"},               // truncated sequence
      {"\x80x", "?x"},             // stray trail byte
      {"\xC0\xAF", "??"},          // overlong '/'
      {"\xED\xA0\x80", "???"},     // surrogate
      {"\xF4\x90\x80\x80", "????"},  // beyond U+10FFFF
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bytes);
    EXPECT_EQ(Utf8ToCp1252(c.utf8), c.bytes);
  }
}

TEST(StorageCodepage, UppercaseMirrorsLowercase) {
  EXPECT_EQ(UppercaseCp1252("handle"), "HANDLE");
  EXPECT_EQ(UppercaseCp1252("\xE9\x9A\x9C\x9E\xFF\xDF\xF7\xB5 1-_"), "\xC9\x8A\x8C\x8E\x9F\xDF\xF7\xB5 1-_");
}

}  // namespace
}  // namespace vantors
