#include "tests/win32-ui/driver_support.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>

#include "tests/win32-ui/ui_test_protocol.h"
#include "ui/win32/wide_text.h"
#include "ui/win32/window_ids.h"

namespace uidriver {

using namespace vantors::win32;

// ---- Reporting ------------------------------------------------------------

int g_passed = 0;
int g_failed = 0;

bool Check(bool ok, const std::string& what, const std::string& detail) {
  if (ok) {
    ++g_passed;
    std::printf("ok - %s\n", what.c_str());
  } else {
    ++g_failed;
    std::printf("not ok - %s%s%s\n", what.c_str(), detail.empty() ? "" : ": ", detail.c_str());
  }
  std::fflush(stdout);
  return ok;
}

std::string Str(const std::wstring& w) { return Narrow(w); }


// ---- Time and waiting -------------------------------------------------------

// Waits up to `seconds` for `done`, looking every 20 ms.
bool WaitUntil(const std::function<bool()>& done, double seconds) {
  const ULONGLONG end = GetTickCount64() + static_cast<ULONGLONG>(seconds * 1000);
  for (;;) {
    if (done()) return true;
    if (GetTickCount64() >= end) return false;
    Sleep(20);
  }
}

// ---- The bot's folder, its log and its state --------------------------------

std::string Folder() {
  char path[MAX_PATH * 4] = {};
  const DWORD n = GetModuleFileNameA(nullptr, path, sizeof path);
  std::string p(path, n);
  const std::size_t cut = p.find_last_of("\\/");
  return cut == std::string::npos ? "." : p.substr(0, cut);
}

std::string ReadFile(const std::string& name) {
  std::ifstream in(Folder() + "\\" + name, std::ios::binary);
  std::stringstream buffer;
  buffer << in.rdbuf();
  return buffer.str();
}

std::size_t Count(const std::string& text, const std::string& part) {
  std::size_t n = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) ++n;
  return n;
}

HWND TestWindow() { return FindWindowW(vantors::uitest::kControlClass, nullptr); }

bool SendCommand(const std::string& command) {
  HWND hwnd = TestWindow();
  if (!hwnd) return false;
  COPYDATASTRUCT data{1, static_cast<DWORD>(command.size()), const_cast<char*>(command.data())};
  DWORD_PTR result = 0;
  return SendMessageTimeoutW(hwnd, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&data), SMTO_ABORTIFHUNG, 5000,
                             &result) != 0 &&
         result != 0;
}


// Asks the bot for its state and waits for the answer. The answer comes from
// the bot's event loop, so it also shows that the loop runs.
State QueryState(double seconds) {
  static int serial = static_cast<int>(GetTickCount64() % 100000) * 10;
  const std::string wanted = "serial=" + std::to_string(++serial) + "\n";
  State state;
  if (!SendCommand("state " + std::to_string(serial))) return state;
  WaitUntil(
      [&] {
        const std::string text = ReadFile("state.txt");
        if (text.rfind(wanted, 0) != 0) return false;
        std::istringstream lines(text);
        std::string line;
        while (std::getline(lines, line)) {
          const std::size_t eq = line.find('=');
          if (eq != std::string::npos) state[line.substr(0, eq)] = line.substr(eq + 1);
        }
        return true;
      },
      seconds);
  return state;
}

long long Heartbeat(const State& s) {
  auto it = s.find("heartbeat");
  return it == s.end() ? -1 : std::atoll(it->second.c_str());
}

std::string Field(const State& s, const std::string& key) {
  auto it = s.find(key);
  return it == s.end() ? std::string("(none)") : it->second;
}

// Waits until the owner engine's line gate is open again after a command.
bool WaitGateOpen() {
  return WaitUntil([] { return Field(QueryState(), "gate") == "open"; }, 8);
}

// ---- Windows ----------------------------------------------------------------

static const wchar_t* const kFormClasses[] = {kForm1Class, kForm2Class, kForm3Class, kForm4Class, kForm5Class};

HWND FormWindow(int n) { return FindWindowW(kFormClasses[n - 1], nullptr); }

std::wstring TextOf(HWND hwnd) {
  wchar_t buffer[1024] = {};
  DWORD_PTR copied = 0;
  SendMessageTimeoutW(hwnd, WM_GETTEXT, 1024, reinterpret_cast<LPARAM>(buffer), SMTO_ABORTIFHUNG, 5000, &copied);
  return std::wstring(buffer, std::min<std::size_t>(copied, 1023));
}

std::wstring ClassOf(HWND hwnd) {
  wchar_t buffer[256] = {};
  GetClassNameW(hwnd, buffer, 256);
  return buffer;
}

struct Search {
  int id;
  HWND found;
};

static BOOL CALLBACK MatchId(HWND hwnd, LPARAM lp) {
  auto* s = reinterpret_cast<Search*>(lp);
  if (GetDlgCtrlID(hwnd) != s->id) return TRUE;
  s->found = hwnd;
  return FALSE;
}

HWND Descendant(HWND root, int id) {
  Search search{id, nullptr};
  EnumChildWindows(root, MatchId, reinterpret_cast<LPARAM>(&search));
  return search.found;
}

std::vector<std::wstring> ListItems(HWND list) {
  std::vector<std::wstring> items;
  const LRESULT count = SendMessageW(list, LB_GETCOUNT, 0, 0);
  for (LRESULT i = 0; i < count; ++i) {
    const LRESULT length = SendMessageW(list, LB_GETTEXTLEN, static_cast<WPARAM>(i), 0);
    if (length < 0) break;
    std::wstring item(static_cast<std::size_t>(length) + 1, L'\0');
    const LRESULT got = SendMessageW(list, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(item.data()));
    item.resize(got > 0 ? static_cast<std::size_t>(got) : 0);
    items.push_back(item);
  }
  return items;
}

