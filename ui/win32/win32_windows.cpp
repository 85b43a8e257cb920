#include "ui/win32/win32_windows.h"

#include <commctrl.h>

#include <algorithm>

#include "ui/win32/modal_windows.h"
#include "ui/win32/wide_text.h"
#include "ui/win32/window_ids.h"

namespace vantors::win32 {

namespace {

// The tag of the events the windows post, so that they go with the windows.
constexpr int kWindowEventsTag = 0x5749;
// Posted by a list to its window: pop up the list's menu once the list has
// finished with the click. wParam: the list; lParam: the screen position.
constexpr UINT kMsgPopUpMenu = WM_APP + 1;
// Pixels between the windows where they first appear.
constexpr int kGap = 16;

constexpr FormId kAllForms[] = {FormId::Form1, FormId::Form2, FormId::Form3, FormId::Form4, FormId::Form5};
constexpr ListId kAllLists[] = {ListId::Operators, ListId::Immune,    ListId::AutoEject,
                                ListId::AutoIgnore, ListId::PermEject, ListId::PermIgnore};

// The pop-up menus: the menu's caption and its one item.
struct MenuSpec {
  ListId list;
  const wchar_t* caption;
  const wchar_t* item;
};
constexpr MenuSpec kMenus[] = {
    {ListId::Operators, L"MnuOperator", L"&remove"},  // Mnu_Operator, Mnu_Operator_Remove
    {ListId::Immune, L"MnuImmune", L"&remove"},       // Mnu_Immune, Mnu_Immune_Remove
    {ListId::AutoEject, L"Remov", L"&remove"},        // EjectRemove, MnuEjectRemove
    {ListId::AutoIgnore, L"remove", L"&remove"},      // mnuIgnore, mnuIgnoreRemove
};

HICON LoadAppIcon(HINSTANCE instance, int size_metric_x, int size_metric_y) {
  return static_cast<HICON>(LoadImageW(instance, MAKEINTRESOURCEW(1), IMAGE_ICON, GetSystemMetrics(size_metric_x),
                                       GetSystemMetrics(size_metric_y), LR_DEFAULTCOLOR));
}

RECT PlaceInPixels(const TwipRect& t, int dpi) {
  const int left = TwipsToPixels(t.left, dpi);
  const int top = TwipsToPixels(t.top, dpi);
  return RECT{left, top, left + TwipsToPixels(t.width, dpi), top + TwipsToPixels(t.height, dpi)};
}

std::wstring ItemText(HWND list, LRESULT index) {
  const LRESULT length = SendMessageW(list, LB_GETTEXTLEN, static_cast<WPARAM>(index), 0);
  if (length < 0) return {};
  std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
  const LRESULT copied = SendMessageW(list, LB_GETTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text.data()));
  text.resize(copied > 0 ? static_cast<std::size_t>(std::min(copied, length)) : 0);
  return text;
}

void FillList(HWND list, const std::vector<std::wstring>& items) {
  SendMessageW(list, WM_SETREDRAW, FALSE, 0);
  const LRESULT top = SendMessageW(list, LB_GETTOPINDEX, 0, 0);
  SendMessageW(list, LB_RESETCONTENT, 0, 0);
  SendMessageW(list, LB_INITSTORAGE, items.size(), 0);
  for (const std::wstring& item : items) SendMessageW(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item.c_str()));
  // The view stays where it was scrolled to, as far as the list still reaches.
  if (top > 0 && !items.empty()) {
    const LRESULT last = static_cast<LRESULT>(items.size()) - 1;
    SendMessageW(list, LB_SETTOPINDEX, static_cast<WPARAM>(top < last ? top : last), 0);
  }
  SendMessageW(list, WM_SETREDRAW, TRUE, 0);
  InvalidateRect(list, nullptr, TRUE);
}

