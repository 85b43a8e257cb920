#include "client/line_rules.h"

#include "base/text.h"

namespace vantors {

std::string_view LastLineOf(std::string_view transcript) {
  const std::size_t cr = transcript.rfind('\r');
  return cr == std::string_view::npos ? transcript : transcript.substr(cr + 1);
}

std::string_view CutAtLink(std::string_view line) {
  const std::size_t at = line.find(" Link");
  return at == std::string_view::npos ? line : line.substr(0, at);
}

std::string SenderOf(std::string_view line) {
  const std::size_t colon = line.find(':');
  return colon == std::string_view::npos ? std::string() : std::string(line.substr(0, colon));
}

std::string TextOf(std::string_view line) {
  const std::size_t colon = line.find(':');
  const std::size_t start = colon == std::string_view::npos ? 2 : colon + 3;
  if (start > line.size()) return std::string(line);
  return std::string(line.substr(start));
}

ChatLine SplitLine(std::string_view line, bool gate_open) {
  return ChatLine{SenderOf(line), gate_open ? TextOf(line) : std::string()};
}

std::string ScreenNameFromWelcome(std::string_view caption) {
  return ReplaceAll(ReplaceAll(caption, "Welcome, ", ""), "!", "");
}

int PickMemberEntry(const std::vector<std::string>& entries, std::string_view name) {
  if (name.empty()) return -1;
  // The entry spelled as the name is the member meant, before a case twin.
  for (std::size_t i = 0; i < entries.size(); ++i) {
    if (entries[i] == name) return static_cast<int>(i);
  }
  const std::string target = Lowercase(name);
  int last_containing = -1;
  for (std::size_t i = 0; i < entries.size(); ++i) {
    if (entries[i].empty()) continue;
    const std::string entry = Lowercase(entries[i]);
    if (entry == target) return static_cast<int>(i);
    if (entry.find(target) != std::string::npos) last_containing = static_cast<int>(i);
  }
  return last_containing;
}

namespace {

std::string ScreenNameKey(std::string_view name) {
  std::string key = Lowercase(name);
  std::erase(key, ' ');
  return key;
}

}  // namespace

bool SameScreenName(std::string_view a, std::string_view b) {
  const std::string key = ScreenNameKey(a);
  return !key.empty() && key == ScreenNameKey(b);
}

int FindIgnoreEntry(const std::vector<std::string>& entries, std::string_view name) {
  const std::string target = Lowercase(name);
  for (std::size_t i = 0; i < entries.size(); ++i) {
    if (Lowercase(entries[i]) == target) return static_cast<int>(i);
  }
  return -1;
}

}  // namespace vantors
