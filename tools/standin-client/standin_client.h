#pragma once
// The stand-in chat client: a Win32 program that builds the client's window
// tree with the client's class names, in the order the bot's scans rely on,
// and reacts to the bot's messages the way the in-memory client does. It is
// what the Windows bot drives in the end-to-end tests under Wine.
//
// Window tree (children in this order, top of each list first):
//   "AOL Frame25"
//     "AOL Toolbar" > "_AOL_Toolbar" > "_AOL_Combobox" > "Edit" (keyword box)
//                                    > "_AOL_Glyph" (closed once at start-up)
//     "MDIClient"
//       the chat room ("AOL Child", caption = room title):
//         "_AOL_Static", "RICHCNTLREADONLY" (transcript), icons 1-9,
//         "_AOL_Listbox" (people), icons 10-12, "_AOL_Combobox",
//         "_AOL_Listbox" (ejected), icons 13-17 (16 = close chat, shown
//         only to the room owner), "RICHCNTL" (input), "_AOL_Image",
//         a second "RICHCNTLREADONLY" and "RICHCNTL" (room information)
//       the Welcome window ("Welcome, NAME!"): "_AOL_Icon", "_AOL_Glyph",
//         "RICHCNTLSTATIC"
//       instant-message conversations: "_AOL_View", "_AOL_Static",
//         "RICHCNTLREADONLY", "_AOL_EditImage", "_AOL_Icon", "RICHCNTL"
//       "Send Instant Message": "RICHCNTL" (body), 14 icons (12 = send)
//       "Buddy List": "_AOL_Static", "_AOL_Icon" (matches no signature)
//   "_AOL_Modal" with an "_AOL_Icon" (the modal message, the close-chat
//     confirmation)
//   "#32770" "America Online" with "Static" and "Button" (message box)
//
// The list boxes' item data are addresses of entry records
// (entry_records.h).
//
// The class is written in four files: standin_client.cpp (the world and the
// client's reactions), window_tree.cpp (building and taking down windows),
// window_procs.cpp (the window procedures) and entry_records.cpp.
#include <windows.h>

#include <chrono>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "base/win32/ansi_text.h"
#include "scenario/client_world.h"
#include "tools/standin-client/entry_records.h"
#include "tools/standin-client/rich_transcript.h"

namespace standin {

// The room's icons, counted from 1 in window order; 16 closes the chat. The
// send window's icons, 12 sends.
inline constexpr int kRoomIcons = 17;
inline constexpr int kCloseChatIcon = 16;
inline constexpr int kSendImIcons = 14;
inline constexpr int kSendIcon = 12;
// A rich transcript longer than this is emptied by a fresh control.
inline constexpr std::size_t kQuickClear = 32u << 10;

// The client's windows hold ANSI text; the scenarios and the log are UTF-8.
inline std::string Ansi(const std::string& utf8) { return vantors::win32::Utf8ToAnsi(utf8); }
inline std::string Utf8(const std::string& ansi) { return vantors::win32::AnsiToUtf8(ansi); }

struct Settings {
  double enter_delay = 1.0;
  bool enter_owner = true;
  bool enter = true;
  enum class ImReply { Ok, Error, Silent } im_reply = ImReply::Ok;
  double echo_delay = 0.0;
  std::size_t transcript_cap = 0;  // bytes of transcript kept after a new line (0: all)
  // The service's limit on the user's own lines: more than this many within
  // `send_limit_seconds` and the room is lost (0: no limit).
  int send_limit_lines = 0;
  double send_limit_seconds = 0;
};

// Messages that came from another program, and the text bytes they moved.
struct Stats {
  std::uint64_t messages = 0;
  std::uint64_t text_reads = 0;   // WM_GETTEXT
  std::uint64_t bytes = 0;        // copied by WM_GETTEXT and WM_SETTEXT
  std::uint64_t transcript_reads = 0;     // looks: WM_GETTEXTLENGTH or EM_GETTEXTRANGE
  std::uint64_t transcript_messages = 0;  // every message to the room's transcript
  std::uint64_t transcript_bytes = 0;     // the text it handed out
  std::map<UINT, std::uint64_t> by_message;
};

class Client : public vantors::sim::ClientWorld {
 public:
  using Recorder = std::function<void(const std::string& event)>;
  // Reactions the client schedules for itself (a room entered after a link).
  using Scheduler = std::function<void(double seconds, std::function<void()> fn)>;

  Client(HINSTANCE instance, Recorder record, Scheduler schedule, TranscriptKind kind = TranscriptKind::Rich);
  ~Client() override;
  Client(const Client&) = delete;
  Client& operator=(const Client&) = delete;

  // ---- The world ----
  // The client's commands of a scenario.
  void ApplyClientCommand(const vantors::sim::ScriptCommand& cmd) override;
  void SignOn(const std::string& name);
  void SignOff();
  void OpenRoom(const std::string& title);
  void CloseRoom();
  void SetOwner(bool owner);
  void Join(const std::string& name);
  void Part(const std::string& name);
  void Banned(const std::string& name);
  void AddTranscriptLine(const std::string& line);  // UTF-8
  void ClientClearsTranscript();
  void AppendToLastLine(const std::string& text);  // UTF-8; no line at all: nothing
  void TrimTranscript(std::size_t lines);
  void PutUpModal();
  void PutUpMessageBox(bool stuck = false);
  void OpenImWindow();
  Settings& settings() { return settings_; }