// Rows of a list fill its height whole: as many as fit at the font's
// height, spread over the list, so no row is cut off at the bottom whatever
// face stands in for Arial Narrow.
void FitRowsToHeight(HWND list) {
  RECT rc;
  if (!GetClientRect(list, &rc)) return;
  const LRESULT font_height = SendMessageW(list, LB_GETITEMHEIGHT, 0, 0);
  const long height = rc.bottom - rc.top;
  if (font_height <= 0 || height < font_height) return;
  const long rows = height / static_cast<long>(font_height);
  SendMessageW(list, LB_SETITEMHEIGHT, 0, static_cast<LPARAM>(height / rows));
}

}  // namespace

Win32Windows::Win32Windows(HINSTANCE instance, EventLoop& loop, std::span<const std::string_view> help_list)
    : instance_(instance), loop_(loop), help_list_(help_list) {
  for (FormId id : kAllForms) {
    Form& form = forms_[Index(id)];
    form.owner = this;
    form.def = &FormLayout(id);
  }
}

Win32Windows::~Win32Windows() {
  loop_.CancelPosted(kWindowEventsTag);
  Exit();
  for (ListView& view : views_) {
    if (view.menu) DestroyMenu(view.menu);
  }
  if (icon_) DestroyIcon(icon_);
  if (small_icon_) DestroyIcon(small_icon_);
}

