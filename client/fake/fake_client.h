#pragma once
// The in-memory chat client: a transcript, a people list with ignore flags,
// an ejected list, an owner flag, a Welcome caption and the client's modal
// windows. It reacts as the real client does (a link enters a room some time
// later, a sent line shows in the transcript as the user's) and records every
// act it is asked to perform, so that a scenario log can show it.
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "base/event_loop.h"
#include "client/chat_client.h"

namespace vantors {

struct FakeMember {
  std::string name;
  bool ignored = false;
};

struct FakeRoom {
  std::string title;
  std::uint32_t window = 0;
  std::vector<std::string> transcript;  // one entry a line
  LineId last_line = 0;                 // number of the last line (see NumberLastLine)
  std::vector<FakeMember> people;       // the user's own entry included
  std::vector<std::string> ejected;
  bool owner = false;
};

struct FakeClientSettings {
  double enter_delay = 1.0;  // seconds from a private-room link to the room
  bool enter_owner = true;   // owner controls in a room entered by a link
  bool enter = true;         // whether private-room links enter a room
  bool im_reply_ok = true;   // an instant message goes out, or the client complains
  double echo_delay = 0.0;   // seconds until a sent line shows in the transcript
  std::size_t transcript_cap = 0;  // bytes of transcript kept after a new line (0: all)
  // The service's limit on the user's own lines: more than this many within
  // `send_limit_seconds` and the room is lost (0: no limit).
  int send_limit_lines = 0;
  double send_limit_seconds = 0;
};

class FakeClient : public ChatClient {
 public:
  using Recorder = std::function<void(const std::string& event)>;
  using LineListener = std::function<void(const std::string& line)>;

  FakeClient(EventLoop& loop, Recorder record);

  // ---- The world: what the scenario makes the client do ----
  void SignOn(const std::string& name);
  void SignOff();
  void OpenRoom(const std::string& title);
  void CloseRoom();
  void SetOwner(bool owner);
  void Join(const std::string& name);
  void Part(const std::string& name);
  void Banned(const std::string& name);
  void AddTranscriptLine(const std::string& line);
  void ClientClearsTranscript();
  // The last line grows by `text` in place (no line at all: nothing).
  void AppendToLastLine(const std::string& text);
  // The first `lines` lines go (all of them when there are fewer).
  void TrimTranscript(std::size_t lines);
  void PutUpModal();
  void PutUpMessageBox();
  void OpenImWindow();
  FakeClientSettings& settings() { return settings_; }
  // What the user has typed into the room's input box.
  void TypeIntoInput(const std::string& text) { input_box_ = text; }

  // Listeners hear every line the transcript gets.
  int AddLineListener(LineListener listener);
  void RemoveLineListener(int id);

  // ---- Inspection ----
  const std::optional<FakeRoom>& room() const { return room_; }
  bool signed_on() const { return signed_on_; }
  const std::string& input_box() const { return input_box_; }

  // ---- ChatClient ----
  // The loop runs where the Windows client lets it: at each walk over the
  // client's windows and at each pause and wait of an operation, in the same
  // order among the operation's reads and acts.
  Yielding<ClientWindow> FindChatRoom() override;
  Yielding<std::string> ChatRoomTitle() override;
  LastLine ReadLastLine() override;
  Yielding<void> ClearTranscript() override;
  Yielding<void> SendChat(const std::string& line) override;
  Yielding<std::vector<std::string>> RoomMemberNames() override;
  Yielding<std::vector<std::string>> EjectedMemberNames() override;
  int RoomMemberCount() override;
  Yielding<std::string> EjectMember(const std::string& name) override;
  Yielding<std::string> UnejectMember(const std::string& name) override;
  Yielding<IgnoreOutcome> ToggleMemberIgnore(const std::string& name) override;
  Yielding<bool> IsRoomOwner() override;
  void OpenKeyword(const std::string& text) override;
  Yielding<void> SendInstantMessage(const std::string& recipient, const std::string& body) override;
  Yielding<void> CloseInstantMessage() override;
  Yielding<void> CloseChatRoom() override;
  Yielding<void> LeaveChatRoom() override;
  Yielding<ClientWindow> FindWelcomeWindow() override;
  void ShowClientWindow(ClientWindow window) override;
  void HideClientWindow(ClientWindow window) override;
  std::string UserScreenName() override;
  void CloseToolbarGlyph() override;
  Yielding<bool> DismissClientModal() override;

  // How many turns the client has given the loop.
  std::uint64_t turns() const { return turns_; }

  static constexpr std::uint32_t kWelcomeWindow = 0x00010010;

 private:
  enum class Modal { None, Message, CloseConfirmation };

  void EnterRoomByLink(const std::string& title);
  // Gives the transcript's last line the next number of this client. Every
  // new line, and a last line that changes in place, is numbered afresh, so
  // equal text said again is told apart from the line the bot already read.
  void NumberLastLine();
  // Whole lines go from the top until the transcript holds at most the cap.
  void KeepUnderCap();
  std::vector<std::string> PeopleNames() const;
  std::vector<std::string> WithoutOwnName(const std::vector<std::string>& names) const;
  // A walk over the client's windows, which the Windows client makes from
  // the first client window (or from the second, for the Welcome window and
  // a conversation) and which gives the loop a turn at each window it looks
  // at. In virtual time the turns of one walk come at one instant, where a
  // turn after the first finds nothing left to run, so one turn stands for
  // the walk. A walk with no window to look at gives none: besides the
  // Welcome window, the room and the conversations, the client always shows
  // one window of its own (its buddy list).
  void WalkClientWindows(bool from_second = false);
  // The walk for the client's message box, which starts only when one is up.
  void WalkForMessageBox();
  // Eject and uneject: the steps of the Windows client over the people or
  // the ejected list.
  std::string ActOnListEntry(bool people, const std::string& name);
  // Presses the button of the modal window that is open.
  void PressModalButton();
  // Presses the "America Online" message box if one is open.
  void AnswerMessageBox();
  // Counts a line the user sent against the service's limit; true when it
  // passes the limit (the room is then lost).
  bool PassesSendLimit();
  // Waits, a pump pass every 10 ms, until `done` holds or `seconds` pass.
  bool WaitFor(const std::function<bool()>& done, double seconds);

  EventLoop& loop_;
  Recorder record_;
  int tag_;  // the client's reactions outlive any one run of the bot
  FakeClientSettings settings_;
  std::deque<Micros> sent_at_;  // when the user's recent lines went out, oldest first
  std::optional<FakeRoom> room_;
  std::string screen_name_;
  bool signed_on_ = false;
  bool welcome_visible_ = true;
  bool glyph_present_ = true;
  Modal modal_ = Modal::None;
  bool message_box_open_ = false;
  int im_windows_ = 0;
  std::string input_box_;
  std::uint32_t next_window_ = 0x00020000;
  std::map<int, LineListener> listeners_;
  int next_listener_ = 1;
  LineId lines_numbered_ = 0;
  std::uint64_t turns_ = 0;
};

}  // namespace vantors
