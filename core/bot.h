#pragma once
// The running program: the ports it acts through, the services it lends its
// features (sending, acting on a member, the line gate, the lists and their
// files, the journal), and the features it is composed of.
#include <cstdint>
#include <filesystem>
#include <cstdlib>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <string_view>

#include "base/event_loop.h"
#include "base/utc_time.h"
#include "client/chat_client.h"
#include "client/chat_line_source.h"
#include "core/act_announcement.h"
#include "core/act_history.h"
#include "core/bot_lists.h"
#include "core/feature.h"
#include "core/ignore_record.h"
#include "core/journal.h"
#include "core/local_time.h"
#include "core/paced_sender.h"
#include "storage/extras_settings.h"
#include "storage/file_io.h"
#include "ui/bot_windows.h"

namespace vantors {

// Draws numbers in [0, 1) from a generator with a fixed seed, so every start
// of the bot draws the same sequence; tests may replace it.
class Dice {
 public:
  using Source = std::function<double()>;
  Dice();
  explicit Dice(Source source) : source_(std::move(source)) {}
  double Next() { return source_(); }

 private:
  Source source_;
};

struct BotPorts {
  EventLoop& loop;
  ChatClient& client;
  BotWindows& windows;
  ChatLineSource& chat_lines;
  std::string app_folder;  // without a trailing separator
  // The local time of the journal's lines; none: the loop's clock counted
  // from a fixed epoch.
  LocalClock local_clock = nullptr;
  // The wall clock in UTC, for what must outlive a restart (when a ban
  // ends); none: the loop's clock counted from the journal's fixed epoch.
  UtcClock utc_clock = nullptr;
};

class Bot {
 public:
  Bot(BotPorts ports, ComposeFeatures compose, Dice dice = Dice());
  Bot(const Bot&) = delete;
  Bot& operator=(const Bot&) = delete;
  ~Bot();

  // Start-up: top-most, the toolbar glyph, the six lists, the handle and the
  // counter, the two "loaded" lines, the idle announcer off. False, with a
  // note saying why, when another bot holds the application folder: this
  // one then does nothing at all.
  bool Start();
  // The close label and ".exit": the "unloaded" lines, then the end.
  [[noreturn]] void Shutdown();
  // The close label of the title strip: Shutdown, journaled as the owner's.
  [[noreturn]] void ClickClose();
  // The minimise label of the title strip.
  void ClickMinimise();
  // The remove item of a list's pop-up menu, with entry `index` (from 0)
  // selected. Out-of-range indexes do nothing.
  void RemoveSelectedEntry(ListId list, int index);

  // The owner's handle, which the announcements name.
  const std::string& handle() const { return handle_; }
  void SetHandle(std::string handle) { handle_ = std::move(handle); }
  // The members ejected so far, as decimal text (see CountEject).
  const std::string& ejected() const { return ejected_; }
  EventLoop& loop() { return ports_.loop; }
  ChatClient& client() { return ports_.client; }
  BotWindows& windows() { return ports_.windows; }
  ChatLineSource& chat_lines() { return ports_.chat_lines; }
  // Whether lines of the room are on their way to `hearer` (a feature that
  // hears the chat lines): the source looks at the room first, so a line
  // the client shows now and the source has not raised yet is among them.
  bool ChatLinesComingTo(const Feature& hearer);
  Dice& dice() { return dice_; }
  Journal& journal() { return journal_; }
  // The wall clock's seconds now (BotPorts::utc_clock).
  EpochSeconds UtcNow() const;
  // The [extras] settings, read at start-up.
  const ExtrasSettings& extras() const { return extras_; }

  // Sends prefix + body into the room (with PACE= on, through the paced
  // sender, ahead of every automatic announcement that waits).
  void Announce(std::string_view body);
  // An automatic rule's announcement of its act: as Announce, but with
  // PACE= on it waits behind the answers and merges with others of its kind.
  void AnnounceAct(const ActAnnouncement& act);
  // Pumps for `seconds`. With PACE= on, a pause that follows an answer of
  // the same handler still waiting first waits for it to go out, as the
  // pauses after the bot's lines are meant to follow the line's showing in
  // the room; the other handlers' pauses (and acts) are not held up.
  void Pause(double seconds);

