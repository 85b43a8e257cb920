#include "ui/win32/fonts.h"

#include <initializer_list>

namespace vantors::win32 {

namespace {

int CALLBACK StopAtFirst(const LOGFONTW*, const TEXTMETRICW*, DWORD, LPARAM found) {
  *reinterpret_cast<bool*>(found) = true;
  return 0;
}

std::wstring FirstInstalled(std::initializer_list<const wchar_t*> faces) {
  for (const wchar_t* face : faces) {
    if (FontFaceInstalled(face)) return face;
  }
  // The system's own user-interface face as the last resort.
  LOGFONTW fallback{};
  if (GetObjectW(GetStockObject(DEFAULT_GUI_FONT), sizeof fallback, &fallback) != 0) return fallback.lfFaceName;
  return L"MS Shell Dlg";
}

// 8.25 points at the screen's resolution, as a character height.
HFONT MakeFont(const std::wstring& face, int dpi) {
  LOGFONTW lf{};
  lf.lfHeight = -MulDiv(825, dpi, 7200);
  lf.lfWeight = FW_NORMAL;
  lf.lfCharSet = DEFAULT_CHARSET;
  lf.lfOutPrecision = OUT_DEFAULT_PRECIS;
  lf.lfClipPrecision = CLIP_DEFAULT_PRECIS;
  lf.lfQuality = DEFAULT_QUALITY;
  lf.lfPitchAndFamily = DEFAULT_PITCH | FF_SWISS;
  lstrcpynW(lf.lfFaceName, face.c_str(), LF_FACESIZE);
  return CreateFontIndirectW(&lf);
}

}  // namespace

bool FontFaceInstalled(const std::wstring& face) {
  if (face.empty() || face.size() >= LF_FACESIZE) return false;
  LOGFONTW lf{};
  lf.lfCharSet = DEFAULT_CHARSET;
  lstrcpynW(lf.lfFaceName, face.c_str(), LF_FACESIZE);
  bool found = false;
  HDC dc = GetDC(nullptr);
  EnumFontFamiliesExW(dc, &lf, StopAtFirst, reinterpret_cast<LPARAM>(&found), 0);
  ReleaseDC(nullptr, dc);
  return found;
}

WindowFonts::WindowFonts(int dpi)
    : frame_face_(FirstInstalled({L"Tahoma", L"Microsoft Sans Serif", L"MS Sans Serif", L"Arial"})),
      list_face_(FirstInstalled(
          {L"Arial Narrow", L"Liberation Sans Narrow", L"Arial", L"Microsoft Sans Serif", L"Tahoma"})) {
  frame_ = MakeFont(frame_face_, dpi);
  list_ = MakeFont(list_face_, dpi);
  if (!frame_) frame_ = static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
  if (!list_) list_ = static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
}

WindowFonts::~WindowFonts() {
  // Stock objects need no deleting, and DeleteObject ignores them.
  DeleteObject(frame_);
  DeleteObject(list_);
}

}  // namespace vantors::win32
