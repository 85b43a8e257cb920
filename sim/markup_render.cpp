#include "sim/markup_render.h"

#include <optional>

#include "base/text.h"

namespace vantors::sim {

namespace {

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }
bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// The character references the bot writes for text from outside: "&lt;",
// "&gt;" and "&amp;". Any other '&' is itself.
std::string Unescaped(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    const std::string_view rest = text.substr(i);
    if (rest.starts_with("&lt;")) {
      out += '<';
      i += 3;
    } else if (rest.starts_with("&gt;")) {
      out += '>';
      i += 3;
    } else if (rest.starts_with("&amp;")) {
      out += '&';
      i += 4;
    } else {
      out += text[i];
    }
  }
  return out;
}

struct Tag {
  bool closing = false;
  std::string name;   // lowercased
  std::string attrs;  // everything between the name and '>'
  std::size_t end = 0;  // index just past '>'
};

// A tag of the vocabulary starting at `pos` ('<'), or nothing when the text
// there is not one.
std::optional<Tag> ReadTag(std::string_view line, std::size_t pos) {
  Tag tag;
  std::size_t i = pos + 1;
  if (i < line.size() && line[i] == '/') {
    tag.closing = true;
    ++i;
  }
  const std::size_t name_start = i;
  while (i < line.size() && IsLetter(line[i])) ++i;
  if (i == name_start || i == line.size()) return std::nullopt;
  if (line[i] != '>' && !IsSpace(line[i])) return std::nullopt;
  tag.name = Lowercase(line.substr(name_start, i - name_start));
  if (tag.name != "font" && tag.name != "b" && tag.name != "i" && tag.name != "u" && tag.name != "a") {
    return std::nullopt;
  }
  const std::size_t close = line.find_first_of("<>", i);
  if (close == std::string_view::npos || line[close] != '>') return std::nullopt;
  tag.attrs = std::string(line.substr(i, close - i));
  tag.end = close + 1;
  return tag;
}

// The value of attribute `key` ("color", "href"): spaces after '=' are
// skipped, quotes removed; it runs to the next space.
std::optional<std::string> Attribute(std::string_view attrs, std::string_view key) {
  const std::string lower = Lowercase(attrs);
  const std::string wanted = std::string(key) + "=";
  std::size_t at = 0;
  for (;;) {
    at = lower.find(wanted, at);
    if (at == std::string::npos) return std::nullopt;
    // The key must stand on its own ("bgcolor=" is not "color=").
    if (at == 0 || IsSpace(lower[at - 1])) break;
    at += wanted.size();
  }
  std::size_t i = at + wanted.size();
  while (i < attrs.size() && IsSpace(attrs[i])) ++i;
  if (i < attrs.size() && (attrs[i] == '"' || attrs[i] == '\'')) {
    const char quote = attrs[i++];
    const std::size_t end = attrs.find(quote, i);
    return std::string(attrs.substr(i, end == std::string_view::npos ? std::string_view::npos : end - i));
  }
  std::size_t end = i;
  while (end < attrs.size() && !IsSpace(attrs[end])) ++end;
  return std::string(attrs.substr(i, end - i));
}

MarkupColour ColourOf(std::string_view value) {
  const std::string v = Lowercase(value);
  if (v == "#666666") return MarkupColour::Grey;
  if (v == "#c0c0c0") return MarkupColour::Silver;
  return MarkupColour::Normal;
}

std::string_view Trimmed(std::string_view s) {
  while (!s.empty() && IsSpace(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsSpace(s.back())) s.remove_suffix(1);
  return s;
}

class Parser {
 public:
  std::vector<MarkupRun> Parse(std::string_view line) {
    std::size_t pos = 0;
    while (pos < line.size()) {
      const std::size_t lt = line.find('<', pos);
      if (lt == std::string_view::npos) {
        Emit(Unescaped(line.substr(pos)));
        break;
      }
      Emit(Unescaped(line.substr(pos, lt - pos)));
      const auto tag = ReadTag(line, lt);
      if (!tag) {
        Emit("<");
        pos = lt + 1;
        continue;
      }
      Apply(*tag);
      pos = tag->end;
    }
    EndLink();
    return std::move(runs_);
  }

 private:
  void Emit(std::string_view text) {
    if (text.empty()) return;
    if (style_.link) link_text_ += text;
    if (!runs_.empty() && runs_.back().style == style_) {
      runs_.back().text += text;
    } else {
      runs_.push_back(MarkupRun{std::string(text), style_});
    }
  }

  void Apply(const Tag& tag) {
    if (tag.name == "font") {
      if (tag.closing) {
        if (!fonts_.empty()) {
          style_.colour = fonts_.back();
          fonts_.pop_back();
        }
        return;
      }
      fonts_.push_back(style_.colour);
      if (const auto colour = Attribute(tag.attrs, "color")) style_.colour = ColourOf(*colour);
    } else if (tag.name == "b") {
      style_.bold = !tag.closing;
    } else if (tag.name == "i") {
      style_.italic = !tag.closing;
    } else if (tag.name == "u") {
      style_.underline = !tag.closing;
    } else if (tag.name == "a") {
      EndLink();
      if (tag.closing) return;
      href_ = std::string(Trimmed(Attribute(tag.attrs, "href").value_or(std::string())));
      style_.link = true;
    }
  }

  // A link ends at "</a>", at the next link or at the end of the line. Its
  // address is shown after it unless its text already shows it.
  void EndLink() {
    if (!style_.link) return;
    if (!href_.empty() && link_text_.find(href_) == std::string::npos) Emit(" (" + href_ + ")");
    style_.link = false;
    href_.clear();
    link_text_.clear();
  }

  std::vector<MarkupRun> runs_;
  MarkupStyle style_;
  std::vector<MarkupColour> fonts_;  // the colours that open font tags replaced
  std::string href_;
  std::string link_text_;
};

std::string SgrOf(const MarkupStyle& style, const TerminalPalette& palette) {
  std::string params = "0";
  if (style.bold) params += ";1";
  if (style.colour == MarkupColour::Grey) params += ";2";
  if (style.italic) params += ";3";
  if (style.underline || style.link) params += ";4";
  if (style.colour == MarkupColour::Silver) params += palette.colours_256 ? ";38;5;103" : ";90";
  return "\x1b[" + params + "m";
}

}  // namespace

std::vector<MarkupRun> ParseMarkup(std::string_view line) { return Parser().Parse(line); }

std::string RenderAnsi(const std::vector<MarkupRun>& runs, const TerminalPalette& palette) {
  std::string out;
  MarkupStyle shown;
  for (const auto& run : runs) {
    if (run.style != shown) {
      out += run.style == MarkupStyle{} ? std::string("\x1b[0m") : SgrOf(run.style, palette);
      shown = run.style;
    }
    out += run.text;
  }
  if (shown != MarkupStyle{}) out += "\x1b[0m";
  return out;
}

std::string RenderPlain(const std::vector<MarkupRun>& runs) {
  std::string out;
  for (const auto& run : runs) out += run.text;
  return out;
}

std::string AnsiDim(std::string_view text) { return "\x1b[2m" + std::string(text) + "\x1b[0m"; }
std::string AnsiBold(std::string_view text) { return "\x1b[1m" + std::string(text) + "\x1b[0m"; }

}  // namespace vantors::sim
