#pragma once
// The permanent watchers (Form4/Form5, Timer1 and Timer2, every 900 ms): a
// newcomer of the room who is on the permanent eject or ignore list is
// caught.
#include <string>

#include "client/chat_client.h"

namespace vantors {

class Bot;

enum class PermanentWatcher { PermEject, PermIgnore };  // Form4, Form5

void NewcomerStep(Bot& bot, PermanentWatcher watcher);
void CatchStep(Bot& bot, PermanentWatcher watcher);

// The room key: the chat room window's value written as a signed 32-bit
// decimal; when that text holds a "-", the part that starts two characters
// after it. Serves only to notice that the room window changed.
std::string RoomKey(ClientWindow room);
std::string RoomKey(Bot& bot);

}  // namespace vantors
