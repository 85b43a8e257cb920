#pragma once
// Room recovery (Form1.Timer3, every millisecond): back into the remembered
// private room after the client's modal message.
namespace vantors {

class Bot;

void RecoveryTick(Bot& bot);
// Answers the client's modal message and goes back to the room.
void RecoverRoom(Bot& bot);

}  // namespace vantors
