#pragma once
// The program host: the bot as a program that starts, ends, restarts and is
// cut off, over one chat client and one application folder, with the user's
// clicks and menu choices posted to it as events. The simulator, the
// headless Windows bot and the Windows program each host their programs here.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "base/event_loop.h"
#include "client/chat_client.h"
#include "client/chat_line_source.h"
#include "core/bot.h"
#include "core/feature.h"
#include "ui/bot_windows.h"

namespace vantors {

class ProgramHost {
 public:
  // What one run of the program is built on besides the loop and the client:
  // its windows and its chat-line source, made afresh at every start.
  class Parts {
   public:
    virtual ~Parts() = default;
    virtual BotWindows& windows() = 0;
    virtual ChatLineSource& chat_lines() = 0;
  };
  // Makes the parts of a run; `tag` is the run's own tag for posted events.
  using MakeParts = std::function<std::unique_ptr<Parts>(int tag)>;

  ProgramHost(EventLoop& loop, ChatClient& client, std::string app_folder, ComposeFeatures compose,
              MakeParts make_parts);
  ~ProgramHost();
  ProgramHost(const ProgramHost&) = delete;
  ProgramHost& operator=(const ProgramHost&) = delete;

  // Starts the program unless it runs. A program that refuses to start
  // (another one holds the folder) has said why in a note and is released.
  void Start();
  // A running program ends (its windows go) and starts again once every
  // handler has unwound (AfterProgramEnded); one that does not run starts.
  // May throw ProgramEnded.
  void Restart();
  // The program has ended and every handler has unwound: it is released.
  // True when it ended for a restart; the caller starts it again when it is
  // ready to.
  bool AfterProgramEnded();
  // Cuts the program off without a word.
  void Close();

  // The main window's "x" and "-" labels, and a list menu's remove item with
  // entry `entry` (from 1) selected: posted to the running program.
  void ClickClose();
  void ClickMinimise();
  void RemoveEntry(ListId list, int entry);
  // Runs `action` on the program as an event of the loop, if it still runs
  // then.
  void PostToProgram(std::function<void(Bot&)> action);

  // Hears every journal line of the program, of this run and the next.
  void SetJournalListener(Journal::Listener listener) { journal_listener_ = std::move(listener); }
  // Hears of each run's bot once it exists, before it starts (its windows
  // can be wired to it then), and again with null just before it goes.
  void SetProgramWatch(std::function<void(Bot*)> watch) { program_watch_ = std::move(watch); }
  // Hears every note of the program for the person at the desk (a file it
  // cannot read or save, why it does not start), of this run and the next.
  void SetNoteListener(Journal::NoteListener listener) { note_listener_ = std::move(listener); }
  // The journal's time; without one, the loop's clock from a fixed epoch.
  void SetLocalClock(LocalClock clock) { local_clock_ = std::move(clock); }
  // The wall clock in UTC; without one, the loop's clock from the same epoch.
  void SetUtcClock(UtcClock clock) { utc_clock_ = std::move(clock); }

  // The state report of the running program; nothing when none runs.
  std::vector<std::string> StateReport() const;

  bool Running() const { return bot_ != nullptr; }
  Bot* bot() { return bot_.get(); }
  // The parts of the running program, or null.
  Parts* parts() { return parts_.get(); }

 private:
  void Release();

  EventLoop& loop_;
  ChatClient& client_;
  std::string app_folder_;
  ComposeFeatures compose_;
  MakeParts make_parts_;
  Journal::Listener journal_listener_;
  std::function<void(Bot*)> program_watch_;
  Journal::NoteListener note_listener_;
  LocalClock local_clock_;
  UtcClock utc_clock_;
  int tag_ = 0;
  bool restart_pending_ = false;
  std::unique_ptr<Parts> parts_;
  std::unique_ptr<Bot> bot_;
};

}  // namespace vantors
