#pragma once
// What the interactive room says of the events of the simulated world. The
// scenario log names them in its own terse words ("glyph: closed",
// "window: Form2 shown"); a person in the room reads them as what happened,
// with the windows by their captions.
#include <string>
#include <string_view>

namespace vantors::sim {

// The status line for one event of the log, without the "-- " in front.
// An event the room does not know is shown as it stands.
std::string RoomWords(std::string_view event);

}  // namespace vantors::sim
