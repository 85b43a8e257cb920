#pragma once
// The rich-edit kind of the stand-in's transcript: the system's rich-edit
// class superclassed under the client's class name, so that wrapping, the
// row messages, EM_GETTEXTRANGE and what WM_GETTEXT hands out are a rich-edit
// control's own. The stand-in writes its lines into it as a program writes
// into its own control: the selection put at the end, the line put in its
// place.
#include <windows.h>

#include <cstddef>
#include <string>

namespace standin {

// Which transcript control the room gets: the rich-edit one, or one of the
// stand-in's own that answers only the text messages.
enum class TranscriptKind { Rich, Plain };

// Registers the class `name` as the system's rich-edit class with `proc` in
// front of it; `base` receives the rich-edit procedure, to which `proc`
// hands every message on. False when the system has no rich-edit class.
bool RegisterRichClass(HINSTANCE instance, const char* name, WNDPROC proc, WNDPROC* base);

// The styles a rich transcript is created with: many lines, wrapped at the
// window's width.
inline constexpr DWORD kRichStyle = WS_CHILD | WS_VISIBLE | WS_VSCROLL | ES_MULTILINE;

// Lets the control hold any amount of text (a rich edit takes 32 KB unless told).
void RichUnlimit(HWND control);
// The number of characters, each carriage return one.
std::size_t RichLength(HWND control);
// Adds `ansi` at the end.
void RichAppend(HWND control, const std::string& ansi);
// Adds `ansi_line` as a new line at the end.
void RichAppendLine(HWND control, const std::string& ansi_line);
// Adds `ansi_line` as new lines at the end, one at a time as
// RichAppendLine does, until the text holds `bytes`; drawn once, at the end.
void RichGrow(HWND control, const std::string& ansi_line, std::size_t bytes);
// Removes the first `lines` lines, each with the carriage return after it.
void RichDropFirstLines(HWND control, std::size_t lines);

}  // namespace standin
