#pragma once
// The two faces of the windows: Tahoma 8.25 pt for frames and labels, Arial
// Narrow 8.25 pt for the lists. A face that the system lacks is replaced by
// the first of a few near relatives that it has.
#include <windows.h>

#include <string>

#include "ui/win32/form_layout.h"

namespace vantors::win32 {

// Whether the system has a font of this face.
bool FontFaceInstalled(const std::wstring& face);

class WindowFonts {
 public:
  explicit WindowFonts(int dpi);
  ~WindowFonts();
  WindowFonts(const WindowFonts&) = delete;
  WindowFonts& operator=(const WindowFonts&) = delete;

  HFONT Get(FontRole role) const { return role == FontRole::List ? list_ : frame_; }
  // The face actually used.
  const std::wstring& Face(FontRole role) const { return role == FontRole::List ? list_face_ : frame_face_; }

 private:
  HFONT frame_ = nullptr;
  HFONT list_ = nullptr;
  std::wstring frame_face_;
  std::wstring list_face_;
};

}  // namespace vantors::win32
