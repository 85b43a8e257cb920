#include "ui/win32/drawn_controls.h"

#include <windowsx.h>

#include <algorithm>
#include <string>

#include "ui/win32/window_ids.h"

namespace vantors::win32 {

namespace {

DrawnControl* ControlOf(HWND hwnd) {
  return reinterpret_cast<DrawnControl*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
}

std::wstring TextOfWindow(HWND hwnd) {
  const int length = GetWindowTextLengthW(hwnd);
  std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
  const int copied = GetWindowTextW(hwnd, text.data(), length + 1);
  text.resize(copied > 0 ? static_cast<std::size_t>(copied) : 0);
  return text;
}

// Labels of the title strip take the strip's colours; all else the face
// colour of the system.
bool InStrip(const DrawnControl& c) { return c.def->kind == ControlKind::Strip || c.def->parent_id == kIdPicture1; }

// The part of a label that the labels lying over its ends (the title strip's
// "x" and "-") leave free, less a gap of half a character on each side.
RECT FreePart(HWND hwnd, RECT rc, HDC dc) {
  TEXTMETRICW tm{};
  GetTextMetricsW(dc, &tm);
  const LONG gap = tm.tmAveCharWidth / 2 + 1;
  RECT self;
  GetWindowRect(hwnd, &self);
  const LONG middle = (self.left + self.right) / 2;
  for (HWND other = GetWindow(hwnd, GW_HWNDFIRST); other; other = GetWindow(other, GW_HWNDNEXT)) {
    RECT r;
    if (other == hwnd || !IsWindowVisible(other) || !GetWindowRect(other, &r)) continue;
    if (r.bottom <= self.top || r.top >= self.bottom || r.right <= self.left || r.left >= self.right) continue;
    if (r.right <= middle) rc.left = std::max(rc.left, r.right - self.left + gap);
    else if (r.left >= middle) rc.right = std::min(rc.right, r.left - self.left - gap);
  }
  // Centred text keeps the label's centre: the free part is made even.
  const LONG left_cut = rc.left, right_cut = (self.right - self.left) - rc.right;
  const LONG cut = std::max(left_cut, right_cut);
  rc.left = cut;
  rc.right = (self.right - self.left) - cut;
  if (rc.right < rc.left) rc.right = rc.left;
  return rc;
}

void Paint(HWND hwnd, const DrawnControl& c) {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(hwnd, &ps);
  RECT rc;
  GetClientRect(hwnd, &rc);
  const bool strip = InStrip(c);
  HBRUSH background = strip ? CreateSolidBrush(kStripBackground) : GetSysColorBrush(COLOR_BTNFACE);
  FillRect(dc, &rc, background);
  HGDIOBJ old_font = SelectObject(dc, c.font);
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, strip ? kStripText : GetSysColor(COLOR_BTNTEXT));
  const std::wstring caption = TextOfWindow(hwnd);
  switch (c.def->kind) {
    case ControlKind::Strip:
    case ControlKind::List:
      break;
    case ControlKind::Label: {
      UINT format = DT_SINGLELINE | DT_NOPREFIX;
      RECT text = rc;
      switch (c.def->align) {
        case TextAlign::Left: format |= DT_LEFT | DT_VCENTER; break;
        case TextAlign::TopLeft: format |= DT_LEFT | DT_TOP; break;
        case TextAlign::Centre:
          format |= DT_CENTER | DT_VCENTER | DT_END_ELLIPSIS;
          text = FreePart(hwnd, rc, dc);
          break;
      }
      DrawTextW(dc, caption.c_str(), static_cast<int>(caption.size()), &text, format);
      break;
    }
    case ControlKind::Frame: {
      // An etched box whose top edge runs through the middle of the caption,
      // the caption on a gap of face colour.
      TEXTMETRICW tm{};
      GetTextMetricsW(dc, &tm);
      RECT box = rc;
      box.top += tm.tmHeight / 2;
      DrawEdge(dc, &box, EDGE_ETCHED, BF_RECT);
      if (!caption.empty()) {
        // The caption never reaches the box's right corner: a caption too
        // wide for the frame (a wider stand-in face) ends in an ellipsis.
        const LONG inset = 6;
        const LONG right_limit = rc.right - inset - 2;
        RECT text{rc.left + inset, rc.top, right_limit, rc.top + tm.tmHeight};
        DrawTextW(dc, caption.c_str(), static_cast<int>(caption.size()), &text,
                  DT_SINGLELINE | DT_NOPREFIX | DT_CALCRECT);
        text.right = std::min(text.right, right_limit);
        text.left -= 2;
        text.right += 2;
        FillRect(dc, &text, background);
        text.left += 2;
        text.right -= 2;
        DrawTextW(dc, caption.c_str(), static_cast<int>(caption.size()), &text,
                  DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
      }
      break;
    }
  }
  SelectObject(dc, old_font);
  if (strip) DeleteObject(background);
  EndPaint(hwnd, &ps);
}

LRESULT CALLBACK DrawnControlProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == WM_NCCREATE) {
    const auto* cs = reinterpret_cast<const CREATESTRUCTW*>(lp);
    SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(cs->lpCreateParams));
    return DefWindowProcW(hwnd, msg, wp, lp);
  }
  DrawnControl* c = ControlOf(hwnd);
  if (!c) return DefWindowProcW(hwnd, msg, wp, lp);
  switch (msg) {
    case WM_ERASEBKGND:
      return 1;  // WM_PAINT fills the whole control
    case WM_PAINT:
      Paint(hwnd, *c);
      return 0;
    case WM_SETTEXT: {
      const LRESULT result = DefWindowProcW(hwnd, msg, wp, lp);
      InvalidateRect(hwnd, nullptr, FALSE);
      return result;
    }
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
      if (c->def->role == ControlRole::Drag) {
        DragWindow(hwnd);
        return 0;
      }
      if (msg == WM_LBUTTONDOWN &&
          (c->def->role == ControlRole::Close || c->def->role == ControlRole::Minimise)) {
        c->pressed = true;
        SetCapture(hwnd);
      }
      return 0;
    case WM_LBUTTONUP:
      if (c->pressed) {
        c->pressed = false;
        ReleaseCapture();
        RECT rc;
        GetClientRect(hwnd, &rc);
        const POINT at{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)};
        // A click is a press and a release over the same label.
        if (PtInRect(&rc, at) && c->host) c->host->OnControlClick(c->def->role);
      }
      return 0;
    case WM_CAPTURECHANGED:
      c->pressed = false;
      return 0;
    case WM_COMMAND:
      // The lists inside a frame notify the frame; their window handles it.
      return SendMessageW(GetParent(hwnd), msg, wp, lp);
    case WM_NCDESTROY:
      SetWindowLongPtrW(hwnd, GWLP_USERDATA, 0);
      break;
    default:
      break;
  }
  return DefWindowProcW(hwnd, msg, wp, lp);
}

