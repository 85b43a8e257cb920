#pragma once
// The controls the windows draw themselves: the title strip, its labels and
// the frames. Each knows from its place in the layout what a mouse-down or a
// click on it does; clicks are handed to the window's host, drags are done
// here. A strip or frame hands its children's notifications to its window.
#include <windows.h>

#include "ui/win32/form_layout.h"

namespace vantors::win32 {

// Receives the clicks of the close and minimise labels.
class ControlHost {
 public:
  virtual void OnControlClick(ControlRole role) = 0;

 protected:
  ~ControlHost() = default;
};

// One drawn control; lives as long as its window.
struct DrawnControl {
  const ControlDef* def = nullptr;
  HFONT font = nullptr;
  ControlHost* host = nullptr;
  bool pressed = false;  // a left click is under way
};

bool RegisterDrawnControlClasses(HINSTANCE instance);

HWND CreateDrawnControl(HINSTANCE instance, HWND parent, const RECT& place, DrawnControl& control);

// Lets the system move the window that `hwnd` belongs to with the mouse, as
// if its caption were dragged: the capture is released and the window is
// sent WM_NCLBUTTONDOWN with HTCAPTION.
void DragWindow(HWND hwnd);

// The title strip's colours.
inline constexpr COLORREF kStripBackground = RGB(0x66, 0x66, 0x66);
inline constexpr COLORREF kStripText = RGB(0xFF, 0xFF, 0xFF);

}  // namespace vantors::win32
