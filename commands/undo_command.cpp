#include "commands/undo_command.h"

#include "core/bot.h"
#include "moderation/act_undo.h"

namespace vantors {

void CmdUndo(Bot& bot, const std::string&) { bot.Get<ActUndo>().UndoLast(); }

}  // namespace vantors
