#include "client/shared_transcript.h"

namespace vantors {

bool SharedTranscript::Recheck() {
  windows_stale_ = false;
  windows_checked_at_ = loop_.Now();
  const TranscriptWindows::Found found = windows_.FindTranscript();
  const bool same = control_ && found.control && found.id == id_;
  control_ = found.control;
  if (same) return false;
  id_ = found.id;
  tail_ = TranscriptTail();
  tail_.AllowFlagWrites(flag_writes_);
  return true;
}

bool SharedTranscript::LookNow() {
  // The look that comes with the windows' lookup asks the text's signs too,
  // whatever the change flag says.
  bool thorough = false;
  if (windows_stale_ || loop_.Now() - windows_checked_at_ >= kRecheck) {
    Recheck();
    thorough = true;
  }
  if (!control_) return false;
  ++looks_;
  if (tail_.Look(*control_, thorough)) return true;
  // A control that does not answer may be gone: find it again at once.
  if (!Recheck() || !control_) return false;
  ++looks_;
  return tail_.Look(*control_, true);
}

TranscriptTail* SharedTranscript::Look() {
  if (looked_ && look_instant_ == loop_.Instant()) return look_ok_ ? &tail_ : nullptr;
  looked_ = true;
  look_instant_ = loop_.Instant();
  look_ok_ = LookNow();
  if (look_ok_ && (id_ != seen_id_ || tail_.LastLineStart() != seen_start_ || tail_.Breaks() != seen_breaks_ ||
                   tail_.LastLine() != seen_line_)) {
    ++changes_;
    seen_id_ = id_;
    seen_line_ = tail_.LastLine();
    seen_start_ = tail_.LastLineStart();
    seen_breaks_ = tail_.Breaks();
  }
  return look_ok_ ? &tail_ : nullptr;
}

std::optional<std::string> SharedTranscript::ReadWhole() {
  TranscriptTail* tail = Look();
  if (!tail) return std::nullopt;
  if (tail->kind() == TranscriptTail::Kind::Whole) return tail->WholeOfLastLook();
  std::optional<std::string> whole = tail->ReadWhole(*control_);
  if (whole) tail->Adopt(*whole);
  return whole;
}

std::string SharedTranscript::ScreenName() {
  Look();
  const Micros now = loop_.Now();
  if (name_stale_ || name_changes_ != changes_ || now - name_read_at_ >= kRecheck) {
    name_stale_ = false;
    name_changes_ = changes_;
    name_read_at_ = now;
    name_ = windows_.ReadScreenName();
  }
  return name_;
}

void SharedTranscript::Touched() {
  windows_stale_ = true;
  looked_ = false;
  // Its act may have changed the text without the flag (a clear).
  tail_.ChangedByBot();
}

void SharedTranscript::AllowFlagWrites(bool allow) {
  if (allow == flag_writes_) return;
  flag_writes_ = allow;
  // The reader learns afresh how to follow the control.
  tail_ = TranscriptTail();
  tail_.AllowFlagWrites(allow);
}

}  // namespace vantors
