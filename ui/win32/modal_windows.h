#pragma once
// The handle prompt and the message box. Neither runs a modal loop of its
// own, which would starve the bot's timers: each is an ordinary window whose
// owner is disabled while it is open, and the caller waits for it to close
// in the bot's event loop, so timers and events go on meanwhile.
#include <windows.h>

#include <string>

#include "core/event_loop.h"
#include "ui/win32/fonts.h"

namespace vantors::win32 {

struct ModalContext {
  HINSTANCE instance;
  EventLoop& loop;
  HWND owner;          // disabled while the window is open; may be null
  int& owner_disabled;  // how many such windows are open over the owner
  const WindowFonts& fonts;
  int dpi;
};

bool RegisterModalClasses(HINSTANCE instance);

// A text prompt with `message`, an empty edit box, OK and Cancel. Returns
// the typed text on OK, the empty string on Cancel or when closed.
// ProgramEnded passes through; the window is gone by then.
std::string RunTextPrompt(const ModalContext& context, const std::string& message, const std::string& title);

// A message box with `text` and an OK button; returns when it is closed.
void RunMessageBox(const ModalContext& context, const std::string& text, const std::wstring& title);

}  // namespace vantors::win32
