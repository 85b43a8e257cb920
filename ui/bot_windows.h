#pragma once
// The windows port: what the bot asks of its own five windows. The Windows
// program draws them; the simulator records what was asked.
#include <string>
#include <string_view>

namespace vantors {

enum class FormId { Form1, Form2, Form3, Form4, Form5 };
enum class FormState { Shown, Hidden, Minimised, Normal };

// The lists that a window shows; a view refreshes when its list changes.
enum class ListId { Operators, Immune, AutoEject, AutoIgnore, PermEject, PermIgnore };

std::string_view FormName(FormId form);
std::string_view FormStateName(FormState state);

class BotWindows {
 public:
  virtual ~BotWindows() = default;
  // Puts a window above all windows that are not top-most.
  virtual void MakeTopMost(FormId form) = 0;
  virtual void SetFormState(FormId form, FormState state) = 0;
  // The modal text prompt; the typed text, or "" when dismissed.
  virtual std::string PromptText(const std::string& message, const std::string& title) = 0;
  // A modal message box with an OK button; returns when it is closed.
  virtual void ShowMessageBox(const std::string& text) = 0;
  // The list behind a view changed.
  virtual void ListChanged(ListId list) = 0;
  // The program is ending: every window closes.
  virtual void Exit() = 0;
};

}  // namespace vantors
