#include "ui/win32/modal_windows.h"

#include <commctrl.h>

#include <algorithm>

#include "ui/win32/wide_text.h"
#include "ui/win32/window_ids.h"

namespace vantors::win32 {

namespace {

// Long enough to mean "until the user answers".
constexpr double kUntilAnswered = 1e9;
// How often the wait looks whether the window was answered.
constexpr double kAnswerPoll = 0.02;

struct ModalState {
  bool done = false;
  bool accepted = false;
  HWND edit = nullptr;
  std::wstring text;
};

ModalState* StateOf(HWND hwnd) { return reinterpret_cast<ModalState*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA)); }

std::wstring TextOfWindow(HWND hwnd) {
  const int length = GetWindowTextLengthW(hwnd);
  std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
  const int copied = GetWindowTextW(hwnd, text.data(), length + 1);
  text.resize(copied > 0 ? static_cast<std::size_t>(copied) : 0);
  return text;
}

void Answer(HWND hwnd, bool accepted) {
  ModalState* state = StateOf(hwnd);
  if (!state || state->done) return;
  if (accepted && state->edit) state->text = TextOfWindow(state->edit);
  state->accepted = accepted;
  state->done = true;
}

LRESULT CALLBACK ModalProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  switch (msg) {
    case WM_NCCREATE: {
      const auto* cs = reinterpret_cast<const CREATESTRUCTW*>(lp);
      SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(cs->lpCreateParams));
      break;
    }
    case WM_COMMAND:
      if (LOWORD(wp) == IDOK) Answer(hwnd, true);
      else if (LOWORD(wp) == IDCANCEL) Answer(hwnd, false);
      return 0;
    case WM_CLOSE:
      Answer(hwnd, false);
      return 0;  // the waiting caller destroys the window
    case WM_DESTROY:
      Answer(hwnd, false);
      break;
    case WM_NCDESTROY:
      SetWindowLongPtrW(hwnd, GWLP_USERDATA, 0);
      break;
    default:
      break;
  }
  return DefWindowProcW(hwnd, msg, wp, lp);
}

