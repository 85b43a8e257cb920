#include "sim/program_commands.h"

namespace vantors::sim {

ListId ListOf(MenuList list) {
  switch (list) {
    case MenuList::Operators: return ListId::Operators;
    case MenuList::Immune: return ListId::Immune;
    case MenuList::AutoEject: return ListId::AutoEject;
    case MenuList::AutoIgnore: return ListId::AutoIgnore;
  }
  return ListId::Operators;
}

void ApplyProgramCommand(ProgramHost& host, RecordingWindows::Answers& answers,
                         const std::function<void(const std::string& event)>& record, const ScriptCommand& cmd) {
  switch (cmd.verb) {
    case Verb::Prompt: answers.emplace_back(cmd.arg); break;
    case Verb::PromptDismiss: answers.emplace_back(std::nullopt); break;
    case Verb::Start: host.Start(); break;
    case Verb::Restart: host.Restart(); break;
    case Verb::Click:
      if (cmd.click == ClickTarget::Close) host.ClickClose();
      else host.ClickMinimise();
      break;
    case Verb::Remove: host.RemoveEntry(ListOf(cmd.list), cmd.number); break;
    case Verb::State:
      for (const std::string& line : host.StateReport()) record("state: " + line);
      break;
    default: break;  // not the program's
  }
}

}  // namespace vantors::sim
