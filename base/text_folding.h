#pragma once
// The one reading of chat text that loose phrase matching compares. A line
// is read as sentences of words, each word a run of characters that may
// stand for letters in more than one way ('1' is a digit, or 'i', or 'l'),
// and each word marked with how much guessing reading it as letters takes,
// so the search can tell a plain word from a guess that ordinary text also
// fits.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vantors {

// One character of a word.
struct FoldUnit {
  // What it is read as first: its plain lowercase letters ("a", "ae" for æ,
  // "ss" for ß), the bytes of a character of another script, or a digit;
  // empty for a symbol that only stands for a letter.
  char literal[4] = {};
  std::uint8_t literal_size = 0;
  // The letters it may stand for instead, one byte each ('0' "o", '1' "il",
  // '$' "s", '!' "i", ß "b"); only where the word holds a letter.
  std::string_view alikes;
  // '*', '#' (and '@' beside them, not at an end) inside a word: any one
  // letter.
  bool mask = false;
  char raw = 0;  // the character as written, for a mask

  std::string_view Literal() const { return std::string_view(literal, literal_size); }
  // The reading a folded word shows: the literal, else the first look-alike,
  // else the mask as written.
  std::string_view Shown() const;
};

struct FoldWord {
  std::uint32_t begin = 0;  // units [begin, end) of FoldedLine::units
  std::uint32_t end = 0;
  std::uint32_t sentence = 0;
  // Words of one run of single characters ("s p a m", "s.p.a.m") share a
  // segment and are read together as one word; every other word is a
  // segment of its own.
  std::uint32_t segment = 0;
  bool single = false;  // one character standing alone, in such a run
  bool has_letter = false;
  // Reading its digits and symbols as letters is a guess: most of the word
  // is digits and symbols ("A55", "A$5"), it follows a '#' ("#a55") or a
  // currency sign stands beside a digit in it.
  bool code = false;
  bool masked = false;  // it holds a mask between its letters ("f**k")
  // Its segment shows a letter three times or more in a row ("sppaaam"):
  // its letters are stretched, not spelt.
  bool stretched = false;
};

struct FoldedLine {
  std::vector<FoldUnit> units;
  std::vector<FoldWord> words;
};

// Reads `text`:
//  - markup is no character at all: a '<' followed by a letter, '/' or '!'
//    up to the next '>' ("sp<b>am" is "spam"); a '<' that opens no tag is a
//    symbol;
//  - capitals and the accented letters of code page 1252 are their plain
//    lowercase letters (é e, Ü u, Æ ae, ß ss or b);
//  - spaces, punctuation and symbols end a word; a word's '!'s at its end
//    and its masks and '#'s at either end are punctuation;
//  - in a word that holds a letter, digits and symbols may stand for the
//    letters they look like (0 o, 1 i l, 3 e, 4 a, 5 s, 7 t, 8 b, 9 g, $ s,
//    @ a, | l i, ! i, € e, ¢ c, £ l, ¥ y, © c, ® r, † t, § s, ¹ i l, ¡ i);
//    a word without letters is its digits, so a plain number stays a number;
//  - a run of single characters with two letters or more among them is
//    one word of its letters ("s p a m", "s-p-4-m", "s p ! t"); when it
//    holds both spaces and tighter marks ("b_u_y c_h_e_a_p"), its spaces
//    part its words; a lone digit or symbol in it stands for a letter, a
//    '!' or '|' only between others ("s p a m !" is "spam");
//  - a sentence ends at '.', '!', '?' or ';' followed by a space, except
//    between two single characters ("s. p. a. m.").
// Characters outside code page 1252 are kept as they are, as letters.
FoldedLine FoldLine(std::string_view text);

// The segments of `line` as words of their shown readings, in order, across
// sentences ("S p 4 m now!" is {"spam", "now"}).
std::vector<std::string> FoldedWords(const FoldedLine& line);

// The same words, one space between two: what the line folds to.
std::string FoldedText(std::string_view text);

}  // namespace vantors
