#pragma once
// The names by which the bot's own windows can be found: window classes,
// control identifiers and the application's title. The test driver finds
// the windows by these, so they are kept in one place.
namespace vantors::win32 {

// The application's title: the title of its message box.
inline constexpr wchar_t kApplicationTitle[] = L"vantors";

// One window class per form, so that each can be found by its class alone.
inline constexpr wchar_t kForm1Class[] = L"vantors.Form1";
inline constexpr wchar_t kForm2Class[] = L"vantors.Form2";
inline constexpr wchar_t kForm3Class[] = L"vantors.Form3";
inline constexpr wchar_t kForm4Class[] = L"vantors.Form4";
inline constexpr wchar_t kForm5Class[] = L"vantors.Form5";
inline constexpr wchar_t kPromptClass[] = L"vantors.Prompt";
inline constexpr wchar_t kMessageClass[] = L"vantors.Message";

// Classes of the drawn controls.
inline constexpr wchar_t kLabelClass[] = L"vantors.Label";
inline constexpr wchar_t kStripClass[] = L"vantors.Strip";
inline constexpr wchar_t kFrameClass[] = L"vantors.Frame";

// Control identifiers (GetDlgCtrlID) of the visible controls.
enum ControlId : int {
  // Form1
  kIdPicture1 = 101,
  kIdLabel1 = 102,
  kIdLabel5 = 103,
  kIdLabel6 = 104,
  kIdFrame3 = 105,
  kIdList5 = 106,
  kIdFrame1 = 107,
  kIdList3 = 108,
  kIdFrame2 = 109,
  kIdList4 = 110,
  kIdLblAscii = 111,
  // Form2 to Form5: the one frame and its list
  kIdListFrame = 201,
  kIdListList4 = 202,
  // The handle prompt and the message box
  kIdPromptMessage = 301,
  kIdPromptEdit = 302,
  kIdMessageText = 303,
};

// The command of every pop-up menu's "&remove" item.
inline constexpr unsigned kRemoveCommand = 40001;

}  // namespace vantors::win32
