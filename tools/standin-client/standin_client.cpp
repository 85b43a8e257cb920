#include "tools/standin-client/standin_client.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "base/win32/ansi_text.h"

namespace standin {

namespace {

Client* g_client = nullptr;

constexpr const char* kPrivateRoomLink = "aol://2719:2-2-";
constexpr const char* kInstantMessageLink = "aol://9293:";
constexpr int kRoomIcons = 17;
constexpr int kSendImIcons = 14;
constexpr int kSendIcon = 12;
constexpr int kCloseChatIcon = 16;
constexpr std::size_t kRecordBytes = 64;

std::string Ansi(const std::string& utf8) { return vantors::win32::Utf8ToAnsi(utf8); }
std::string Utf8(const std::string& ansi) { return vantors::win32::AnsiToUtf8(ansi); }

std::uint32_t AddressOf(const void* p) {
  static_assert(sizeof(void*) == 4, "the stand-in is a 32-bit program, as the client is");
  return static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(p));
}

struct ClassEntry {
  const char* name;
  UINT style;
};

// Every class of the client's tree. "Edit" and "MDIClient" are registered as
// this program's own classes, so that the keyword box and the MDI area
// behave as the stand-in needs; "#32770", "Static" and "Button" are the
// system's.
constexpr ClassEntry kClasses[] = {
    {"AOL Frame25", 0},     {"AOL Toolbar", 0},      {"_AOL_Toolbar", 0},      {"_AOL_Combobox", 0},
    {"Edit", 0},            {"_AOL_Glyph", 0},       {"MDIClient", 0},         {"AOL Child", 0},
    {"_AOL_Icon", 0},       {"RICHCNTL", 0},         {"RICHCNTLREADONLY", 0},  {"_AOL_Listbox", 0},
    {"_AOL_Static", 0},     {"_AOL_Image", 0},       {"RICHCNTLSTATIC", 0},    {"_AOL_View", 0},
    {"_AOL_EditImage", 0},  {"_AOL_Modal", 0},
};

}  // namespace

Client::Client(HINSTANCE instance, Recorder record, Scheduler schedule)
    : instance_(instance), record_(std::move(record)), schedule_(std::move(schedule)) {
  g_client = this;
  RegisterClasses();
  BuildFrame();
}

Client::~Client() {
  Vanish();
  g_client = nullptr;
}

// ---- Windows ----------------------------------------------------------------

void Client::RegisterClasses() {
  for (const ClassEntry& def : kClasses) {
    WNDCLASSA wc{};
    wc.style = def.style;
    wc.lpfnWndProc = &Client::Proc;
    wc.hInstance = instance_;
    wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
    wc.lpszClassName = def.name;
    RegisterClassA(&wc);
  }
}

HWND Client::Make(const char* cls, const char* caption, HWND parent, Role role, DWORD style) {
  static int next_x = 0;
  next_x = (next_x + 7) % 200;
  HWND window = CreateWindowExA(0, cls, caption, style, next_x, next_x, (style & WS_CHILD) ? 60 : 320,
                                (style & WS_CHILD) ? 20 : 200, parent, nullptr, instance_, nullptr);
  if (!window) {
    std::fprintf(stderr, "standin: cannot create a window of class %s (%lu)\n", cls, GetLastError());
    return nullptr;
  }
  roles_[window] = role;
  return window;
}