// The keys a dialog box would handle, for a window that is not one: Enter
// presses OK (or the focused button), Escape presses Cancel, Tab moves on.
LRESULT CALLBACK DialogKeysProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp, UINT_PTR, DWORD_PTR ref) {
  HWND window = reinterpret_cast<HWND>(ref);
  switch (msg) {
    case WM_KEYDOWN:
      if (wp == VK_RETURN) {
        const int id = GetDlgCtrlID(hwnd);
        PostMessageW(window, WM_COMMAND, MAKEWPARAM(id == IDCANCEL ? IDCANCEL : IDOK, BN_CLICKED), 0);
        return 0;
      }
      if (wp == VK_ESCAPE) {
        PostMessageW(window, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
        return 0;
      }
      if (wp == VK_TAB) {
        const bool back = GetKeyState(VK_SHIFT) < 0;
        HWND next = GetNextDlgTabItem(window, hwnd, back ? TRUE : FALSE);
        if (next) {
          SetFocus(next);
          if (GetDlgCtrlID(next) == kIdPromptEdit) SendMessageW(next, EM_SETSEL, 0, -1);
        }
        return 0;
      }
      break;
    case WM_CHAR:
      if (wp == L'\r' || wp == 0x1B || wp == L'\t') return 0;  // no beep
      break;
    case WM_NCDESTROY:
      RemoveWindowSubclass(hwnd, DialogKeysProc, 1);
      break;
    default:
      break;
  }
  return DefSubclassProc(hwnd, msg, wp, lp);
}

int Scale(int pixels_at_96, int dpi) { return MulDiv(pixels_at_96, dpi, 96); }

HWND AddChild(HWND window, const wchar_t* cls, const std::wstring& text, DWORD style, DWORD ex_style, int id,
              RECT place, HFONT font, HINSTANCE instance) {
  HWND child = CreateWindowExW(ex_style, cls, text.c_str(), WS_CHILD | WS_VISIBLE | style, place.left, place.top,
                               place.right - place.left, place.bottom - place.top, window,
                               reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), instance, nullptr);
  if (child) {
    SendMessageW(child, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    SetWindowSubclass(child, DialogKeysProc, 1, reinterpret_cast<DWORD_PTR>(window));
  }
  return child;
}

RECT Box(int left, int top, int width, int height, int dpi) {
  return RECT{Scale(left, dpi), Scale(top, dpi), Scale(left + width, dpi), Scale(top + height, dpi)};
}

// A window of `client_width` × `client_height` pixels in the middle of the
// work area, a little above centre as system dialogs sit.
HWND CreateModalWindow(const ModalContext& c, const wchar_t* cls, const std::wstring& title, int client_width,
                       int client_height, ModalState& state) {
  const DWORD style = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN;
  const DWORD ex_style = WS_EX_DLGMODALFRAME | WS_EX_TOPMOST | WS_EX_CONTROLPARENT;
  RECT rc{0, 0, client_width, client_height};
  AdjustWindowRectEx(&rc, style, FALSE, ex_style);
  RECT work{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
  SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
  const int width = static_cast<int>(rc.right - rc.left);
  const int height = static_cast<int>(rc.bottom - rc.top);
  const int work_width = static_cast<int>(work.right - work.left);
  const int work_height = static_cast<int>(work.bottom - work.top);
  const int x = static_cast<int>(work.left) + std::max(0, (work_width - width) / 2);
  const int y = static_cast<int>(work.top) + std::max(0, (work_height - height) / 3);
  return CreateWindowExW(ex_style, cls, title.c_str(), style, x, y, width, height, nullptr, nullptr, c.instance,
                         &state);
}

// While open: the main window is disabled; afterwards it is enabled again
// before the window goes.
class ModalScope {
 public:
  explicit ModalScope(const ModalContext& c) : c_(c) {
    if (c_.owner && c_.owner_disabled++ == 0) EnableWindow(c_.owner, FALSE);
  }
  ~ModalScope() {
    if (c_.owner && --c_.owner_disabled == 0 && IsWindow(c_.owner)) EnableWindow(c_.owner, TRUE);
    if (window && IsWindow(window)) DestroyWindow(window);
  }
  ModalScope(const ModalScope&) = delete;
  ModalScope& operator=(const ModalScope&) = delete;

  HWND window = nullptr;

 private:
  const ModalContext& c_;
};

void ShowAndWait(const ModalContext& c, HWND window, HWND focus, const ModalState& state) {
  ShowWindow(window, SW_SHOW);
  SetForegroundWindow(window);
  if (focus) SetFocus(focus);
  c.loop.WaitFor([&] { return state.done || (c.quitting && c.quitting()); }, kUntilAnswered, kAnswerPoll);
}

}  // namespace

bool RegisterModalClasses(HINSTANCE instance) {
  for (const wchar_t* name : {kPromptClass, kMessageClass}) {
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = ModalProc;
    wc.hInstance = instance;
    wc.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
    wc.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
    wc.lpszClassName = name;
    if (!RegisterClassExW(&wc) && GetLastError() != ERROR_CLASS_ALREADY_EXISTS) return false;
  }
  return true;
}

std::string RunTextPrompt(const ModalContext& c, const std::string& message, const std::string& title) {
  ModalState state;
  ModalScope scope(c);
  const int dpi = c.dpi;
  HWND window = CreateModalWindow(c, kPromptClass, Widen(title), Scale(362, dpi), Scale(132, dpi), state);
  if (!window) return {};
  scope.window = window;
  HFONT font = c.fonts.Get(FontRole::Frame);
  HINSTANCE inst = c.instance;
  AddChild(window, L"STATIC", Widen(message), SS_LEFT | SS_NOPREFIX, 0, kIdPromptMessage, Box(10, 10, 262, 72, dpi),
           font, inst);
  state.edit = AddChild(window, L"EDIT", L"", WS_TABSTOP | ES_AUTOHSCROLL, WS_EX_CLIENTEDGE, kIdPromptEdit,
                        Box(10, 98, 342, 22, dpi), font, inst);
  AddChild(window, L"BUTTON", L"OK", WS_TABSTOP | BS_DEFPUSHBUTTON, 0, IDOK, Box(280, 10, 72, 24, dpi), font, inst);
  AddChild(window, L"BUTTON", L"Cancel", WS_TABSTOP | BS_PUSHBUTTON, 0, IDCANCEL, Box(280, 40, 72, 24, dpi), font,
           inst);
  ShowAndWait(c, window, state.edit, state);
  return state.accepted ? Narrow(state.text) : std::string();
}

void RunMessageBox(const ModalContext& c, const std::string& text, const std::wstring& title) {
  ModalState state;
  ModalScope scope(c);
  const int dpi = c.dpi;
  const std::wstring wide = Widen(text);
  HFONT font = c.fonts.Get(FontRole::Frame);
  // The box is as wide as its text needs, within bounds.
  RECT measured{0, 0, Scale(380, dpi), 0};
  HDC dc = GetDC(nullptr);
  HGDIOBJ old = SelectObject(dc, font);
  DrawTextW(dc, wide.c_str(), static_cast<int>(wide.size()), &measured, DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX);
  SelectObject(dc, old);
  ReleaseDC(nullptr, dc);
  const int margin = Scale(16, dpi);
  const int button_width = Scale(72, dpi);
  const int button_height = Scale(24, dpi);
  const int text_width = std::max(static_cast<int>(measured.right - measured.left), Scale(120, dpi));
  const int text_height = std::max(static_cast<int>(measured.bottom - measured.top), Scale(14, dpi));
  const int client_width = std::max(text_width, button_width) + 2 * margin;
  const int client_height = margin + text_height + margin + button_height + Scale(12, dpi);
  HWND window = CreateModalWindow(c, kMessageClass, title, client_width, client_height, state);
  if (!window) return;
  scope.window = window;
  HINSTANCE inst = c.instance;
  const RECT text_place{margin, margin, margin + text_width, margin + text_height};
  AddChild(window, L"STATIC", wide, SS_LEFT | SS_NOPREFIX, 0, kIdMessageText, text_place, font, inst);
  const int button_left = (client_width - button_width) / 2;
  const int button_top = margin + text_height + margin;
  const RECT button_place{button_left, button_top, button_left + button_width, button_top + button_height};
  HWND ok = AddChild(window, L"BUTTON", L"OK", WS_TABSTOP | BS_DEFPUSHBUTTON, 0, IDOK, button_place, font, inst);
  ShowAndWait(c, window, ok, state);
}

}  // namespace vantors::win32
