#pragma once
// The one folding of chat text that loose phrase matching compares: a line
// and a phrase folded alike are compared as folded words, so the ways people
// write a word to slip past an exact comparison (capitals, accents, markup,
// punctuation or spaces between the letters, doubled letters, digits and
// symbols for look-alike letters) fold to the same word.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vantors {

// Folded text: words of lowercase letters and digits, one space between two
// words, none at either end. A run of one repeated letter is one letter of
// `text`; `runs` holds, for every byte of `text`, how many times it stood
// there (1 for spaces, digits and bytes of other scripts; at most 255).
struct FoldedText {
  std::string text;
  std::vector<std::uint8_t> runs;
};

// Folds `text`:
//  - markup is removed: a '<' followed by a letter, '/' or '!' up to the next
//    '>' is no character at all ("sp<b>am" is "spam"); a '<' that opens no
//    tag is a symbol;
//  - capitals and the accented letters of code page 1252 become their plain
//    lowercase letters (é -> e, Ü -> u, ß -> ss, Æ -> ae);
//  - every run of spaces, punctuation and other symbols ends a word;
//  - in a word that holds a letter, the digits and symbols that stand for
//    look-alike letters are those letters (0 o, 1 i, 3 e, 4 a, 5 s, 7 t, 8 b,
//    9 g, $ s, @ a, | l, ! i, € e, ¢ c, £ l, ¥ y, © c, ® r), except a '!' that
//    ends the word, which is punctuation; a word without letters keeps its
//    digits, so a plain number stays a number;
//  - a run of one repeated letter is one letter, its length kept in `runs`.
// Characters outside code page 1252 are kept as they are, as letters.
FoldedText FoldForMatching(std::string_view text);

// The same folding with the spaces, punctuation and symbols that would end a
// word dropped instead, so the whole text folds as one word ("s p 4 m" is
// "spam"). Markup, case, accents, look-alikes and repeats fold as above.
FoldedText FoldWithoutSpaces(std::string_view text);

// Whether `phrase` stands in `line` at byte `at`: the same folded text, each
// letter repeated in the line at least as often as in the phrase ("sppaam"
// holds "spam", "as" does not hold "ass"). `at` + the phrase's size must be
// within the line.
bool FoldedMatchAt(const FoldedText& line, std::size_t at, const FoldedText& phrase);

}  // namespace vantors
