#pragma once
// Everything the bot remembers while it runs, grouped by the window that
// shows or carries it. Field names are the names of the controls that hold
// them in the windows; a feature's on/off state is its timer's enabled state.
#include <string>
#include <vector>

#include "base/event_loop.h"
#include "client/chat_client.h"
#include "core/containing_search.h"
#include "core/flood_counter.h"
#include "core/loose_search.h"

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
  std::string lblRsn;                 // idle reason
  std::string lblMins = "1";          // idle minutes, decimal text
  std::string Label7 = "Label7";      // title of the room as last seen by room recovery
  std::string Label2;                 // operator matched by the channel's sender test
  std::string Label3 = "Label3";      // eject target
  LineId actedLine = 0;               // the transcript line the owner engine last acted on
  List List1;                         // member work list of the moderation routines
  List List2;                         // match work list of the moderation routines
  Timer Timer1;                       // owner command engine, 10 ms, always on
  Timer Timer2;                       // idle announcer, 60 s
  Timer Timer3;                       // room recovery, 1 ms
  Timer Timer4;                       // client watch, 500 ms, always on
};

// Form2 (auto-eject phrases) and Form3 (auto-ignore phrases).
struct PhraseFormState {
  List List1;                  // distinct candidate phrases of the current tick
  std::string Label1 = "Label1";  // current match, kept between ticks
  ContainingSearch search;     // List4 prepared for the scanner's search
  LineId actedLine = 0;        // the transcript line the scanner last acted on
  LooseSearch loose;           // List4 folded for the loose search (PHRASE_MATCH=loose)
  Timer Timer1;                // the scanner, 10 ms
};

// Form4 (permanent eject list) and Form5 (permanent ignore list).
struct WatcherFormState {
  List List1;                     // members known at the end of the previous newcomer tick
  List List2;                     // members read in the current newcomer tick
  List List3;                     // list entries that matched the newcomer
  std::string Text1 = "s$";       // template of the newcomer value
  std::string Label1 = "Label1";  // newcomer value; "label1" after a catch
  std::string lastRoomKey;        // room key of the previous newcomer tick
  ContainingSearch search;        // List4 prepared for the catch step's search
  Timer Timer1;                   // newcomer step, 900 ms
  Timer Timer2;                   // catch step, 900 ms

  bool Running() const { return Timer1.Enabled() && Timer2.Enabled(); }
};

struct BotState {
  Form1State form1;
  PhraseFormState form2;
  PhraseFormState form3;
  WatcherFormState form4;
  WatcherFormState form5;
  FloodCounter flood;  // the flood guard's count of each member's lines (FLOOD=)
};

}  // namespace vantors
