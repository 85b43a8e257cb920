#include "ui/fake/recording_windows.h"

namespace vantors {

void RecordingWindows::SetFormState(FormId form, FormState state) {
  record_("window: " + std::string(FormName(form)) + " " + std::string(FormStateName(state)));
}

std::string RecordingWindows::PromptText(const std::string& message, const std::string& title) {
  record_("prompt: " + message + " | " + title);
  std::optional<std::string> answer;
  if (!answers_.empty()) {
    answer = answers_.front();
    answers_.pop_front();
  } else if (ask_) {
    answer = ask_(message);
  }
  return answer.value_or(std::string());
}

}  // namespace vantors