void Client::Order(const std::vector<HWND>& children) {
  // Each goes to the bottom in turn, so the first ends on top of the others.
  for (HWND child : children) {
    if (child) SetWindowPos(child, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  }
}

void Client::BuildFrame() {
  if (frame_) return;
  frame_ = Make("AOL Frame25", "America  Online", nullptr, Role::Frame, WS_OVERLAPPEDWINDOW | WS_VISIBLE);
  HWND outer = Make("AOL Toolbar", "", frame_, Role::Plain);
  HWND toolbar = Make("_AOL_Toolbar", "", outer, Role::Plain);
  HWND combo = Make("_AOL_Combobox", "", toolbar, Role::Plain);
  keyword_box_ = Make("Edit", "", combo, Role::Keyword);
  toolbar_glyph_ = Make("_AOL_Glyph", "", toolbar, Role::Glyph);
  HWND second_combo = Make("_AOL_Combobox", "", toolbar, Role::Plain);
  Make("Edit", "", second_combo, Role::Keyword);
  Order({combo, toolbar_glyph_, second_combo});
  mdi_ = Make("MDIClient", "", frame_, Role::Plain);
  Order({outer, mdi_});
  buddy_ = Make("AOL Child", "Buddy List", mdi_, Role::Child);
  kinds_[buddy_] = ChildKind::Buddy;
  Make("_AOL_Static", "Buddies", buddy_, Role::Plain);
  Make("_AOL_Icon", "", buddy_, Role::Icon);
  ArrangeClientWindows();
}

void Client::ArrangeClientWindows() {
  // The room is the top-most client window, then the Welcome window, the
  // conversations, the send window, and the buddy list at the bottom.
  std::vector<HWND> order;
  if (room_) order.push_back(room_->window);
  order.push_back(welcome_);
  for (HWND im : im_windows_) order.push_back(im);
  order.push_back(send_im_);
  order.push_back(buddy_);
  Order(order);
}

void Client::DestroyChild(HWND window) {
  if (!window) return;
  if (window == send_im_) {
    send_im_ = nullptr;
    send_im_body_ = nullptr;
    send_im_icons_.clear();
  }
  if (window == welcome_) welcome_ = nullptr;
  std::erase(im_windows_, window);
  kinds_.erase(window);
  DestroyWindow(window);
}

void Client::DestroyRoom() {
  if (!room_) return;
  HWND window = room_->window;
  texts_.erase(room_->transcript);
  texts_.erase(room_->input);
  room_.reset();
  DestroyChild(window);
}

void Client::DestroyModal() {
  HWND modal = modal_;
  modal_ = nullptr;
  modal_icon_ = nullptr;
  if (modal) DestroyWindow(modal);
}

void Client::DestroyMessageBox() {
  HWND box = message_box_;
  message_box_ = nullptr;
  message_box_button_ = nullptr;
  message_box_stuck_ = false;
  if (box) DestroyWindow(box);
}

// ---- Entry records ----------------------------------------------------------

std::uint32_t Client::MakeRecord(const std::string& ansi_name) {
  auto entry = std::make_unique<std::uint8_t[]>(kRecordBytes);
  auto name = std::make_unique<std::uint8_t[]>(kRecordBytes);
  std::memset(entry.get(), 0xCC, kRecordBytes);
  std::memset(name.get(), 'Z', kRecordBytes);
  const std::size_t length = std::min<std::size_t>(ansi_name.size(), 16);
  std::memcpy(name.get() + 6, ansi_name.data(), length);
  if (length < 16) {
    name[6 + length] = 0;
    // Junk after the terminator, as a client's buffer may hold.
    for (std::size_t i = 6 + length + 1; i < 22; ++i) name[i] = 'q';
  }
  const std::uint32_t name_address = AddressOf(name.get());
  std::memcpy(entry.get() + 28, &name_address, 4);
  const std::uint32_t entry_address = AddressOf(entry.get());
  records_.push_back(std::move(entry));
  records_.push_back(std::move(name));
  return entry_address;
}

std::uint32_t Client::MakeBadRecord(BadEntry kind) {
  // No process maps the first 64 KB of its address space, so reads there
  // fail; memory a program protects is no use for this, as Wine lets another
  // process read it all the same. A read that starts below 64 KB and runs
  // past it fails as well: not every byte can be read.
  constexpr std::uint32_t kUnmapped = 0x2000;
  constexpr std::uint32_t kMappedFrom = 0x10000;
  auto entry = std::make_unique<std::uint8_t[]>(kRecordBytes);
  std::memset(entry.get(), 0xCC, kRecordBytes);
  std::uint32_t link = 0;
  std::uint32_t address = AddressOf(entry.get());
  switch (kind) {
    case BadEntry::Unreadable: return kUnmapped;
    case BadEntry::Zero: return 0;
    case BadEntry::BadLink: link = kUnmapped; break;
    // The 4 bytes at offset 28 begin 2 bytes below the mapped part.
    case BadEntry::ShortEntry: return kMappedFrom - 28 - 2;
    // The 16 name bytes at offset 6 begin 8 bytes below it.
    case BadEntry::ShortName: link = kMappedFrom - 6 - 8; break;
  }
  std::memcpy(entry.get() + 28, &link, 4);
  records_.push_back(std::move(entry));
  return address;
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

void Client::OpenRoom(const std::string& title) {
  if (!frame_) return;
  DestroyRoom();
  auto room = std::make_unique<Room>();
  const std::string caption = Ansi(title);
  room->window = Make("AOL Child", caption.c_str(), mdi_, Role::Child);
  kinds_[room->window] = ChildKind::Room;
  HWND w = room->window;
  std::vector<HWND> order;
  order.push_back(Make("_AOL_Static", caption.c_str(), w, Role::Plain));
  room->transcript = Make("RICHCNTLREADONLY", "", w, Role::Transcript);
  order.push_back(room->transcript);
  const auto icon = [&] {
    HWND h = Make("_AOL_Icon", "", w, Role::Icon);
    room->icons.push_back(h);
    order.push_back(h);
  };
  for (int i = 1; i <= 9; ++i) icon();
  room->people_box = Make("_AOL_Listbox", "", w, Role::Listbox);
  order.push_back(room->people_box);
  for (int i = 10; i <= 12; ++i) icon();
  order.push_back(Make("_AOL_Combobox", "", w, Role::Plain));
  room->ejected_box = Make("_AOL_Listbox", "", w, Role::Listbox);
  order.push_back(room->ejected_box);
  for (int i = 13; i <= kRoomIcons; ++i) icon();
  room->input = Make("RICHCNTL", "", w, Role::Input);
  order.push_back(room->input);
  order.push_back(Make("_AOL_Image", "", w, Role::Plain));
  // Room information: a second transcript-like control and a second input,
  // which the bot must never take for the first ones.
  HWND info = Make("RICHCNTLREADONLY", "", w, Role::Transcript);
  texts_[info] = "room info:  not the transcript";
  order.push_back(info);
  HWND info_input = Make("RICHCNTL", "", w, Role::Input);
  order.push_back(info_input);
  Order(order);
  ShowWindow(room->icons[kCloseChatIcon - 1], SW_HIDE);
  texts_[room->transcript] = "";
  texts_[room->input] = "";
  if (signed_on_) room->people.push_back(Member{screen_name_, false, MakeRecord(screen_name_)});
  room_ = std::move(room);

  // The scans count on this order; say so loudly when the system made another.
  HWND found = FindWindowExA(w, nullptr, "_aol_icon", nullptr);
  for (std::size_t i = 0; i < room_->icons.size(); ++i) {
    if (found != room_->icons[i]) {
      std::fprintf(stderr, "standin: icon %zu is not in place\n", i + 1);
      break;
    }
    found = FindWindowExA(w, found, "_aol_icon", nullptr);
  }
  if (FindWindowExA(w, nullptr, "richcntlreadonly", nullptr) != room_->transcript ||
      FindWindowExA(w, nullptr, "richcntl", nullptr) != room_->input ||
      FindWindowExA(w, nullptr, "_aol_listbox", nullptr) != room_->people_box) {
    std::fprintf(stderr, "standin: the room's controls are not in place\n");
  }
  ArrangeClientWindows();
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
  room_->people.push_back(Member{ansi, false, MakeRecord(ansi)});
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
  room_->ejected.push_back(Member{ansi, false, MakeRecord(ansi)});
  SyncLists();
}

void Client::JoinBadEntry(BadEntry kind) {
  if (!room_) return;
  room_->people.push_back(Member{"(unreadable)", false, MakeBadRecord(kind)});
  SyncLists();
}

void Client::AppendTranscript(const std::string& ansi_line) {
  if (!room_) return;
  std::string& text = texts_[room_->transcript];
  if (!text.empty()) text += '\r';
  text += ansi_line;
}

void Client::AddTranscriptLine(const std::string& line) { AppendTranscript(Ansi(line)); }

void Client::ClientClearsTranscript() {
  if (room_) texts_[room_->transcript].clear();
}

void Client::FillTranscript(std::size_t bytes) {
  if (!room_) return;
  std::string& text = texts_[room_->transcript];
  const std::string filler = "filler:  " + std::string(71, 'x');
  while (text.size() < bytes) {
    if (!text.empty()) text += '\r';
    text += filler;
  }
}

void Client::PutUpModal() {
  if (modal_) {
    modal_kind_ = ModalKind::Message;
    return;
  }
  if (!frame_) return;
  modal_ = Make("_AOL_Modal", "America Online", frame_, Role::Modal, WS_POPUP | WS_CAPTION | WS_VISIBLE);
  modal_icon_ = Make("_AOL_Icon", "OK", modal_, Role::Icon);
  modal_kind_ = ModalKind::Message;
}

void Client::PutUpConfirmation() {
  if (modal_) return;
  PutUpModal();
  modal_kind_ = ModalKind::CloseConfirmation;
}

void Client::PutUpMessageBox(bool stuck) {
  if (message_box_ || !frame_) return;
  message_box_ = CreateWindowExA(WS_EX_DLGMODALFRAME, "#32770", "America Online",
                                 WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_VISIBLE, 100, 100, 300, 120, frame_,
                                 nullptr, instance_, nullptr);
  if (!message_box_) {
    std::fprintf(stderr, "standin: cannot create the message box (%lu)\n", GetLastError());
    return;
  }
  CreateWindowExA(0, "Static", "The message could not be sent.", WS_CHILD | WS_VISIBLE, 10, 10, 280, 20,
                  message_box_, nullptr, instance_, nullptr);
  message_box_button_ = CreateWindowExA(0, "Button", "OK", WS_CHILD | WS_VISIBLE | BS_DEFPUSHBUTTON, 110, 50,
                                        80, 24, message_box_, reinterpret_cast<HMENU>(IDOK), instance_, nullptr);
  button_proc_ = reinterpret_cast<WNDPROC>(
      SetWindowLongPtrA(message_box_button_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&Client::ButtonProc)));
  message_box_stuck_ = stuck;
}

void Client::OpenImWindow() {
  if (!frame_) return;
  HWND im = Make("AOL Child", "Guest: Instant Message", mdi_, Role::Child);
  kinds_[im] = ChildKind::InstantMessage;
  std::vector<HWND> order;
  order.push_back(Make("_AOL_View", "", im, Role::Plain));
  order.push_back(Make("_AOL_Static", "", im, Role::Plain));
  HWND log = Make("RICHCNTLREADONLY", "", im, Role::Transcript);
  texts_[log] = "Guest:  hi there";
  order.push_back(log);
  order.push_back(Make("_AOL_EditImage", "", im, Role::Plain));
  order.push_back(Make("_AOL_Icon", "", im, Role::Icon));
  order.push_back(Make("RICHCNTL", "", im, Role::Input));
  Order(order);
  im_windows_.push_back(im);
  ArrangeClientWindows();
}

void Client::TypeIntoInput(const std::string& text) {
  if (room_) texts_[room_->input] = Ansi(text);
}

std::string Client::InputText() const {
  if (!room_) return {};
  auto it = texts_.find(room_->input);
  return it == texts_.end() ? std::string() : Utf8(it->second);
}

void Client::Vanish() {
  vanish_on_.clear();
  HWND frame = frame_;
  HWND modal = modal_;
  HWND box = message_box_;
  room_.reset();
  frame_ = mdi_ = keyword_box_ = toolbar_glyph_ = welcome_ = buddy_ = nullptr;
  send_im_ = send_im_body_ = nullptr;
  send_im_icons_.clear();
  im_windows_.clear();
  modal_ = modal_icon_ = nullptr;
  message_box_ = message_box_button_ = nullptr;
  message_box_stuck_ = false;
  signed_on_ = false;
  texts_.clear();
  kinds_.clear();
  roles_.clear();
  pressed_.clear();
  button_down_.clear();
  if (box) DestroyWindow(box);
  if (modal) DestroyWindow(modal);
  if (frame) DestroyWindow(frame);
}

void Client::Reappear() { BuildFrame(); }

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

void Client::OpenSendImWindow(const std::string& recipient) {
  if (!frame_) return;
  DestroyChild(send_im_);
  send_im_ = Make("AOL Child", "Send Instant Message", mdi_, Role::Child);
  kinds_[send_im_] = ChildKind::SendIm;
  std::vector<HWND> order;
  order.push_back(Make("_AOL_Static", "To:", send_im_, Role::Plain));
  send_im_body_ = Make("RICHCNTL", "", send_im_, Role::Input);
  texts_[send_im_body_] = "";
  order.push_back(send_im_body_);
  for (int i = 1; i <= kSendImIcons; ++i) {
    HWND h = Make("_AOL_Icon", "", send_im_, Role::Icon);
    send_im_icons_.push_back(h);
    order.push_back(h);
  }
  Order(order);
  send_im_recipient_ = recipient;
  ArrangeClientWindows();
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

void Client::InputSubmitted(HWND input) {
  if (!room_ || input != room_->input) return;
  std::string& typed = texts_[input];
  if (typed.empty()) return;
  const std::string line = typed;
  typed.clear();
  record_("send: " + Utf8(line));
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

// ---- Window procedures ------------------------------------------------------

LRESULT CALLBACK Client::Proc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  if (!g_client) return DefWindowProcA(window, message, wparam, lparam);
  return g_client->Handle(window, message, wparam, lparam);
}

LRESULT CALLBACK Client::ButtonProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  Client* self = g_client;
  if (!self) return DefWindowProcA(window, message, wparam, lparam);
  if ((message == WM_KEYDOWN || message == WM_KEYUP) && wparam == VK_SPACE) {
    ++self->stats_.messages;
    ++self->stats_.by_message[message];
    if (message == WM_KEYDOWN) {
      self->button_down_.insert(window);
    } else if (self->button_down_.erase(window) && window == self->message_box_button_) {
      self->AnswerMessageBox();
    }
    return 0;
  }
  return CallWindowProcA(self->button_proc_, window, message, wparam, lparam);
}

void Client::Count(HWND window, UINT message, WPARAM, LPARAM) {
  if (!InSendMessage()) return;
  ++stats_.messages;
  ++stats_.by_message[message];
  if (room_ && window == room_->transcript && message == WM_GETTEXTLENGTH) ++stats_.transcript_reads;
}

LRESULT Client::Handle(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  Count(window, message, wparam, lparam);
  const auto found = roles_.find(window);
  const Role role = found == roles_.end() ? Role::Plain : found->second;
  switch (role) {
    case Role::Keyword:
    case Role::Input:
    case Role::Transcript: return HandleText(window, message, wparam, lparam);
    case Role::Listbox: return HandleList(window, message, wparam, lparam);
    case Role::Icon: return HandleIcon(window, message, wparam, lparam);
    case Role::Child: return HandleChild(window, message, wparam, lparam);
    case Role::Glyph:
      if (message == WM_CLOSE) {
        if (window == toolbar_glyph_) {
          toolbar_glyph_ = nullptr;
          record_("glyph: closed");
          roles_.erase(window);
          DestroyWindow(window);
        }
        return 0;
      }
      break;
    case Role::Frame:
    case Role::Modal:
    case Role::Plain:
      if (message == WM_CLOSE) return 0;  // closed by the stand-in alone
      break;
  }
  if (message == WM_GETTEXT) {
    const LRESULT copied = DefWindowProcA(window, message, wparam, lparam);
    if (InSendMessage() && copied > 0) stats_.bytes += static_cast<std::uint64_t>(copied);
    if (InSendMessage()) ++stats_.text_reads;
    return copied;
  }
  return DefWindowProcA(window, message, wparam, lparam);
}

LRESULT Client::HandleText(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  const auto role = roles_[window];
  switch (message) {
    case WM_GETTEXTLENGTH: return static_cast<LRESULT>(texts_[window].size());
    case WM_GETTEXT: {
      const std::string& text = texts_[window];
      if (wparam == 0 || lparam == 0) return 0;
      const std::size_t copied = std::min<std::size_t>(wparam - 1, text.size());
      char* out = reinterpret_cast<char*>(lparam);
      std::memcpy(out, text.data(), copied);
      out[copied] = '\0';
      if (InSendMessage()) {
        ++stats_.text_reads;
        stats_.bytes += copied;
      }
      return static_cast<LRESULT>(copied);
    }
    case WM_SETTEXT: {
      const char* in = reinterpret_cast<const char*>(lparam);
      std::string text = in ? std::string(in) : std::string();
      if (InSendMessage()) stats_.bytes += text.size();
      const bool cleared = room_ && window == room_->transcript && text.empty();
      texts_[window] = std::move(text);
      if (cleared) record_("transcript: cleared");
      return TRUE;
    }
    case WM_CHAR:
      if (wparam == '\r') {
        if (role == Role::Keyword) {
          const std::string submitted = texts_[window];
          texts_[window].clear();
          KeywordSubmitted(submitted);
        } else if (role == Role::Input) {
          InputSubmitted(window);
        }
        return 0;
      }
      // A space after a keyword is the client's own completion key.
      if (role == Role::Keyword && wparam == ' ') return 0;
      if (role != Role::Transcript && wparam >= 0x20) texts_[window] += static_cast<char>(wparam);
      return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP: return 0;
    case WM_CLOSE: return 0;
    default: break;
  }
  return DefWindowProcA(window, message, wparam, lparam);
}

LRESULT Client::HandleList(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  std::vector<Member>* list = nullptr;
  int* sel = nullptr;
  if (room_ && window == room_->people_box) {
    list = &room_->people;
    sel = &room_->people_sel;
  } else if (room_ && window == room_->ejected_box) {
    list = &room_->ejected;
    sel = &room_->ejected_sel;
  }
  if (!list) return message == WM_CLOSE ? 0 : DefWindowProcA(window, message, wparam, lparam);
  const int count = static_cast<int>(list->size());
  const int index = static_cast<int>(wparam);
  switch (message) {
    case LB_GETCOUNT: return count;
    case LB_GETITEMDATA: {
      if (index < 0 || index >= count) return LB_ERR;
      const LRESULT data = static_cast<LRESULT>((*list)[static_cast<std::size_t>(index)].item_data);
      MaybeVanish("itemdata", index);
      return data;
    }
    case LB_SETCURSEL:
      if (index < 0 || index >= count) {
        *sel = -1;
        return LB_ERR;
      }
      *sel = index;
      return index;
    case LB_GETCURSEL: return *sel;
    case WM_CLOSE: return 0;
    default: break;
  }
  return DefWindowProcA(window, message, wparam, lparam);
}

LRESULT Client::HandleIcon(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case WM_LBUTTONDOWN:
      pressed_.insert(window);
      return 0;
    case WM_LBUTTONUP:
      if (pressed_.erase(window)) IconClicked(window);
      return 0;
    case WM_KEYUP:
      if (wparam == VK_SPACE && pressed_.erase(window)) IconClicked(window);
      return 0;
    case WM_CHAR:
      // Enter on the modal's button answers it.
      if (wparam == '\r' && window == modal_icon_) AnswerModal();
      return 0;
    case WM_CLOSE: return 0;
    default: break;
  }
  return DefWindowProcA(window, message, wparam, lparam);
}

