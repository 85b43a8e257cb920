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


inline constexpr const char* kAllowed = "enabled";
inline constexpr const char* kWithheld = "enable";

struct Form1State {
  std::string lblHandle;             // the owner's handle used inside announcements
  std::string lblEjected = "Label4";  // members ejected so far, decimal text (set at start-up)
  std::string Label9 = kWithheld;     // operators may op: "enabled" / "enable"
  std::string Label10 = kWithheld;    // operators may immune
  std::string Label11 = kWithheld;    // operators may deop
  std::string Label12 = kWithheld;    // operators may unimmune
  std::string Label2;                 // operator matched by the channel's sender test
  std::string Label3 = "Label3";      // eject target
  LineId actedLine = 0;               // the transcript line the owner engine last acted on
  List List1;                         // member work list of the moderation routines
  List List2;                         // match work list of the moderation routines
  Timer Timer1;                       // owner command engine, 10 ms, always on
};

struct BotState {
  Form1State form1;
};

}  // namespace vantors
