#pragma once
// The port through which the bot uses the chat client. Nothing here reports an
// error: an absent client, room or control gives empty text, an empty list,
// zero, false or no effect.
#include <cstdint>
#include <string>
#include <vector>

#include "client/yielding.h"

namespace vantors {

// One client window. Never kept between operations. The value is the 32-bit
// window handle (0 for none); the permanent watchers write it as a signed
// decimal number to notice that the room window changed.
struct ClientWindow {
  std::uint32_t value = 0;
  bool IsNull() const { return value == 0; }
  friend bool operator==(ClientWindow, ClientWindow) = default;
};

// What toggling a member's ignore left behind: the focus goes back to the
// room's input box afterwards, and when the box is gone the user is to be
// told (the caller shows the message box).
enum class IgnoreOutcome { Done, InputBoxMissing };

// Sender and text of one transcript line.
struct ChatLine {
  std::string sender;
  std::string text;
};

// Which transcript line a read found. It stays the same while the same line
// stays the last one and differs for any other line: a later line with equal
// text, a line that changed in place, a line of another room. 0: not known
// (no line, or a client that cannot tell); a reader never takes two reads
// of 0 for the same line.
using LineId = std::uint64_t;

// The transcript's last line, cut at " Link", and which line it is.
struct LastLine {
  std::string text;
  LineId id = 0;
};

// The operations whose result is Yielding<…> let the loop run before they
// return (client/yielding.h); the others never do. Both clients give the
// loop its turns at the same points: each walk over the client's windows
// (one look for the room, the Welcome window, a conversation or the message
// box) and each pause and wait of an operation.
class ChatClient {
 public:
  virtual ~ChatClient() = default;

  // Rooms.
  virtual Yielding<ClientWindow> FindChatRoom() = 0;
  virtual Yielding<std::string> ChatRoomTitle() = 0;

  // Transcript: the last line, cut at " Link", read once with its identity;
  // the sender and text split and the line gate are portable rules over it
  // (client/line_rules.h).
  virtual LastLine ReadLastLine() = 0;
  std::string LastChatLine() { return ReadLastLine().text; }
  virtual Yielding<void> ClearTranscript() = 0;

  // Speaking: types a finished line into the room's input box and submits it.
  virtual Yielding<void> SendChat(const std::string& line) = 0;

  // Members.
  virtual Yielding<std::vector<std::string>> RoomMemberNames() = 0;
  virtual Yielding<std::vector<std::string>> EjectedMemberNames() = 0;
  virtual int RoomMemberCount() = 0;
  virtual Yielding<std::string> EjectMember(const std::string& name) = 0;
  virtual Yielding<std::string> UnejectMember(const std::string& name) = 0;
  virtual Yielding<IgnoreOutcome> ToggleMemberIgnore(const std::string& name) = 0;
  virtual Yielding<bool> IsRoomOwner() = 0;

  // Navigation and controls.
  virtual void OpenKeyword(const std::string& text) = 0;
  virtual Yielding<void> SendInstantMessage(const std::string& recipient, const std::string& body) = 0;
  virtual Yielding<void> CloseInstantMessage() = 0;
  virtual Yielding<void> CloseChatRoom() = 0;
  virtual Yielding<void> LeaveChatRoom() = 0;
  virtual Yielding<ClientWindow> FindWelcomeWindow() = 0;
  virtual void ShowClientWindow(ClientWindow window) = 0;
  virtual void HideClientWindow(ClientWindow window) = 0;
  virtual std::string UserScreenName() = 0;
  virtual void CloseToolbarGlyph() = 0;
  virtual Yielding<bool> DismissClientModal() = 0;
};

}  // namespace vantors
