// ui-driver: works the bot's windows as a user would (the mouse and the
// keyboard through SendInput) and checks what they show, for the window
// tests under Wine. It runs beside vantors-uitest, in the same folder, and
// talks to it through its "vantors.UiTest" window (see ui_test_bot.cpp).
//
// Usage: ui-driver PHASE [ARGUMENT…]
// Each check prints "ok - WHAT" or "not ok - WHAT: DETAIL"; the exit status
// is 0 when every check of the phase passed. The phases are run one after
// another by scripts/wine-ui-test.sh, which takes screenshots between them.
#include <windows.h>
#include <psapi.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "commands/help_list.h"
#include "tests/win32-ui/driver_support.h"
#include "ui/win32/form_layout.h"
#include "ui/win32/wide_text.h"
#include "ui/win32/window_ids.h"

namespace {

using namespace uidriver;
using namespace vantors::win32;
using vantors::FormId;

// ---- Phases -------------------------------------------------------------------

HWND WaitForWindow(const wchar_t* cls, double seconds) {
  HWND found = nullptr;
  WaitUntil(
      [&] {
        found = FindWindowW(cls, nullptr);
        return found && IsWindowVisible(found);
      },
      seconds);
  return found && IsWindowVisible(found) ? found : nullptr;
}

bool TimersRunWhileOpen(const std::string& what) {
  SendCommand("heartbeat on");
  const long long before = Heartbeat(QueryState());
  Sleep(1000);
  const long long after = Heartbeat(QueryState());
  SendCommand("heartbeat off");
  return Check(before >= 0 && after >= before + 3, "the bot's timers run while " + what + " is open",
               "heartbeat " + std::to_string(before) + " -> " + std::to_string(after));
}

void PhasePromptOpen() {
  HWND prompt = WaitForWindow(kPromptClass, 30);
  if (!Check(prompt != nullptr, "the handle prompt appears at the first start")) return;
  Check(TextOf(prompt) == L"set handle..", "the prompt's title is \"set handle..\"", Str(TextOf(prompt)));
  HWND message = GetDlgItem(prompt, kIdPromptMessage);
  Check(message && TextOf(message) == L"Please Input Your Handle",
        "the prompt's message is \"Please Input Your Handle\"", Str(TextOf(message)));
  HWND edit = GetDlgItem(prompt, kIdPromptEdit);
  Check(edit && ClassOf(edit) == L"Edit" && TextOf(edit).empty(), "the prompt has an empty edit box",
        Str(ClassOf(edit)) + " '" + Str(TextOf(edit)) + "'");
  HWND ok = GetDlgItem(prompt, IDOK);
  HWND cancel = GetDlgItem(prompt, IDCANCEL);
  Check(ok && TextOf(ok) == L"OK" && cancel && TextOf(cancel) == L"Cancel", "the prompt has OK and Cancel");
  HWND form1 = FormWindow(1);
  Check(form1 && !IsWindowEnabled(form1), "the main window is disabled while the prompt is open");
  Check((GetWindowLongW(prompt, GWL_EXSTYLE) & WS_EX_TOPMOST) != 0, "the prompt is top-most");
  TimersRunWhileOpen("the prompt");
  // The owner engine serves the room meanwhile.
  const std::size_t before = Count(ReadFile("uitest.log"), "commands.");
  SendCommand("say .cmds?");
  Check(WaitUntil([&] { return Count(ReadFile("uitest.log"), "commands.") > before; }, 5),
        "an owner command is answered while the prompt is open");
  WaitGateOpen();
}

// How the prompt is answered: "ok TEXT" (typed, OK clicked), "enter TEXT"
// (typed, Enter), "escape TEXT" (typed, Escape), "cancel" (Cancel clicked),
// "close" (the window closed).
void PhasePromptAnswer(const std::string& how, const std::string& text) {
  HWND prompt = WaitForWindow(kPromptClass, 30);
  if (!Check(prompt != nullptr, "the handle prompt is open")) return;
  HWND edit = GetDlgItem(prompt, kIdPromptEdit);
  const std::wstring wide = Widen(text);
  if (how != "cancel" && how != "close") {
    Click(Centre(ScreenRect(edit)));
    Type(wide);
    Check(TextOf(edit) == wide, "the typed text shows in the prompt's edit box", Str(TextOf(edit)));
  }
  std::string expected;
  if (how == "ok") {
    Click(Centre(ScreenRect(GetDlgItem(prompt, IDOK))));
    expected = text;
  } else if (how == "enter") {
    Key(VK_RETURN);
    expected = text;
  } else if (how == "escape") {
    Key(VK_ESCAPE);
  } else if (how == "cancel") {
    Click(Centre(ScreenRect(GetDlgItem(prompt, IDCANCEL))));
  } else {
    PostMessageW(prompt, WM_CLOSE, 0, 0);
  }
  Check(WaitUntil([] { return !FindWindowW(kPromptClass, nullptr); }, 5), "the prompt closes (" + how + ")");
  HWND form1 = FormWindow(1);
  Check(WaitUntil([&] { return IsWindowEnabled(form1) != FALSE; }, 5), "the main window is enabled again");
  const State s = QueryState();
  Check(Field(s, "handle") == expected, "the answer (" + how + ") gives the handle '" + expected + "'",
        Got(Field(s, "handle")));
  const std::string prefs = ReadFile("prefs.ini");
  // Keys are found in any letter case, as the system's profile functions do.
  std::string lowered = prefs;
  std::transform(lowered.begin(), lowered.end(), lowered.begin(), [](char ch) { return static_cast<char>(std::tolower(static_cast<unsigned char>(ch))); });
  std::string wanted = "handle=" + expected + "\r\n";
  std::transform(wanted.begin(), wanted.end(), wanted.begin(), [](char ch) { return static_cast<char>(std::tolower(static_cast<unsigned char>(ch))); });
  Check(lowered.find(wanted) != std::string::npos, "the handle is saved in prefs.ini", prefs);
}

struct Expected {
  int id;
  int parent;
  TwipRect place;
  const wchar_t* text;  // null: not checked
};

void CheckControls(HWND form, const std::string& name, const std::vector<Expected>& controls) {
  for (const Expected& e : controls) {
    HWND hwnd = Descendant(form, e.id);
    const std::string what = name + " control " + std::to_string(e.id);
    if (!Check(hwnd != nullptr, what + " exists")) continue;
    HWND parent = e.parent ? Descendant(form, e.parent) : form;
    RECT rc = ScreenRect(hwnd);
    MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&rc), 2);
    const RECT want{Px(e.place.left), Px(e.place.top), Px(e.place.left) + Px(e.place.width),
                    Px(e.place.top) + Px(e.place.height)};
    Check(EqualRect(&rc, &want) != FALSE, what + " sits at " + RectText(want), Got(RectText(rc)));
    Check((GetWindowLongW(hwnd, GWL_STYLE) & WS_VISIBLE) != 0, what + " is visible in its window");
    if (e.text) Check(TextOf(hwnd) == e.text, what + " reads \"" + Str(e.text) + "\"", Got(Str(TextOf(hwnd))));
  }
}

