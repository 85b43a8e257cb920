#include "base/text_folding.h"

#include <array>
#include <cstddef>

namespace vantors {

namespace {

// What one character of the text is to the folding.
enum class Kind : std::uint8_t {
  Letter,     // `letters` holds its plain lowercase letter(s)
  Other,      // a character of another script: `letters` holds its bytes
  Digit,      // `digit`, and `alike` the letter it may stand for (0: none)
  Symbol,     // a symbol that stands for the letter `alike`
  Separator,  // spaces, punctuation, other symbols: ends a word
};

struct Unit {
  Kind kind = Kind::Separator;
  std::string_view letters;
  char digit = 0;
  char alike = 0;
  bool bang = false;  // '!', which is punctuation at the end of a word
};

// Plain letters of U+00C0 to U+00FF; empty for × and ÷.
constexpr std::array<std::string_view, 64> kLatin1Letters = {
    "a", "a", "a", "a", "a", "a", "ae", "c", "e", "e", "e", "e", "i", "i", "i",  "i",   // À..Ï
    "d", "n", "o", "o", "o", "o", "o",  "",  "o", "u", "u", "u", "u", "y", "th", "ss",  // Ð..ß
    "a", "a", "a", "a", "a", "a", "ae", "c", "e", "e", "e", "e", "i", "i", "i",  "i",   // à..ï
    "d", "n", "o", "o", "o", "o", "o",  "",  "o", "u", "u", "u", "u", "y", "th", "y",   // ð..ÿ
};

// The letter a digit stands for inside a word; 0 for 2 and 6.
constexpr std::array<char, 10> kDigitAlikes = {'o', 'i', 0, 'e', 'a', 's', 0, 't', 'b', 'g'};

Unit LetterUnit(std::string_view letters) { return Unit{Kind::Letter, letters}; }
Unit SymbolUnit(char alike) { return Unit{Kind::Symbol, {}, 0, alike}; }

// The code point of the UTF-8 sequence at `at` and its length; a byte that
// starts no valid sequence is a code point of its own that nothing matches.
char32_t Decode(std::string_view text, std::size_t at, std::size_t& length) {
  const auto lead = static_cast<unsigned char>(text[at]);
  length = 1;
  if (lead < 0x80) return lead;
  std::size_t need = 0;
  char32_t cp = 0;
  if ((lead & 0xE0) == 0xC0) {
    need = 1;
    cp = lead & 0x1Fu;
  } else if ((lead & 0xF0) == 0xE0) {
    need = 2;
    cp = lead & 0x0Fu;
  } else if ((lead & 0xF8) == 0xF0) {
    need = 3;
    cp = lead & 0x07u;
  } else {
    return 0xFFFFFFFF;
  }
  if (at + need >= text.size()) return 0xFFFFFFFF;
  for (std::size_t i = 1; i <= need; ++i) {
    const auto trail = static_cast<unsigned char>(text[at + i]);
    if ((trail & 0xC0) != 0x80) return 0xFFFFFFFF;
    cp = (cp << 6) | (trail & 0x3Fu);
  }
  length = need + 1;
  return cp;
}

Unit AsciiUnit(char c) {
  if (c >= 'a' && c <= 'z') return LetterUnit(std::string_view(&"abcdefghijklmnopqrstuvwxyz"[c - 'a'], 1));
  if (c >= 'A' && c <= 'Z') return LetterUnit(std::string_view(&"abcdefghijklmnopqrstuvwxyz"[c - 'A'], 1));
  if (c >= '0' && c <= '9') return Unit{Kind::Digit, {}, c, kDigitAlikes[static_cast<std::size_t>(c - '0')]};
  switch (c) {
    case '$': return SymbolUnit('s');
    case '@': return SymbolUnit('a');
    case '|': return SymbolUnit('l');
    case '!': return Unit{Kind::Symbol, {}, 0, 'i', true};
    default: return Unit{};
  }
}

Unit WideUnit(char32_t cp, std::string_view bytes) {
  if (cp >= 0xC0 && cp <= 0xFF) {
    const std::string_view letters = kLatin1Letters[cp - 0xC0];
    return letters.empty() ? Unit{} : LetterUnit(letters);
  }
  switch (cp) {
    case 0xAA: return LetterUnit("a");   // ª
    case 0xB5: return LetterUnit("u");   // µ
    case 0xBA: return LetterUnit("o");   // º
    case 0x160: case 0x161: return LetterUnit("s");    // Š š
    case 0x152: case 0x153: return LetterUnit("oe");   // Œ œ
    case 0x17D: case 0x17E: return LetterUnit("z");    // Ž ž
    case 0x178: return LetterUnit("y");                // Ÿ
    case 0x192: return LetterUnit("f");                // ƒ
    case 0x20AC: return SymbolUnit('e');  // €
    case 0xA2: return SymbolUnit('c');    // ¢
    case 0xA3: return SymbolUnit('l');    // £
    case 0xA5: return SymbolUnit('y');    // ¥
    case 0xA9: return SymbolUnit('c');    // ©
    case 0xAE: return SymbolUnit('r');    // ®
    default: break;
  }
  // The rest of code page 1252 is punctuation and symbols; characters beyond
  // it are letters of other scripts, kept as they are.
  const bool in_1252 = cp < 0x100 || cp == 0x2013 || cp == 0x2014 || (cp >= 0x2018 && cp <= 0x2022) ||
                       cp == 0x2026 || cp == 0x2030 || cp == 0x2039 || cp == 0x203A || cp == 0x2122 ||
                       cp == 0x2C6 || cp == 0x2DC;
  if (in_1252 || cp == 0xFFFFFFFF) return Unit{};
  return Unit{Kind::Other, bytes};
}

// Where the tag that starts at `at` ends (just past its '>'), or `at` when
// the '<' there opens no tag.
std::size_t TagEnd(std::string_view text, std::size_t at) {
  if (at + 1 >= text.size()) return at;
  const char next = text[at + 1];
  const bool opens = (next >= 'a' && next <= 'z') || (next >= 'A' && next <= 'Z') || next == '/' || next == '!';
  if (!opens) return at;
  const std::size_t close = text.find('>', at + 1);
  return close == std::string_view::npos ? at : close + 1;
}

std::vector<Unit> Units(std::string_view text) {
  std::vector<Unit> units;
  units.reserve(text.size());
  std::size_t at = 0;
  while (at < text.size()) {
    if (text[at] == '<') {
      const std::size_t end = TagEnd(text, at);
      if (end != at) {
        at = end;
        continue;
      }
    }
    std::size_t length = 1;
    const char32_t cp = Decode(text, at, length);
    units.push_back(cp < 0x80 ? AsciiUnit(text[at]) : WideUnit(cp, text.substr(at, length)));
    at += length;
  }
  return units;
}

class Writer {
 public:
  explicit Writer(FoldedText& out) : out_(out) {}

