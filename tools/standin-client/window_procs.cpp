// The window procedure of every class of the client's tree, and the message
// box button's: what the bot's messages read and change, and the counts of
// the messages another program sent.
#include <algorithm>
#include <cstring>

#include <richedit.h>

#include "tools/standin-client/standin_client.h"

namespace standin {

Client* Client::current_ = nullptr;

LRESULT CALLBACK Client::Proc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  if (!current_) return DefWindowProcA(window, message, wparam, lparam);
  return current_->Handle(window, message, wparam, lparam);
}

LRESULT CALLBACK Client::ButtonProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  Client* self = current_;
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
  if (!room_ || window != room_->transcript) return;
  ++stats_.transcript_messages;
  if (message == WM_GETTEXTLENGTH || message == EM_GETTEXTRANGE) ++stats_.transcript_reads;
}

LRESULT CALLBACK Client::RichProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  Client* self = current_;
  if (!self) return DefWindowProcA(window, message, wparam, lparam);
  return self->HandleRich(window, message, wparam, lparam);
}

LRESULT Client::HandleRich(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  Count(window, message, wparam, lparam);
  const bool from_bot = InSendMessage() != FALSE;
  if (message == WM_CLOSE) return 0;
  if (message == WM_SETTEXT && from_bot && room_ && window == room_->transcript) {
    const char* in = reinterpret_cast<const char*>(lparam);
    if (!in || !*in) {
      record_("transcript: cleared");
      // The window goes here; nothing of it may be touched after.
      if (ReplaceLongTranscript()) return TRUE;
    }
  }
  const LRESULT result = CallWindowProcA(rich_proc_, window, message, wparam, lparam);
  // What the control handed out: text copied into the asker's buffer.
  const bool gives_text = message == WM_GETTEXT || message == EM_GETTEXTRANGE || message == EM_GETLINE;
  if (from_bot && gives_text && result > 0) {
    stats_.bytes += static_cast<std::uint64_t>(result);
    if (message == WM_GETTEXT) ++stats_.text_reads;
    if (room_ && window == room_->transcript) stats_.transcript_bytes += static_cast<std::uint64_t>(result);
  }
  return result;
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
        if (room_ && window == room_->transcript) stats_.transcript_bytes += copied;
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
