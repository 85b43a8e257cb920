#pragma once
namespace vantors {
class Bot;
// One tick of the owner command engine (Form1.Timer1, every 10 ms).
void OwnerEngineTick(Bot& bot);
}  // namespace vantors
