#include "client/win32/win32_chat_line_source.h"

#include "base/win32/ansi_text.h"
#include "client/line_rules.h"
#include "client/win32/client_windows.h"
#include "client/win32/window_primitives.h"

namespace vantors::win32 {

namespace {

TranscriptWatch::WindowId IdOf(HWND window) {
  return static_cast<TranscriptWatch::WindowId>(reinterpret_cast<std::uintptr_t>(window));
}

}  // namespace

Win32ChatLineSource::Win32ChatLineSource(EventLoop& loop, int tag, Micros poll_interval)
    : loop_(loop), tag_(tag), timer_(loop, "chat-line source", poll_interval, [this] { Poll(); }) {}

Win32ChatLineSource::~Win32ChatLineSource() { loop_.CancelPosted(tag_); }

void Win32ChatLineSource::Start() {
  if (started_) return;
  started_ = true;
  // What every room holds now is old; only what arrives from here on is raised.
  watch_.Clear();
  for (HWND room : AllRoomsLoose()) {
    HWND transcript = FirstChild(room, kTranscriptClass);
    watch_.Baseline(IdOf(transcript), GetTextAnsi(transcript));
  }
  timer_.SetEnabled(true);
}

void Win32ChatLineSource::Stop() {
  started_ = false;
  timer_.SetEnabled(false);
  loop_.CancelPosted(tag_);
}

void Win32ChatLineSource::Poll() {
  if (!started_) return;
  HWND transcript = FirstChild(FindRoomLoose(), kTranscriptClass);
  const std::vector<std::string> lines = watch_.Update(IdOf(transcript), GetTextAnsi(transcript));
  watch_.Retain([](TranscriptWatch::WindowId id) {
    return IsWindow(reinterpret_cast<HWND>(static_cast<std::uintptr_t>(id))) != FALSE;
  });
  for (const std::string& raw : lines) {
    // Only lines with a sender are chat lines; the rest are the client's own.
    if (raw.find(':') == std::string::npos) continue;
    const std::string line = AnsiToUtf8(raw);
    loop_.Post(loop_.Now(), tag_, [this, sender = SenderOf(line), text = TextOf(line)] {
      if (started_ && handler_) handler_(sender, text);
    });
  }
}

}  // namespace vantors::win32
