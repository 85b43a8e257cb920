#pragma once
// The windows port of the simulator and the tests: records what the bot asks
// of its windows and answers the handle prompt from a queue of answers.
#include <deque>
#include <functional>
#include <optional>
#include <string>

#include "ui/bot_windows.h"

namespace vantors {

class RecordingWindows : public BotWindows {
 public:
  using Recorder = std::function<void(const std::string& event)>;
  // Answers to the prompt: a text typed and OK pressed, or nullopt: dismissed.
  using Answers = std::deque<std::optional<std::string>>;
  // `answer` is asked for an answer when the queue is empty (the simulator's
  // terminal); without one an unanswered prompt is dismissed.
  using AskUser = std::function<std::optional<std::string>(const std::string& message)>;

  RecordingWindows(Recorder record, Answers& answers, AskUser ask = nullptr)
      : record_(std::move(record)), answers_(answers), ask_(std::move(ask)) {}

  void MakeTopMost(FormId) override {}
  void SetFormState(FormId form, FormState state) override;
  std::string PromptText(const std::string& message, const std::string& title) override;
  void ShowMessageBox(const std::string& text) override { record_("messagebox: " + text); }
  void ListChanged(ListId) override {}
  void Exit() override { record_("exit"); }

 private:
  Recorder record_;
  Answers& answers_;
  AskUser ask_;
};

}  // namespace vantors
