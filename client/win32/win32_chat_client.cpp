#include "client/win32/win32_chat_client.h"

#include "base/win32/ansi_text.h"
#include "client/client_links.h"
#include "client/last_line_numbering.h"
#include "client/line_rules.h"
#include "client/win32/client_windows.h"
#include "client/win32/member_list.h"
#include "client/win32/window_primitives.h"

namespace vantors::win32 {

namespace {

// The names without the user's own entry; the screen name is read once for
// the whole list, not once per entry.
std::vector<std::string> WithoutUser(std::vector<std::string> names, const std::string& user) {
  if (user == kNotOnline) return names;
  std::erase(names, user);
  return names;
}

HWND ModalButton() { return FirstChild(FindWindowA(kModalClass, nullptr), kIconClass); }

}  // namespace

// ---- Rooms ----------------------------------------------------------------

Yielding<ClientWindow> Win32ChatClient::FindChatRoom() { return ClientWindow{WindowValue(Room())}; }

HWND Win32ChatClient::Room() { return FindRoomStrict(turn_); }

Yielding<std::string> Win32ChatClient::ChatRoomTitle() { return GetText(Room()); }

// ---- Transcript -----------------------------------------------------------

LastLine Win32ChatClient::ReadLastLine() {
  const TranscriptTail* tail = transcript_.Look();
  if (!tail) {
    numbering_.Identify(0, 0, "");
    return LastLine{};
  }
  const std::string_view line = CutAtLink(tail->LastLine());
  // The control holds no line numbers: the line's identity comes from the
  // transcript control, the lines added to it and the line itself.
  const LineId id =
      numbering_.Identify(static_cast<std::uint32_t>(transcript_.ControlId()),
                          static_cast<std::size_t>(tail->LinesAdded()), line);
  return LastLine{AnsiToUtf8(line), id};
}

Yielding<void> Win32ChatClient::ClearTranscript() {
  HWND transcript = FirstChild(Room(), kTranscriptClass);
  SetTextOnce(transcript, "");
  transcript_.Touched();
  return {};
}

// ---- Speaking -------------------------------------------------------------

Yielding<void> Win32ChatClient::SendChat(const std::string& line) {
  HWND input = FirstChild(Room(), kInputClass);
  if (!input) return {};
  // What the user was typing goes back into the box once the line is out.
  const std::string typed = GetText(input);
  SetText(input, "");
  SetText(input, line);
  SendBounded(input, kWmChar, kCarriageReturn, 0);
  if (!typed.empty()) SetText(input, typed);
  transcript_.Touched();
  return {};
}

// ---- Members --------------------------------------------------------------

Yielding<std::vector<std::string>> Win32ChatClient::RoomMemberNames() {
  HWND list = FirstChild(Room(), kListboxClass);
  const std::string user = UserScreenName();
  return WithoutUser(ReadEntryNames(list), user);
}

Yielding<std::vector<std::string>> Win32ChatClient::EjectedMemberNames() {
  HWND room = FindRoomLoose(turn_);
  HWND list = NthChild(room, kListboxClass, 2);
  const std::string user = UserScreenName();
  return WithoutUser(ReadEntryNames(list), user);
}

int Win32ChatClient::RoomMemberCount() {
  // The first list box of the top-most client window, whichever that is.
  HWND top = FirstChild(MdiArea(), kChildClass);
  return ListItemCount(FirstChild(top, kListboxClass));
}

std::string Win32ChatClient::ActOnListEntry(int show_icon, int list_position, int act_icon,
                                            const std::string& name) {
  ClickIcon(NthChild(FindRoomLoose(turn_), kIconClass, show_icon));
  const std::vector<std::string> entries = ReadEntryNames(NthChild(FindRoomLoose(turn_), kListboxClass, list_position));
  std::string acted;
  const int index = PickMemberEntry(entries, name);
  if (index >= 0) {
    HWND room = FindRoomLoose(turn_);
    SelectListItem(NthChild(room, kListboxClass, list_position), index);
    ClickIcon(NthChild(room, kIconClass, act_icon));
    acted = entries[static_cast<std::size_t>(index)];
  }
  transcript_.Touched();
  loop_.Pause(0.4);
  PressButton(FindMessageBox(turn_));
  return acted;
}

Yielding<std::string> Win32ChatClient::EjectMember(const std::string& name) {
  return ActOnListEntry(kIconShowPeople, 1, kIconEject, name);
}

Yielding<std::string> Win32ChatClient::UnejectMember(const std::string& name) {
  return ActOnListEntry(kIconShowEjected, 2, kIconUneject, name);
}

Yielding<IgnoreOutcome> Win32ChatClient::ToggleMemberIgnore(const std::string& name) {
  bool opened = false;
  const std::vector<std::string> entries =
      ReadEntryNames(FirstChild(Room(), kListboxClass), &opened);
  if (!opened) return IgnoreOutcome::Done;
  const int index = FindIgnoreEntry(entries, name);
  if (index < 0) return IgnoreOutcome::Done;
  HWND room = Room();
  SelectListItem(FirstChild(room, kListboxClass), index);
  ClickIcon(NthChild(room, kIconClass, kIconIgnore));
  transcript_.Touched();
  loop_.Pause(1);
  return FocusChatInput() ? IgnoreOutcome::Done : IgnoreOutcome::InputBoxMissing;
}

bool Win32ChatClient::FocusChatInput() {
  HWND input = FirstChild(FirstChild(MdiArea(), kChildClass), kInputClass);
  if (!input) return false;
  SendBounded(input, kWmLButtonDown, 0, 0);
  SendBounded(input, kWmLButtonUp, 0, 0);
  return true;
}

Yielding<bool> Win32ChatClient::IsRoomOwner() {
  HWND icon = NthChild(FindRoomLoose(turn_), kIconClass, kIconCloseChat);
  return icon && IsWindowVisible(icon);
}

// ---- Navigation and controls ----------------------------------------------

void Win32ChatClient::OpenKeyword(const std::string& text) {
  HWND edit = KeywordBox();
  if (!edit) return;
  SetText(edit, text);
  SendBounded(edit, kWmChar, kVkSpace, 0);
  SendBounded(edit, kWmChar, kCarriageReturn, 0);
  transcript_.Touched();
}

Yielding<void> Win32ChatClient::SendInstantMessage(const std::string& recipient, const std::string& body) {
  HWND mdi = FindWindowExA(FindWindowA(kFrameClass, nullptr), nullptr, kMdiClass, nullptr);
  HWND edit = KeywordBox();
  SetTextOnce(edit, std::string(kInstantMessageLink) + recipient);
  SendBounded(edit, kWmChar, kVkSpace, 0);
  SendBounded(edit, kWmChar, kCarriageReturn, 0);
  transcript_.Touched();

  const auto send_window = [mdi] {
    return mdi ? FindWindowExA(mdi, nullptr, kChildClass, kSendImCaption) : nullptr;
  };
  HWND text_box = nullptr;
  HWND send = nullptr;
  const bool ready = loop_.WaitFor(
      [&] {
        HWND win = send_window();
        text_box = FirstChild(win, kInputClass);
        send = NthChild(win, kIconClass, kIconSendIm);
        return text_box && send;
      },
      kSendWindowWait);
  if (!ready) return {};
  SetTextOnce(text_box, body);
  ClickIcon(send);

  HWND box = nullptr;
  HWND last_seen = nullptr;
  const bool settled = loop_.WaitFor(
      [&] {
        box = FindWindowA(kMessageBoxClass, kMessageBoxTitle);
        HWND win = send_window();
        if (win) last_seen = win;
        return box != nullptr || win == nullptr;
      },
      kSendWindowGoneWait);
  if (!settled || !box) return {};
  HWND button = FirstChild(box, kButtonClass);
  PostPlain(button, kWmKeyDown, kVkSpace, 0);
  PostPlain(button, kWmKeyUp, kVkSpace, 0);
  PostPlain(last_seen, kWmClose, 0, 0);
  return {};
}

Yielding<void> Win32ChatClient::CloseInstantMessage() {
  CloseClientWindow(FindInstantMessage(turn_));
  transcript_.Touched();
  return {};
}

Yielding<void> Win32ChatClient::CloseChatRoom() {
  HWND room = Room();
  ClickIcon(NthChild(room, kIconClass, kIconCloseChat));
  transcript_.Touched();
  HWND dialog = nullptr;
  const bool shown = loop_.WaitFor(
      [&] {
        dialog = FindWindowA(kModalClass, nullptr);
        return dialog != nullptr;
      },
      kConfirmationWait);
  if (!shown) return {};
  ClickIcon(FirstChild(dialog, kIconClass));
  transcript_.Touched();
  return {};
}

Yielding<void> Win32ChatClient::LeaveChatRoom() {
  CloseClientWindow(Room());
  transcript_.Touched();
  return {};
}

Yielding<ClientWindow> Win32ChatClient::FindWelcomeWindow() {
  return ClientWindow{WindowValue(FindWelcome(turn_))};
}

// The window belongs to another program: it is shown or hidden without
// waiting for that program, which may not be answering.
void Win32ChatClient::ShowClientWindow(ClientWindow window) {
  if (!window.IsNull()) ShowWindowAsync(WindowFromValue(window.value), SW_SHOW);
}

void Win32ChatClient::HideClientWindow(ClientWindow window) {
  if (!window.IsNull()) ShowWindowAsync(WindowFromValue(window.value), SW_HIDE);
}

std::string Win32ChatClient::UserScreenName() { return transcript_.ScreenName(); }

void Win32ChatClient::CloseToolbarGlyph() {
  CloseClientWindow(ToolbarChild(kGlyphClass));
  transcript_.Touched();
}

Yielding<bool> Win32ChatClient::DismissClientModal() {
  if (!ModalButton()) return false;
  // Should the modal close before its button is reached, the loop waits for
  // one to show again, letting the bot's events run between looks.
  return loop_.WaitFor(
      [this] {
        HWND button = ModalButton();
        if (!button) return false;
        SendBounded(button, kWmChar, kCarriageReturn, 0);
        transcript_.Touched();
        return true;
      },
      kModalLoopWait);
}

}  // namespace vantors::win32
