#include "client/win32/win32_chat_line_source.h"

#include "base/win32/ansi_text.h"
#include "client/line_rules.h"
#include "client/win32/client_windows.h"
#include "client/win32/transcript_control.h"
#include "client/win32/window_primitives.h"

namespace vantors::win32 {

namespace {

TranscriptWatch::WindowId IdOf(HWND window) { return WindowValue(window); }

}  // namespace

Win32ChatLineSource::Win32ChatLineSource(EventLoop& loop, SharedTranscript& transcript, int tag,
                                         Micros poll_interval)
    : loop_(loop),
      transcript_(transcript),
      tag_(tag),
      timer_(loop, "chat-line source", poll_interval, [this] { Poll(); }) {}

Win32ChatLineSource::~Win32ChatLineSource() { loop_.CancelPosted(tag_); }

void Win32ChatLineSource::Start() {
  if (started_) return;
  started_ = true;
  // What every room holds now is old; only what arrives from here on is raised.
  watch_.Clear();
  seen_.clear();
  resync_.clear();
  for (HWND room : AllRoomsLoose()) {
    HWND transcript = FirstChild(room, kTranscriptClass);
    if (!transcript) continue;
    // The current room's text through the shared reader, which then goes on
    // from it; any other room's read on its own.
    transcript_.Look();
    const std::optional<std::string> text = IdOf(transcript) == transcript_.ControlId()
                                                ? transcript_.ReadWhole()
                                                : ReadWholeTranscript(transcript);
    watch_.Baseline(IdOf(transcript), text.value_or(std::string()));
    seen_[IdOf(transcript)] = text.value_or(std::string());
    if (!text) resync_.insert(IdOf(transcript));
  }
  // What the shared reader kept for the source from before is old too.
  if (TranscriptTail* tail = transcript_.Look()) tail->TakeFresh();
  timer_.SetEnabled(true);
}

void Win32ChatLineSource::Stop() {
  started_ = false;
  timer_.SetEnabled(false);
  loop_.CancelPosted(tag_);
  consumers_.DropWaiting();
}

std::vector<std::string> Win32ChatLineSource::NewLines() {
  TranscriptTail* tail = transcript_.Look();
  const TranscriptWatch::WindowId id = transcript_.ControlId();
  if (!tail || id == 0) return {};
  TranscriptTail::Fresh fresh = tail->TakeFresh();
  if (watch_.Knows(id) && fresh.continuous && !resync_.contains(id)) {
    if (fresh.appended.empty()) return {};
    std::string& seen = seen_[id];
    std::vector<std::string> lines = LinesAppended(seen, fresh.appended);
    seen += fresh.appended;
    return lines;
  }
  // A room seen for the first time, or a text that changed other than at
  // its end: read whole, and aligned with what was taken in before.
  std::optional<std::string> whole = transcript_.ReadWhole();
  if (!whole) {
    resync_.insert(id);
    return {};
  }
  resync_.erase(id);
  if (watch_.Knows(id)) watch_.Baseline(id, seen_[id]);
  std::vector<std::string> lines = watch_.Update(id, *whole);
  seen_[id] = std::move(*whole);
  return lines;
}

void Win32ChatLineSource::Poll() {
  if (!started_) return;
  const std::vector<std::string> lines = NewLines();
  watch_.Retain([](TranscriptWatch::WindowId id) {
    return IsWindow(WindowFromValue(static_cast<std::uint32_t>(id))) != FALSE;
  });
  std::erase_if(seen_, [this](const auto& entry) { return !watch_.Knows(entry.first); });
  Raise(lines);
}

void Win32ChatLineSource::Raise(const std::vector<std::string>& lines) {
  for (const std::string& raw : lines) {
    // Only lines with a sender are chat lines; the rest are the client's own.
    if (raw.find(':') == std::string::npos) continue;
    const std::string line = AnsiToUtf8(raw);
    consumers_.Deliver(SenderOf(line), TextOf(line));
  }
}

}  // namespace vantors::win32
