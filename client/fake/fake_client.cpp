#include "client/fake/fake_client.h"

#include <algorithm>

#include "base/codepage.h"
#include "base/text.h"
#include "client/client_links.h"
#include "client/line_rules.h"

namespace vantors {

FakeClient::FakeClient(EventLoop& loop, Recorder record)
    : loop_(loop), record_(std::move(record)), tag_(loop.NewTag()) {}

// ---- The world ----------------------------------------------------------

void FakeClient::SignOn(const std::string& name) {
  screen_name_ = name;
  signed_on_ = true;
  welcome_visible_ = true;
}

void FakeClient::SignOff() { signed_on_ = false; }

void FakeClient::OpenRoom(const std::string& title) {
  FakeRoom room;
  room.title = title;
  room.window = next_window_;
  next_window_ += 0x10;
  if (signed_on_) room.people.push_back(FakeMember{screen_name_, false});
  room_ = std::move(room);
}

void FakeClient::CloseRoom() { room_.reset(); }

void FakeClient::SetOwner(bool owner) {
  if (room_) room_->owner = owner;
}

void FakeClient::Join(const std::string& name) {
  if (room_) room_->people.push_back(FakeMember{name, false});
}

void FakeClient::Part(const std::string& name) {
  if (!room_) return;
  auto& people = room_->people;
  auto it = std::find_if(people.begin(), people.end(), [&](const FakeMember& m) { return m.name == name; });
  if (it != people.end()) people.erase(it);
}

void FakeClient::Banned(const std::string& name) {
  if (room_) room_->ejected.push_back(name);
}

void FakeClient::AddTranscriptLine(const std::string& line) {
  if (!room_) return;
  room_->transcript.push_back(line);
  NumberLastLine();
  KeepUnderCap();
  const auto listeners = listeners_;  // a listener may remove itself
  for (const auto& [id, listener] : listeners) listener(line);
}

void FakeClient::ClientClearsTranscript() {
  if (!room_) return;
  room_->transcript.clear();
  NumberLastLine();
}

void FakeClient::AppendToLastLine(const std::string& text) {
  if (!room_ || room_->transcript.empty()) return;
  room_->transcript.back() += text;
  // The last line reads differently now, as a real client's would.
  NumberLastLine();
}

void FakeClient::TrimTranscript(std::size_t lines) {
  if (!room_) return;
  auto& transcript = room_->transcript;
  const auto count = static_cast<std::ptrdiff_t>(std::min(lines, transcript.size()));
  transcript.erase(transcript.begin(), transcript.begin() + count);
  // The last line stays the line it was, unless none is left.
  if (transcript.empty()) room_->last_line = 0;
}

void FakeClient::KeepUnderCap() {
  const std::size_t cap = settings_.transcript_cap;
  if (!room_ || cap == 0) return;
  // Counted as a real client holds the text: code page 1252, lines apart by
  // one carriage return.
  auto& transcript = room_->transcript;
  std::size_t bytes = 0;
  for (const std::string& line : transcript) bytes += Utf8ToCp1252(line).size() + 1;
  std::size_t drop = 0;
  for (; drop < transcript.size() && bytes - 1 > cap; ++drop) bytes -= Utf8ToCp1252(transcript[drop]).size() + 1;
  TrimTranscript(drop);
}

void FakeClient::PutUpModal() { modal_ = Modal::Message; }

void FakeClient::PutUpMessageBox() { message_box_open_ = true; }

void FakeClient::OpenImWindow() { ++im_windows_; }

int FakeClient::AddLineListener(LineListener listener) {
  listeners_[next_listener_] = std::move(listener);
  return next_listener_++;
}

void FakeClient::RemoveLineListener(int id) { listeners_.erase(id); }

// ---- Helpers ------------------------------------------------------------

std::vector<std::string> FakeClient::PeopleNames() const {
  std::vector<std::string> names;
  if (room_) {
    for (const auto& m : room_->people) names.push_back(m.name);
  }
  return names;
}

std::vector<std::string> FakeClient::WithoutOwnName(const std::vector<std::string>& names) const {
  if (!signed_on_) return names;
  std::vector<std::string> out;
  for (const auto& n : names) {
    if (n != screen_name_) out.push_back(n);
  }
  return out;
}

void FakeClient::AnswerMessageBox() {
  if (!message_box_open_) return;
  message_box_open_ = false;
  record_("msgbox: answered");
}

bool FakeClient::WaitFor(const std::function<bool()>& done, double seconds) {
  return loop_.WaitFor(done, seconds);
}

void FakeClient::PressModalButton() {
  // The close-chat confirmation closes the room for everyone; the client's
  // modal message only goes away.
  const Modal answered = modal_;
  modal_ = Modal::None;
  if (answered == Modal::CloseConfirmation) {
    record_("closechat");
    room_.reset();
  } else {
    record_("modal: answered");
  }
}

void FakeClient::NumberLastLine() {
  if (room_) room_->last_line = room_->transcript.empty() ? 0 : ++lines_numbered_;
}

void FakeClient::EnterRoomByLink(const std::string& title) {
  OpenRoom(title);
  room_->owner = settings_.enter_owner;
  record_("enter: " + title);
}

void FakeClient::WalkClientWindows(bool from_second) {
  const int windows = 1 + (signed_on_ ? 1 : 0) + (room_ ? 1 : 0) + im_windows_;
  if (windows < (from_second ? 2 : 1)) return;
  ++turns_;
  loop_.Turn();
}

void FakeClient::WalkForMessageBox() {
  if (!message_box_open_) return;
  ++turns_;
  loop_.Turn();
}

// ---- ChatClient ---------------------------------------------------------

Yielding<ClientWindow> FakeClient::FindChatRoom() {
  WalkClientWindows();
  return ClientWindow{room_ ? room_->window : 0};
}

Yielding<std::string> FakeClient::ChatRoomTitle() {
  WalkClientWindows();
  return room_ ? room_->title : std::string();
}

LastLine FakeClient::ReadLastLine() {
  if (!room_ || room_->transcript.empty()) return {};
  return LastLine{std::string(CutAtLink(room_->transcript.back())), room_->last_line};
}

Yielding<void> FakeClient::ClearTranscript() {
  WalkClientWindows();
  if (!room_) return {};
  room_->transcript.clear();
  NumberLastLine();
  record_("transcript: cleared");
  return {};
}

bool FakeClient::PassesSendLimit() {
  if (settings_.send_limit_lines <= 0) {
    sent_at_.clear();
    return false;
  }
  const Micros now = loop_.Now();
  const Micros window = SecondsToMicros(settings_.send_limit_seconds);
  while (!sent_at_.empty() && sent_at_.front() <= now - window) sent_at_.pop_front();
  sent_at_.push_back(now);
  return static_cast<int>(sent_at_.size()) > settings_.send_limit_lines;
}

Yielding<void> FakeClient::SendChat(const std::string& line) {
  WalkClientWindows();
  if (!room_) return {};
  record_("send: " + line);
  if (PassesSendLimit()) {
    // The service ends the user's session in the room, as if it closed.
    record_("limit: room lost");
    CloseRoom();
    return {};
  }
  // What the user had typed is put back once the line has gone out.
  const std::string typed = input_box_;
  const std::string shown = screen_name_ + ":  " + line;
  if (settings_.echo_delay <= 0) {
    AddTranscriptLine(shown);
  } else {
    const std::uint32_t window = room_->window;
    loop_.Post(loop_.Now() + SecondsToMicros(settings_.echo_delay), tag_, [this, window, shown] {
      if (room_ && room_->window == window) AddTranscriptLine(shown);
    });
  }
  input_box_ = typed;
  return {};
}

Yielding<std::vector<std::string>> FakeClient::RoomMemberNames() {
  WalkClientWindows();
  return WithoutOwnName(PeopleNames());
}

Yielding<std::vector<std::string>> FakeClient::EjectedMemberNames() {
  WalkClientWindows();
  return room_ ? WithoutOwnName(room_->ejected) : std::vector<std::string>{};
}

int FakeClient::RoomMemberCount() { return room_ ? static_cast<int>(room_->people.size()) : 0; }

std::string FakeClient::ActOnListEntry(bool people, const std::string& name) {
  // The list is shown, its entries read, and the entry picked is selected
  // and acted on: a walk to the room before each step.
  WalkClientWindows();
  WalkClientWindows();
  const std::vector<std::string> entries =
      !room_ ? std::vector<std::string>{} : people ? PeopleNames() : room_->ejected;
  const int index = PickMemberEntry(entries, name);
  std::string acted;
  if (index >= 0) {
    WalkClientWindows();
    acted = entries[static_cast<std::size_t>(index)];
    // The click acts on the entry at the selected place, and only the room
    // owner's controls do anything.
    const auto at = static_cast<std::size_t>(index);
    if (room_ && room_->owner && people && at < room_->people.size()) {
      const std::string member = room_->people[at].name;
      room_->people.erase(room_->people.begin() + index);
      room_->ejected.push_back(member);
      record_("eject: " + member);
    } else if (room_ && room_->owner && !people && at < room_->ejected.size()) {
      const std::string member = room_->ejected[at];
      room_->ejected.erase(room_->ejected.begin() + index);
      record_("uneject: " + member);
    }
  }
  loop_.Pause(0.4);
  WalkForMessageBox();
  AnswerMessageBox();
  return acted;
}

Yielding<std::string> FakeClient::EjectMember(const std::string& name) { return ActOnListEntry(true, name); }

Yielding<std::string> FakeClient::UnejectMember(const std::string& name) { return ActOnListEntry(false, name); }

Yielding<IgnoreOutcome> FakeClient::ToggleMemberIgnore(const std::string& name) {
  WalkClientWindows();
  if (!room_) return IgnoreOutcome::Done;
  const int index = FindIgnoreEntry(PeopleNames(), name);
  if (index < 0) return IgnoreOutcome::Done;
  WalkClientWindows();
  if (room_ && static_cast<std::size_t>(index) < room_->people.size()) {
    FakeMember& member = room_->people[static_cast<std::size_t>(index)];
    member.ignored = !member.ignored;
    record_("ignore: " + member.name + (member.ignored ? " on" : " off"));
  }
  loop_.Pause(1);
  // The focus goes back to the room's input box; without one the client
  // cannot be given it.
  return room_ ? IgnoreOutcome::Done : IgnoreOutcome::InputBoxMissing;
}

Yielding<bool> FakeClient::IsRoomOwner() {
  WalkClientWindows();
  return room_ && room_->owner;
}

void FakeClient::OpenKeyword(const std::string& text) {
  record_("keyword: " + text);
  if (!text.starts_with(kPrivateRoomLinkPrefix) || !settings_.enter) return;
  const std::string title = text.substr(kPrivateRoomLinkPrefix.size());
  loop_.Post(loop_.Now() + SecondsToMicros(settings_.enter_delay), tag_,
             [this, title] { EnterRoomByLink(title); });
}

Yielding<void> FakeClient::SendInstantMessage(const std::string& recipient, const std::string& body) {
  // The send window opens, and the message goes or the client complains, as
  // soon as the client is asked: neither wait has to wait.
  record_("keyword: " + std::string(kInstantMessageLink) + recipient);
  if (settings_.im_reply_ok) {
    record_("im: " + recipient + ": " + body);
  } else {
    message_box_open_ = true;
  }
  AnswerMessageBox();
  return {};
}

Yielding<void> FakeClient::CloseInstantMessage() {
  WalkClientWindows(true);
  if (im_windows_ == 0) return {};
  --im_windows_;
  record_("im-window: closed");
  return {};
}

Yielding<void> FakeClient::CloseChatRoom() {
  WalkClientWindows();
  // The owner's close control asks for a confirmation.
  if (room_ && room_->owner && modal_ == Modal::None) modal_ = Modal::CloseConfirmation;
  if (!WaitFor([this] { return modal_ != Modal::None; }, 10)) return {};
  PressModalButton();
  return {};
}

Yielding<void> FakeClient::LeaveChatRoom() {
  WalkClientWindows();
  if (!room_) return {};
  record_("leave");
  room_.reset();
  return {};
}

Yielding<ClientWindow> FakeClient::FindWelcomeWindow() {
  WalkClientWindows(true);
  return ClientWindow{signed_on_ ? kWelcomeWindow : 0};
}

void FakeClient::ShowClientWindow(ClientWindow window) {
  if (!signed_on_ || window.value != kWelcomeWindow) return;
  welcome_visible_ = true;
  record_("welcome: shown");
}

void FakeClient::HideClientWindow(ClientWindow window) {
  if (!signed_on_ || window.value != kWelcomeWindow) return;
  welcome_visible_ = false;
  record_("welcome: hidden");
}

std::string FakeClient::UserScreenName() {
  if (!signed_on_) return std::string(kNotOnline);
  return ScreenNameFromWelcome("Welcome, " + screen_name_ + "!");
}

void FakeClient::CloseToolbarGlyph() {
  if (!glyph_present_) return;
  glyph_present_ = false;
  record_("glyph: closed");
}

Yielding<bool> FakeClient::DismissClientModal() {
  // The modal's button is there at the first look: the wait does not wait.
  if (modal_ == Modal::None) return false;
  PressModalButton();
  return true;
}

}  // namespace vantors