const wchar_t* ClassOf(ControlKind kind) {
  switch (kind) {
    case ControlKind::Strip: return kStripClass;
    case ControlKind::Frame: return kFrameClass;
    case ControlKind::Label:
    case ControlKind::List: break;
  }
  return kLabelClass;
}

}  // namespace

bool RegisterDrawnControlClasses(HINSTANCE instance) {
  for (const wchar_t* name : {kLabelClass, kStripClass, kFrameClass}) {
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = DrawnControlProc;
    wc.hInstance = instance;
    wc.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
    wc.lpszClassName = name;
    if (!RegisterClassExW(&wc) && GetLastError() != ERROR_CLASS_ALREADY_EXISTS) return false;
  }
  return true;
}

HWND CreateDrawnControl(HINSTANCE instance, HWND parent, const RECT& place, DrawnControl& control) {
  const ControlDef& def = *control.def;
  DWORD style = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS;
  if (def.kind != ControlKind::Label) style |= WS_CLIPCHILDREN;
  const std::wstring caption(def.caption);
  return CreateWindowExW(0, ClassOf(def.kind), caption.c_str(), style, place.left, place.top,
                         place.right - place.left, place.bottom - place.top, parent,
                         reinterpret_cast<HMENU>(static_cast<INT_PTR>(def.id)), instance, &control);
}

void DragWindow(HWND hwnd) {
  HWND root = GetAncestor(hwnd, GA_ROOT);
  if (!root) return;
  ReleaseCapture();
  SendMessageW(root, WM_NCLBUTTONDOWN, HTCAPTION, 0);
}

}  // namespace vantors::win32
