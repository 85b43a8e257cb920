#pragma once
// The files of the application folder as the interactive room checks them
// at start-up. The bot reads a file it cannot read as an empty one and
// says nothing in the chat (as it must); the room tells the person at the
// terminal instead.
#include <string>
#include <vector>

namespace vantors::sim {

// One note for each settings or list file in `folder` that exists but
// cannot be read, or that holds bytes that are not text.
std::vector<std::string> FileNotes(const std::string& folder);

}  // namespace vantors::sim
