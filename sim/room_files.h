#pragma once
// The files of the application folder as the interactive room checks them
// before the bot starts: bytes that are no text are worth a word to the
// person at the terminal. (A file that cannot be read the bot notes itself,
// as it starts, and says nothing in the chat, as it must.)
#include <string>
#include <vector>

namespace vantors::sim {

// One note for each settings or list file in `folder` that holds bytes that
// are not text.
std::vector<std::string> FileNotes(const std::string& folder);

}  // namespace vantors::sim
