#include "tools/standin-client/standin_client.h"

#include <algorithm>
#include <cstring>

namespace standin {

namespace {

constexpr const char* kPrivateRoomLink = "aol://2719:2-2-";
constexpr const char* kInstantMessageLink = "aol://9293:";

// Removes the first `lines` lines of a transcript's text (all when it holds
// fewer), with the carriage returns that end them.
void DropFirstLines(std::string& text, std::size_t lines) {
  std::size_t cut = 0;
  for (; lines > 0 && cut < text.size(); --lines) {
    const std::size_t end = text.find('\r', cut);
    cut = end == std::string::npos ? text.size() : end + 1;
  }
  text.erase(0, cut);
}

}  // namespace

Client::Client(HINSTANCE instance, Recorder record, Scheduler schedule, TranscriptKind kind)
    : instance_(instance), kind_(kind), record_(std::move(record)), schedule_(std::move(schedule)) {
  current_ = this;
  RegisterClasses();
  BuildFrame();
}

Client::~Client() {
  Vanish();
  current_ = nullptr;
}

void Client::SyncLists() {
  if (!room_) return;
  const auto clamp_sel = [](int& sel, const std::vector<Member>& list) {
    if (sel >= static_cast<int>(list.size())) sel = -1;
  };
  clamp_sel(room_->people_sel, room_->people);
  clamp_sel(room_->ejected_sel, room_->ejected);
  InvalidateRect(room_->people_box, nullptr, FALSE);
  InvalidateRect(room_->ejected_box, nullptr, FALSE);
}

// ---- The world --------------------------------------------------------------

void Client::ApplyClientCommand(const vantors::sim::ScriptCommand& cmd) {
  using vantors::sim::Verb;
  switch (cmd.verb) {
    case Verb::SignOn: SignOn(cmd.arg); break;
    case Verb::SignOff: SignOff(); break;
    case Verb::Room: OpenRoom(cmd.arg); break;
    case Verb::NoRoom: CloseRoom(); break;
    case Verb::Owner: SetOwner(cmd.flag); break;
    case Verb::Join: Join(cmd.arg); break;
    case Verb::Part: Part(cmd.arg); break;
    case Verb::Banned: Banned(cmd.arg); break;
    case Verb::Say: AddTranscriptLine(cmd.name + ":  " + cmd.text); break;
    case Verb::Line: AddTranscriptLine(cmd.arg); break;
    case Verb::TranscriptClear: ClientClearsTranscript(); break;
    case Verb::Append: AppendToLastLine(cmd.arg); break;
    case Verb::TranscriptTrim: TrimTranscript(static_cast<std::size_t>(cmd.number)); break;
    case Verb::Modal: PutUpModal(); break;
    case Verb::MsgBox: PutUpMessageBox(); break;
    case Verb::ImWindow: OpenImWindow(); break;
    case Verb::SetEnterDelay: settings_.enter_delay = cmd.seconds; break;
    case Verb::SetEnterOwner: settings_.enter_owner = cmd.flag; break;
    case Verb::SetEnter: settings_.enter = cmd.flag; break;
    case Verb::SetImReply: settings_.im_reply = cmd.flag ? Settings::ImReply::Ok : Settings::ImReply::Error; break;
    case Verb::SetEchoDelay: settings_.echo_delay = cmd.seconds; break;
    case Verb::SetTranscriptCap: settings_.transcript_cap = static_cast<std::size_t>(cmd.number); break;
    case Verb::SetSendLimit:
      settings_.send_limit_lines = cmd.number;
      settings_.send_limit_seconds = cmd.seconds;
      break;
    case Verb::Wave: StartWave(cmd); break;
    default: break;  // not the client's
  }
}

void Client::SignOn(const std::string& name) {
  if (!frame_) return;
  screen_name_ = Ansi(name);
  signed_on_ = true;
  DestroyChild(welcome_);
  const std::string caption = "Welcome, " + screen_name_ + "!";
  welcome_ = Make("AOL Child", caption.c_str(), mdi_, Role::Child, WS_CHILD);
  kinds_[welcome_] = ChildKind::Welcome;
  HWND icon = Make("_AOL_Icon", "", welcome_, Role::Icon);
  HWND glyph = Make("_AOL_Glyph", "", welcome_, Role::Glyph);
  HWND text = Make("RICHCNTLSTATIC", "", welcome_, Role::Plain);
  Order({icon, glyph, text});
  showing_ = true;
  ShowWindow(welcome_, SW_SHOW);
  showing_ = false;
  ArrangeClientWindows();
}

void Client::SignOff() {
  signed_on_ = false;
  DestroyChild(welcome_);
}

void Client::CloseRoom() { DestroyRoom(); }

void Client::SetOwner(bool owner) {
  if (!room_) return;
  room_->owner = owner;
  ShowWindow(room_->icons[kCloseChatIcon - 1], owner ? SW_SHOW : SW_HIDE);
}

void Client::Join(const std::string& name) {
  if (!room_) return;
  const std::string ansi = Ansi(name);
  room_->people.push_back(Member{ansi, false, records_.Make(ansi)});
  SyncLists();
}

void Client::Part(const std::string& name) {
  if (!room_) return;
  const std::string ansi = Ansi(name);
  auto& people = room_->people;
  auto it = std::find_if(people.begin(), people.end(), [&](const Member& m) { return m.name == ansi; });
  if (it == people.end()) return;
  const int index = static_cast<int>(it - people.begin());
  people.erase(it);
  if (room_->people_sel == index) room_->people_sel = -1;
  else if (room_->people_sel > index) --room_->people_sel;
  SyncLists();
}

void Client::Banned(const std::string& name) {
  if (!room_) return;
  const std::string ansi = Ansi(name);
  room_->ejected.push_back(Member{ansi, false, records_.Make(ansi)});
  SyncLists();
}

void Client::JoinBadEntry(BadEntry kind) {
  if (!room_) return;
  room_->people.push_back(Member{"(unreadable)", false, records_.MakeBad(kind)});
  SyncLists();
}

void Client::AppendTranscript(const std::string& ansi_line) {
  if (!room_) return;
  if (Rich()) {
    RichAppendLine(room_->transcript, ansi_line);
    while (settings_.transcript_cap != 0 && RichLength(room_->transcript) > settings_.transcript_cap) {
      RichDropFirstLines(room_->transcript, 1);
    }
    return;
  }
  std::string& text = texts_[room_->transcript];
  if (!text.empty()) text += '\r';
  text += ansi_line;
  // A capped transcript loses whole lines from the top.
  while (settings_.transcript_cap != 0 && text.size() > settings_.transcript_cap) DropFirstLines(text, 1);
}

void Client::AppendToLastLine(const std::string& text) {
  if (!room_) return;
  if (Rich()) {
    if (RichLength(room_->transcript) > 0) RichAppend(room_->transcript, Ansi(text));
    return;
  }
  std::string& transcript = texts_[room_->transcript];
  if (!transcript.empty()) transcript += Ansi(text);
}

void Client::TrimTranscript(std::size_t lines) {
  if (!room_) return;
  if (Rich()) RichDropFirstLines(room_->transcript, lines);
  else DropFirstLines(texts_[room_->transcript], lines);
}

void Client::AddTranscriptLine(const std::string& line) { AppendTranscript(Ansi(line)); }

void Client::ClientClearsTranscript() {
  if (!room_) return;
  texts_[room_->transcript].clear();
  if (!Rich()) return;
  if (!ReplaceLongTranscript()) SetWindowTextA(room_->transcript, "");
}

bool Client::ReplaceLongTranscript() {
  // Wine's rich-edit control takes seconds to empty a long text (14 s for
  // 400 kB); the client then puts a fresh control in the old one's place.
  if (!room_ || !Rich() || RichLength(room_->transcript) <= kQuickClear) return false;
  HWND old = room_->transcript;
  HWND fresh = MakeTranscript(room_->window, "");
  if (!fresh) return false;
  SetWindowPos(fresh, old, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  room_->transcript = fresh;
  roles_.erase(old);
  DestroyWindow(old);
  return true;
}

void Client::FillTranscript(std::size_t bytes, bool line_by_line) {
  if (!room_) return;
  const std::string filler = "filler:  " + std::string(71, 'x');
  if (Rich()) {
    HWND transcript = room_->transcript;
    if (line_by_line) {
      // Each line put in as a room's line is: a control grown this way is
      // the one a long evening leaves, and it answers more slowly than one
      // that took the same text in one insertion.
      RichGrow(transcript, filler, bytes);
      return;
    }
    // Put in at once: a rich-edit control takes one long insertion far
    // faster than thousands of short ones.
    std::size_t length = RichLength(transcript);
    std::string more;
    while (length + more.size() < bytes) {
      if (length + more.size() > 0) more += '\r';
      more += filler;
    }
    RichAppend(transcript, more);
    return;
  }
  std::string& text = texts_[room_->transcript];
  while (text.size() < bytes) {
    if (!text.empty()) text += '\r';
    text += filler;
  }
}

void Client::TypeIntoInput(const std::string& text) {
  if (room_) texts_[room_->input] = Ansi(text);
}

std::string Client::InputText() const {
  if (!room_) return {};
  auto it = texts_.find(room_->input);
  return it == texts_.end() ? std::string() : Utf8(it->second);
}

void Client::VanishOn(const std::string& what, int n) {
  vanish_on_ = what;
  vanish_n_ = n;
}

void Client::MaybeVanish(const std::string& what, int n) {
  if (vanish_on_ == what && vanish_n_ == n) Vanish();
}

// ---- Reactions --------------------------------------------------------------

void Client::KeywordSubmitted(const std::string& ansi) {
  record_("keyword: " + Utf8(ansi));
  if (ansi.starts_with(kPrivateRoomLink)) {
    if (!settings_.enter) return;
    const std::string title = Utf8(ansi.substr(std::strlen(kPrivateRoomLink)));
    schedule_(settings_.enter_delay, [this, title] { EnterRoomByLink(title); });
  } else if (ansi.starts_with(kInstantMessageLink)) {
    OpenSendImWindow(ansi.substr(std::strlen(kInstantMessageLink)));
  }
}

void Client::EnterRoomByLink(const std::string& title) {
  if (!frame_) return;
  OpenRoom(title);
  SetOwner(settings_.enter_owner);
  record_("enter: " + title);
}

void Client::SendImClicked() {
  switch (settings_.im_reply) {
    case Settings::ImReply::Ok:
      record_("im: " + Utf8(send_im_recipient_) + ": " + Utf8(texts_[send_im_body_]));
      DestroyChild(send_im_);
      break;
    case Settings::ImReply::Error: PutUpMessageBox(); break;
    case Settings::ImReply::Silent: break;
  }
}

void Client::AnswerModal() {
  const ModalKind kind = modal_kind_;
  DestroyModal();
  if (kind == ModalKind::CloseConfirmation) {
    record_("closechat");
    DestroyRoom();
  } else {
    record_("modal: answered");
  }
}

void Client::AnswerMessageBox() {
  if (!message_box_ || message_box_stuck_) return;
  record_("msgbox: answered");
  DestroyMessageBox();
}

void Client::StartWave(const vantors::sim::ScriptCommand& cmd) {
  const std::string text = cmd.text;
  for (const vantors::sim::WaveMember& member : vantors::sim::WaveMembers(cmd)) {
    auto arrive = [this, name = member.name, text] {
      Join(name);
      AddTranscriptLine(name + ":  " + text);
    };
    if (member.after <= 0) arrive();
    else schedule_(member.after, std::move(arrive));
  }
}

bool Client::PassesSendLimit() {
  if (settings_.send_limit_lines <= 0) {
    sent_at_.clear();
    return false;
  }
  const auto now = std::chrono::steady_clock::now();
  const auto window = std::chrono::duration_cast<std::chrono::steady_clock::duration>(
      std::chrono::duration<double>(settings_.send_limit_seconds));
  while (!sent_at_.empty() && sent_at_.front() <= now - window) sent_at_.pop_front();
  sent_at_.push_back(now);
  return static_cast<int>(sent_at_.size()) > settings_.send_limit_lines;
}

void Client::InputSubmitted(HWND input) {
  if (!room_ || input != room_->input) return;
  std::string& typed = texts_[input];
  if (typed.empty()) return;
  const std::string line = typed;
  typed.clear();
  record_("send: " + Utf8(line));
  if (PassesSendLimit()) {
    // The service ends the user's session in the room, as if it closed.
    record_("limit: room lost");
    CloseRoom();
    return;
  }
  const std::string shown = screen_name_ + ":  " + line;
  if (settings_.echo_delay <= 0) {
    AppendTranscript(shown);
    return;
  }
  const HWND window = room_->window;
  schedule_(settings_.echo_delay, [this, window, shown] {
    if (room_ && room_->window == window) AppendTranscript(shown);
  });
}

void Client::IconClicked(HWND icon) {
  if (icon == modal_icon_) {
    AnswerModal();
    return;
  }
  if (!send_im_icons_.empty() && icon == send_im_icons_[kSendIcon - 1]) {
    SendImClicked();
    return;
  }
  if (!room_) return;
  const auto it = std::find(room_->icons.begin(), room_->icons.end(), icon);
  if (it == room_->icons.end()) return;
  const int n = static_cast<int>(it - room_->icons.begin()) + 1;
  MaybeVanish("icon", n);
  if (!room_) return;
  Room& room = *room_;
  const auto valid = [](int sel, const std::vector<Member>& list) {
    return sel >= 0 && sel < static_cast<int>(list.size());
  };
  switch (n) {
    case 13:
      if (valid(room.people_sel, room.people)) {
        Member& m = room.people[static_cast<std::size_t>(room.people_sel)];
        m.ignored = !m.ignored;
        record_("ignore: " + Utf8(m.name) + (m.ignored ? " on" : " off"));
      }
      break;
    case 14:
      if (room.owner && valid(room.people_sel, room.people)) {
        Member m = room.people[static_cast<std::size_t>(room.people_sel)];
        room.people.erase(room.people.begin() + room.people_sel);
        room.people_sel = -1;
        room.ejected.push_back(m);
        record_("eject: " + Utf8(m.name));
        SyncLists();
      }
      break;
    case 15:
      if (room.owner && valid(room.ejected_sel, room.ejected)) {
        const Member m = room.ejected[static_cast<std::size_t>(room.ejected_sel)];
        room.ejected.erase(room.ejected.begin() + room.ejected_sel);
        room.ejected_sel = -1;
        record_("uneject: " + Utf8(m.name));
        SyncLists();
      }
      break;
    case kCloseChatIcon:
      if (room.owner) PutUpConfirmation();
      break;
    default: break;
  }
}

}  // namespace standin