  // Makes a feature of type F from the bot and `args`. The features live as
  // long as the bot; they hear of the start-up and give their rows of the
  // state report in the order they were composed.
  template <class F, class... Args>
  F& Compose(Args&&... args) {
    auto feature = std::make_unique<F>(*this, std::forward<Args>(args)...);
    F& composed = *feature;
    features_.push_back(std::move(feature));
    return composed;
  }
  // The feature of type F; the bot is composed with every feature its
  // commands reach, so one is always there.
  template <class F>
  F& Get() const {
    for (const auto& feature : features_) {
      if (auto* found = dynamic_cast<F*>(feature.get())) return *found;
    }
    std::abort();
  }
  const std::vector<std::unique_ptr<Feature>>& features() const { return features_; }

  // The six lists with their files.
  BotLists& lists() { return lists_; }
  const BotLists& lists() const { return lists_; }

  // A file of the application folder ("/prefs.ini" …).
  std::filesystem::path AppPath(std::string_view name) const;
  void WriteInfo(std::string_view key, std::string_view value);

  // Adds one to the ejected counter and saves it; returns the new text.
  std::string CountEject();
  // Ejects the member `name` (the client's EjectMember) and, when the client
  // found his entry, remembers the eject for an undo unless told not to;
  // returns the entry ejected (empty: none).
  std::string EjectMember(const std::string& name, Undoable undoable = Undoable::Yes);
  // Ejects the member `name`, counts the eject and journals it; returns the
  // new counter text. Every eject that passed its checks is counted, whether
  // or not the client found the member's entry (the journal says which).
  std::string EjectAndCount(const std::string& name, Undoable undoable = Undoable::Yes);

  // The bot's recent reversible acts, for ".undo".
  ActHistory& history() { return history_; }
  // Remembers an act of the current journal scope's actor, done now, on
  // `target` (ListAdd: the entry, added to the list `list`).
  void RememberAct(PastActKind kind, std::string target, std::string list = {});
  // An automatic rule meets a room the user does not own: the refusal of
  // `act` on `target` is journaled, announced under the owner's handle, and
  // the gate is held for a second.
  void RefuseNotRoomOwner(std::string_view act, std::string_view target);

  // Tells every feature of an act by hand on the member `name`
  // (Feature::ActedByHand).
  void TellActByHand(std::string_view act, const std::string& name) {
    for (const auto& feature : features_) feature->ActedByHand(act, name);
  }

  // Toggles the ignore of the member `name`; when the room's input box is
  // gone afterwards, the user is told with the message box. The record of
  // the bot's ignores flips with it; a toggle that leaves him ignored is
  // remembered for an undo unless told not to (a toggle meant to unignore
  // says No: the record may not have held him). True when the record holds
  // him afterwards: the toggle turned his ignore on.
  bool ToggleIgnore(const std::string& name, Undoable undoable = Undoable::Yes);
  // What an automatic rule (the journal's actor) does to ignore the member
  // `name`: toggles him unless the record holds him already, as a toggle
  // would then take his ignore off. A rule that toggles again what it
  // ignored itself, as the phrase and list ignorers always have, says
  // `toggles_own`; an ignore made by the owner, an operator or another rule
  // is never undone. False, journaled as `act`, when he is left as he is.
  bool IgnoreUnlessIgnored(const std::string& name, std::string_view act, bool toggles_own);
  // Forgets the ignores the client has ended since the record's last look:
  // of members who left, or all of them in another room window. Lets the
  // loop run.
  void ReviewIgnores() { WatchIgnores(); }
  // Whether the record holds the member `name` (his exact entry).
  bool IgnoredByBot(const std::string& name) const { return ignores_.Holds(name); }

  // The last transcript line a rule dealt with, shared by every rule, so a
  // line is acted on once across them all: false when `line` (still the
  // last one) was dealt with already, else it is now. A line whose identity
  // is not known is always new.
  bool TakeLine(const LastLine& line);

  // The line gate: while it is closed the owner engine and the phrase
  // scanners see every line without a sender (GateHold closes it).
  bool GateOpen() const { return gate_open_; }
  // Closes the line gate for `seconds`, then opens it again.
  void HoldGate(double seconds);

