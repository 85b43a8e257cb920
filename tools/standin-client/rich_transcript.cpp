#include "tools/standin-client/rich_transcript.h"

#include <richedit.h>

#include <algorithm>

namespace standin {

bool RegisterRichClass(HINSTANCE instance, const char* name, WNDPROC proc, WNDPROC* base) {
  if (!LoadLibraryA("riched20.dll")) return false;
  WNDCLASSA wc{};
  if (!GetClassInfoA(nullptr, RICHEDIT_CLASSA, &wc)) return false;
  *base = wc.lpfnWndProc;
  wc.lpfnWndProc = proc;
  wc.hInstance = instance;
  wc.lpszClassName = name;
  wc.style &= ~static_cast<UINT>(CS_GLOBALCLASS);
  return RegisterClassA(&wc) != 0;
}

void RichUnlimit(HWND control) { SendMessageA(control, EM_EXLIMITTEXT, 0, 0x7FFFFFFE); }

std::size_t RichLength(HWND control) {
  GETTEXTLENGTHEX how{GTL_NUMCHARS | GTL_PRECISE, CP_ACP};
  const LRESULT length = SendMessageA(control, EM_GETTEXTLENGTHEX, reinterpret_cast<WPARAM>(&how), 0);
  return length > 0 ? static_cast<std::size_t>(length) : 0;
}

void RichAppend(HWND control, const std::string& ansi) {
  const auto length = static_cast<LONG>(RichLength(control));
  CHARRANGE end{length, length};
  // Drawn once, after the text is in.
  SendMessageA(control, WM_SETREDRAW, FALSE, 0);
  SendMessageA(control, EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&end));
  SendMessageA(control, EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>(ansi.c_str()));
  SendMessageA(control, WM_SETREDRAW, TRUE, 0);
  InvalidateRect(control, nullptr, TRUE);
}

void RichAppendLine(HWND control, const std::string& ansi_line) {
  RichAppend(control, RichLength(control) > 0 ? "\r" + ansi_line : ansi_line);
}

void RichGrow(HWND control, const std::string& ansi_line, std::size_t bytes) {
  SendMessageA(control, WM_SETREDRAW, FALSE, 0);
  const std::string next = "\r" + ansi_line;
  for (std::size_t length = RichLength(control); length < bytes;) {
    const std::string& line = length > 0 ? next : ansi_line;
    const auto end = static_cast<LONG>(length);
    CHARRANGE at{end, end};
    SendMessageA(control, EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&at));
    SendMessageA(control, EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>(line.c_str()));
    length += line.size();
  }
  SendMessageA(control, WM_SETREDRAW, TRUE, 0);
  InvalidateRect(control, nullptr, TRUE);
}

namespace {

// Characters [from, to) of the control, in this process.
std::string RichRange(HWND control, LONG from, LONG to) {
  std::string text(static_cast<std::size_t>(to - from) + 1, '\0');
  TEXTRANGEA range{{from, to}, text.data()};
  const LRESULT got = SendMessageA(control, EM_GETTEXTRANGE, 0, reinterpret_cast<LPARAM>(&range));
  text.resize(got > 0 ? static_cast<std::size_t>(got) : 0);
  return text;
}

}  // namespace

void RichDropFirstLines(HWND control, std::size_t lines) {
  const auto length = static_cast<LONG>(RichLength(control));
  LONG cut = 0;
  for (; lines > 0 && cut < length; --lines) {
    // The next carriage return, looked for a piece at a time.
    LONG at = cut;
    for (;;) {
      const std::string piece = RichRange(control, at, std::min<LONG>(length, at + 4096));
      const std::size_t cr = piece.find('\r');
      if (cr != std::string::npos) {
        cut = at + static_cast<LONG>(cr) + 1;
        break;
      }
      at += static_cast<LONG>(piece.size());
      if (piece.empty() || at >= length) {
        cut = length;
        break;
      }
    }
  }
  if (cut == 0) return;
  CHARRANGE front{0, cut};
  SendMessageA(control, EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&front));
  SendMessageA(control, EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>(""));
}

}  // namespace standin
