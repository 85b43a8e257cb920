// The owner's commands that show and hide the four list windows, switch the
// four enforcement watchers and tell whether the phrase scanners run. A
// watcher's on/off state is its timers' enabled state; showing or hiding a
// window never touches it.
#include "commands/watcher_commands.h"

#include "core/announce.h"
#include "core/bot.h"
#include "enforcement/permanent_watchers.h"
#include "enforcement/phrase_scanners.h"

namespace vantors {

namespace {

std::string Underlined(std::string_view rest) { return std::string(kBrandUnderlined).append(rest); }
std::string Plain(std::string_view rest) { return std::string(kBrandPlain).append(rest); }

// The window first, then the line (announced even when the window already
// was in that state).
void SetListWindow(Bot& bot, FormId form, FormState state, const std::string& line) {
  bot.windows().SetFormState(form, state);
  bot.Announce(line);
}

// The watcher or scanner first, then the line.
template <class Feature>
void Switch(Bot& bot, bool on, const std::string& line) {
  bot.Get<Feature>().SetRunning(on);
  bot.Announce(line);
}

}  // namespace

void CmdShowAutoEject(Bot& bot, const std::string&) {
  SetListWindow(bot, FormId::Form2, FormState::Shown, Underlined("auto eject phrases showing<i>!</i>"));
}

void CmdHideAutoEject(Bot& bot, const std::string&) {
  SetListWindow(bot, FormId::Form2, FormState::Hidden, Underlined("auto eject phrases hidden<i>!</i>"));
}

void CmdShowAutoIgnore(Bot& bot, const std::string&) {
  SetListWindow(bot, FormId::Form3, FormState::Shown, Underlined("auto ignore phrases showing<i>!</i>"));
}

void CmdHideAutoIgnore(Bot& bot, const std::string&) {
  SetListWindow(bot, FormId::Form3, FormState::Hidden, Underlined("auto ignore phrases hidden<i>!</i>"));
}

void CmdShowPermEject(Bot& bot, const std::string&) {
  SetListWindow(bot, FormId::Form4, FormState::Shown, Plain("permi eject list showing<i>!</i>"));
}

void CmdHidePermEject(Bot& bot, const std::string&) {
  SetListWindow(bot, FormId::Form4, FormState::Hidden, Plain("permi eject list hidden<i>!</i>"));
}

void CmdShowPermIgnore(Bot& bot, const std::string&) {
  SetListWindow(bot, FormId::Form5, FormState::Shown, Plain("permi ignore list showing<i>!</i>"));
}

void CmdHidePermIgnore(Bot& bot, const std::string&) {
  SetListWindow(bot, FormId::Form5, FormState::Hidden, Plain("permi ignore list hidden<i>!</i>"));
}

void CmdAutoEjectOn(Bot& bot, const std::string&) {
  Switch<AutoEjector>(bot, true, Underlined("auto ejector is now on<i>!</i>"));
}

void CmdAutoEjectOff(Bot& bot, const std::string&) {
  Switch<AutoEjector>(bot, false, Underlined("auto ejector is now off<i>!</i>"));
}

void CmdAutoIgnoreOn(Bot& bot, const std::string&) {
  Switch<AutoIgnorer>(bot, true, Underlined("auto ignore is now on<i>!</i>"));
}

void CmdAutoIgnoreOff(Bot& bot, const std::string&) {
  Switch<AutoIgnorer>(bot, false, Underlined("auto ignore is now off<i>!</i>"));
}

void CmdPermEjectOn(Bot& bot, const std::string&) {
  Switch<PermanentEjector>(bot, true, Plain("permi eject is now on<i>!</i>"));
}

void CmdPermEjectOff(Bot& bot, const std::string&) {
  Switch<PermanentEjector>(bot, false, Plain("permi eject is now off<i>!</i>"));
}

void CmdPermIgnoreOn(Bot& bot, const std::string&) {
  Switch<PermanentIgnorer>(bot, true, Plain("permi ignore is now on<i>!</i>"));
}

void CmdPermIgnoreOff(Bot& bot, const std::string&) {
  Switch<PermanentIgnorer>(bot, false, Plain("permi ignore is now off<i>!</i>"));
}

void CmdAutoEjectQuery(Bot& bot, const std::string&) {
  bot.Announce(Underlined(bot.Get<AutoEjector>().Running() ? "auto ejector is running<i>!</i>"
                                                              : "auto ejector is not running<i>!</i>"));
}

void CmdAutoIgnoreQuery(Bot& bot, const std::string&) {
  bot.Announce(Underlined(bot.Get<AutoIgnorer>().Running() ? "auto ignore is running<i>!</i>"
                                                              : "auto ignore is not running<i>!</i>"));
}

}  // namespace vantors