void PhaseLayout() {
  const int dpi = ScreenDpi();
  std::printf("# screen resolution %d dpi\n", dpi);
  struct FormExpect {
    int n;
    const wchar_t* title;
    int width;
    int height;
    bool visible;
  };
  const FormExpect forms[] = {{1, L"vantors\u00b2", 3765, 2550, true},
                              {2, L"auto eject phrases", 2595, 1140, false},
                              {3, L"auto ignore phrases", 2550, 1155, false},
                              {4, L"perma eject screen names", 2550, 1110, false},
                              {5, L"perma ignore screen names", 2550, 1110, false}};
  for (const FormExpect& f : forms) {
    const std::string name = "Form" + std::to_string(f.n);
    HWND hwnd = FormWindow(f.n);
    if (!Check(hwnd != nullptr, name + " exists")) continue;
    Check(TextOf(hwnd) == f.title, name + "'s title is \"" + Str(f.title) + "\"", Got(Str(TextOf(hwnd))));
    RECT client{};
    GetClientRect(hwnd, &client);
    Check(client.right == Px(f.width) && client.bottom == Px(f.height),
          name + "'s client area is " + std::to_string(Px(f.width)) + "x" + std::to_string(Px(f.height)),
          Got(std::to_string(client.right) + "x" + std::to_string(client.bottom)));
    Check((GetWindowLongW(hwnd, GWL_EXSTYLE) & WS_EX_TOPMOST) != 0, name + " is top-most");
    Check((IsWindowVisible(hwnd) != FALSE) == f.visible, name + (f.visible ? " is shown" : " is loaded hidden"));
  }
  HWND form1 = FormWindow(1);
  if (!form1) return;
  CheckControls(form1, "Form1",
                {{kIdPicture1, 0, {0, 0, 3765, 255}, nullptr},
                 {kIdLabel1, kIdPicture1, {0, 0, 3735, 255}, L"vantors \u00b2  ( dravik - this shit ownz )"},
                 {kIdLabel5, kIdPicture1, {120, 0, 135, 255}, L"x"},
                 {kIdLabel6, kIdPicture1, {3480, 0, 135, 255}, L"-"},
                 {kIdFrame3, 0, {0, 360, 3735, 1335}, L"chat commands"},
                 {kIdList5, kIdFrame3, {120, 240, 3495, 960}, nullptr},
                 {kIdFrame1, 0, {0, 1680, 1815, 855}, L"operators"},
                 {kIdList3, kIdFrame1, {120, 240, 1575, 510}, nullptr},
                 {kIdFrame2, 0, {1920, 1680, 1815, 855}, L"immuned"},
                 {kIdList4, kIdFrame2, {120, 240, 1575, 510}, nullptr},
                 {kIdLblAscii, 0, {1560, 2520, 495, 255}, L"\u00a4\u2022\u00b7"}});
  const wchar_t* captions[] = {L"auto eject phrases", L"auto ignore phrases", L"perma eject screen names",
                               L"perma ignore screen names"};
  for (int n = 2; n <= 5; ++n) {
    if (HWND form = FormWindow(n)) {
      CheckControls(form, "Form" + std::to_string(n),
                    {{kIdListFrame, 0, {0, 0, 2535, 1095}, captions[n - 2]},
                     {kIdListList4, kIdListFrame, {120, 240, 2295, 735}, nullptr}});
    }
  }

  // The help list: the 76 rows, a sorted list box.
  HWND help = Descendant(form1, kIdList5);
  const std::vector<std::wstring> rows = ListItems(help);
  std::vector<std::wstring> stored;
  for (std::string_view row : vantors::HelpList()) stored.push_back(Widen(row));
  Check(rows.size() == 76, "the help list has 76 rows", Got(rows.size()));
  std::vector<std::wstring> a = rows, b = stored;
  std::sort(a.begin(), a.end());
  std::sort(b.begin(), b.end());
  Check(a == b, "the help list holds the stored rows");
  Check((GetWindowLongW(help, GWL_STYLE) & LBS_SORT) != 0, "the help list is a sorted list box");
  std::size_t differ = 0;
  for (std::size_t i = 0; i < std::min(rows.size(), stored.size()); ++i) differ += rows[i] != stored[i];
  std::printf("# help list: %zu of 76 rows shown at another place than stored\n", differ);

  // The views show the lists read from the files at start-up.
  struct ListExpect {
    int form;
    int id;
    const char* name;
    const char* items;
  };
  const ListExpect lists[] = {{1, kIdList3, "operators", "alice|bob"},   {1, kIdList4, "immune", "carol"},
                              {2, kIdListList4, "aeject", "spam|buy now"}, {3, kIdListList4, "aignore", "lol"},
                              {4, kIdListList4, "permeject", "troll"},     {5, kIdListList4, "permignore", "pest"}};
  for (const ListExpect& l : lists) {
    const std::string shown = Joined(ListItems(Descendant(FormWindow(l.form), l.id)));
    Check(shown == l.items, std::string("the ") + l.name + " view shows its file's items", Got(shown));
  }
  for (int id : {kIdList5, kIdList3, kIdList4}) {
    Check((GetWindowLongW(Descendant(form1, id), GWL_STYLE) & LBS_NOTIFY) != 0,
          "list " + std::to_string(id) + " reports clicks");
  }
  // Every list shows whole rows, none cut off at its bottom, whatever face
  // the system has for the lists: what is left below the last whole row is
  // no more than the rounding of the rows' height (a pixel a row).
  for (const ListExpect& l : lists) {
    HWND list = Descendant(FormWindow(l.form), l.id);
    RECT rc{};
    GetClientRect(list, &rc);
    const LRESULT row = SendMessageW(list, LB_GETITEMHEIGHT, 0, 0);
    Check(row > 0 && rc.bottom % row < rc.bottom / row, std::string("the ") + l.name + " view shows whole rows",
          Got(std::to_string(rc.bottom) + " px of rows of " + std::to_string(row)));
  }

  // The faces as designed where the system has them, a relative elsewhere.
  const State s = QueryState();
  const std::string frame_font = Field(s, "frame-font");
  if (FaceInstalled(L"Tahoma")) {
    Check(frame_font == "Tahoma", "frames are drawn in Tahoma", Got(frame_font));
  } else {
    Check(!frame_font.empty() && frame_font != "(none)", "frames are drawn in a stand-in for Tahoma", Got(frame_font));
  }
  const std::string list_font = Field(s, "list-font");
  if (FaceInstalled(L"Arial Narrow")) {
    Check(list_font == "Arial Narrow", "lists are drawn in Arial Narrow", Got(list_font));
  } else {
    std::printf("# Arial Narrow is missing here; the lists use %s\n", list_font.c_str());
    Check(list_font == "Liberation Sans Narrow" || list_font == "Arial" || list_font == "Microsoft Sans Serif" ||
              list_font == "Tahoma",
          "lists are drawn in the nearest relative of Arial Narrow", Got(list_font));
  }
  // 32 x 32 at 96 dpi; the system's icon size at other resolutions.
  Check(Field(s, "icon") == Field(s, "icon-size") && Field(s, "icon") != "(none)",
        "the main window has its own icon at the system's icon size (" + Field(s, "icon-size") + ")",
        Got(Field(s, "icon")));
  Check(Field(s, "font-height") == std::to_string(MulDiv(825, dpi, 7200)), "the fonts are 8.25 pt",
        Got(Field(s, "font-height")));

  // Resources of the program: its icon, manifest and version information.
  const std::string exe = Folder() + "\\vantors-uitest.exe";
  HMODULE module = LoadLibraryExA(exe.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
  if (Check(module != nullptr, "the program's resources can be read")) {
    HICON icon = static_cast<HICON>(LoadImageW(module, MAKEINTRESOURCEW(1), IMAGE_ICON, 32, 32, 0));
    ICONINFO info{};
    BITMAP bm{};
    const bool read = icon && GetIconInfo(icon, &info) && GetObjectW(info.hbmColor, sizeof bm, &bm);
    Check(read && bm.bmWidth == 32 && bm.bmHeight == 32, "the program has a 32 x 32 icon");
    if (info.hbmColor) DeleteObject(info.hbmColor);
    if (info.hbmMask) DeleteObject(info.hbmMask);
    if (icon) DestroyIcon(icon);
    HRSRC manifest = FindResourceW(module, MAKEINTRESOURCEW(1), MAKEINTRESOURCEW(24));
    std::string text;
    if (manifest) {
      const char* bytes = static_cast<const char*>(LockResource(LoadResource(module, manifest)));
      if (bytes) text.assign(bytes, SizeofResource(module, manifest));
    }
    Check(text.find("Microsoft.Windows.Common-Controls") != std::string::npos &&
              text.find("version=\"6.0.0.0\"") != std::string::npos,
          "the manifest asks for common controls 6");
    Check(text.find("<dpiAware") != std::string::npos, "the manifest declares DPI awareness");
    FreeLibrary(module);
  }
  DWORD ignored = 0;
  const DWORD size = GetFileVersionInfoSizeA(exe.c_str(), &ignored);
  std::vector<char> version(size);
  VS_FIXEDFILEINFO* fixed = nullptr;
  UINT fixed_size = 0;
  const bool has_version = size && GetFileVersionInfoA(exe.c_str(), 0, size, version.data()) &&
                           VerQueryValueA(version.data(), "\\", reinterpret_cast<void**>(&fixed), &fixed_size);
  Check(has_version && fixed && HIWORD(fixed->dwFileVersionMS) == 2, "the program carries version information");
  Check(Field(s, "window-icon") == "class", "the main window shows that icon", Got(Field(s, "window-icon")));
}

// One owner command and the windows it leaves visible.
struct Step {
  const char* command;
  bool visible[5];
  bool minimised;
};

void PhaseCommands() {
  // Two watchers run through it all: showing and hiding never touches them.
  for (const char* on : {".aeon", ".peon"}) {
    SendCommand(std::string("say ") + on);
    WaitUntil([] { return Field(QueryState(), "gate") == "closed"; }, 5);
    WaitGateOpen();
  }
  const State first = QueryState();
  Check(Field(first, "aeject") == "on" && Field(first, "permeject") == "on",
        "the auto ejector and the permanent ejector are on", Untouched(first));
  const Step steps[] = {
      {".aep?", {true, true, false, false, false}, false},  {".xaep", {true, false, false, false, false}, false},
      {".aip?", {true, false, true, false, false}, false},  {".xaip", {true, false, false, false, false}, false},
      {".pe?", {true, false, false, true, false}, false},   {".xpe", {true, false, false, false, false}, false},
      {".pi?", {true, false, false, false, true}, false},   {".xpi", {true, false, false, false, false}, false},
      {".hide", {false, false, false, false, false}, false}, {".show", {true, false, false, false, false}, false},
      {".min", {true, false, false, false, false}, true},   {".max", {true, false, false, false, false}, false},
      // A state set while hidden is taken when shown again.
      {".hide", {false, false, false, false, false}, false}, {".min", {false, false, false, false, false}, false},
      {".show", {true, false, false, false, false}, true},  {".max", {true, false, false, false, false}, false},
      {".aep?", {true, true, false, false, false}, false},  {".pi?", {true, true, false, false, true}, false},
      {".xaep", {true, false, false, false, true}, false},  {".xpi", {true, false, false, false, false}, false},
  };
  RECT places[5];
  for (int n = 1; n <= 5; ++n) places[n - 1] = ScreenRect(FormWindow(n));
  for (const Step& step : steps) {
    const Look want{{step.visible[0], step.visible[1], step.visible[2], step.visible[3], step.visible[4]},
                    step.minimised};
    const std::size_t lines_before = Count(ReadFile("uitest.log"), "send: ");
    SendCommand(std::string("say ") + step.command);
    const bool answered = WaitUntil([&] { return Count(ReadFile("uitest.log"), "send: ") > lines_before; }, 5);
    const bool looks = WaitUntil([&] { return SameLook(CurrentLook(), want); }, 3);
    Check(answered && looks, std::string("\"") + step.command + "\" leaves " + LookText(want),
          Got(LookText(CurrentLook())));
    WaitGateOpen();
    const State now = QueryState();
    Check(Untouched(now) == Untouched(first), std::string("\"") + step.command + "\" changes nothing else",
          Untouched(now));
    for (int n = 2; n <= 5; ++n) {
      const RECT at = ScreenRect(FormWindow(n));
      if (!EqualRect(&at, &places[n - 1])) {
        Check(false, std::string("\"") + step.command + "\" leaves Form" + std::to_string(n) + " in its place",
              RectText(at));
      }
    }
    for (int n = 1; n <= 5; ++n) {
      if ((GetWindowLongW(FormWindow(n), GWL_EXSTYLE) & WS_EX_TOPMOST) == 0) {
        Check(false, std::string("\"") + step.command + "\" keeps Form" + std::to_string(n) + " top-most");
      }
    }
  }
  for (const char* off : {".aeoff", ".peoff"}) {
    SendCommand(std::string("say ") + off);
    WaitUntil([] { return Field(QueryState(), "gate") == "closed"; }, 5);
    WaitGateOpen();
  }
  const State last = QueryState();
  Check(Field(last, "aeject") == "off" && Field(last, "permeject") == "off", "the watchers are off again");
}

// The views follow every change the owner's commands make to their lists.
// Runs after the menu removals: operators "bob", immune empty, auto-eject
// "spam", auto-ignore empty, permanent eject "troll", permanent ignore "pest".
void PhaseViews() {
  struct ViewStep {
    const char* command;
    int form;
    int id;
    const char* key;    // the list in the bot's state
    const char* shown;  // what the view shows afterwards
  };
  const ViewStep steps[] = {
      {".aep eggs", 2, kIdListList4, "aeject-phrases", "spam|eggs"},
      {".aip ham", 3, kIdListList4, "aignore-phrases", "ham"},
      {".imm alice", 1, kIdList4, "immune", "alice"},
      {".op carol", 1, kIdList3, "operators", "bob|carol"},
      {".api newbie", 5, kIdListList4, "permignore-list", "pest|newbie"},
      {".cpe", 4, kIdListList4, "permeject-list", ""},
      {".caep", 2, kIdListList4, "aeject-phrases", ""},
  };
  for (const ViewStep& step : steps) {
    HWND list = Descendant(FormWindow(step.form), step.id);
    SendCommand(std::string("say ") + step.command);
    const bool shown = WaitUntil([&] { return Joined(ListItems(list)) == step.shown; }, 5);
    Check(shown, std::string("after \"") + step.command + "\" the view shows '" + step.shown + "'",
          Got(Joined(ListItems(list))));
    WaitGateOpen();
    const State now = QueryState();
    Check(Field(now, step.key) == Joined(ListItems(list)), std::string("the view after \"") + step.command +
          "\" is the bot's list", Got(Field(now, step.key)));
  }
}

// Shows or hides list windows directly, for the screenshots and the drags.
void PhaseForms(const std::string& states) {
  // "2+3+4-": Form2 and Form3 shown, Form4 hidden…
  for (std::size_t i = 0; i + 1 < states.size(); i += 2) {
    const std::string state = states[i + 1] == '+' ? "shown" : "hidden";
    SendCommand(std::string("form ") + states[i] + " " + state);
  }
  WaitUntil(
      [&] {
        for (std::size_t i = 0; i + 1 < states.size(); i += 2) {
          if ((IsWindowVisible(FormWindow(states[i] - '0')) != FALSE) != (states[i + 1] == '+')) return false;
        }
        return true;
      },
      5);
  for (std::size_t i = 0; i + 1 < states.size(); i += 2) {
    const bool want = states[i + 1] == '+';
    Check((IsWindowVisible(FormWindow(states[i] - '0')) != FALSE) == want,
          std::string("Form") + states[i] + (want ? " is shown" : " is hidden"));
  }
}

void DismissMenu() {
  if (OpenMenu()) {
    Key(VK_ESCAPE);
    WaitUntil([] { return OpenMenu() == nullptr; }, 2);
  }
}

void CheckMoves(HWND form, POINT from, const std::string& what, bool should_move) {
  const RECT before = ScreenRect(form);
  const POINT to{from.x + 60, from.y + 40};
  DragMouse(from, to);
  DismissMenu();
  WaitUntil([&] {
    const RECT now = ScreenRect(form);
    return !should_move || now.left != before.left;
  }, 2);
  const RECT after = ScreenRect(form);
  if (should_move) {
    Check(after.left == before.left + 60 && after.top == before.top + 40 &&
              after.right - after.left == before.right - before.left,
          what + " moves the window with the mouse", RectText(before) + " -> " + RectText(after));
  } else {
    Check(EqualRect(&before, &after) != FALSE, what + " does not move the window",
          RectText(before) + " -> " + RectText(after));
  }
}

void PhaseDrag() {
  HWND form1 = FormWindow(1);
  HWND label1 = Descendant(form1, kIdLabel1);
  RECT strip = ScreenRect(label1);
  CheckMoves(form1, POINT{(strip.left + strip.right) / 2, (strip.top + strip.bottom) / 2},
             "a drag on the title strip", true);
  const RECT help = ScreenRect(Descendant(form1, kIdList5));
  CheckMoves(form1, POINT{help.left + 20, help.top + 8}, "a drag on the help list", false);
  const RECT operators = ScreenRect(Descendant(form1, kIdList3));
  CheckMoves(form1, POINT{operators.left + 20, operators.bottom - 6}, "a drag on the operator list", false);
  const RECT frame3 = ScreenRect(Descendant(form1, kIdFrame3));
  CheckMoves(form1, POINT{frame3.right - 4, frame3.bottom - 4}, "a drag on Form1's frame", false);
  HWND form2 = FormWindow(2);
  const RECT frame = ScreenRect(Descendant(form2, kIdListFrame));
  CheckMoves(form2, POINT{frame.right - 20, frame.top + 4}, "a drag on Form2's frame", true);
  RECT client{};
  GetClientRect(form2, &client);
  POINT corner{client.right - 1, client.bottom - 1};
  ClientToScreen(form2, &corner);
  CheckMoves(form2, corner, "a drag on Form2's background", true);
  const RECT list2 = ScreenRect(Descendant(form2, kIdListList4));
  CheckMoves(form2, POINT{list2.left + 20, list2.bottom - 6}, "a drag on Form2's list", false);
  HWND form4 = FormWindow(4);
  const RECT frame4 = ScreenRect(Descendant(form4, kIdListFrame));
  CheckMoves(form4, POINT{frame4.left + 4, frame4.bottom - 4}, "a drag on Form4's frame", true);
  const State s = QueryState();
  Check(Heartbeat(s) >= 0, "the bot runs on after the drags");
}

struct MenuCase {
  const char* name;
  int form;
  int id;
  int entry;
  const char* removed;
  const char* file;
  const char* line;  // what the room is told
  const char* left;  // the items left
};

const MenuCase kMenuCases[] = {
    {"operators", 1, kIdList3, 0, "alice", "oped.vnt",
     "<font color=#666666><u>alice</u><font color=#000001> is no longer a operator  (<b><font color=#666666>2</b>"
     "<font color=#000001>).",
     "bob"},
    {"immune", 1, kIdList4, 0, "carol", "immuned.vnt",
     "<font color=#666666><u>carol</u><font color=#000001> is no longer immuned (<b><font color=#666666>1</b>"
     "<font color=#000001>).",
     ""},
    {"aeject", 2, kIdListList4, 1, "buy now", "aeject.vnt",
     "<font color=#c0c0c0><u>buy now</u><font color=#000001> has been removed from auto ejector  (<b>"
     "<font color=#c0c0c0>2</b><font color=#000001>).",
     "spam"},
    {"aignore", 3, kIdListList4, 0, "lol", "aignore.vnt",
     "<font color=#c0c0c0><u>lol</u><font color=#000001> has been removed from auto ignore  (<b>"
     "<font color=#c0c0c0>1</b><font color=#000001>).",
     ""},
};

const MenuCase* FindMenuCase(const std::string& name) {
  for (const MenuCase& c : kMenuCases) {
    if (name == c.name) return &c;
  }
  return nullptr;
}

POINT EntryPoint(HWND list, int entry) {
  RECT item{};
  SendMessageW(list, LB_GETITEMRECT, static_cast<WPARAM>(entry), reinterpret_cast<LPARAM>(&item));
  POINT p{item.left + 12, (item.top + item.bottom) / 2};
  ClientToScreen(list, &p);
  return p;
}

// Brings a window above the other top-most windows, so that a click at
// `p` lands on `target`; false if it still would not.
bool Uncover(HWND form, HWND target, POINT p) {
  SetWindowPos(form, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  Sleep(100);
  return WindowFromPoint(p) == target;
}

// Clicks an entry and waits for the list's menu.
HWND OpenListMenu(const MenuCase& c) {
  HWND list = Descendant(FormWindow(c.form), c.id);
  SendMessageW(list, LB_SETCURSEL, static_cast<WPARAM>(-1), 0);
  const POINT at = EntryPoint(list, c.entry);
  if (!Check(Uncover(FormWindow(c.form), list, at), std::string("the ") + c.name + " list can be clicked")) {
    return nullptr;
  }
  Click(at);
  HWND menu = nullptr;
  WaitUntil([&] { return (menu = OpenMenu()) != nullptr; }, 3);
  return menu;
}

void PhaseMenuOpen(const std::string& name) {
  const MenuCase* c = FindMenuCase(name);
  if (!c) return;
  HWND menu = OpenListMenu(*c);
  if (!Check(menu != nullptr, std::string("a click in the ") + name + " list opens its menu")) return;
  const RECT at = ScreenRect(menu);
  POINT cursor{};
  GetCursorPos(&cursor);
  Check(std::abs(at.left - cursor.x) <= 2 && std::abs(at.top - cursor.y) <= 2, "the menu opens at the mouse",
        RectText(at));
  // A menu of one item: the first row holds "&remove".
  const int item_height = GetSystemMetrics(SM_CYMENUSIZE);
  const int height = at.bottom - at.top;
  Check(height > item_height / 2 && height < item_height * 2 + 8, "the menu has one item", Got(height));
}

void PhaseMenuRemove(const std::string& name) {
  const MenuCase* c = FindMenuCase(name);
  if (!c) return;
  HWND menu = OpenMenu();
  if (!menu) menu = OpenListMenu(*c);
  if (!Check(menu != nullptr, std::string("the ") + name + " menu is open")) return;
  const RECT at = ScreenRect(menu);
  const std::size_t before = Count(ReadFile("uitest.log"), c->line);
  Click(POINT{at.left + 16, at.top + 3 + GetSystemMetrics(SM_CYMENUSIZE) / 2});
  Check(WaitUntil([] { return OpenMenu() == nullptr; }, 3), "the menu closes");
  HWND list = Descendant(FormWindow(c->form), c->id);
  Check(WaitUntil([&] { return Joined(ListItems(list)) == c->left; }, 5),
        std::string("\"&remove\" takes '") + c->removed + "' off the " + name + " view", Joined(ListItems(list)));
  Check(WaitUntil([&] { return Count(ReadFile("uitest.log"), c->line) > before; }, 5),
        std::string("the removal of '") + c->removed + "' is announced", c->line);
  const std::string file = ReadFile(c->file);
  Check(file.find(c->removed) == std::string::npos && (std::strlen(c->left) == 0 || file.find(c->left) == 0),
        std::string("the ") + c->file + " file is saved without it", file);
  // The journal beside the settings has the removal, stamped with the
  // desktop's local time (not the simulator's fixed epoch).
  const std::string journal = ReadFile("journal.txt");
  const std::size_t act = journal.find(std::string("\t") + c->removed + "\towner\tremove item of the ");
  const std::size_t line = act == std::string::npos ? act : journal.rfind('\n', act) + 1;
  Check(act != std::string::npos && journal.compare(line, 5, "2000-") != 0 && journal[line + 4] == '-' &&
            journal[line + 23] == '\t',
        std::string("the journal has the removal of '") + c->removed + "' with the local time", journal);
}

void PhaseMenuNone() {
  // A dismissed menu removes nothing.
  const MenuCase& ops = kMenuCases[0];
  HWND list = Descendant(FormWindow(1), ops.id);
  const std::string items = Joined(ListItems(list));
  if (Check(OpenListMenu(ops) != nullptr, "the operator list's menu opens")) {
    Key(VK_ESCAPE);
    Check(WaitUntil([] { return OpenMenu() == nullptr; }, 3), "Escape closes the menu");
    Sleep(300);
    Check(Joined(ListItems(list)) == items, "a dismissed menu removes nothing", Joined(ListItems(list)));
  }
  // The permanent lists and the help list have no menu.
  for (int n : {4, 5}) {
    HWND l = Descendant(FormWindow(n), kIdListList4);
    const POINT at = EntryPoint(l, 0);
    if (!Check(Uncover(FormWindow(n), l, at), "Form" + std::to_string(n) + "'s list can be clicked")) continue;
    Click(at);
    Sleep(500);
    Check(OpenMenu() == nullptr, "a click in Form" + std::to_string(n) + "'s list opens no menu");
    DismissMenu();
  }
  HWND help = Descendant(FormWindow(1), kIdList5);
  const POINT row = EntryPoint(help, 2);
  Check(Uncover(FormWindow(1), help, row), "the help list can be clicked");
  Click(row);
  Sleep(500);
  Check(OpenMenu() == nullptr, "a click in the help list opens no menu");
  DismissMenu();
}

void PhaseMessageOpen(const std::string& text) {
  SendCommand("msgbox " + text);
  HWND box = WaitForWindow(kMessageClass, 5);
  if (!Check(box != nullptr, "the message box appears")) return;
  Check(TextOf(box) == kApplicationTitle, "the message box is titled with the application's title",
        Got(Str(TextOf(box))));
  HWND label = GetDlgItem(box, kIdMessageText);
  Check(label && TextOf(label) == Widen(text), "the message box shows \"" + text + "\"", Str(TextOf(label)));
  int buttons = 0;
  for (HWND child = GetWindow(box, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
    if (ClassOf(child) == L"Button") ++buttons;
  }
  HWND ok = GetDlgItem(box, IDOK);
  Check(buttons == 1 && ok && TextOf(ok) == L"OK", "the message box has an OK button only", Got(buttons));
  Check(!IsWindowEnabled(FormWindow(1)), "the main window is disabled while the message box is open");
  Check((GetWindowLongW(box, GWL_EXSTYLE) & WS_EX_TOPMOST) != 0, "the message box is top-most");
  TimersRunWhileOpen("the message box");
  // Minimising the main window from the room leaves the box to be answered.
  SendCommand("say .min");
  Check(WaitUntil([] { return IsIconic(FormWindow(1)) != FALSE; }, 5), "\".min\" minimises the main window meanwhile");
  Sleep(300);
  Check(IsWindowVisible(box) != FALSE, "the message box stays in view");
  WaitGateOpen();
  SendCommand("say .max");
  Check(WaitUntil([] { return !IsIconic(FormWindow(1)); }, 5), "\".max\" restores it");
  WaitGateOpen();
}

void PhaseMessageClose(const std::string& how) {
  HWND box = WaitForWindow(kMessageClass, 5);
  if (!Check(box != nullptr, "the message box is open")) return;
  if (how == "enter") {
    SetForegroundWindow(box);
    Key(VK_RETURN);
  } else {
    Click(Centre(ScreenRect(GetDlgItem(box, IDOK))));
  }
  Check(WaitUntil([] { return !FindWindowW(kMessageClass, nullptr); }, 5), "the message box closes (" + how + ")");
  Check(WaitUntil([] { return IsWindowEnabled(FormWindow(1)) != FALSE; }, 3), "the main window is enabled again");
  Check(WaitUntil([] { return ReadFile("uitest.log").find("test: msgbox closed") != std::string::npos; }, 3),
        "the bot goes on once the box is closed");
}

void PhaseMinimiseLabel() {
  HWND form1 = FormWindow(1);
  const std::size_t before = Count(ReadFile("uitest.log"), "send: ");
  Click(Centre(ScreenRect(Descendant(form1, kIdLabel6))));
  Check(WaitUntil([&] { return IsIconic(form1) != FALSE; }, 5), "a click on \"-\" minimises the main window");
  Sleep(300);
  Check(Count(ReadFile("uitest.log"), "send: ") == before, "the minimise label says nothing in the room");
  SendCommand("form 1 normal");
  Check(WaitUntil([&] { return !IsIconic(form1); }, 5), "the main window is restored");
}

void PhaseCloseLabel() {
  HWND form1 = FormWindow(1);
  Click(Centre(ScreenRect(Descendant(form1, kIdLabel5))));
  Check(WaitUntil([] { return FormWindow(1) == nullptr; }, 5), "a click on \"x\" closes the main window");
  for (int n = 2; n <= 5; ++n) Check(FormWindow(n) == nullptr, "Form" + std::to_string(n) + " is gone too");
  const std::string log = ReadFile("uitest.log");
  Check(log.find("<u>unloaded</u>") != std::string::npos, "the bot announces \"unloaded\"");
  Check(WaitUntil([] { return ReadFile("uitest.log").find("test: ended") != std::string::npos; }, 5),
        "the program ends");
}

void PhaseSay(const std::string& text) {
  const std::size_t before = Count(ReadFile("uitest.log"), "send: ");
  Check(SendCommand("say " + text), "the bot takes the line \"" + text + "\"");
  WaitUntil([&] { return Count(ReadFile("uitest.log"), "send: ") > before; }, 5);
}

// A start with a saved handle asks for none.
void PhaseNoPrompt(const std::string& handle) {
  const bool appeared = WaitUntil([] { return FindWindowW(kPromptClass, nullptr) != nullptr; }, 4);
  Check(!appeared, "a start with a saved handle shows no prompt");
  Check(WaitUntil([&] { return Field(QueryState(), "handle") == handle; }, 5), "the saved handle is read",
        Got(Field(QueryState(), "handle")));
}

void PhaseDpi(const std::string& dpi) {
  Check(std::to_string(ScreenDpi()) == dpi, "the screen is at " + dpi + " dpi", Got(ScreenDpi()));
}

// vantors.exe beside the stand-in client, which plays the room of
// scripts/wine-ui-test.sh and writes what it sees the bot do to `log` in
// this folder. First the start and the list window shown and hidden…
void PhaseStandinOpen(const std::string& log) {
  auto seen = [&](const std::string& part) { return ReadFile(log).find(part) != std::string::npos; };
  Check(WaitUntil([] { return FormWindow(1) && IsWindowVisible(FormWindow(1)); }, 20),
        "vantors.exe shows its main window");
  for (int n = 2; n <= 5; ++n) {
    Check(FormWindow(n) && !IsWindowVisible(FormWindow(n)), "vantors.exe loads Form" + std::to_string(n) + " hidden");
  }
  Check(WaitUntil([&] { return seen("<u>loaded</u>"); }, 20), "vantors.exe says \"loaded\" in the client's room");
  Check(WaitUntil([] { return IsWindowVisible(FormWindow(2)) != FALSE; }, 20),
        "the owner's \".aep?\" in the client's room shows Form2");
  Check(WaitUntil([] { return !IsWindowVisible(FormWindow(2)); }, 10), "\".xaep\" hides it again");
}

// … then, after a while of nothing, an eject and the end.
void PhaseStandinClose(const std::string& log) {
  auto seen = [&](const std::string& part) { return ReadFile(log).find(part) != std::string::npos; };
  Check(WaitUntil([&] { return seen("eject: Bobby"); }, 60), "\".eject bo\" ejects Bobby through the client");
  Check(WaitUntil([] { return FormWindow(1) == nullptr; }, 20), "\".exit\" closes vantors.exe's windows");
  Check(seen("<u>unloaded</u>"), "vantors.exe says \"unloaded\" before it ends");
}

// Any program's handle prompt answered as a user does: TEXT typed, OK.
void PhasePromptType(const std::string& text) {
  HWND prompt = WaitForWindow(kPromptClass, 30);
  if (!Check(prompt != nullptr, "the handle prompt appears at the first start")) return;
  Click(Centre(ScreenRect(GetDlgItem(prompt, kIdPromptEdit))));
  Type(Widen(text));
  Click(Centre(ScreenRect(GetDlgItem(prompt, IDOK))));
  Check(WaitUntil([] { return !FindWindowW(kPromptClass, nullptr); }, 10), "the prompt closes on OK");
}

// The screen places of the bot's visible windows, for the script to look at
// them on a screenshot ("# place N LEFT TOP WIDTH HEIGHT").
void PhasePlaces() {
  int shown = 0;
  for (int n = 1; n <= 5; ++n) {
    HWND form = FormWindow(n);
    RECT r{};
    if (!form || !IsWindowVisible(form) || !GetWindowRect(form, &r)) continue;
    ++shown;
    std::printf("# place %d %ld %ld %ld %ld\n", n, r.left, r.top, r.right - r.left, r.bottom - r.top);
  }
  Check(shown > 0, "the bot shows windows to look at");
}

void PhaseMemory() {
  HWND form1 = FormWindow(1);
  DWORD pid = 0;
  GetWindowThreadProcessId(form1, &pid);
  HANDLE process = OpenProcess(PROCESS_QUERY_INFORMATION | PROCESS_VM_READ, FALSE, pid);
  PROCESS_MEMORY_COUNTERS counters{};
  counters.cb = sizeof counters;
  if (Check(process && GetProcessMemoryInfo(process, &counters, sizeof counters), "the bot's memory can be read")) {
    std::printf("# working set %lu KiB, peak %lu KiB, private %lu KiB\n",
                static_cast<unsigned long>(counters.WorkingSetSize / 1024),
                static_cast<unsigned long>(counters.PeakWorkingSetSize / 1024),
                static_cast<unsigned long>(counters.PagefileUsage / 1024));
  }
  if (process) CloseHandle(process);
}

// The phases by name. `first` is the phase's first argument, `all` every
// argument after the name joined by spaces.
struct Phase {
  const char* name;
  void (*run)(const std::string& first, const std::string& rest, const std::string& all);
};

constexpr Phase kPhases[] = {
    {"prompt-open", [](const std::string&, const std::string&, const std::string&) { PhasePromptOpen(); }},
    {"prompt-answer", [](const std::string& first, const std::string& rest, const std::string&) { PhasePromptAnswer(first, rest); }},
    {"layout", [](const std::string&, const std::string&, const std::string&) { PhaseLayout(); }},
    {"commands", [](const std::string&, const std::string&, const std::string&) { PhaseCommands(); }},
    {"forms", [](const std::string& first, const std::string&, const std::string&) { PhaseForms(first); }},
    {"views", [](const std::string&, const std::string&, const std::string&) { PhaseViews(); }},
    {"drag", [](const std::string&, const std::string&, const std::string&) { PhaseDrag(); }},
    {"menu-open", [](const std::string& first, const std::string&, const std::string&) { PhaseMenuOpen(first); }},
    {"menu-remove", [](const std::string& first, const std::string&, const std::string&) { PhaseMenuRemove(first); }},
    {"menu-none", [](const std::string&, const std::string&, const std::string&) { PhaseMenuNone(); }},
    {"msgbox-open", [](const std::string&, const std::string&, const std::string& all) { PhaseMessageOpen(all); }},
    {"msgbox-close", [](const std::string& first, const std::string&, const std::string&) { PhaseMessageClose(first); }},
    {"minimise-label", [](const std::string&, const std::string&, const std::string&) { PhaseMinimiseLabel(); }},
    {"close-label", [](const std::string&, const std::string&, const std::string&) { PhaseCloseLabel(); }},
    {"say", [](const std::string&, const std::string&, const std::string& all) { PhaseSay(all); }},
    {"memory", [](const std::string&, const std::string&, const std::string&) { PhaseMemory(); }},
    {"no-prompt", [](const std::string& first, const std::string&, const std::string&) { PhaseNoPrompt(first); }},
    {"dpi", [](const std::string& first, const std::string&, const std::string&) { PhaseDpi(first); }},
    {"standin-open", [](const std::string& first, const std::string&, const std::string&) { PhaseStandinOpen(first); }},
    {"standin-close", [](const std::string& first, const std::string&, const std::string&) { PhaseStandinClose(first); }},
    {"places", [](const std::string&, const std::string&, const std::string&) { PhasePlaces(); }},
    {"prompt-type", [](const std::string&, const std::string&, const std::string& all) { PhasePromptType(all); }},
};

}  // namespace

int main(int argc, char** argv) {
  SetProcessDPIAware();
  const std::string name = argc > 1 ? argv[1] : "";
  const std::string first = argc > 2 ? argv[2] : "";
  std::string rest;
  for (int i = 3; i < argc; ++i) rest += (rest.empty() ? "" : " ") + std::string(argv[i]);
  const std::string all = first + (rest.empty() ? "" : " " + rest);
  for (const Phase& phase : kPhases) {
    if (name == phase.name) {
      phase.run(first, rest, all);
      return g_failed == 0 ? 0 : 1;
    }
  }
  std::fprintf(stderr, "ui-driver: unknown phase '%s'\n", name.c_str());
  return 2;
}
