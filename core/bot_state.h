#pragma once
// Everything the bot remembers while it runs, grouped by the window that
// shows or carries it. Field names are the names of the controls that hold
// them in the windows; a feature's on/off state is its timer's enabled state.
#include <string>
#include <vector>

#include "base/event_loop.h"
#include "client/chat_client.h"
#include "core/bot_lists.h"

namespace vantors {

struct Form1State {
  std::string lblHandle;             // the owner's handle used inside announcements
  // Members ejected so far, decimal text. Start-up sets it from prefs.ini;
  // until then it holds the counter label's placeholder caption "Label4",
  // which is what the window showed before the start.
  std::string lblEjected = "Label4";
};

struct BotState {
  Form1State form1;
};

}  // namespace vantors
