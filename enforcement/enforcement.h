#pragma once
// The timer handlers of the automatic enforcers and the phrase windows'
// remove menus, with the rules they are made of.
#include <cstdint>
#include <string>
#include <string_view>

#include "client/chat_client.h"
#include "core/bot_state.h"

namespace vantors {

class Bot;

enum class PhraseScanner { AutoEject, AutoIgnore };    // Form2, Form3
enum class PermanentWatcher { PermEject, PermIgnore };  // Form4, Form5

// ---- Phrase scanners (Form2.Timer1, Form3.Timer1, every 10 ms) ----

void PhraseScannerTick(Bot& bot, PhraseScanner scanner);

// Refills the window's match list (List1) with the distinct phrases of its
// phrase list (List4) whose lowercase form contains `text` (already
// lowercased; an empty text is contained in every phrase). Phrases equal but
// for case count once, the first of them in list order; empty phrases are
// never taken for one another. When exactly one phrase was found it becomes
// the window's current match (Label1); otherwise Label1 keeps its value.
void CollectPhraseMatches(std::string_view text, PhraseFormState& form);

// The "&remove" item of a phrase window's menu with phrase `index` selected.
void RemovePhraseByMenu(Bot& bot, PhraseScanner scanner, int index);

// ---- Permanent watchers (Form4/Form5, Timer1 and Timer2, every 900 ms) ----

void NewcomerStep(Bot& bot, PermanentWatcher watcher);
void CatchStep(Bot& bot, PermanentWatcher watcher);

// The room key: the chat room window's value written as a signed 32-bit
// decimal; when that text holds a "-", the part that starts two characters
// after it. Serves only to notice that the room window changed.
std::string RoomKey(ClientWindow room);
std::string RoomKey(Bot& bot);

// ---- Idle announcer (Form1.Timer2, every minute) ----

void IdleTick(Bot& bot);

// "HH:MM" of a minute count: the minutes past the hour and the hours, which
// wrap at 60 (3600 minutes show as "00:00"). Negative counts show as "00:00".
std::string IdleClockText(std::int16_t minutes);

// The highest minute count the announcer keeps; it stays there rather than
// wrapping.
inline constexpr int kMaxIdleMinutes = 32767;

// ---- Room recovery and client watch ----

void RecoveryTick(Bot& bot);      // Form1.Timer3, every millisecond
void RecoverRoom(Bot& bot);       // answers the client's modal message and goes back to the room
void ClientWatchTick(Bot& bot);   // Form1.Timer4, every 500 ms

// The client link that enters a private room, followed by its name.
inline constexpr std::string_view kPrivateRoomLinkPrefix = "aol://2719:2-2-";

}  // namespace vantors
