#pragma once
// The journal: one line for every act of the bot, saying who or what was
// acted on, by whom, from what, and what came of it, so that an owner can
// answer "why was I ejected?" and can see what an automatic rule would do
// before letting it act.
//
// A line holds six fields separated by tabs: the local time with
// milliseconds, the act, the member or entry acted on, the actor, what led to
// it (the command line as typed, the matched phrase or entry, and the name a
// fragment resolved to) and the outcome. A field is one line of printable
// text: tabs and line breaks are written as spaces, every other control
// character as a visible escape ("\x1B"), and an empty field as "-".
//
// The journal also carries the notes for the person at the desk: what the
// bot could not read or save, and why. A note is journaled and told to the
// note listener (the simulator's dim line, the main window), also while the
// journal is off.
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/local_time.h"
#include "storage/journal_file.h"

namespace vantors {

class Journal {
 public:
  using Listener = std::function<void(const std::string& line)>;
  using NoteListener = std::function<void(const std::string& note)>;

  Journal(JournalFile file, LocalClock clock);
  Journal(const Journal&) = delete;
  Journal& operator=(const Journal&) = delete;

  // Off, nothing is written and nothing is heard.
  void SetEnabled(bool enabled) { enabled_ = enabled; }
  bool Enabled() const { return enabled_; }
  // Hears every line as it is written (without its line end); a line that
  // could not be written is not heard.
  void SetListener(Listener listener) { listener_ = std::move(listener); }
  // Hears every note; without a listener notes are kept (Notes) until one
  // is set.
  void SetNoteListener(NoteListener listener);

  // Tells the person at the desk "`subject` `text`" (subject: a file's
  // name), and journals it as a note of the program.
  void Note(std::string_view subject, std::string_view text);
  // The notes since the start, oldest first.
  const std::vector<std::string>& Notes() const { return notes_; }

  // Writes one line with every field given.
  void Record(std::string_view act, std::string_view target, std::string_view actor, std::string_view cause,
              std::string_view outcome);

  // Who acts, and why, while a Scope lives. A routine that several actors
  // share (the eject checks, the list changes) records with RecordAct and
  // leaves actor and cause to the innermost scope. Scopes nest, since a
  // pause inside one handler lets other handlers run and open their own,
  // and they close in the reverse order, as the handlers return.
  class Scope {
   public:
    Scope(Journal& journal, std::string actor, std::string cause);
    ~Scope();
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;

   private:
    Journal& journal_;
  };

  // Records with the actor and cause of the innermost scope ("bot" and "-"
  // outside every scope).
  void RecordAct(std::string_view act, std::string_view target, std::string_view outcome);
  // The actor of the innermost scope ("bot" outside every scope).
  std::string_view Actor() const { return scopes_.empty() ? std::string_view("bot") : scopes_.back().actor; }
  // The innermost scope's fragment resolved to `name`: its cause says so
  // from now on.
  void NoteResolved(std::string_view fragment, std::string_view name);

  // The last `count` lines written (the older file's too, when needed).
  std::vector<std::string> LastLines(std::size_t count) const { return LastJournalLines(file_, count); }

 private:
  struct Cause {
    std::string actor;
    std::string cause;
  };

  JournalFile file_;
  LocalClock clock_;
  Listener listener_;
  NoteListener note_listener_;
  std::vector<std::string> notes_;
  std::vector<Cause> scopes_;
  bool enabled_ = true;
  // A write failed and the note about it was given; the next line written
  // ends it.
  bool write_failing_ = false;
};

// One line read back into its six fields; a field written as "-" (empty)
// reads empty.
struct JournalEntry {
  std::string time;  // the local time with milliseconds, as written
  std::string act;
  std::string target;
  std::string actor;
  std::string cause;
  std::string outcome;
};
// None for a line that does not hold six fields (one cut short, or not the
// journal's).
std::optional<JournalEntry> ParseJournalLine(std::string_view line);

// One field as written: tabs and line breaks become spaces, other control
// characters (C0, DEL, C1) visible escapes "\xNN" of their code, empty
// becomes "-".
std::string JournalField(std::string_view text);

}  // namespace vantors