bool Win32Windows::Create() {
  INITCOMMONCONTROLSEX icc{sizeof icc, ICC_STANDARD_CLASSES};
  InitCommonControlsEx(&icc);
  HDC screen = GetDC(nullptr);
  dpi_ = GetDeviceCaps(screen, LOGPIXELSY);
  ReleaseDC(nullptr, screen);
  if (dpi_ <= 0) dpi_ = 96;
  fonts_ = std::make_unique<WindowFonts>(dpi_);
  icon_ = LoadAppIcon(instance_, SM_CXICON, SM_CYICON);
  small_icon_ = LoadAppIcon(instance_, SM_CXSMICON, SM_CYSMICON);
  if (!RegisterDrawnControlClasses(instance_) || !RegisterModalClasses(instance_) || !RegisterFormClasses()) {
    return false;
  }
  views_.reserve(std::size(kAllLists));

  // The main window near the top left of the work area, the list windows in
  // two rows to its right: all of them in view at once.
  RECT work{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
  SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
  const int form1_width = TwipsToPixels(FormLayout(FormId::Form1).client_width, dpi_) + 2;
  const int list_width = TwipsToPixels(FormLayout(FormId::Form2).client_width, dpi_) + 2;
  const int list_height = TwipsToPixels(FormLayout(FormId::Form3).client_height, dpi_) + 2;
  const int left = work.left + 2 * kGap;
  const int top = work.top + 2 * kGap;
  const int second = left + form1_width + kGap;
  const int third = second + list_width + kGap;
  const POINT places[] = {{left, top},
                          {second, top},
                          {second, top + list_height + kGap},
                          {third, top},
                          {third, top + list_height + kGap}};
  for (FormId id : kAllForms) {
    if (!CreateForm(forms_[Index(id)], places[Index(id)])) return false;
  }
  CreateMenus();
  return true;
}

bool Win32Windows::RegisterFormClasses() {
  for (FormId id : kAllForms) {
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = FormProc;
    wc.hInstance = instance_;
    wc.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
    wc.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
    wc.lpszClassName = FormLayout(id).class_name;
    if (id == FormId::Form1) {
      wc.hIcon = icon_;
      wc.hIconSm = small_icon_;
    }
    if (!RegisterClassExW(&wc) && GetLastError() != ERROR_CLASS_ALREADY_EXISTS) return false;
  }
  return true;
}

bool Win32Windows::CreateForm(Form& form, POINT at) {
  const FormDef& def = *form.def;
  // A thin border and no system caption: each window has its own strip or
  // frame to be dragged by. Only the main window has a task-bar button.
  const DWORD style = WS_POPUP | WS_BORDER | WS_CLIPCHILDREN | WS_SYSMENU | WS_MINIMIZEBOX;
  const DWORD ex_style = def.form == FormId::Form1 ? WS_EX_APPWINDOW : WS_EX_TOOLWINDOW;
  RECT rc{0, 0, TwipsToPixels(def.client_width, dpi_), TwipsToPixels(def.client_height, dpi_)};
  AdjustWindowRectEx(&rc, style, FALSE, ex_style);
  HWND hwnd = CreateWindowExW(ex_style, def.class_name, def.title, style, at.x, at.y, rc.right - rc.left,
                              rc.bottom - rc.top, nullptr, nullptr, instance_, &form);
  if (!hwnd) return false;
  form.hwnd = hwnd;
  if (def.form == FormId::Form1) {
    if (icon_) SendMessageW(hwnd, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(icon_));
    if (small_icon_) SendMessageW(hwnd, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(small_icon_));
  }
  return CreateControls(form);
}

bool Win32Windows::CreateControls(Form& form) {
  std::vector<std::pair<int, HWND>> created;
  auto find = [&created, &form](int id) {
    for (const auto& [cid, hwnd] : created) {
      if (cid == id) return hwnd;
    }
    return form.hwnd;
  };
  for (const ControlDef& def : form.def->controls) {
    HWND parent = def.parent_id ? find(def.parent_id) : form.hwnd;
    const RECT place = PlaceInPixels(def.place, dpi_);
    HWND hwnd = nullptr;
    if (def.kind == ControlKind::List) {
      DWORD style = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_VSCROLL | WS_TABSTOP | LBS_NOTIFY |
                    LBS_NOINTEGRALHEIGHT | LBS_HASSTRINGS;
      if (def.id == kIdList5) style |= LBS_SORT;  // the help list is a sorted list
      hwnd = CreateWindowExW(WS_EX_CLIENTEDGE, L"LISTBOX", L"", style, place.left, place.top,
                             place.right - place.left, place.bottom - place.top, parent,
                             reinterpret_cast<HMENU>(static_cast<INT_PTR>(def.id)), instance_, nullptr);
      if (!hwnd) return false;
      SendMessageW(hwnd, WM_SETFONT, reinterpret_cast<WPARAM>(fonts_->Get(def.font)), FALSE);
      FitRowsToHeight(hwnd);
      if (def.id == kIdList5) {
        help_hwnd_ = hwnd;
        std::vector<std::wstring> rows;
        for (std::string_view row : help_list_) rows.push_back(Widen(row));
        FillList(hwnd, rows);
      }
      for (ListId list : kAllLists) {
        const ListPlace at = PlaceOfList(list);
        if (at.form == form.def->form && at.control_id == def.id) views_.push_back(ListView{list, hwnd, nullptr});
      }
    } else {
      auto control = std::make_unique<DrawnControl>();
      control->def = &def;
      control->font = fonts_->Get(def.font);
      control->host = this;
      hwnd = CreateDrawnControl(instance_, parent, place, *control);
      if (!hwnd) return false;
      drawn_.push_back(std::move(control));
    }
    // Later controls lie above earlier ones, as the close and minimise
    // labels lie over the ends of the title label. A label of the window
    // itself lies below the frames, as a label is drawn beneath the
    // windowed controls in the windows' design.
    const bool beneath = def.kind == ControlKind::Label && def.parent_id == 0;
    SetWindowPos(hwnd, beneath ? HWND_BOTTOM : HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    created.emplace_back(def.id, hwnd);
  }
  return true;
}

void Win32Windows::CreateMenus() {
  for (const MenuSpec& def : kMenus) {
    for (ListView& view : views_) {
      if (view.list != def.list) continue;
      // A menu bar that is never shown holds the pop-up menu, so the menu
      // keeps its caption as the windows are designed.
      HMENU bar = CreateMenu();
      HMENU popup = CreatePopupMenu();
      if (!bar || !popup) {
        if (bar) DestroyMenu(bar);
        if (popup) DestroyMenu(popup);
        continue;
      }
      AppendMenuW(popup, MF_STRING, kRemoveCommand, def.item);
      AppendMenuW(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(popup), def.caption);
      view.menu = bar;
    }
  }
}

void Win32Windows::ShowMainWindow() {
  HWND hwnd = Handle(FormId::Form1);
  if (!hwnd) return;
  ShowWindow(hwnd, SW_SHOWNORMAL);
  UpdateWindow(hwnd);
}

Win32Windows::ListView* Win32Windows::ViewOf(HWND list) {
  for (ListView& view : views_) {
    if (view.hwnd == list) return &view;
  }
  return nullptr;
}

// ---- Events of the windows ------------------------------------------------

LRESULT CALLBACK Win32Windows::FormProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == WM_NCCREATE) {
    const auto* cs = reinterpret_cast<const CREATESTRUCTW*>(lp);
    auto* form = static_cast<Form*>(cs->lpCreateParams);
    form->hwnd = hwnd;
    SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(form));
    return DefWindowProcW(hwnd, msg, wp, lp);
  }
  auto* form = reinterpret_cast<Form*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
  if (!form) return DefWindowProcW(hwnd, msg, wp, lp);
  if (msg == WM_NCDESTROY) {
    SetWindowLongPtrW(hwnd, GWLP_USERDATA, 0);
    form->hwnd = nullptr;
    return DefWindowProcW(hwnd, msg, wp, lp);
  }
  return form->owner->OnFormMessage(*form, msg, wp, lp);
}

