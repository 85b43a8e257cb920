#pragma once
// The idle announcer (Form1.Timer2, every minute): says in the room how long
// the owner has been away.
#include <cstdint>
#include <string>

namespace vantors {

class Bot;

void IdleTick(Bot& bot);

// "HH:MM" of a minute count: the minutes past the hour and the hours, which
// wrap at 60 (3600 minutes show as "00:00"). Negative counts show as "00:00".
std::string IdleClockText(std::int16_t minutes);

// The highest minute count the announcer keeps; it stays there rather than
// wrapping.
inline constexpr int kMaxIdleMinutes = 32767;

}  // namespace vantors
