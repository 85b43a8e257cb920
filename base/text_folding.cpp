#include "base/text_folding.h"

#include <array>
#include <cstddef>
#include <cstring>

namespace vantors {

namespace {

// What one character of the text is to the reading.
enum class Kind : std::uint8_t {
  Letter,  // `letters` holds its plain lowercase letter(s)
  Other,   // a character of another script: `letters` holds its bytes
  Digit,   // `letters` holds the digit, `alikes` the letters it may stand for
  Symbol,  // a symbol that may stand for the letters `alikes`
  Mask,    // '*' or '#': stands for one letter inside a word
  Space,
  Stop,    // '.', '?', ';'
  Punct,
};

struct Char {
  Kind kind = Kind::Punct;
  std::string_view letters;
  std::string_view alikes;
  bool bang = false;      // '!': a symbol inside a word, a stop at its end
  bool hash = false;      // '#'
  bool at = false;        // '@': a mask in a masked word
  bool currency = false;  // $ € £ ¥ ¢
  char raw = 0;
};

// Plain letters of U+00C0 to U+00FF; empty for × and ÷.
constexpr std::array<std::string_view, 64> kLatin1Letters = {
    "a", "a", "a", "a", "a", "a", "ae", "c", "e", "e", "e", "e", "i", "i", "i",  "i",   // À..Ï
    "d", "n", "o", "o", "o", "o", "o",  "",  "o", "u", "u", "u", "u", "y", "th", "ss",  // Ð..ß
    "a", "a", "a", "a", "a", "a", "ae", "c", "e", "e", "e", "e", "i", "i", "i",  "i",   // à..ï
    "d", "n", "o", "o", "o", "o", "o",  "",  "o", "u", "u", "u", "u", "y", "th", "y",   // ð..ÿ
};

// The letters a digit may stand for inside a word; none for 2 and 6.
constexpr std::array<std::string_view, 10> kDigitAlikes = {"o", "il", "", "e", "a", "s", "", "t", "b", "g"};
constexpr std::string_view kDigits = "0123456789";
constexpr std::string_view kAlphabet = "abcdefghijklmnopqrstuvwxyz";

Char Make(Kind kind, std::string_view letters = {}, std::string_view alikes = {}) {
  Char c;
  c.kind = kind;
  c.letters = letters;
  c.alikes = alikes;
  return c;
}
Char LetterChar(std::string_view letters) { return Make(Kind::Letter, letters); }
Char SymbolChar(std::string_view alikes, bool currency = false) {
  Char c = Make(Kind::Symbol, {}, alikes);
  c.currency = currency;
  return c;
}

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

Char AsciiChar(char c) {
  if (c >= 'a' && c <= 'z') return LetterChar(kAlphabet.substr(static_cast<std::size_t>(c - 'a'), 1));
  if (c >= 'A' && c <= 'Z') return LetterChar(kAlphabet.substr(static_cast<std::size_t>(c - 'A'), 1));
  if (c >= '0' && c <= '9') {
    const auto d = static_cast<std::size_t>(c - '0');
    return Make(Kind::Digit, kDigits.substr(d, 1), kDigitAlikes[d]);
  }
  Char out;
  switch (c) {
    case ' ': case '\t': case '\r': case '\n': case '\v': case '\f': out.kind = Kind::Space; break;
    case '.': case '?': case ';': out.kind = Kind::Stop; break;
    case '$': out = SymbolChar("s", true); break;
    case '@': out = SymbolChar("a"); out.at = true; break;
    case '|': out = SymbolChar("li"); break;
    case '!': out = SymbolChar("i"); out.bang = true; break;
    case '*': out.kind = Kind::Mask; break;
    case '#': out.kind = Kind::Mask; out.hash = true; break;
    default: break;
  }
  out.raw = c;
  return out;
}

Char WideChar(char32_t cp, std::string_view bytes) {
  if (cp == 0xDF) {  // ß: a German double s, or a b written to look like one
    Char c = LetterChar("ss");
    c.alikes = "b";
    return c;
  }
  if (cp >= 0xC0 && cp <= 0xFF) {
    const std::string_view letters = kLatin1Letters[cp - 0xC0];
    return letters.empty() ? Char{} : LetterChar(letters);
  }
  switch (cp) {
    case 0xA0: return Make(Kind::Space);           // no-break space
    case 0xAA: return LetterChar("a");             // ª
    case 0xB5: return LetterChar("u");             // µ
    case 0xBA: return LetterChar("o");             // º
    case 0x160: case 0x161: return LetterChar("s");    // Š š
    case 0x152: case 0x153: return LetterChar("oe");   // Œ œ
    case 0x17D: case 0x17E: return LetterChar("z");    // Ž ž
    case 0x178: return LetterChar("y");                // Ÿ
    case 0x192: return LetterChar("f");                // ƒ
    case 0x20AC: return SymbolChar("e", true);  // €
    case 0xA2: return SymbolChar("c", true);    // ¢
    case 0xA3: return SymbolChar("l", true);    // £
    case 0xA5: return SymbolChar("y", true);    // ¥
    case 0xA9: return SymbolChar("c");          // ©
    case 0xAE: return SymbolChar("r");          // ®
    case 0x2020: return SymbolChar("t");        // †
    case 0xA7: return SymbolChar("s");          // §
    case 0xB9: return SymbolChar("il");         // ¹
    case 0xA1: return SymbolChar("i");          // ¡
    default: break;
  }
  // The rest of code page 1252 is punctuation and symbols; characters beyond
  // it are letters of other scripts, kept as they are.
  const bool in_1252 = cp < 0x100 || cp == 0x2013 || cp == 0x2014 || (cp >= 0x2018 && cp <= 0x2022) ||
                       cp == 0x2026 || cp == 0x2030 || cp == 0x2039 || cp == 0x203A || cp == 0x2122 ||
                       cp == 0x2C6 || cp == 0x2DC || cp == 0x2021;
  if (in_1252 || cp == 0xFFFFFFFF) return Char{};
  return Make(Kind::Other, bytes);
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

std::vector<Char> Chars(std::string_view text) {
  std::vector<Char> chars;
  chars.reserve(text.size());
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
    chars.push_back(cp < 0x80 ? AsciiChar(text[at]) : WideChar(cp, text.substr(at, length)));
    at += length;
  }
  return chars;
}

bool InWord(Kind k) { return k == Kind::Letter || k == Kind::Other || k == Kind::Digit || k == Kind::Symbol || k == Kind::Mask; }
bool IsLetter(Kind k) { return k == Kind::Letter || k == Kind::Other; }

// A stretch of characters that may be read as a word.
struct Proto {
  enum Type : std::uint8_t { Word, Digits, Single, Candidate };
  std::size_t begin;
  std::size_t end;
  Type type;
  bool after_hash = false;
  bool run_single = false;  // a single of a run of singles read as one word
  std::size_t run = 0;      // which run of singles (run_single only)
};

// The pieces of the text that may be words: a run of word characters less
// the '!'s at its end and the masks at its ends; without a letter, its
// digits; a single character alone is a single or, if not a letter, a
// candidate that only a run of singles makes a letter.
std::vector<Proto> Protos(const std::vector<Char>& chars) {
  std::vector<Proto> protos;
  std::size_t at = 0;
  while (at < chars.size()) {
    if (!InWord(chars[at].kind)) {
      ++at;
      continue;
    }
    std::size_t begin = at;
    std::size_t end = at;
    while (end < chars.size() && InWord(chars[end].kind)) ++end;
    at = end;
    if (end - begin == 1) {
      const Kind k = chars[begin].kind;
      if (IsLetter(k)) protos.push_back({begin, end, Proto::Single});
      if (k == Kind::Digit || k == Kind::Symbol) protos.push_back({begin, end, Proto::Candidate});
      continue;
    }
    bool after_hash = false;
    while (end - begin > 1 && (chars[end - 1].bang || chars[end - 1].kind == Kind::Mask)) --end;
    while (end - begin > 1 && chars[begin].kind == Kind::Mask) {
      after_hash = after_hash || chars[begin].hash;
      ++begin;
    }
    bool has_letter = false;
    for (std::size_t i = begin; i < end; ++i) has_letter = has_letter || IsLetter(chars[i].kind);
    if (has_letter) {
      if (end - begin == 1) {
        protos.push_back({begin, end, Proto::Single, after_hash});
      } else {
        protos.push_back({begin, end, Proto::Word, after_hash});
      }
      continue;
    }
    // No letter: the digits, each run of them a number.
    for (std::size_t i = begin; i < end;) {
      if (chars[i].kind != Kind::Digit) {
        ++i;
        continue;
      }
      std::size_t j = i;
      while (j < end && chars[j].kind == Kind::Digit) ++j;
      protos.push_back({i, j, Proto::Digits});
      i = j;
    }
  }
  return protos;
}

struct Gap {
  bool space = false;
  bool stop = false;  // a sentence ends in it
};

Gap GapBetween(const std::vector<Char>& chars, std::size_t begin, std::size_t end) {
  Gap gap;
  bool stopped = false;
  for (std::size_t i = begin; i < end; ++i) {
    const Char& c = chars[i];
    if (c.kind == Kind::Space) {
      gap.space = true;
      if (stopped) gap.stop = true;
    } else if (c.kind == Kind::Stop || c.bang) {
      stopped = true;
    }
  }
  return gap;
}

void Put(FoldUnit& unit, std::string_view letters) {
  const std::size_t size = letters.size() < sizeof unit.literal ? letters.size() : sizeof unit.literal;
  std::memcpy(unit.literal, letters.data(), size);
  unit.literal_size = static_cast<std::uint8_t>(size);
}

}  // namespace

std::string_view FoldUnit::Shown() const {
  if (literal_size > 0 && !(alikes.size() > 0 && literal[0] >= '0' && literal[0] <= '9')) return Literal();
  if (!alikes.empty()) return alikes.substr(0, 1);
  if (mask) return std::string_view(&raw, 1);
  return Literal();
}

FoldedLine FoldLine(std::string_view text) {
  const std::vector<Char> chars = Chars(text);
  std::vector<Proto> protos = Protos(chars);

  // Runs of singles: singles and candidates in a row with two letters or
  // more among them are read as letters of one word.
  std::size_t runs = 0;
  for (std::size_t i = 0; i < protos.size();) {
    std::size_t j = i;
    std::size_t letters = 0;
    while (j < protos.size() && (protos[j].type == Proto::Single || protos[j].type == Proto::Candidate)) {
      if (protos[j].type == Proto::Single) ++letters;
      ++j;
    }
    if (j == i) {
      ++i;
      continue;
    }
    // A '!' or '|' stands for a letter only between others ("s p ! t"); at
    // either end of the run it is punctuation ("s p a m !").
    std::size_t first = i;
    std::size_t last = j;
    const auto edge_mark = [&](std::size_t k) {
      return protos[k].type == Proto::Candidate && (chars[protos[k].begin].bang || chars[protos[k].begin].raw == '|');
    };
    while (first < last && edge_mark(first)) ++first;
    while (last > first && edge_mark(last - 1)) --last;
    if (letters >= 2) {
      for (std::size_t k = first; k < last; ++k) {
        protos[k].run_single = true;
        protos[k].run = runs;
      }
      ++runs;
    }
    i = j;
  }
  // A candidate outside a run is a number or punctuation.
  std::erase_if(protos, [&](Proto& p) {
    if (p.type != Proto::Candidate || p.run_single) return false;
    if (chars[p.begin].kind != Kind::Digit) return true;
    p.type = Proto::Digits;
    return false;
  });

  FoldedLine out;
  out.words.reserve(protos.size());
  out.units.reserve(chars.size());
  std::uint32_t sentence = 0;
  std::uint32_t segment = 0;
  // Whether each run of singles holds tight marks and spaces between them.
  std::vector<std::uint8_t> run_gaps(runs, 0);
  for (std::size_t i = 1; i < protos.size(); ++i) {
    if (protos[i].run_single && protos[i - 1].run_single && protos[i].run == protos[i - 1].run) {
      const Gap gap = GapBetween(chars, protos[i - 1].end, protos[i].begin);
      run_gaps[protos[i].run] |= gap.space ? 1 : 2;
    }
  }
  for (std::size_t i = 0; i < protos.size(); ++i) {
    const Proto& p = protos[i];
    if (i > 0) {
      const Proto& q = protos[i - 1];
      const Gap gap = GapBetween(chars, q.end, p.begin);
      const bool same_run = p.run_single && q.run_single && p.run == q.run;
      if (gap.stop && !same_run) ++sentence;
      if (!same_run || (gap.space && run_gaps[p.run] == 3)) ++segment;
    }
    FoldWord word;
    word.begin = static_cast<std::uint32_t>(out.units.size());
    word.sentence = sentence;
    word.segment = segment;
    word.single = p.run_single;
    std::size_t alike_chars = 0;
    bool masked = false;
    for (std::size_t k = p.begin; k < p.end; ++k) masked = masked || chars[k].kind == Kind::Mask;
    masked = masked && p.type == Proto::Word;
    for (std::size_t k = p.begin; k < p.end; ++k) {
      const Char& c = chars[k];
      FoldUnit unit;
      switch (c.kind) {
        case Kind::Letter:
        case Kind::Other:
          Put(unit, c.letters);
          word.has_letter = true;
          if (p.type != Proto::Digits) unit.alikes = c.alikes;
          break;
        case Kind::Digit:
          Put(unit, c.letters);
          if (p.type != Proto::Digits) {
            unit.alikes = c.alikes;
            if (!c.alikes.empty()) ++alike_chars;
          }
          break;
        case Kind::Symbol:
          if (masked && c.at && k > p.begin && k + 1 < p.end) {
            unit.mask = true;
          } else {
            unit.alikes = c.alikes;
          }
          ++alike_chars;
          break;
        case Kind::Mask: unit.mask = true; break;
        default: break;
      }
      unit.raw = c.raw;
      out.units.push_back(unit);
    }
    word.end = static_cast<std::uint32_t>(out.units.size());
    word.masked = masked;
    if (p.type == Proto::Word) {
      bool currency_by_digit = false;
      for (std::size_t k = p.begin; k < p.end; ++k) {
        if (!chars[k].currency) continue;
        const bool before = k > p.begin && chars[k - 1].kind == Kind::Digit;
        const bool after = k + 1 < p.end && chars[k + 1].kind == Kind::Digit;
        currency_by_digit = currency_by_digit || before || after;
      }
      word.code = 2 * alike_chars > p.end - p.begin || p.after_hash || currency_by_digit;
    }
    out.words.push_back(word);
  }
  // Stretched segments: three units in a row that show the same letter.
  for (std::size_t i = 0; i < out.words.size();) {
    std::size_t j = i;
    while (j < out.words.size() && out.words[j].segment == out.words[i].segment) ++j;
    std::size_t same = 0;
    std::string_view before;
    bool stretched = false;
    for (std::uint32_t u = out.words[i].begin; u < out.words[j - 1].end && !stretched; ++u) {
      const std::string_view shown = out.units[u].Shown();
      same = shown == before ? same + 1 : 1;
      before = shown;
      stretched = same >= 3;
    }
    for (std::size_t k = i; k < j; ++k) out.words[k].stretched = stretched;
    i = j;
  }
  return out;
}

std::vector<std::string> FoldedWords(const FoldedLine& line) {
  std::vector<std::string> words;
  for (std::size_t i = 0; i < line.words.size(); ++i) {
    const FoldWord& word = line.words[i];
    if (i == 0 || line.words[i - 1].segment != word.segment) words.emplace_back();
    for (std::uint32_t u = word.begin; u < word.end; ++u) words.back().append(line.units[u].Shown());
  }
  return words;
}

std::string FoldedText(std::string_view text) {
  std::string out;
  for (const std::string& word : FoldedWords(FoldLine(text))) {
    if (!out.empty()) out.push_back(' ');
    out.append(word);
  }
  return out;
}

}  // namespace vantors