LRESULT Win32Windows::OnFormMessage(Form& form, UINT msg, WPARAM wp, LPARAM lp) {
  HWND hwnd = form.hwnd;
  switch (msg) {
    case WM_COMMAND:
      // A click in a list is any change of its selection. The list is still
      // inside its own handling of the click, so the menu waits for it.
      if (HIWORD(wp) == LBN_SELCHANGE) {
        ListView* view = ViewOf(reinterpret_cast<HWND>(lp));
        if (view && view->menu) {
          PostMessageW(hwnd, kMsgPopUpMenu, reinterpret_cast<WPARAM>(view->hwnd),
                       static_cast<LPARAM>(GetMessagePos()));
        }
      }
      return 0;
    case kMsgPopUpMenu: {
      const DWORD pos = static_cast<DWORD>(lp);
      PopUpMenu(form, reinterpret_cast<HWND>(wp),
                POINT{static_cast<short>(LOWORD(pos)), static_cast<short>(HIWORD(pos))});
      return 0;
    }
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
      if (form.def->background_drags) DragWindow(hwnd);
      return 0;
    case WM_CLOSE:
      // The windows are ended by the bot alone; closing the main window
      // (Alt+F4, the task bar) is the close label.
      if (form.def->form == FormId::Form1) OnControlClick(ControlRole::Close);
      return 0;
    default:
      break;
  }
  return DefWindowProcW(hwnd, msg, wp, lp);
}

void Win32Windows::PopUpMenu(Form& form, HWND list, POINT at) {
  ListView* view = ViewOf(list);
  if (!view || !view->menu || !IsWindow(list)) return;
  const LRESULT index = SendMessageW(list, LB_GETCURSEL, 0, 0);
  if (index < 0) return;
  // At the mouse for a click; under the selected entry when the selection
  // moved by keyboard.
  RECT list_rect;
  GetWindowRect(list, &list_rect);
  if (!PtInRect(&list_rect, at)) {
    RECT item{};
    SendMessageW(list, LB_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&item));
    at = POINT{item.left, item.bottom};
    ClientToScreen(list, &at);
  }
  // The menu closes when the user clicks elsewhere only if its window is in
  // the foreground.
  SetForegroundWindow(form.hwnd);
  const UINT command = static_cast<UINT>(
      TrackPopupMenu(GetSubMenu(view->menu, 0), TPM_RETURNCMD | TPM_NONOTIFY | TPM_RIGHTBUTTON | TPM_LEFTALIGN,
                     at.x, at.y, 0, form.hwnd, nullptr));
  PostMessageW(form.hwnd, WM_NULL, 0, 0);
  if (command != kRemoveCommand) return;
  // The entry the user chose, by its place and its text: should an event
  // that runs before the removal change the list, the same entry goes.
  const ListId id = view->list;
  const std::string chosen = Narrow(ItemText(list, index));
  const int entry = static_cast<int>(index);
  PostToBot([this, id, entry, chosen] {
    if (!hooks_.remove || !hooks_.list_of) return;
    const std::vector<std::string>& items = hooks_.list_of(id);
    int place = -1;
    if (static_cast<std::size_t>(entry) < items.size() && items[static_cast<std::size_t>(entry)] == chosen) {
      place = entry;
    } else {
      for (std::size_t i = 0; i < items.size() && place < 0; ++i) {
        if (items[i] == chosen) place = static_cast<int>(i);
      }
    }
    if (place >= 0) hooks_.remove(id, place);
  });
}