LRESULT Client::HandleChild(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  const auto found = kinds_.find(window);
  if (found == kinds_.end()) return message == WM_CLOSE ? 0 : DefWindowProcA(window, message, wparam, lparam);
  const ChildKind kind = found->second;
  if (message == WM_CLOSE) {
    switch (kind) {
      case ChildKind::Room:
        record_("leave");
        DestroyRoom();
        ArrangeClientWindows();
        break;
      case ChildKind::InstantMessage:
        record_("im-window: closed");
        DestroyChild(window);
        break;
      case ChildKind::SendIm: DestroyChild(window); break;
      case ChildKind::Welcome:
      case ChildKind::Buddy: break;
    }
    return 0;
  }
  if (message == WM_SHOWWINDOW && kind == ChildKind::Welcome && lparam == 0 && !showing_) {
    record_(wparam ? "welcome: shown" : "welcome: hidden");
  }
  if (message == WM_GETTEXT) {
    const LRESULT copied = DefWindowProcA(window, message, wparam, lparam);
    if (InSendMessage()) {
      ++stats_.text_reads;
      if (copied > 0) stats_.bytes += static_cast<std::uint64_t>(copied);
    }
    return copied;
  }
  return DefWindowProcA(window, message, wparam, lparam);
}

}  // namespace standin
