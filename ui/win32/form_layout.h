#pragma once
// The places of the five windows' visible controls, in twips (1/1440 inch)
// relative to their container, as the windows are designed; and their
// conversion to pixels at the screen's resolution.
#include <span>
#include <string_view>

#include "ui/bot_windows.h"

namespace vantors::win32 {

struct TwipRect {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
};

// pixels = twips * dpi / 1440, rounded to the nearest pixel.
int TwipsToPixels(int twips, int dpi);

enum class ControlKind { Strip, Label, Frame, List };
enum class FontRole { Frame, List };
// Centre: centred in the part of the label that other labels lying over it
// leave free. TopLeft: from the top left corner, as a label whose text is
// not centred vertically.
enum class TextAlign { Left, Centre, TopLeft };

// What a mouse-down or click on a control does.
enum class ControlRole {
  None,
  Drag,      // a mouse-down with any button drags the window
  Close,     // a click closes the bot
  Minimise,  // a click minimises the main window
};

struct ControlDef {
  int id;
  int parent_id;  // 0: the window's client area
  ControlKind kind;
  TwipRect place;  // relative to the parent
  std::wstring_view caption;
  FontRole font;
  TextAlign align;
  ControlRole role;
};

struct FormDef {
  FormId form;
  const wchar_t* class_name;
  const wchar_t* title;  // the window's text (task bar, task switcher)
  int client_width;      // twips
  int client_height;     // twips
  // A mouse-down on the window's own background drags it.
  bool background_drags;
  std::span<const ControlDef> controls;
};

const FormDef& FormLayout(FormId form);

// The list box of a list, with the window and control that show it.
struct ListPlace {
  FormId form;
  int control_id;
};
ListPlace PlaceOfList(ListId list);

}  // namespace vantors::win32