  // Whether the member `sender` (as a line shows him) is a newcomer on
  // probation: the rules treat his lines more strictly. False until a
  // feature that keeps probation answers it (SetProbationQuery).
  bool OnProbation(const std::string& sender) const { return probation_query_ && probation_query_(sender); }
  void SetProbationQuery(std::function<bool(const std::string&)> query) { probation_query_ = std::move(query); }

  // Bans the member `name` (his entry as the room shows it) for `seconds`
  // as the timed bans do: ejected and counted now, ejected again whenever he
  // comes back while the ban lasts, let back in when it ends, across
  // restarts. The ban is journaled with the innermost scope's actor and
  // cause, and `why` is kept with it. A quiet ban is never announced, nor
  // are its catches and its end: the rule that gave it tells of it in lines
  // of its own. False, with nothing done, when the bot keeps no bans (no
  // feature lent the service: SetTimedBanner).
  using TimedBanner = std::function<void(const std::string& name, std::int64_t seconds, std::string_view why, bool quiet)>;
  bool BanFor(const std::string& name, std::int64_t seconds, std::string_view why, bool quiet) {
    if (!timed_banner_) return false;
    timed_banner_(name, seconds, why, quiet);
    return true;
  }
  void SetTimedBanner(TimedBanner banner) { timed_banner_ = std::move(banner); }

  // The chat-line source runs from the start (the owner engine hears every
  // line through it); the channel says when it starts and stops listening.
  void SetChatLinesWanted(bool channel_on);

 private:
  void LoadLists();
  void MakePacer();
  // Pumps until the paced answer `ticket` has gone out, or a bound passed.
  void WaitUntilSent(std::uint64_t ticket);
  void ReadHandle();
  void ReadEjectedCounter();
  // Notes and journals a save that failed; `file` is its name.
  void SaveFailed(std::string_view file, const std::string& why, bool tell);
  void LoadIgnores();
  void WatchIgnores();

  BotPorts ports_;
  Dice dice_;
  std::string handle_;
  // Start-up reads the counter from prefs.ini; until then it holds the
  // placeholder caption "Label4" of the window's counter label, which is what
  // the window shows before the start.
  std::string ejected_ = "Label4";
  BotLists lists_;
  ExtrasSettings extras_;
  bool gate_open_ = true;
  LineId dealt_line_ = 0;
  std::function<bool(const std::string&)> probation_query_;
  TimedBanner timed_banner_;
  Journal journal_;
  // The bot's own lines paced (PACE=); none when they are not.
  std::unique_ptr<PacedSender> pacer_;
  // The answer each pump depth sent last, while it waits in the pacer's
  // queue: the handler at that depth pauses only once it has gone out.
  std::vector<std::pair<int, std::uint64_t>> waiting_answers_;
  FolderLock folder_lock_;
  IgnoreRecord ignores_;
  // The room window the record's members were ignored in, as last seen,
  // and whether the watch has seen no room since.
  ClientWindow ignores_room_;
  bool ignores_room_gone_ = false;
  void ForgetIgnoresRoom() {
    ignores_room_ = ClientWindow{};
    ignores_room_gone_ = false;
  }
  ActHistory history_;
  // While the record holds anyone: forgets those who left the room.
  Timer ignore_watch_;
  // Why prefs.ini could not be read whole at the start (empty: it could):
  // it is then never written (its unread lines would be lost).
  std::string unreadable_prefs_;
  // The features that hear the chat lines, with their places at the source.
  std::vector<std::pair<const Feature*, int>> chat_consumers_;
  // Last, so that the features go first: their timers and their acts use
  // everything above.
  std::vector<std::unique_ptr<Feature>> features_;

  friend class GateHold;
};

// Keeps the line gate closed while it lives, across the pause of whoever
// holds it. The gate is one open-or-closed state, not a count: a hold that
// ends opens it even while a hold begun earlier (in a handler this one
// paused inside) still lives, as the line gate always has.
class GateHold {
 public:
  explicit GateHold(Bot& bot) : bot_(bot) { bot_.gate_open_ = false; }
  ~GateHold() { bot_.gate_open_ = true; }
  GateHold(const GateHold&) = delete;
  GateHold& operator=(const GateHold&) = delete;

 private:
  Bot& bot_;
};

}  // namespace vantors
