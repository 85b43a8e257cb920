#include "commands/bot_handlers.h"

#include "core/bot.h"
#include "commands/owner_engine.h"
#include "enforcement/client_watch.h"
#include "enforcement/flood_guard.h"
#include "enforcement/idle_announcer.h"
#include "enforcement/permanent_watchers.h"
#include "enforcement/phrase_scanners.h"
#include "enforcement/room_recovery.h"
#include "moderation/operator_channel.h"
#include "moderation/operators.h"

namespace vantors {

namespace {

void RemoveByMenu(Bot& bot, ListId list, int index) {
  switch (list) {
    case ListId::Operators: RemoveOperatorByMenu(bot, index); break;
    case ListId::Immune: RemoveImmuneByMenu(bot, index); break;
    case ListId::AutoEject: RemovePhraseByMenu(bot, PhraseScanner::AutoEject, index); break;
    case ListId::AutoIgnore: RemovePhraseByMenu(bot, PhraseScanner::AutoIgnore, index); break;
    case ListId::PermEject:
    case ListId::PermIgnore: break;  // these windows have no menu
  }
}

// Every line of the chat-line source: the flood guard hears it, then the
// operators' channel while it is on.
void HearChatLine(Bot& bot, const std::string& sender, const std::string& text) {
  FloodGuardLine(bot, sender, text);
  if (bot.OperatorChannelOn()) OnChatLine(bot, sender, text);
}

constexpr BotHandlers kHandlers{
    .owner_engine = OwnerEngineTick,
    .idle = IdleTick,
    .recovery = RecoveryTick,
    .client_watch = ClientWatchTick,
    .auto_eject = [](Bot& bot) { PhraseScannerTick(bot, PhraseScanner::AutoEject); },
    .auto_ignore = [](Bot& bot) { PhraseScannerTick(bot, PhraseScanner::AutoIgnore); },
    .perm_eject_newcomer = [](Bot& bot) { NewcomerStep(bot, PermanentWatcher::PermEject); },
    .perm_eject_catch = [](Bot& bot) { CatchStep(bot, PermanentWatcher::PermEject); },
    .perm_ignore_newcomer = [](Bot& bot) { NewcomerStep(bot, PermanentWatcher::PermIgnore); },
    .perm_ignore_catch = [](Bot& bot) { CatchStep(bot, PermanentWatcher::PermIgnore); },
    .remove_by_menu = RemoveByMenu,
    .chat_line = HearChatLine,
};

}  // namespace

const BotHandlers& StandardHandlers() { return kHandlers; }

}  // namespace vantors
