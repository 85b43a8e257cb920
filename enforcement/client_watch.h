#pragma once
// The client watch (Form1.Timer4, every 500 ms): out of a room in which the
// bot sits alone without owning it, and back into the remembered private
// room.
namespace vantors {

class Bot;

void ClientWatchTick(Bot& bot);

}  // namespace vantors
