#pragma once
// The handle prompt and the message box. Neither runs a modal loop of its
// own, which would starve the bot's timers: each is an ordinary window, and
// the main window is disabled while it is open; the caller waits for it to
// close in the bot's event loop, so timers and events go on meanwhile.
//
// The windows are top-most but not owned by the main window: an owned window
// would vanish whenever the main window is minimised (".min" may come from
// the room while the box is open) and could not be answered then.
#include <windows.h>

#include <functional>
#include <string>

#include "base/event_loop.h"
#include "ui/win32/fonts.h"

namespace vantors::win32 {

struct ModalContext {
  HINSTANCE instance;
  EventLoop& loop;
  HWND owner;          // disabled while the window is open; may be null
  int& owner_disabled;  // how many such windows are open over the owner
  const WindowFonts& fonts;
  int dpi;
  // When it holds, the wait ends as if the window were cancelled (the
  // system asked the program to quit).
  const std::function<bool()>& quitting;
};

bool RegisterModalClasses(HINSTANCE instance);

// A text prompt with `message`, an empty edit box, OK and Cancel. Returns
// the typed text on OK, the empty string on Cancel or when closed.
// ProgramEnded passes through; the window is gone by then.
std::string RunTextPrompt(const ModalContext& context, const std::string& message, const std::string& title);

// A message box with `text` and an OK button; returns when it is closed.
void RunMessageBox(const ModalContext& context, const std::string& text, const std::wstring& title);

}  // namespace vantors::win32
