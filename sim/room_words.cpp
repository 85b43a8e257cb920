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
    {"glyph: closed", "the bot closes the little picture at the end of the client's toolbar"},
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

// One line of the state report, said in words: the report's own words
// ("may-op=enable" is a permission withheld) stay in the scenario log.
struct StateKey {
  std::string_view key;
  std::string_view words;
  enum class Kind { Text, OnOff, Permission, List } kind;
};

constexpr StateKey kStateKeys[] = {
    {"handle", "your handle", StateKey::Kind::Text},
    {"ejected", "members ejected so far", StateKey::Kind::Text},
    {"gate", "", StateKey::Kind::Text},
    {"idle", "idle announcer (.idle)", StateKey::Kind::OnOff},
    {"minutes", "idle minutes counted", StateKey::Kind::Text},
    {"reason", "idle reason", StateKey::Kind::Text},
    {"recovery", "room recovery (.recon)", StateKey::Kind::OnOff},
    {"aeject", "auto-ejector (.aeon)", StateKey::Kind::OnOff},
    {"aignore", "auto-ignorer (.aion)", StateKey::Kind::OnOff},
    {"permeject", "permanent ejector (.peon)", StateKey::Kind::OnOff},
    {"permignore", "permanent ignorer (.pion)", StateKey::Kind::OnOff},
    {"channel", "operators' commands (.enable)", StateKey::Kind::OnOff},
    {"may-op", "operators may op members", StateKey::Kind::Permission},
    {"may-imm", "operators may make members immune", StateKey::Kind::Permission},
    {"may-deop", "operators may deop operators", StateKey::Kind::Permission},
    {"may-unimm", "operators may take immunity away", StateKey::Kind::Permission},
    {"operators", "operators", StateKey::Kind::List},
    {"immune", "immune members", StateKey::Kind::List},
    {"aeject-phrases", "auto eject phrases", StateKey::Kind::List},
    {"aignore-phrases", "auto ignore phrases", StateKey::Kind::List},
    {"permeject-list", "permanent eject list", StateKey::Kind::List},
    {"permignore-list", "permanent ignore list", StateKey::Kind::List},
};

std::string StateWords(std::string_view rest) {
  const std::size_t eq = rest.find('=');
  if (eq == std::string_view::npos) return "state: " + std::string(rest);
  const std::string_view key = rest.substr(0, eq);
  const std::string value(rest.substr(eq + 1));
  for (const StateKey& k : kStateKeys) {
    if (k.key != key) continue;
    const std::string words(k.words);
    switch (k.kind) {
      case StateKey::Kind::Text:
        if (key == "gate") {
          return value == "open" ? "the bot reads the room (its line gate is open)"
                                 : "the bot waits out a command's settle step (its line gate is closed)";
        }
        return words + ": " + (value.empty() ? std::string("none") : value);
      case StateKey::Kind::OnOff: return words + ": " + value;
      case StateKey::Kind::Permission:
        // The report keeps the bot's own label words: "enabled" grants,
        // "enable" (what the label offers to do) withholds.
        if (value == "enabled") return words + ": yes";
        if (value == "enable") return words + ": no";
        return words + ": " + value;
      case StateKey::Kind::List: {
        if (value.empty()) return words + ": none";
        std::string out = words + ": ";
        for (char c : value) {
          if (c == '|') out += ", ";
          else out += c;
        }
        return out;
      }
    }
  }
  return "state: " + std::string(rest);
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
  if (event.starts_with("state: ")) return StateWords(rest("state: "));
  return std::string(event);
}

}  // namespace vantors::sim
