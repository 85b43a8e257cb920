#include "ui/win32/form_layout.h"

#include "ui/win32/window_ids.h"

namespace vantors::win32 {

namespace {

using K = ControlKind;
using F = FontRole;
using A = TextAlign;
using R = ControlRole;

// The main window: the title strip with its three labels, the help list and
// the operator and immune lists in their frames. The title label is centred
// so that the close and minimise labels lying over its ends stay clear of it.
constexpr ControlDef kForm1Controls[] = {
    {kIdPicture1, 0, K::Strip, {0, 0, 3765, 255}, L"", F::Frame, A::Left, R::None},
    {kIdLabel1, kIdPicture1, K::Label, {0, 0, 3735, 255},
     L"vantors \u00b2  ( dravik - this shit ownz )", F::Frame, A::Centre, R::Drag},
    {kIdLabel5, kIdPicture1, K::Label, {120, 0, 135, 255}, L"x", F::Frame, A::Centre, R::Close},
    {kIdLabel6, kIdPicture1, K::Label, {3480, 0, 135, 255}, L"-", F::Frame, A::Centre, R::Minimise},
    {kIdFrame3, 0, K::Frame, {0, 360, 3735, 1335}, L"chat commands", F::Frame, A::Left, R::None},
    {kIdList5, kIdFrame3, K::List, {120, 240, 3495, 960}, L"", F::List, A::Left, R::None},
    {kIdFrame1, 0, K::Frame, {0, 1680, 1815, 855}, L"operators", F::Frame, A::Left, R::None},
    {kIdList3, kIdFrame1, K::List, {120, 240, 1575, 510}, L"", F::List, A::Left, R::None},
    {kIdFrame2, 0, K::Frame, {1920, 1680, 1815, 855}, L"immuned", F::Frame, A::Left, R::None},
    {kIdList4, kIdFrame2, K::List, {120, 240, 1575, 510}, L"", F::List, A::Left, R::None},
    // The announcement prefix's three characters, placed so that only the
    // label's top edge reaches into the window.
    {kIdLblAscii, 0, K::Label, {1560, 2520, 495, 255}, L"\u00a4\u2022\u00b7", F::List, A::TopLeft, R::None},
};

// The four list windows share one shape: a frame that drags the window and
// one list inside it.
constexpr ControlDef kForm2Controls[] = {
    {kIdListFrame, 0, K::Frame, {0, 0, 2535, 1095}, L"auto eject phrases", F::Frame, A::Left, R::Drag},
    {kIdListList4, kIdListFrame, K::List, {120, 240, 2295, 735}, L"", F::List, A::Left, R::None},
};
constexpr ControlDef kForm3Controls[] = {
    {kIdListFrame, 0, K::Frame, {0, 0, 2535, 1095}, L"auto ignore phrases", F::Frame, A::Left, R::Drag},
    {kIdListList4, kIdListFrame, K::List, {120, 240, 2295, 735}, L"", F::List, A::Left, R::None},
};
constexpr ControlDef kForm4Controls[] = {
    {kIdListFrame, 0, K::Frame, {0, 0, 2535, 1095}, L"perma eject screen names", F::Frame, A::Left, R::Drag},
    {kIdListList4, kIdListFrame, K::List, {120, 240, 2295, 735}, L"", F::List, A::Left, R::None},
};
constexpr ControlDef kForm5Controls[] = {
    {kIdListFrame, 0, K::Frame, {0, 0, 2535, 1095}, L"perma ignore screen names", F::Frame, A::Left, R::Drag},
    {kIdListList4, kIdListFrame, K::List, {120, 240, 2295, 735}, L"", F::List, A::Left, R::None},
};

// Form2 and Form3 also drag by their background; Form4 and Form5 only by
// their frame.
const FormDef kForms[] = {
    {FormId::Form1, kForm1Class, L"vantors\u00b2", 3765, 2550, false, kForm1Controls},
    {FormId::Form2, kForm2Class, L"auto eject phrases", 2595, 1140, true, kForm2Controls},
    {FormId::Form3, kForm3Class, L"auto ignore phrases", 2550, 1155, true, kForm3Controls},
    {FormId::Form4, kForm4Class, L"perma eject screen names", 2550, 1110, false, kForm4Controls},
    {FormId::Form5, kForm5Class, L"perma ignore screen names", 2550, 1110, false, kForm5Controls},
};

}  // namespace

int TwipsToPixels(int twips, int dpi) {
  const long long scaled = static_cast<long long>(twips) * dpi;
  // Round half away from zero, as MulDiv does.
  return static_cast<int>(scaled >= 0 ? (scaled + 720) / 1440 : -((-scaled + 720) / 1440));
}

const FormDef& FormLayout(FormId form) {
  for (const FormDef& def : kForms) {
    if (def.form == form) return def;
  }
  return kForms[0];
}

ListPlace PlaceOfList(ListId list) {
  switch (list) {
    case ListId::Operators: return {FormId::Form1, kIdList3};
    case ListId::Immune: return {FormId::Form1, kIdList4};
    case ListId::AutoEject: return {FormId::Form2, kIdListList4};
    case ListId::AutoIgnore: return {FormId::Form3, kIdListList4};
    case ListId::PermEject: return {FormId::Form4, kIdListList4};
    case ListId::PermIgnore: return {FormId::Form5, kIdListList4};
  }
  return {FormId::Form1, kIdList3};
}

}  // namespace vantors::win32
