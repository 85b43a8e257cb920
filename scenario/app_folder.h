#pragma once
// The scenario commands on the application folder: `file` writes a file of
// it, `dump` writes one into the log.
#include <functional>
#include <string>

#include "scenario/script.h"

namespace vantors::sim {

// Writes the lines of a `file` command to the file it names in `folder`: the
// script's UTF-8 becomes code page 1252, each line ends in CR LF.
void WriteAppFile(const std::string& folder, const ScriptCommand& cmd);

// Writes the file `name` of `folder` to `record`, one "file: NAME: LINE"
// event a line, or "(missing)" / "(empty)".
void DumpAppFile(const std::string& folder, const std::string& name,
                 const std::function<void(const std::string& event)>& record);

}  // namespace vantors::sim
