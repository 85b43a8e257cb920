#pragma once
// The flood guard (FLOOD=LINES/SECONDS, FLOOD_REPEAT=K, FLOOD_ACTION=): it
// hears every line of the room through the chat-line source, so a burst
// between two ticks of the scanners is counted whole, and ejects, ignores or
// strikes a member who says more than LINES lines within SECONDS seconds or
// the same line K times in a row, as the automatic rules act. The owner, operators and
// immune members are never acted on. With OBSERVE=flood it only journals.
#include <string>

#include "core/feature.h"
#include "core/flood_counter.h"
#include "core/journal_acts.h"

namespace vantors {

class Bot;

class FloodGuard : public Feature {
 public:
  explicit FloodGuard(Bot& bot);

  // One line delivered by the chat-line source.
  void HearLine(const std::string& sender, const std::string& text);
  void HearChatLine(const std::string& sender, const std::string& text) override { HearLine(sender, text); }
  std::string_view ChatLineHearer() const override { return journal::kFloodGuard; }

 private:
  Bot& bot_;
  FloodCounter counter_;  // each member's recent lines
};

}  // namespace vantors
