#pragma once
// The program's side of a scenario on a program host: start, restart, the
// clicks, the list menus' remove, the state report and the answers to the
// handle prompt. The simulator and the headless Windows bot both play them
// here.
#include <functional>
#include <string>

#include "core/program_host.h"
#include "scenario/script.h"
#include "ui/fake/recording_windows.h"

namespace vantors::sim {

// The list of the bot's windows that a `remove` names.
ListId ListOf(MenuList list);

// Carries out a command whose verb is the program's (SideOf gives
// VerbSide::Program): `prompt` answers go to `answers`, the state report to
// `record`. May throw ProgramEnded (restart).
void ApplyProgramCommand(ProgramHost& host, RecordingWindows::Answers& answers,
                         const std::function<void(const std::string& event)>& record, const ScriptCommand& cmd);

}  // namespace vantors::sim
