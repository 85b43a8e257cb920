#include "base/text.h"

#include <limits>

namespace vantors {

namespace {

// UTF-8 lead and trail bytes of the accented capitals of code page 1252 and
// the bytes of their lowercase partners (all two-byte sequences).
bool LowerTwoByte(unsigned char lead, unsigned char trail, unsigned char& out_lead, unsigned char& out_trail) {
  out_lead = lead;
  out_trail = trail;
  if (lead == 0xC3 && trail >= 0x80 && trail <= 0x9E && trail != 0x97) {  // U+00C0..U+00DE but ×
    out_trail = static_cast<unsigned char>(trail + 0x20);
    return true;
  }
  if (lead == 0xC5 && (trail == 0xA0 || trail == 0x92 || trail == 0xBD)) {  // Š Œ Ž
    out_trail = static_cast<unsigned char>(trail + 1);
    return true;
  }
  if (lead == 0xC5 && trail == 0xB8) {  // Ÿ -> ÿ (U+00FF)
    out_lead = 0xC3;
    out_trail = 0xBF;
    return true;
  }
  return false;
}

}  // namespace

std::string Lowercase(std::string_view text) {
  std::string out(text);
  for (std::size_t i = 0; i < out.size(); ++i) {
    auto c = static_cast<unsigned char>(out[i]);
    if (c >= 'A' && c <= 'Z') {
      out[i] = static_cast<char>(c + 32);
    } else if ((c == 0xC3 || c == 0xC5) && i + 1 < out.size()) {
      unsigned char lead = 0;
      unsigned char trail = 0;
      if (LowerTwoByte(c, static_cast<unsigned char>(out[i + 1]), lead, trail)) {
        out[i] = static_cast<char>(lead);
        out[i + 1] = static_cast<char>(trail);
        ++i;
      }
    }
  }
  return out;
}

std::string ReplaceAll(std::string_view text, std::string_view find, std::string_view replacement) {
  if (find.empty()) return std::string(text);
  std::string out;
  out.reserve(text.size());
  std::size_t pos = 0;
  for (;;) {
    const std::size_t hit = text.find(find, pos);
    if (hit == std::string_view::npos) break;
    out.append(text.substr(pos, hit - pos));
    out.append(replacement);
    pos = hit + find.size();
  }
  out.append(text.substr(pos));
  return out;
}

std::string ReplaceText(std::string_view text, std::string_view find, std::string_view replacement,
                        std::size_t* replaced) {
  if (replaced) *replaced = 0;
  if (find.empty()) return std::string(text);
  const std::string lower_find = Lowercase(find);
  // Lowercase keeps every character's length, so a place in `lower` is the
  // same place in `text`. The text is copied once, piece by piece, so the
  // time grows with its length however many matches it holds.
  const std::string lower = Lowercase(text);
  std::string out;
  out.reserve(text.size());
  std::size_t from = 0;
  std::size_t pos = lower.find(lower_find);
  while (pos != std::string::npos) {
    out.append(text.substr(from, pos - from)).append(replacement);
    from = pos + lower_find.size();
    pos = lower.find(lower_find, from);
    if (replaced) ++*replaced;
  }
  out.append(text.substr(from));
  return out;
}

bool ContainsIgnoreCase(std::string_view haystack, std::string_view needle) {
  if (needle.empty()) return true;
  return Lowercase(haystack).find(Lowercase(needle)) != std::string::npos;
}

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && Lowercase(a) == Lowercase(b);
}

std::string Decimal(long long value) { return std::to_string(value); }

long long LeadingNumber(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  long long value = 0;
  constexpr long long kMax = std::numeric_limits<long long>::max();
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
    const int digit = text[i] - '0';
    value = value > (kMax - digit) / 10 ? kMax : value * 10 + digit;
  }
  return negative ? -value : value;
}

}  // namespace vantors
