#pragma once
// What vantors-uitest and ui-driver share: the class of the test bot's
// hidden window, which takes the driver's commands as WM_COPYDATA lines.
namespace vantors::uitest {

inline constexpr wchar_t kControlClass[] = L"vantors.UiTest";

}  // namespace vantors::uitest
