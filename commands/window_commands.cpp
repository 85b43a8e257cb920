// The owner's commands that act on the main window: each sets the window's
// state first and then says so in the room.
#include "commands/window_commands.h"

#include "core/bot.h"

namespace vantors {

namespace {

void SetMainWindow(Bot& bot, FormState state, std::string_view line) {
  bot.windows().SetFormState(FormId::Form1, state);
  bot.Announce(line);
}

}  // namespace

void CmdMin(Bot& bot, const std::string&) { SetMainWindow(bot, FormState::Minimised, "iface is now minimized."); }

// Back to the normal size (restored, not maximised), whatever the wording says.
void CmdMax(Bot& bot, const std::string&) { SetMainWindow(bot, FormState::Normal, "iface is now maximized."); }

void CmdHide(Bot& bot, const std::string&) { SetMainWindow(bot, FormState::Hidden, "iface is now hidden."); }

void CmdShow(Bot& bot, const std::string&) { SetMainWindow(bot, FormState::Shown, "iface is now shown."); }

}  // namespace vantors
