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
    case ListId::AutoEject: bot.Get<AutoEjector>().RemoveByMenu(index); break;
    case ListId::AutoIgnore: bot.Get<AutoIgnorer>().RemoveByMenu(index); break;
    case ListId::PermEject:
    case ListId::PermIgnore: break;  // these windows have no menu
  }
}

// Every line of the chat-line source: the flood guard hears it, then the
// operators' channel while it is on.
void HearChatLine(Bot& bot, const std::string& sender, const std::string& text) {
  bot.Get<FloodGuard>().HearLine(sender, text);
  if (bot.OperatorChannelOn()) OnChatLine(bot, sender, text);
}

// The features, in the order of their rows in the state report; the client
// watch goes back into the room that room recovery remembers.
void ComposeFeatures(Bot& bot) {
  bot.Compose<IdleAnnouncer>();
  const RoomRecovery& recovery = bot.Compose<RoomRecovery>();
  bot.Compose<ClientWatch>(recovery);
  bot.Compose<AutoEjector>();
  bot.Compose<AutoIgnorer>();
  bot.Compose<PermanentEjector>();
  bot.Compose<PermanentIgnorer>();
  bot.Compose<FloodGuard>();
}

constexpr BotHandlers kHandlers{
    .owner_engine = OwnerEngineTick,
    .compose = ComposeFeatures,
    .remove_by_menu = RemoveByMenu,
    .chat_line = HearChatLine,
};

}  // namespace

const BotHandlers& StandardHandlers() { return kHandlers; }

}  // namespace vantors
