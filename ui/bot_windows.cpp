#include "ui/bot_windows.h"

namespace vantors {

std::string_view FormName(FormId form) {
  switch (form) {
    case FormId::Form1: return "Form1";
    case FormId::Form2: return "Form2";
    case FormId::Form3: return "Form3";
    case FormId::Form4: return "Form4";
    case FormId::Form5: return "Form5";
  }
  return "Form?";
}

std::string_view FormStateName(FormState state) {
  switch (state) {
    case FormState::Shown: return "shown";
    case FormState::Hidden: return "hidden";
    case FormState::Minimised: return "minimised";
    case FormState::Normal: return "normal";
  }
  return "?";
}

}  // namespace vantors
