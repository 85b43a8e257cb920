// The client's window tree: the classes, and building, ordering and taking
// down the frame, the room, the Welcome window, the conversations, the send
// window, the modal message and the message box.
#include <algorithm>
#include <cstdio>
#include <cstring>

#include "tools/standin-client/standin_client.h"

namespace standin {

namespace {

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

constexpr const char* kTranscriptClass = "RICHCNTLREADONLY";

}  // namespace

void Client::RegisterClasses() {
  if (Rich() && !RegisterRichClass(instance_, kTranscriptClass, &Client::RichProc, &rich_proc_)) {
    std::fprintf(stderr, "standin: no rich-edit class; the transcript is the plain one\n");
    kind_ = TranscriptKind::Plain;
  }
  for (const ClassEntry& def : kClasses) {
    if (Rich() && std::strcmp(def.name, kTranscriptClass) == 0) continue;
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

HWND Client::MakeTranscript(HWND parent, const std::string& ansi) {
  if (!Rich()) {
    HWND window = Make(kTranscriptClass, "", parent, Role::Transcript);
    texts_[window] = ansi;
    return window;
  }
  // Wide and tall enough to wrap a chat line over a few rows, as a room's does.
  HWND window = CreateWindowExA(0, kTranscriptClass, "", kRichStyle, 0, 0, 320, 200, parent, nullptr, instance_,
                                nullptr);
  if (!window) {
    std::fprintf(stderr, "standin: cannot create a rich transcript (%lu)\n", GetLastError());
    return nullptr;
  }
  // Below its siblings before it takes its text, which takes a while: the
  // bot, which looks at the tree while it is built, must not find it above
  // a control made before it.
  SetWindowPos(window, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  RichUnlimit(window);
  SetWindowTextA(window, ansi.c_str());
  roles_[window] = Role::Transcript;
  return window;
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
  // The first goes to the top and each next one right under the one before.
  // A window already in its place stays where it is: the bot walks these
  // windows from its own process while they are ordered, and must never see
  // them out of order (sending each to the bottom in turn would rotate a
  // finished room, putting the room information's input box over the chat
  // input for a moment).
  HWND after = HWND_TOP;
  for (HWND child : children) {
    if (!child) continue;
    SetWindowPos(child, after, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    after = child;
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

void Client::OpenRoom(const std::string& title) {
  if (!frame_) return;
  DestroyRoom();
  auto room = std::make_unique<Room>();
  const std::string caption = Ansi(title);
  room->window = Make("AOL Child", caption.c_str(), mdi_, Role::Child);
  kinds_[room->window] = ChildKind::Room;
  HWND w = room->window;
  std::vector<HWND> order;
  // Each control goes below the ones before it as soon as it is made: the
  // bot looks at the tree while it is built, and must never see the room
  // information above the transcript, or the second input above the first.
  const auto place = [&order](HWND h) {
    order.push_back(h);
    if (h) SetWindowPos(h, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  };
  place(Make("_AOL_Static", caption.c_str(), w, Role::Plain));
  room->transcript = MakeTranscript(w, "");
  place(room->transcript);
  const auto icon = [&] {
    HWND h = Make("_AOL_Icon", "", w, Role::Icon);
    room->icons.push_back(h);
    place(h);
  };
  for (int i = 1; i <= 9; ++i) icon();
  room->people_box = Make("_AOL_Listbox", "", w, Role::Listbox);
  place(room->people_box);
  for (int i = 10; i <= 12; ++i) icon();
  place(Make("_AOL_Combobox", "", w, Role::Plain));
  room->ejected_box = Make("_AOL_Listbox", "", w, Role::Listbox);
  place(room->ejected_box);
  for (int i = 13; i <= kRoomIcons; ++i) icon();
  room->input = Make("RICHCNTL", "", w, Role::Input);
  place(room->input);
  // Room information: a second transcript-like control and a second input,
  // which the bot must never take for the first ones.
  HWND info = MakeTranscript(w, "room info:  not the transcript");
  place(info);
  HWND info_input = Make("RICHCNTL", "", w, Role::Input);
  place(info_input);
  Order(order);
  ShowWindow(room->icons[kCloseChatIcon - 1], SW_HIDE);
  texts_[room->input] = "";
  if (signed_on_) room->people.push_back(Member{screen_name_, false, records_.Make(screen_name_)});
  room_ = std::move(room);

  // The scans count on this order; say so loudly when the system made another.
  HWND found = FindWindowExA(w, nullptr, "_AOL_Icon", nullptr);
  for (std::size_t i = 0; i < room_->icons.size(); ++i) {
    if (found != room_->icons[i]) {
      std::fprintf(stderr, "standin: icon %zu is not in place\n", i + 1);
      break;
    }
    found = FindWindowExA(w, found, "_AOL_Icon", nullptr);
  }
  if (FindWindowExA(w, nullptr, "RICHCNTLREADONLY", nullptr) != room_->transcript ||
      FindWindowExA(w, nullptr, "RICHCNTL", nullptr) != room_->input ||
      FindWindowExA(w, nullptr, "_AOL_Listbox", nullptr) != room_->people_box) {
    std::fprintf(stderr, "standin: the room's controls are not in place\n");
  }
  ArrangeClientWindows();
  // The image comes last, once the room is on top of the client windows:
  // the bot takes a window for a room only when it has one, so a room it
  // found does not jump to the top under a scan that has already begun.
  HWND image = Make("_AOL_Image", "", w, Role::Plain);
  if (image) SetWindowPos(image, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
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
  HWND log = MakeTranscript(im, "Guest:  hi there");
  order.push_back(log);
  order.push_back(Make("_AOL_EditImage", "", im, Role::Plain));
  order.push_back(Make("_AOL_Icon", "", im, Role::Icon));
  order.push_back(Make("RICHCNTL", "", im, Role::Input));
  Order(order);
  im_windows_.push_back(im);
  ArrangeClientWindows();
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

}  // namespace standin
