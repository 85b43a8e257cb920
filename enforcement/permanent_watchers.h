#pragma once
// The permanent watchers (each two steps every 900 ms while on): a newcomer
// of the room who is on the permanent eject or ignore list is caught. The
// newcomer step compares the room's people with those of its previous tick;
// the catch step looks the last newcomer up in the permanent list.
#include <cstdint>
#include <string>

#include "base/event_loop.h"
#include "client/chat_client.h"
#include "core/bot_lists.h"
#include "core/containing_search.h"
#include "core/feature.h"

namespace vantors {

class Bot;
struct WatcherRules;

class PermanentWatcher : public Feature {
 public:
  // The newcomer step first, then the catch step.
  void SetRunning(bool on);
  bool Running() const { return newcomer_timer_.Enabled() && catch_timer_.Enabled(); }

  void NewcomerStep();
  void CatchStep();

  void ReportState(StateRows& rows) const override;

 protected:
  PermanentWatcher(Bot& bot, const WatcherRules& rules);

 private:
  Bot& bot_;
  const WatcherRules& rules_;
  List known_;                // the people at the end of the previous newcomer tick
  std::string last_room_key_;  // the room key of the previous newcomer tick
  // The newcomer value: the template with the newcomer's name in it, and
  // "label1" once caught. Before the first newcomer it is "Label1", the
  // placeholder it starts with: the catch step looks it up like a name, so
  // a member whose list entry holds "label1" is caught as the watcher
  // starts; users see that, so the value stays.
  std::string newcomer_ = "Label1";
  ContainingSearch search_;             // the permanent list, prepared
  std::uint64_t search_version_ = 0;    // the list version search_ was made from
  Timer newcomer_timer_;
  Timer catch_timer_;
};

class PermanentEjector : public PermanentWatcher {
 public:
  explicit PermanentEjector(Bot& bot);
};

class PermanentIgnorer : public PermanentWatcher {
 public:
  explicit PermanentIgnorer(Bot& bot);
};

// The room key: the chat room window's value written as a signed 32-bit
// decimal; when that text holds a "-", the part that starts two characters
// after it. Serves only to notice that the room window changed.
std::string RoomKey(ClientWindow room);

}  // namespace vantors