  void StartWord() { word_open_ = false; }

  // A letter that repeats the one before it in the same word lengthens its run.
  void Letter(char c) {
    if (word_open_ && last_letter_ && out_.text.back() == c) {
      if (out_.runs.back() < 255) ++out_.runs.back();
      return;
    }
    Put(c);
    last_letter_ = true;
  }

  void Plain(std::string_view bytes) {
    for (char c : bytes) Put(c);
    last_letter_ = false;
  }

 private:
  void Put(char c) {
    if (!word_open_ && !out_.text.empty()) {
      out_.text.push_back(' ');
      out_.runs.push_back(1);
    }
    word_open_ = true;
    out_.text.push_back(c);
    out_.runs.push_back(1);
  }

  FoldedText& out_;
  bool word_open_ = false;
  bool last_letter_ = false;
};

void WriteLetters(Writer& writer, std::string_view letters) {
  for (char c : letters) writer.Letter(c);
}

// One word: units [begin, end), none of them a separator.
void FoldWord(const std::vector<Unit>& units, std::size_t begin, std::size_t end, bool one_word, Writer& writer) {
  bool has_letter = false;
  for (std::size_t i = begin; i < end; ++i) has_letter = has_letter || units[i].kind == Kind::Letter || units[i].kind == Kind::Other;
  // The '!'s at the end of a word are punctuation.
  std::size_t last = end;
  while (last > begin && units[last - 1].bang) --last;
  writer.StartWord();
  for (std::size_t i = begin; i < last; ++i) {
    const Unit& u = units[i];
    switch (u.kind) {
      case Kind::Letter: WriteLetters(writer, u.letters); break;
      case Kind::Other: writer.Plain(u.letters); break;
      case Kind::Digit:
        if (has_letter && u.alike != 0) {
          writer.Letter(u.alike);
        } else {
          writer.Plain(std::string_view(&u.digit, 1));
        }
        break;
      case Kind::Symbol:
        // Without a letter beside it a symbol is only punctuation.
        if (has_letter) {
          writer.Letter(u.alike);
        } else if (!one_word) {
          writer.StartWord();
        }
        break;
      case Kind::Separator: break;
    }
  }
}

FoldedText Fold(std::string_view text, bool one_word) {
  std::vector<Unit> units = Units(text);
  if (one_word) {
    // The '!'s that end a word of the text are punctuation however the words
    // are then joined.
    for (std::size_t i = units.size(); i-- > 0;) {
      if (units[i].bang && (i + 1 == units.size() || units[i + 1].kind == Kind::Separator)) units[i] = Unit{};
    }
    std::erase_if(units, [](const Unit& u) { return u.kind == Kind::Separator; });
  }
  FoldedText out;
  out.text.reserve(text.size());
  out.runs.reserve(text.size());
  Writer writer(out);
  std::size_t begin = 0;
  while (begin < units.size()) {
    if (units[begin].kind == Kind::Separator) {
      ++begin;
      continue;
    }
    std::size_t end = begin;
    while (end < units.size() && units[end].kind != Kind::Separator) ++end;
    FoldWord(units, begin, end, one_word, writer);
    begin = end;
  }
  return out;
}

}  // namespace

FoldedText FoldForMatching(std::string_view text) { return Fold(text, false); }

FoldedText FoldWithoutSpaces(std::string_view text) { return Fold(text, true); }

bool FoldedMatchAt(const FoldedText& line, std::size_t at, const FoldedText& phrase) {
  const std::size_t size = phrase.text.size();
  if (line.text.compare(at, size, phrase.text) != 0) return false;
  for (std::size_t i = 0; i < size; ++i) {
    if (line.runs[at + i] < phrase.runs[i]) return false;
  }
  return true;
}

}  // namespace vantors
