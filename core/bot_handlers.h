#pragma once
// What the bot's timers, its lists' remove menus and the operators' chat
// lines run. The handlers belong to the layers above the core (the owner
// engine, the enforcers, the moderation routines), so whoever builds a bot
// hands them in; commands/bot_handlers.h gives the bot's own.
#include <string>

#include "ui/bot_windows.h"

namespace vantors {

class Bot;

struct BotHandlers {
  using Tick = void (*)(Bot& bot);
  Tick owner_engine;          // Form1.Timer1, every 10 ms
  // Composes the bot's features (Bot::Compose), each with its own timers.
  void (*compose)(Bot& bot);
  // The remove item of a list's pop-up menu, with an entry of the list
  // selected.
  void (*remove_by_menu)(Bot& bot, ListId list, int index);
  // One line delivered by the chat-line source.
  void (*chat_line)(Bot& bot, const std::string& sender, const std::string& text);
};

}  // namespace vantors
