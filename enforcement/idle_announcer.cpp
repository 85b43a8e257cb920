// The idle announcer: once a minute, while the owner is idle, the room is
// told for how long and why.
#include "enforcement/idle_announcer.h"

#include <algorithm>
#include <string>

#include "base/text.h"
#include "core/bot.h"

namespace vantors {

namespace {

std::string TwoDigits(int value) {
  std::string text = Decimal(value);
  if (text.size() < 2) text.insert(0, 2 - text.size(), '0');
  return text;
}

// The minute counter as the announcer counts it: its decimal text, kept
// within 0 and the highest count.
int MinuteCount(const std::string& text) {
  return static_cast<int>(std::clamp<long long>(LeadingNumber(text), 0, kMaxIdleMinutes));
}

}  // namespace

std::string IdleClockText(std::int16_t minutes) {
  // The count is shown as a time of day of hours, minutes and seconds made of
  // (minutes div 3600, the hours within them, the minutes left) without its
  // hours: so what shows is the hours modulo 60 and the minutes, two digits
  // each. 60 minutes show as "01:00", 135 as "02:15", 3600 as "00:00".
  const int m = std::max<int>(minutes, 0);
  return TwoDigits((m / 60) % 60) + ":" + TwoDigits(m % 60);
}

void IdleTick(Bot& bot) {
  Form1State& f1 = bot.state().form1;
  const int m = MinuteCount(f1.lblMins);
  const std::string clock = IdleClockText(static_cast<std::int16_t>(m));
  // The count shown is the one before the increment; at the highest count it
  // stays instead of wrapping into negative values.
  f1.lblMins = Decimal(std::min(m + 1, kMaxIdleMinutes));
  bot.Announce("<u><font color=#666666><u>" + f1.lblHandle + "</u><font color=#000001> is idle, - <font color=#666666><b>" +
               clock + "<font color=#000001></b> - rsn: <u><font color=#666666>" + f1.lblRsn +
               "<font color=#000000></u>.");
}

}  // namespace vantors
