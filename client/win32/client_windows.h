#pragma once
// The chat client's window classes, captions and the messages the bot sends
// it, in one place. Class names compare without regard to case, as
// FindWindowA and FindWindowExA do.
#include <windows.h>

namespace vantors::win32 {

// Window classes of the client.
inline constexpr const char* kFrameClass = "aol frame25";
inline constexpr const char* kMdiClass = "mdiclient";
inline constexpr const char* kChildClass = "aol child";
inline constexpr const char* kToolbarOuterClass = "aol toolbar";
inline constexpr const char* kToolbarClass = "_aol_toolbar";
inline constexpr const char* kComboboxClass = "_aol_combobox";
inline constexpr const char* kEditClass = "edit";
inline constexpr const char* kGlyphClass = "_aol_glyph";
inline constexpr const char* kIconClass = "_aol_icon";
inline constexpr const char* kInputClass = "richcntl";
inline constexpr const char* kTranscriptClass = "richcntlreadonly";
inline constexpr const char* kListboxClass = "_aol_listbox";
inline constexpr const char* kStaticClass = "_aol_static";
inline constexpr const char* kImageClass = "_aol_image";
inline constexpr const char* kRichStaticClass = "richcntlstatic";
inline constexpr const char* kViewClass = "_aol_view";
inline constexpr const char* kEditImageClass = "_aol_editimage";
inline constexpr const char* kModalClass = "_aol_modal";
inline constexpr const char* kMessageBoxClass = "#32770";
inline constexpr const char* kButtonClass = "button";
inline constexpr const char* kPlainStaticClass = "static";

// Captions.
inline constexpr const char* kMessageBoxTitle = "America Online";
inline constexpr const char* kSendImCaption = "Send Instant Message";

// The room's icons by their position among the room's "_aol_icon" children.
inline constexpr int kIconShowPeople = 10;
inline constexpr int kIconShowEjected = 11;
inline constexpr int kIconIgnore = 13;
inline constexpr int kIconEject = 14;
inline constexpr int kIconUneject = 15;
inline constexpr int kIconCloseChat = 16;
// The send icon of the "Send Instant Message" window.
inline constexpr int kIconSendIm = 12;

// The messages, with the numbers the client understands.
inline constexpr UINT kWmSetText = 0x000C;
inline constexpr UINT kWmGetText = 0x000D;
inline constexpr UINT kWmGetTextLength = 0x000E;
inline constexpr UINT kWmClose = 0x0010;
inline constexpr UINT kWmKeyDown = 0x0100;
inline constexpr UINT kWmKeyUp = 0x0101;
inline constexpr UINT kWmChar = 0x0102;
inline constexpr UINT kWmLButtonDown = 0x0201;
inline constexpr UINT kWmLButtonUp = 0x0202;
inline constexpr UINT kLbSetCurSel = 0x0186;
inline constexpr UINT kLbGetCount = 0x018B;
inline constexpr UINT kLbGetItemData = 0x0199;
// The transcript's row and range messages (edit and rich-edit controls).
inline constexpr UINT kEmGetLineCount = 0x00BA;
inline constexpr UINT kEmLineIndex = 0x00BB;
inline constexpr UINT kEmLineLength = 0x00C1;
inline constexpr UINT kEmGetLine = 0x00C4;
inline constexpr UINT kEmGetTextRange = WM_USER + 75;
// The change flag of an edit or rich-edit control.
inline constexpr UINT kEmGetModify = 0x00B8;
inline constexpr UINT kEmSetModify = 0x00B9;
inline constexpr WPARAM kVkSpace = 0x20;
inline constexpr WPARAM kCarriageReturn = 0x0D;
static_assert(kWmSetText == WM_SETTEXT && kWmGetText == WM_GETTEXT && kWmGetTextLength == WM_GETTEXTLENGTH);
static_assert(kWmClose == WM_CLOSE && kWmKeyDown == WM_KEYDOWN && kWmKeyUp == WM_KEYUP && kWmChar == WM_CHAR);
static_assert(kWmLButtonDown == WM_LBUTTONDOWN && kWmLButtonUp == WM_LBUTTONUP);
static_assert(kLbSetCurSel == LB_SETCURSEL && kLbGetCount == LB_GETCOUNT && kLbGetItemData == LB_GETITEMDATA);
static_assert(kVkSpace == VK_SPACE);
static_assert(kEmGetLineCount == EM_GETLINECOUNT && kEmLineIndex == EM_LINEINDEX && kEmLineLength == EM_LINELENGTH &&
              kEmGetLine == EM_GETLINE);
static_assert(kEmGetModify == EM_GETMODIFY && kEmSetModify == EM_SETMODIFY);

// Reading the client's memory: STANDARD_RIGHTS_REQUIRED with PROCESS_VM_READ.
inline constexpr DWORD kProcessReadRights = 0xF0010;
static_assert(kProcessReadRights == (STANDARD_RIGHTS_REQUIRED | PROCESS_VM_READ));
// Asking the transcript for a range of its text into memory of the client's
// own: a block is allocated there, written and read.
inline constexpr DWORD kProcessRangeRights = PROCESS_VM_OPERATION | PROCESS_VM_READ | PROCESS_VM_WRITE;

}  // namespace vantors::win32
