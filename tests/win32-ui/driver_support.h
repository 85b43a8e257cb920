#pragma once
// What the phases of ui-driver are made of: reporting checks, waiting, the
// test bot's folder and state, finding and reading the bot's windows, and
// the mouse and the keyboard through SendInput.
#include <windows.h>

#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace uidriver {

// ---- Reporting ------------------------------------------------------------

extern int g_passed;
extern int g_failed;
bool Check(bool ok, const std::string& what, const std::string& detail = "");
std::string Str(const std::wstring& w);
template <typename T>
std::string Got(const T& got) {
  std::ostringstream out;
  out << "got " << got;
  return out.str();
}

// ---- Time and waiting -------------------------------------------------------

// Waits up to `seconds` for `done`, looking every 20 ms.
bool WaitUntil(const std::function<bool()>& done, double seconds);

// ---- The bot's folder, its log and its state --------------------------------

std::string Folder();
std::string ReadFile(const std::string& name);
std::size_t Count(const std::string& text, const std::string& part);
HWND TestWindow();
bool SendCommand(const std::string& command);
using State = std::map<std::string, std::string>;

// Asks the bot for its state and waits for the answer. The answer comes from
// the bot's event loop, so it also shows that the loop runs.
State QueryState(double seconds = 5);
long long Heartbeat(const State& s);
std::string Field(const State& s, const std::string& key);
// Waits until the owner engine's line gate is open again after a command.
bool WaitGateOpen();

// ---- Windows ----------------------------------------------------------------

HWND FormWindow(int n);
std::wstring TextOf(HWND hwnd);
std::wstring ClassOf(HWND hwnd);
HWND Descendant(HWND root, int id);
std::vector<std::wstring> ListItems(HWND list);
std::string Joined(const std::vector<std::wstring>& items);
RECT ScreenRect(HWND hwnd);
POINT Centre(const RECT& rc);
std::string RectText(const RECT& rc);
int ScreenDpi();
bool FaceInstalled(const wchar_t* face);
int Px(int twips);
// The open pop-up menu window, if any.
HWND OpenMenu();

// ---- Input ------------------------------------------------------------------

LONG Absolute(LONG v, int metric);
void MouseMove(POINT p);
void MouseButton(bool down);
void Click(POINT p);
// Presses at `from`, moves to `to` in steps, releases.
void DragMouse(POINT from, POINT to);
void Key(WORD vk);
void Type(const std::wstring& text);

// ---- The five windows' visibility ------------------------------------------

struct Look {
  bool visible[5];
  bool minimised;  // Form1
};

Look CurrentLook();
bool SameLook(const Look& a, const Look& b);
std::string LookText(const Look& look);
// The state that showing and hiding windows must not touch.
std::string Untouched(const State& s);

}  // namespace uidriver