  // ---- Faults and probes ----
  void TypeIntoInput(const std::string& text);
  std::string InputText() const;
  void JoinBadEntry(BadEntry kind);
  // Filler lines up to `bytes`: in one insertion, or one by one as a room
  // adds its lines.
  void FillTranscript(std::size_t bytes, bool line_by_line);
  // Every client window goes; Reappear builds the frame again, signed off.
  void Vanish();
  void Reappear();
  // The client vanishes when the room's icon `n` is clicked ("icon"), or when
  // a list box is asked for the item data of entry `n` ("itemdata").
  void VanishOn(const std::string& what, int n);
  Stats& stats() { return stats_; }

 private:
  struct Member {
    std::string name;  // ANSI
    bool ignored = false;
    std::uint32_t item_data = 0;
  };
  struct Room {
    HWND window = nullptr;
    HWND transcript = nullptr;
    HWND input = nullptr;
    HWND people_box = nullptr;
    HWND ejected_box = nullptr;
    std::vector<HWND> icons;  // icons[0] is icon 1
    std::vector<Member> people;
    std::vector<Member> ejected;
    int people_sel = -1;
    int ejected_sel = -1;
    bool owner = false;
  };
  enum class ChildKind { Room, Welcome, InstantMessage, SendIm, Buddy };
  // What a window of ours is, for the one window procedure of all classes.
  enum class Role { Plain, Frame, Keyword, Glyph, Child, Icon, Input, Transcript, Listbox, Modal };
  enum class ModalKind { Message, CloseConfirmation };

  // Counts a line the user sent against the service's limit; true when it
  // passes the limit (the room is then lost).
  bool PassesSendLimit();
  // The members of a wave join and speak later, each at his time.
  void StartWave(const vantors::sim::ScriptCommand& cmd);

  static LRESULT CALLBACK Proc(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
  static LRESULT CALLBACK ButtonProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
  // The rich-edit transcripts' procedure in front of the system's.
  static LRESULT CALLBACK RichProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
  LRESULT HandleRich(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
  LRESULT Handle(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
  LRESULT HandleText(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
  LRESULT HandleList(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
  LRESULT HandleIcon(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
  LRESULT HandleChild(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
  void Count(HWND window, UINT message, WPARAM wparam, LPARAM lparam);

  void RegisterClasses();
  void BuildFrame();
  HWND Make(const char* cls, const char* caption, HWND parent, Role role, DWORD style = WS_CHILD | WS_VISIBLE);
  // A "RICHCNTLREADONLY" of the kind the client was made with, holding `ansi`.
  HWND MakeTranscript(HWND parent, const std::string& ansi);
  bool Rich() const { return kind_ == TranscriptKind::Rich; }
  // Empties a long rich transcript by putting a fresh control in its place;
  // false when it is short (or not rich) and is to be emptied as it is.
  bool ReplaceLongTranscript();
  // Puts `children` in this order, first on top.
  static void Order(const std::vector<HWND>& children);
  void ArrangeClientWindows();
  void DestroyRoom();
  void DestroyChild(HWND window);
  void DestroyModal();
  void DestroyMessageBox();

  void SyncLists();

  void IconClicked(HWND icon);
  void KeywordSubmitted(const std::string& ansi);
  void InputSubmitted(HWND input);
  void EnterRoomByLink(const std::string& title);
  void OpenSendImWindow(const std::string& recipient);
  void SendImClicked();
  void PutUpConfirmation();
  void AnswerModal();
  void AnswerMessageBox();
  void AppendTranscript(const std::string& ansi_line);
  void MaybeVanish(const std::string& what, int n);

  HINSTANCE instance_;
  TranscriptKind kind_;
  WNDPROC rich_proc_ = nullptr;
  Recorder record_;
  Scheduler schedule_;
  std::deque<std::chrono::steady_clock::time_point> sent_at_;  // the user's recent lines, oldest first
  Settings settings_;
  Stats stats_;

  HWND frame_ = nullptr;
  HWND mdi_ = nullptr;
  HWND keyword_box_ = nullptr;
  HWND toolbar_glyph_ = nullptr;
  HWND welcome_ = nullptr;
  HWND buddy_ = nullptr;
  HWND send_im_ = nullptr;
  HWND send_im_body_ = nullptr;
  std::vector<HWND> send_im_icons_;
  std::string send_im_recipient_;  // ANSI
  std::vector<HWND> im_windows_;
  std::unique_ptr<Room> room_;
  HWND modal_ = nullptr;
  HWND modal_icon_ = nullptr;
  ModalKind modal_kind_ = ModalKind::Message;
  HWND message_box_ = nullptr;
  HWND message_box_button_ = nullptr;
  bool message_box_stuck_ = false;

  std::string screen_name_;  // ANSI
  bool signed_on_ = false;
  bool showing_ = false;  // our own ShowWindow calls are not the bot's
  std::map<HWND, std::string> texts_;  // ANSI text of edit-like controls
  std::map<HWND, ChildKind> kinds_;
  std::map<HWND, Role> roles_;
  std::set<HWND> pressed_;
  std::set<HWND> button_down_;
  WNDPROC button_proc_ = nullptr;
  std::string vanish_on_;
  int vanish_n_ = 0;
  EntryRecords records_;

  // The one client of the program, which the window procedures serve.
  static Client* current_;
};

}  // namespace standin
