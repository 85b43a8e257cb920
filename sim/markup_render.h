#pragma once
// Shows the chat client's HTML-like line markup in a terminal: the greys and
// the silver of the bot's lines, bold, italic, underline and the link tag.
// Tags need not be balanced: whatever is still open at the end of a line is
// closed there. A tag the client's vocabulary does not know is shown as the
// text it is; "&lt;", "&gt;" and "&amp;" show as the characters they stand
// for.
#include <string>
#include <string_view>
#include <vector>

namespace vantors::sim {

enum class MarkupColour {
  Normal,  // #000000, #000001 and every colour outside the vocabulary
  Grey,    // #666666
  Silver,  // #c0c0c0
};

struct MarkupStyle {
  MarkupColour colour = MarkupColour::Normal;
  bool bold = false;
  bool italic = false;
  bool underline = false;
  bool link = false;

  bool operator==(const MarkupStyle&) const = default;
};

// A stretch of text shown in one style.
struct MarkupRun {
  std::string text;
  MarkupStyle style;

  bool operator==(const MarkupRun&) const = default;
};

// The line's text in runs, neighbours of one style merged. A link whose
// text does not show its address gets the address after it, in brackets.
std::vector<MarkupRun> ParseMarkup(std::string_view line);

// How the styles become terminal attributes.
struct TerminalPalette {
  // The grey is shown dim. The silver needs a tone of its own that reads on
  // dark and light backgrounds alike: a slate grey on 256-colour terminals,
  // the "bright black" of the 16 colours elsewhere.
  bool colours_256 = true;
};

// The runs with SGR attributes; every line ends with the attributes reset,
// so nothing leaks into the next line. No background colour is ever set.
std::string RenderAnsi(const std::vector<MarkupRun>& runs, const TerminalPalette& palette = {});
// The runs' text alone.
std::string RenderPlain(const std::vector<MarkupRun>& runs);

// One SGR sequence for a whole piece of text (status lines, senders).
std::string AnsiDim(std::string_view text);
std::string AnsiBold(std::string_view text);

}  // namespace vantors::sim
