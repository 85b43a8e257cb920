#pragma once
// The small operations every client operation is built from. They look the
// client's windows up, send it messages and read its text; none reports an
// error: an absent window gives null, empty text or zero, and a message to it
// has no effect.
//
// Every message to the client goes through one bounded send, so a client
// that hangs costs the bot a few seconds at most. Only messages that carry no
// pointer (keys) are ever posted.
#include <windows.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vantors::win32 {

// How long one message to the client may take before the bot gives up on it.
inline constexpr UINT kSendTimeoutMs = 3000;
// No window walk takes more steps than this, whatever the desktop holds.
inline constexpr int kMaxWalkSteps = 4096;
// The longest text the bot takes from a window: a transcript of many
// megabytes still fits; a control that claims more is read this far.
inline constexpr std::size_t kMaxTextBytes = 64u << 20;

// Sends a message and waits for it to be handled, at most kSendTimeoutMs, and
// not at all once the client is seen to hang. The result, or nothing when the
// window is null or the message timed out or failed.
std::optional<LRESULT> SendBounded(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
// The same through the wide API, for the one message whose ANSI form makes
// a Unicode window convert its whole text: WM_GETTEXTLENGTH.
std::optional<LRESULT> SendBoundedWide(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
// The length of the window's text, asked through the wide API: a Unicode
// window (a rich-edit control) answers it at once, an ANSI window's answer
// is passed through as it is. Characters for the one, bytes for the other.
std::optional<LRESULT> TextLengthWide(HWND window);
// Posts a message that carries no pointer.
void PostPlain(HWND window, UINT message, WPARAM wparam, LPARAM lparam);

// The window handle as the port hands it out, and back.
std::uint32_t WindowValue(HWND window);
HWND WindowFromValue(std::uint32_t value);

// The first child of `parent` of class `cls` (FindWindowExA); null for a
// null parent.
HWND FirstChild(HWND parent, const char* cls);
// The n-th child of that class, counted from 1; null as soon as one is missing.
HWND NthChild(HWND parent, const char* cls, int n);

// The window's text in the ANSI code page: its length asked (TextLengthWide),
// a buffer of as many bytes as that many characters can take + 1 read, what
// came back clamped and terminated here.
std::string GetTextAnsi(HWND window);
// The same; nothing when the window did not answer.
std::optional<std::string> ReadTextAnsi(HWND window);
// The same, as UTF-8.
std::string GetText(HWND window);
// WM_SETTEXT with empty text, then WM_SETTEXT with `text` (UTF-8).
void SetText(HWND window, std::string_view text);
// One WM_SETTEXT with `text` (UTF-8).
void SetTextOnce(HWND window, std::string_view text);

// A mouse-down followed by a space-bar key-up.
void ClickIcon(HWND icon);
// Posts a space-bar key-down and key-up to the dialog's first "button".
void PressButton(HWND dialog);
void SelectListItem(HWND list, int index);
// The number of entries of a list box; 0 when there is none or it will not say.
int ListItemCount(HWND list);
void CloseClientWindow(HWND window);

// The client's frame, its MDI area, and the keyword box and glyph of its toolbar.
HWND ClientFrame();
HWND MdiArea();
HWND ToolbarChild(const char* cls);
HWND KeywordBox();

// Whether `window` has a child of every class of `signature`.
bool HasChildren(HWND window, std::span<const char* const> signature);

// What a scan does before it tests each window: the client port gives the
// bot's event loop a turn there, so timers and events run in the middle of a
// scan as they do in a pause. Empty: no turn (the chat-line source's own
// reads, which run inside its timer and need none).
using WalkTurn = std::function<void()>;

// The first MDI child that has every class of `signature`, walking from the
// first of them. With `from_second`, the walk needs at least two "aol child"
// windows (the Welcome and instant-message windows are never the only client
// window).
HWND ScanClientChildren(std::span<const char* const> signature, bool from_second, const WalkTurn& turn);

// The open chat room: strict (with "_aol_image") and loose (without it).
HWND FindRoomStrict(const WalkTurn& turn = {});
HWND FindRoomLoose(const WalkTurn& turn = {});
// The Welcome window and the first instant-message conversation.
HWND FindWelcome(const WalkTurn& turn = {});
HWND FindInstantMessage(const WalkTurn& turn = {});
// Every MDI child with the loose room signature, in the client's order.
std::vector<HWND> AllRoomsLoose();

// The client's message box: a top-level "#32770" titled "America Online"
// with a "button" and a "static" child.
HWND FindMessageBox(const WalkTurn& turn = {});

}  // namespace vantors::win32