std::string Joined(const std::vector<std::wstring>& items) {
  std::string out;
  for (std::size_t i = 0; i < items.size(); ++i) out += (i ? "|" : "") + Str(items[i]);
  return out;
}

RECT ScreenRect(HWND hwnd) {
  RECT rc{};
  GetWindowRect(hwnd, &rc);
  return rc;
}

POINT Centre(const RECT& rc) { return POINT{(rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2}; }

std::string RectText(const RECT& rc) {
  std::ostringstream out;
  out << rc.left << "," << rc.top << " " << (rc.right - rc.left) << "x" << (rc.bottom - rc.top);
  return out.str();
}

int ScreenDpi() {
  HDC dc = GetDC(nullptr);
  const int dpi = GetDeviceCaps(dc, LOGPIXELSY);
  ReleaseDC(nullptr, dc);
  return dpi;
}

static int CALLBACK StopAtFirstFace(const LOGFONTW*, const TEXTMETRICW*, DWORD, LPARAM found) {
  *reinterpret_cast<bool*>(found) = true;
  return 0;
}

bool FaceInstalled(const wchar_t* face) {
  LOGFONTW lf{};
  lf.lfCharSet = DEFAULT_CHARSET;
  lstrcpynW(lf.lfFaceName, face, LF_FACESIZE);
  bool found = false;
  HDC dc = GetDC(nullptr);
  EnumFontFamiliesExW(dc, &lf, StopAtFirstFace, reinterpret_cast<LPARAM>(&found), 0);
  ReleaseDC(nullptr, dc);
  return found;
}

int Px(int twips) { return MulDiv(twips, ScreenDpi(), 1440); }

// The open pop-up menu window, if any.
HWND OpenMenu() {
  HWND menu = nullptr;
  for (HWND w = FindWindowW(L"#32768", nullptr); w; w = FindWindowExW(nullptr, w, L"#32768", nullptr)) {
    if (IsWindowVisible(w)) menu = w;
  }
  return menu;
}

// ---- Input ------------------------------------------------------------------

LONG Absolute(LONG v, int metric) {
  const LONG size = GetSystemMetrics(metric);
  return static_cast<LONG>((static_cast<long long>(v) * 65536 + size - 1) / size);
}

void MouseMove(POINT p) {
  INPUT in{};
  in.type = INPUT_MOUSE;
  in.mi.dx = Absolute(p.x, SM_CXSCREEN);
  in.mi.dy = Absolute(p.y, SM_CYSCREEN);
  in.mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
  SendInput(1, &in, sizeof in);
  Sleep(30);
}

void MouseButton(bool down) {
  INPUT in{};
  in.type = INPUT_MOUSE;
  in.mi.dwFlags = down ? MOUSEEVENTF_LEFTDOWN : MOUSEEVENTF_LEFTUP;
  SendInput(1, &in, sizeof in);
  Sleep(60);
}

void Click(POINT p) {
  MouseMove(p);
  MouseButton(true);
  MouseButton(false);
  Sleep(100);
}

// Presses at `from`, moves to `to` in steps, releases.
void DragMouse(POINT from, POINT to) {
  MouseMove(from);
  MouseButton(true);
  for (int step = 1; step <= 8; ++step) {
    MouseMove(POINT{from.x + (to.x - from.x) * step / 8, from.y + (to.y - from.y) * step / 8});
  }
  Sleep(60);
  MouseButton(false);
  Sleep(200);
}

void Key(WORD vk) {
  INPUT in[2] = {};
  in[0].type = in[1].type = INPUT_KEYBOARD;
  in[0].ki.wVk = in[1].ki.wVk = vk;
  in[1].ki.dwFlags = KEYEVENTF_KEYUP;
  SendInput(2, in, sizeof in[0]);
  Sleep(80);
}

void Type(const std::wstring& text) {
  for (wchar_t ch : text) {
    INPUT in[2] = {};
    in[0].type = in[1].type = INPUT_KEYBOARD;
    in[0].ki.wScan = in[1].ki.wScan = ch;
    in[0].ki.dwFlags = KEYEVENTF_UNICODE;
    in[1].ki.dwFlags = KEYEVENTF_UNICODE | KEYEVENTF_KEYUP;
    SendInput(2, in, sizeof in[0]);
    Sleep(30);
  }
  Sleep(100);
}

// ---- The five windows' visibility ------------------------------------------


Look CurrentLook() {
  Look look{};
  for (int n = 1; n <= 5; ++n) look.visible[n - 1] = IsWindowVisible(FormWindow(n)) != FALSE;
  look.minimised = IsIconic(FormWindow(1)) != FALSE;
  return look;
}

bool SameLook(const Look& a, const Look& b) {
  return std::equal(a.visible, a.visible + 5, b.visible) && a.minimised == b.minimised;
}

std::string LookText(const Look& look) {
  std::string out;
  for (int n = 1; n <= 5; ++n) out += "Form" + std::to_string(n) + (look.visible[n - 1] ? "+ " : "- ");
  return out + (look.minimised ? "(Form1 minimised)" : "(Form1 normal)");
}

// The state that showing and hiding windows must not touch.
std::string Untouched(const State& s) {
  std::string out;
  for (const char* key : {"owner-engine", "idle", "recovery", "client-watch", "aeject", "aignore", "permeject",
                          "permignore", "operators", "immune", "aeject-phrases", "aignore-phrases", "permeject-list",
                          "permignore-list", "handle", "ejected"}) {
    out += std::string(key) + "=" + Field(s, key) + " ";
  }
  return out;
}

}  // namespace uidriver
