#pragma once
// A feature of the bot: an object that owns its timers, its state and its
// memory of what it last looked at, and acts through the bot's shared
// services only. The layers above the core compose the features into the
// bot (ComposeFeatures); the commands reach a feature through the bot, and
// the state report reads the features, never their fields.
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "client/chat_client.h"
#include "core/act_history.h"
#include "ui/bot_windows.h"

namespace vantors {

// Rows of the state report, KEY and VALUE, in their order.
using StateRows = std::vector<std::pair<std::string, std::string>>;

class Bot;

// Makes the bot's features (Bot::Compose), once, while the bot is being made.
using ComposeFeatures = void (*)(Bot& bot);

class Feature {
 public:
  Feature() = default;
  Feature(const Feature&) = delete;
  Feature& operator=(const Feature&) = delete;
  virtual ~Feature() = default;

  // Start-up is over: `last` is the transcript's last line now, which was
  // said before the start.
  virtual void Started(const LastLine& last) { (void)last; }
  // The journal's start line is written: what the feature does at once
  // (lifting what ended while the bot was closed) is journaled after it.
  virtual void Begin() {}
  // Appends the feature's rows of the state report.
  virtual void ReportState(StateRows& rows) const { (void)rows; }
  // One line delivered by the chat-line source, to every feature that
  // hears them, in the order they were composed; each hears the source on
  // its own, with a queue of its own (client/chat_line_consumers.h).
  virtual void HearChatLine(const std::string& sender, const std::string& text) {
    (void)sender;
    (void)text;
  }
  // The name of a feature that hears the chat lines, for the journal's line
  // of a chat line its full queue dropped ("flood guard"); none: the
  // feature hears no line and is no consumer of the source.
  virtual std::string_view ChatLineHearer() const { return {}; }
  // The owner or an operator acted by hand on the member `name` (`act`: the
  // journal's word for it, "uneject", "ignore off", "permeject add"…): a
  // feature that keeps an act pending on him lets the later act win.
  virtual void ActedByHand(std::string_view act, const std::string& name) {
    (void)act;
    (void)name;
  }
  // An undo of `act`: the feature that carries out acts of its kind (bans
  // and mutes, strikes, the entries of a list of its own) reverses it and
  // says what came of it; none from every other feature.
  virtual std::optional<UndoResult> UndoAct(const PastAct& act) {
    (void)act;
    return std::nullopt;
  }
  // The remove item of the pop-up menu of `list`, with entry `index` (from
  // 0) selected, which the list holds: true when the feature owns that menu
  // and dealt with it.
  virtual bool RemoveByMenu(ListId list, int index) {
    (void)list;
    (void)index;
    return false;
  }
};

}  // namespace vantors
