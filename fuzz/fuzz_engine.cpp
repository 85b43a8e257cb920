// Any transcript text through the line rules and the owner's dispatch: no
// crash, no undefined behaviour, and the rules' own promises hold.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "base/text.h"
#include "client/line_rules.h"
#include "commands/command_rules.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string transcript(reinterpret_cast<const char*>(data), size);
  const std::string line(vantors::CutAtLink(vantors::LastLineOf(transcript)));
  const vantors::ChatLine open = vantors::SplitLine(line, true);
  const vantors::ChatLine closed = vantors::SplitLine(line, false);
  if (!closed.text.empty() || closed.sender != open.sender) std::abort();
  if (open.sender.find(':') != std::string::npos) std::abort();
  if (vantors::Lowercase(open.text).size() != open.text.size()) std::abort();
  // Every argument rule only removes or shrinks, for the owner's rows and
  // the operators', with the extra commands and without.
  for (const vantors::Sender sender : {vantors::Sender::Owner, vantors::Sender::Operator}) {
    for (const bool extras : {false, true}) {
      const auto found = vantors::FindCommand(open.text, sender, extras);
      if (found && found->argument.size() > open.text.size()) std::abort();
    }
  }
  return 0;
}