void Win32Windows::OnControlClick(ControlRole role) {
  if (role == ControlRole::Close) {
    PostToBot([this] {
      if (hooks_.close) hooks_.close();
    });
  } else if (role == ControlRole::Minimise) {
    PostToBot([this] {
      if (hooks_.minimise) hooks_.minimise();
    });
  }
}

void Win32Windows::PostToBot(std::function<void()> fn) { loop_.Post(loop_.Now(), kWindowEventsTag, std::move(fn)); }

// ---- What the bot asks ----------------------------------------------------

void Win32Windows::MakeTopMost(FormId form) {
  HWND hwnd = Handle(form);
  if (hwnd) SetWindowPos(hwnd, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

void Win32Windows::SetFormState(FormId id, FormState state) {
  Form& form = forms_[Index(id)];
  HWND hwnd = form.hwnd;
  if (!hwnd) return;
  const bool visible = IsWindowVisible(hwnd) != FALSE;
  // What the user did with a visible window counts.
  if (visible) form.minimised = IsIconic(hwnd) != FALSE;
  // None of these takes the activation from the window the user types in.
  switch (state) {
    case FormState::Hidden:
      ShowWindow(hwnd, SW_HIDE);
      break;
    case FormState::Shown:
      if (!visible) ShowWindow(hwnd, form.minimised ? SW_SHOWMINNOACTIVE : SW_SHOWNOACTIVATE);
      break;
    case FormState::Minimised:
      // A hidden window stays hidden and is minimised when shown again.
      form.minimised = true;
      if (visible) ShowWindow(hwnd, SW_SHOWMINNOACTIVE);
      break;
    case FormState::Normal:
      form.minimised = false;
      if (visible && IsIconic(hwnd)) ShowWindow(hwnd, SW_SHOWNOACTIVATE);
      break;
  }
}

std::string Win32Windows::PromptText(const std::string& message, const std::string& title) {
  if (!fonts_) return {};
  const ModalContext context{instance_, loop_, Handle(FormId::Form1), owner_disabled_, *fonts_, dpi_, quitting_};
  return RunTextPrompt(context, message, title);
}

void Win32Windows::ShowMessageBox(const std::string& text) {
  if (!fonts_) return;
  const ModalContext context{instance_, loop_, Handle(FormId::Form1), owner_disabled_, *fonts_, dpi_, quitting_};
  RunMessageBox(context, text, kApplicationTitle);
}

void Win32Windows::ShowNote(const std::string& text) {
  if (!Handle(FormId::Form1) || !help_hwnd_) return;
  // LB_INSERTSTRING places the row where it is asked, also in a sorted list.
  const std::wstring row = Widen("! " + text);
  SendMessageW(help_hwnd_, LB_INSERTSTRING, 0, reinterpret_cast<LPARAM>(row.c_str()));
}

void Win32Windows::ListChanged(ListId list) {
  if (!hooks_.list_of) return;
  for (ListView& view : views_) {
    if (view.list != list || !view.hwnd) continue;
    std::vector<std::wstring> items;
    for (const std::string& item : hooks_.list_of(list)) items.push_back(Widen(item));
    FillList(view.hwnd, items);
  }
}

void Win32Windows::Exit() {
  // Owned windows (an open prompt) go with the main window.
  for (FormId id : kAllForms) {
    Form& form = forms_[Index(id)];
    if (form.hwnd) DestroyWindow(form.hwnd);
    form.hwnd = nullptr;
  }
  for (ListView& view : views_) view.hwnd = nullptr;
  help_hwnd_ = nullptr;
}

}  // namespace vantors::win32
