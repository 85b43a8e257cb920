#include "commands/standard_features.h"

#include <optional>

#include "commands/command_rules.h"
#include "commands/owner_engine.h"
#include "core/bot.h"
#include "enforcement/allowed_phrases.h"
#include "enforcement/client_watch.h"
#include "enforcement/flood_guard.h"
#include "enforcement/idle_announcer.h"
#include "enforcement/permanent_watchers.h"
#include "enforcement/phrase_scanners.h"
#include "enforcement/raid_guard.h"
#include "enforcement/room_recovery.h"
#include "moderation/act_undo.h"
#include "moderation/member_actions.h"
#include "moderation/operator_channel.h"
#include "moderation/operators.h"
#include "moderation/strikes.h"
#include "moderation/timed_bans.h"

namespace vantors {

namespace {

// Which grant an operator's command needs; none: open to every operator.
std::optional<OperatorGrant> GrantOf(Permission permission) {
  switch (permission) {
    case Permission::OperatorMayOp: return OperatorGrant::Op;
    case Permission::OperatorMayImm: return OperatorGrant::Imm;
    case Permission::OperatorMayDeop: return OperatorGrant::Deop;
    case Permission::OperatorMayUnimm: return OperatorGrant::Unimm;
    case Permission::Owner:
    case Permission::Operator: return std::nullopt;
  }
  return std::nullopt;
}

// An operator's line: the operators' row it names runs, unless the owner
// withholds that command.
void RunOperatorLine(Bot& bot, const std::string& text) {
  const auto found = FindCommand(text, Sender::Operator);
  if (!found) return;
  OperatorChannel& channel = bot.Get<OperatorChannel>();
  const auto grant = GrantOf(found->row->permission);
  if (grant && !channel.grants()[*grant]) return channel.Refuse(*grant, found->argument);
  found->row->handler(bot, found->argument);
}

// The remove items of the lists' pop-up menus.
class ListMenus : public Feature {
 public:
  explicit ListMenus(Bot& bot) : bot_(bot) {}

  bool RemoveByMenu(ListId list, int index) override {
    switch (list) {
      case ListId::Operators: RemoveOperatorByMenu(bot_, index); return true;
      case ListId::Immune: RemoveImmuneByMenu(bot_, index); return true;
      case ListId::AutoEject: bot_.Get<AutoEjector>().RemovePhraseAt(index); return true;
      case ListId::AutoIgnore: bot_.Get<AutoIgnorer>().RemovePhraseAt(index); return true;
      case ListId::PermEject:
      case ListId::PermIgnore: return false;  // these windows have no menu
    }
    return false;
  }

 private:
  Bot& bot_;
};

}  // namespace

// The order is the order of the state report's rows and of hearing a chat
// line (the flood guard, then the operators' channel). The owner engine
// ticks from the moment the main window exists, and the client watch after
// it; the client watch goes back into the room that room recovery
// remembers.
void ComposeStandardFeatures(Bot& bot) {
  bot.Compose<OwnerEngine>();
  bot.Compose<IdleAnnouncer>();
  const RoomRecovery& recovery = bot.Compose<RoomRecovery>();
  bot.Compose<ClientWatch>(recovery);
  bot.Compose<AllowedPhrases>();
  bot.Compose<AutoEjector>();
  bot.Compose<AutoIgnorer>();
  bot.Compose<PermanentEjector>();
  bot.Compose<PermanentIgnorer>();
  bot.Compose<FloodGuard>();
  bot.Compose<RaidGuard>();
  bot.Compose<OperatorChannel>(RunOperatorLine);
  bot.Compose<MemberActions>();
  TimedBans& bans = bot.Compose<TimedBans>();
  bot.Compose<Strikes>();
  bot.Compose<ListMenus>();
  // The rules below the moderation layer (the raid guard) ban through the
  // bot's narrow service, which the timed bans carry out.
  bot.SetTimedBanner([&bans](const std::string& name, std::int64_t seconds, std::string_view why, bool quiet) {
    bans.BanByRule(name, seconds, why, quiet);
  });
  bot.Compose<ActUndo>();
}

}  // namespace vantors
