#include "core/bot.h"

#include "base/text.h"
#include "core/announce.h"
#include "core/journal_acts.h"
#include "client/line_rules.h"
#include "storage/app_files.h"
#include "storage/settings_file.h"
#include "storage/text_file.h"

namespace vantors {

Dice::Dice()
    : source_([gen = std::mt19937(5489u)]() mutable {
        // 32 random bits scaled into [0, 1): the same on every platform.
        return static_cast<double>(gen()) / 4294967296.0;
      }) {}

namespace {

LocalClock ClockOf(const BotPorts& ports) {
  if (ports.local_clock) return ports.local_clock;
  return [&loop = ports.loop] { return EpochTime(loop.Now()); };
}

}  // namespace

EpochSeconds Bot::UtcNow() const {
  if (ports_.utc_clock) return ports_.utc_clock();
  return EpochOf(2000, 1, 1, 0, 0, 0) + ports_.loop.Now() / 1'000'000;
}

Bot::Bot(BotPorts ports, ComposeFeatures compose, Dice dice)
    : ports_(std::move(ports)),
      dice_(std::move(dice)),
      lists_(ports_.app_folder, ports_.windows),
      journal_(JournalFile(AppPath(kJournalFile), AppPath(kJournalOlderFile)), ClockOf(ports_)),
      ignores_(journal_, AppPath(kIgnoredFile)),
      ignore_watch_(ports_.loop, "ignore record", 1'000'000, [this] { WatchIgnores(); }) {
  lists_.SetSaveFailureListener(
      [this](ListId, const std::string& file, const std::string& why, bool unread_at_start) {
        // The start-up note told of a file that could not be read already.
        SaveFailed(file, why, !unread_at_start);
      });
  compose(*this);
  // Each feature that hears the chat lines is a consumer of its own, in the
  // order the features were composed.
  for (const auto& feature : features_) {
    const std::string_view who = feature->ChatLineHearer();
    // A feature that hears no line takes no share of a flood's events.
    if (who.empty()) continue;
    Feature* hearer = feature.get();
    chat_consumers_.emplace_back(hearer, ports_.chat_lines.AddConsumer(
        [hearer](const std::string& sender, const std::string& text) { hearer->HearChatLine(sender, text); },
        [this, who](const std::string& sender, const std::string& text) {
          journal_.Record(journal::kLineDropped, sender, journal::kProgram, text,
                          "dropped: " + Decimal(static_cast<long long>(ChatLineConsumers::kQueueBound)) +
                              " lines already waiting" + (who.empty() ? "" : " for the " + std::string(who)));
        }));
  }
}

Bot::~Bot() {
  for (const auto& [hearer, id] : chat_consumers_) ports_.chat_lines.RemoveConsumer(id);
  features_.clear();
}

// ---- Start-up and shutdown ------------------------------------------------

bool Bot::Start() {
  std::string held;
  if (!folder_lock_.Acquire(AppPath(kLockFile), held)) {
    // The folder, its files and its journal are the other bot's.
    journal_.SetEnabled(false);
    journal_.Note(AppPath(kLockFile).filename().string(), "is held: " + held + "; this bot does not start");
    // Nothing ticks: the features and their timers go.
    features_.clear();
    return false;
  }
  // Saves of a program that ended mid-way may have left temporary files.
  for (std::string_view file : kReplacedFiles) RemoveLeftoverTemporaries(AppPath(file));
  std::vector<std::string> setting_notes;
  extras_ = ReadExtrasSettings(AppPath(kPrefsFile), &setting_notes);
  journal_.SetEnabled(extras_.journal);
  {
    std::string bytes;
    const TextRead prefs = ReadTextFile(AppPath(kPrefsFile), bytes);
    if (prefs.outcome == ReadOutcome::kFailed) unreadable_prefs_ = prefs.failure;
    const std::string note = TextReadNote(prefs, "as missing");
    if (!note.empty()) journal_.Note(kPrefsFile.substr(1), note);
  }
  for (const std::string& note : setting_notes) journal_.Note(kPrefsFile.substr(1), note);
  if (extras_.pace.On()) MakePacer();
  ports_.windows.MakeTopMost(FormId::Form1);
  ports_.client.CloseToolbarGlyph();
  LoadLists();
  LoadIgnores();
  ReadHandle();
  ReadEjectedCounter();
  Announce(std::string(kBrandSplit) + ", <font color=#666666><u>loaded</u><font color=#000001>.");
  Announce(OwnerLine(handle_, "</u><font color=#000001>, ejected: " + ejected_ + "."));
  // The start-up lines stand for the last line, as they do when the client
  // shows them at once: a line that is still the last one now was said
  // before the start (and may have been acted on by the program that ran
  // before), so neither the engine nor the scanners act on it. (The idle
  // announcer is off after every start.)
  const LastLine last = ports_.client.ReadLastLine();
  for (const auto& feature : features_) feature->Started(last);
  const std::string observed = ObserveRulesText(extras_.observe);
  journal_.Record(journal::kStart, handle_, journal::kProgram, "",
                  "loaded, ejected " + ejected_ + (observed.empty() ? "" : ", observing " + observed));
  for (const auto& feature : features_) feature->Begin();
  // The owner engine, the flood guard and the raid guard hear the room from
  // the start.
  ports_.chat_lines.Start();
  return true;
}

void Bot::LoadLists() {
  // The list windows are loaded (and made top-most) when their lists are
  // first filled; they stay hidden.
  constexpr ListId kOrder[] = {ListId::AutoEject, ListId::AutoIgnore, ListId::Immune,
                               ListId::Operators, ListId::PermEject, ListId::PermIgnore};
  for (ListId list : kOrder) {
    // Each mail-domain suffix removed gives the loop a turn, once the list
    // is read: the file layer never runs the loop itself.
    const ListRead read = lists_.Load(list);
    const std::string note = TextReadNote(read, "as an empty list");
    if (!note.empty()) journal_.Note(lists_.FileOf(list).filename().string(), note);
    for (std::size_t i = 0; i < read.suffixes_removed; ++i) ports_.loop.Turn();
  }
  for (FormId form : {FormId::Form2, FormId::Form3, FormId::Form4, FormId::Form5}) {
    ports_.windows.MakeTopMost(form);
  }
}

void Bot::ReadHandle() {
  const auto prefs = AppPath(kPrefsFile);
  std::string& handle = handle_;
  handle = ReadSetting("info", "handle", prefs);
  if (!handle.empty()) return;
  const std::string answer = ports_.windows.PromptText("Please Input Your Handle", "set handle..");
  if (answer == "Cancel") {
    handle = "new user";
    return;
  }
  handle = answer;
  WriteInfo("handle", handle);
}

void Bot::ReadEjectedCounter() {
  std::string& ejected = ejected_;
  ejected = ReadSetting("info", "ejected", AppPath(kPrefsFile));
  if (ejected.empty()) ejected = "0";
  WriteInfo("ejected", ejected);
}

void Bot::Shutdown() {
  journal_.RecordAct(journal::kEnd, handle_, "unloaded");
  Announce(std::string(kBrandSplit) + ", <font color=#666666><u>unloaded</u><font color=#000001>.");
  Announce(OwnerLine(handle_, "</u><font color=#000001>, ejected: " + ejected_ + "."));
  // The last lines still waiting for their turn go out before the end.
  if (pacer_) ports_.loop.WaitFor([this] { return pacer_->Waiting() == 0; }, 2 * extras_.pace.seconds + 1);
  ports_.windows.Exit();
  ports_.loop.EndProgram();
}

void Bot::ClickClose() {
  const Journal::Scope scope(journal_, std::string(journal::kOwner), "close label");
  Shutdown();
}

void Bot::ClickMinimise() { ports_.windows.SetFormState(FormId::Form1, FormState::Minimised); }

void Bot::RemoveSelectedEntry(ListId list, int index) {
  if (index < 0 || static_cast<std::size_t>(index) >= lists_.Get(list).size()) return;
  const Journal::Scope scope(journal_, std::string(journal::kOwner),
                             "remove item of the " + std::string(journal::ListName(list)) + " list's menu");
  for (const auto& feature : features_) {
    if (feature->RemoveByMenu(list, index)) return;
  }
}

// ---- Services of the features ----------------------------------------------

void Bot::Announce(std::string_view body) {
  if (!pacer_) return vantors::Announce(ports_.client, body);
  const std::uint64_t ticket = pacer_->Answer(std::string(body));
  if (pacer_->Sent(ticket)) return;
  const int depth = ports_.loop.Depth();
  std::erase_if(waiting_answers_, [depth](const auto& waiting) { return waiting.first >= depth; });
  waiting_answers_.emplace_back(depth, ticket);
}

void Bot::AnnounceAct(const ActAnnouncement& act) {
  if (pacer_) return pacer_->Act(act);
  vantors::Announce(ports_.client, ActAnnouncementBody(act));
}

void Bot::Pause(double seconds) {
  // The answer is in the queue for at most a window of the pace, since
  // answers go first.
  if (pacer_ && !waiting_answers_.empty()) {
    const int depth = ports_.loop.Depth();
    std::uint64_t ticket = 0;
    // What deeper pumps left is theirs and over; an answer at this depth
    // is this handler's.
    std::erase_if(waiting_answers_, [&](const auto& waiting) {
      if (waiting.first == depth) ticket = waiting.second;
      return waiting.first >= depth;
    });
    if (ticket != 0) WaitUntilSent(ticket);
  }
  ports_.loop.Pause(seconds);
}

void Bot::WaitUntilSent(std::uint64_t ticket) {
  // Answers go first, so the wait is at most about a window of the pace;
  // the bound is there for a queue of answers a flood of commands made.
  const Micros give_up = ports_.loop.Now() + SecondsToMicros(2 * extras_.pace.seconds + 1);
  while (!pacer_->Sent(ticket) && ports_.loop.Now() < give_up) {
    pacer_->Drain();
    if (pacer_->Sent(ticket)) break;
    const Micros until = std::min(pacer_->NextFree(), give_up);
    ports_.loop.Pause(static_cast<double>(std::max<Micros>(until - ports_.loop.Now(), 1000)) / 1e6);
  }
}

void Bot::MakePacer() {
  pacer_ = std::make_unique<PacedSender>(
      ports_.loop, extras_.pace, [this](const std::string& body) { vantors::Announce(ports_.client, body); },
      [this](const std::string& body, const std::vector<std::string>& names) {
        std::string targets;
        for (const std::string& name : names) targets += (targets.empty() ? "" : ", ") + name;
        journal_.Record(journal::kAnnounce, targets, journal::kPacer, body,
                        "dropped: " + std::to_string(extras_.pace.queue) + " lines were waiting");
      });
}

void Bot::SaveFailed(std::string_view file, const std::string& why, bool tell) {
  // The change holds in memory; what the room was told stays true until the
  // program ends.
  journal_.RecordAct(journal::kSave, file, "not saved: " + why);
  if (tell) journal_.Note(file, "could not be saved (" + why + "): the change holds until the bot ends");
}

std::filesystem::path Bot::AppPath(std::string_view name) const { return AppFile(ports_.app_folder, name); }

void Bot::WriteInfo(std::string_view key, std::string_view value) {
  const std::string file(kPrefsFile.substr(1));
  if (!unreadable_prefs_.empty()) {
    SaveFailed(file, "the file could not be read at the start (" + unreadable_prefs_ + ") and is left as it is",
               false);
  } else if (const FileResult saved = WriteSetting("info", key, value, AppPath(kPrefsFile)); !saved) {
    SaveFailed(file, saved.failure, true);
  }
}

std::string Bot::CountEject() {
  std::string& ejected = ejected_;
  // The stored text counts on from the number it starts with, its sign
  // included ("-5" gives -4); text without one counts from 0.
  const long long count = LeadingNumber(ejected);
  ejected = Decimal(count == std::numeric_limits<long long>::max() ? count : count + 1);
  WriteInfo("ejected", ejected);
  return ejected;
}

std::string Bot::EjectMember(const std::string& name, Undoable undoable) {
  std::string acted = ports_.client.EjectMember(name);
  if (!acted.empty() && undoable == Undoable::Yes) RememberAct(PastActKind::Eject, acted);
  return acted;
}

void Bot::RememberAct(PastActKind kind, std::string target, std::string list) {
  history_.Record(PastAct{UtcNow(), kind, std::move(target), std::string(journal_.Actor()), std::move(list)});
}

std::string Bot::EjectAndCount(const std::string& name, Undoable undoable) {
  const std::string acted = EjectMember(name, undoable);
  const std::string counter = CountEject();
  if (acted.empty()) {
    journal_.RecordAct(journal::kEject, name, "not in the people list, counted (" + counter + ")");
  } else {
    journal_.RecordAct(journal::kEject, acted, "ejected (" + counter + ")");
  }
  return counter;
}

void Bot::RefuseNotRoomOwner(std::string_view act, std::string_view target) {
  journal_.RecordAct(act, target, "refused: not room owner");
  Announce("<font color=#c0c0c0><u>" + handle_ +
           "<b>!</b></u><font color=#000000>: is not room owner<i>!</i>");
  HoldGate(1);
}

bool Bot::ToggleIgnore(const std::string& name, Undoable undoable) {
  // The record flips first: a rule that looks while the toggle pauses finds
  // the member as the toggle leaves him.
  const bool ignored = ignores_.Toggled(name, journal_.Actor());
  // An empty record belongs to no room window: the watch's next look takes
  // the room of the next ignore.
  if (ignores_.empty()) ForgetIgnoresRoom();
  ignore_watch_.SetEnabled(!ignores_.empty());
  if (ports_.client.ToggleMemberIgnore(name) == IgnoreOutcome::InputBoxMissing) {
    ports_.windows.ShowMessageBox("Error: Cannot find window");
  }
  // The handlers that ran in the toggle's pause have closed their journal
  // scopes again: the actor is this toggle's.
  if (ignored && undoable == Undoable::Yes) RememberAct(PastActKind::Ignore, name);
  return ignored;
}

bool Bot::IgnoreUnlessIgnored(const std::string& name, std::string_view act, bool toggles_own) {
  if (ignores_.Holds(name) && !(toggles_own && ignores_.By(name) == journal_.Actor())) {
    journal_.RecordAct(act, name, "already ignored by " + ignores_.By(name) + ", left as he is");
    return false;
  }
  ToggleIgnore(name);
  return true;
}

void Bot::LoadIgnores() {
  ignores_.Load();
  // Members who left while the bot was not running took their ignore along.
  WatchIgnores();
}

void Bot::WatchIgnores() {
  if (!ignores_.empty()) {
    // The client ends every ignore with the room's window: in another
    // window (the room lost and entered again) each entry is new. A room
    // window that is gone never comes back: the next one is another.
    const ClientWindow room = ports_.client.FindChatRoom();
    if (room.IsNull()) {
      ignores_room_gone_ = true;
    } else {
      if (ignores_room_gone_ || (!ignores_room_.IsNull() && !(room == ignores_room_))) ignores_.ForgetAll();
      ignores_room_ = room;
      ignores_room_gone_ = false;
    }
    const std::vector<std::string> present = ports_.client.RoomMemberNames();
    // No one but the user listed: the last member left, with his ignore.
    // (An empty read without a room tells nothing.)
    if (present.empty() && ports_.client.RoomMemberCount() == 1) {
      ignores_.ForgetAll();
    } else {
      ignores_.KeepOnly(present);
    }
  }
  if (ignores_.empty()) ForgetIgnoresRoom();
  ignore_watch_.SetEnabled(!ignores_.empty());
}

void Bot::SetChatLinesWanted(bool channel_on) {
  // The owner engine hears every line through the source, so it runs
  // whether or not the channel listens.
  if (channel_on) ports_.chat_lines.Start();
}

bool Bot::ChatLinesComingTo(const Feature& hearer) {
  ChatLineSource& source = ports_.chat_lines;
  if (!source.Started()) return false;
  source.LookNow();
  for (const auto& [feature, id] : chat_consumers_) {
    if (feature == &hearer) return source.Unheard(id) > 0;
  }
  return false;
}

bool Bot::TakeLine(const LastLine& line) {
  if (IsActedOn(line, dealt_line_)) return false;
  dealt_line_ = line.id;
  return true;
}

void Bot::HoldGate(double seconds) {
  const GateHold hold(*this);
  Pause(seconds);
}

}  // namespace vantors
