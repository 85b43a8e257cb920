#include "sim/room_words.h"

#include <array>
#include <utility>

namespace vantors::sim {

namespace {

// Form1 … Form5 by what a person sees of them.
constexpr std::array<std::pair<std::string_view, std::string_view>, 5> kWindows = {{
    {"Form1", "the main window"},
    {"Form2", "the \"auto eject phrases\" window"},
    {"Form3", "the \"auto ignore phrases\" window"},
    {"Form4", "the \"perma eject screen names\" window"},
    {"Form5", "the \"perma ignore screen names\" window"},
}};

constexpr std::array<std::pair<std::string_view, std::string_view>, 4> kWindowStates = {{
    {"shown", "is shown"},
    {"hidden", "is hidden"},
    {"minimised", "is minimised"},
    {"normal", "is restored"},
}};

// Events that are one fixed text.
constexpr std::array<std::pair<std::string_view, std::string_view>, 10> kFixed = {{
    {"glyph: closed", "the client's toolbar glyph closed"},
    {"leave", "the bot leaves the chat room (its window closes)"},
    {"closechat", "the bot closes the chat room for everyone"},
    {"transcript: cleared", "the bot clears the transcript"},
    {"welcome: hidden", "the client's Welcome window is hidden"},
    {"welcome: shown", "the client's Welcome window is shown"},
    {"im-window: closed", "the bot closes an instant-message window"},
    {"modal: answered", "the bot presses the button of the client's modal message"},
    {"msgbox: answered", "the bot presses OK in the \"America Online\" message box"},
    {"exit", "the program has ended"},
}};

std::string WindowWords(std::string_view rest) {
  const std::size_t space = rest.find(' ');
  const std::string_view form = rest.substr(0, space);
  const std::string_view state = space == std::string_view::npos ? "" : rest.substr(space + 1);
  std::string out;
  for (const auto& [name, words] : kWindows) {
    if (name == form) out = std::string(words);
  }
  if (out.empty()) return "window: " + std::string(rest);
  for (const auto& [name, words] : kWindowStates) {
    if (name == state) return out + " " + std::string(words);
  }
  return out + " " + std::string(state);
}

std::string FileWords(std::string_view rest) {
  const std::size_t colon = rest.find(": ");
  if (colon == std::string_view::npos) return "file: " + std::string(rest);
  const std::string name(rest.substr(0, colon));
  const std::string_view line = rest.substr(colon + 2);
  if (line == "(missing)") return name + " does not exist";
  if (line == "(empty)") return name + " is empty";
  return name + " | " + std::string(line);
}

std::string PromptWords(std::string_view rest) {
  const std::size_t bar = rest.rfind(" | ");
  if (bar == std::string_view::npos) return "the bot asks: " + std::string(rest);
  return "the bot's prompt \"" + std::string(rest.substr(bar + 3)) + "\" asks: " + std::string(rest.substr(0, bar));
}

std::string IgnoreWords(std::string_view rest) {
  if (rest.ends_with(" on")) return "you now ignore " + std::string(rest.substr(0, rest.size() - 3));
  if (rest.ends_with(" off")) return "you no longer ignore " + std::string(rest.substr(0, rest.size() - 4));
  return "ignore: " + std::string(rest);
}

}  // namespace

std::string RoomWords(std::string_view event) {
  for (const auto& [name, words] : kFixed) {
    if (event == name) return std::string(words);
  }
  auto rest = [&](std::string_view head) { return event.substr(head.size()); };
  if (event.starts_with("window: ")) return WindowWords(rest("window: "));
  if (event.starts_with("eject: ")) return std::string(rest("eject: ")) + " is ejected from the room";
  if (event.starts_with("uneject: ")) return std::string(rest("uneject: ")) + " may come back (off the ejected list)";
  if (event.starts_with("ignore: ")) return IgnoreWords(rest("ignore: "));
  if (event.starts_with("keyword: ")) return "the bot types " + std::string(rest("keyword: ")) + " into the client's keyword box";
  if (event.starts_with("enter: ")) return "the client enters the room \"" + std::string(rest("enter: ")) + "\"";
  if (event.starts_with("im: ")) return "instant message to " + std::string(rest("im: "));
  if (event.starts_with("prompt: ")) return PromptWords(rest("prompt: "));
  if (event.starts_with("messagebox: ")) return "the bot shows a message box: " + std::string(rest("messagebox: "));
  if (event.starts_with("file: ")) return FileWords(rest("file: "));
  return std::string(event);
}

}  // namespace vantors::sim
