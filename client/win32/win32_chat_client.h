#pragma once
// The chat client port on Windows: every operation drives the client's
// windows, found afresh each time from its frame down, except the reads of
// the transcript and the screen name that every tick makes: those share one
// look per instant (shared_transcript.h). Every wait is the loop's one
// bounded wait, and every scan of the client's windows that an operation
// makes gives the loop a turn at each window, so the bot's timers keep
// running while the client is driven.
#include <string>
#include <vector>

#include "base/event_loop.h"
#include "client/chat_client.h"
#include "client/last_line_numbering.h"
#include "client/shared_transcript.h"
#include "client/win32/transcript_control.h"
#include "client/win32/window_primitives.h"

namespace vantors::win32 {

class Win32ChatClient : public ChatClient {
 public:
  explicit Win32ChatClient(EventLoop& loop) : loop_(loop), transcript_(loop, transcript_windows_) {}

  // The one look at the transcript per instant, which the chat-line source
  // shares.
  SharedTranscript& transcript() { return transcript_; }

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

  // The bounds of the waits for the client's windows, in seconds.
  static constexpr double kSendWindowWait = 10;
  static constexpr double kSendWindowGoneWait = 10;
  static constexpr double kConfirmationWait = 10;
  static constexpr double kModalLoopWait = 5;

 private:
  // Eject and uneject: the same steps over the people or the ejected list.
  std::string ActOnListEntry(int show_icon, int list_position, int act_icon, const std::string& name);
  // Gives the room's input box the focus again after an ignore toggle; false
  // when there is none.
  bool FocusChatInput();
  // The open chat room (FindChatRoom's strict walk), as a window handle.
  HWND Room();

  EventLoop& loop_;
  LastLineNumbering numbering_;
  ClientTranscriptWindows transcript_windows_;
  SharedTranscript transcript_;
  // What each scan of the client's windows does before it tests a window.
  WalkTurn turn_ = [this] { loop_.Turn(); };
};

}  // namespace vantors::win32
