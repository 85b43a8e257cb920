#pragma once
// The bot's own handlers: the owner engine, the enforcers and the moderation
// routines on the bot's timers, menus and chat lines.
#include "core/bot_handlers.h"

namespace vantors {

const BotHandlers& StandardHandlers();

}  // namespace vantors
