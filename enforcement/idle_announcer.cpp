#include "enforcement/idle_announcer.h"

#include <algorithm>
#include <string>

#include "base/text.h"
#include "core/bot.h"

namespace vantors {

namespace {

constexpr Micros kMinute = 60'000'000;

std::string TwoDigits(int value) {
  std::string text = Decimal(value);
  if (text.size() < 2) text.insert(0, 2 - text.size(), '0');
  return text;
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

IdleAnnouncer::IdleAnnouncer(Bot& bot) : bot_(bot), timer_(bot.loop(), "idle announcer", kMinute, [this] { Tick(); }) {}

void IdleAnnouncer::GoIdle(std::string reason) {
  reason_ = std::move(reason);
  timer_.SetEnabled(true);
}

void IdleAnnouncer::Back() {
  timer_.SetEnabled(false);
  minutes_ = 0;
}

void IdleAnnouncer::Tick() {
  const std::string clock = IdleClockText(static_cast<std::int16_t>(minutes_));
  // The count shown is the one before the increment; at the highest count it
  // stays instead of wrapping into negative values.
  minutes_ = std::min(minutes_ + 1, kMaxIdleMinutes);
  bot_.Announce("<u><font color=#666666><u>" + bot_.handle() +
                "</u><font color=#000001> is idle, - <font color=#666666><b>" + clock +
                "<font color=#000001></b> - rsn: <u><font color=#666666>" + reason_ + "<font color=#000000></u>.");
}

void IdleAnnouncer::Started(const LastLine&) { timer_.SetEnabled(false); }

void IdleAnnouncer::ReportState(StateRows& rows) const {
  rows.emplace_back("idle", Running() ? "on" : "off");
  rows.emplace_back("minutes", Decimal(minutes_));
  rows.emplace_back("reason", reason_);
}

}  // namespace vantors
