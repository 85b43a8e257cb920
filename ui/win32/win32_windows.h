#pragma once
// The bot's five windows on Windows: the main window with its title strip,
// help list and operator and immune lists, and the four list windows.
//
// Window procedures never call the bot: whatever the user does in a window
// (a click on a strip label, a menu item) is posted to the event loop and
// runs there, so nothing the bot throws can cross a Win32 frame. The bot's
// calls into the windows (show, hide, refresh a list, the prompt) come from
// its handlers, outside any window procedure.
#include <windows.h>

#include <array>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/event_loop.h"
#include "ui/bot_windows.h"
#include "ui/win32/drawn_controls.h"
#include "ui/win32/fonts.h"
#include "ui/win32/form_layout.h"

namespace vantors::win32 {

class Win32Windows final : public BotWindows, private ControlHost {
 public:
  // What the windows hand to the bot. Each runs as an event of the loop.
  struct Hooks {
    std::function<const std::vector<std::string>&(ListId)> list_of;  // the items a list view shows
    std::function<void()> close;                                     // the "x" label, closing the main window
    std::function<void()> minimise;                                  // the "-" label
    std::function<void(ListId, int)> remove;                         // a menu's "&remove", entry from 0
  };

  // `help_list` is what the main window's help list shows; it outlives the
  // windows.
  Win32Windows(HINSTANCE instance, EventLoop& loop, std::span<const std::string_view> help_list);
  ~Win32Windows() override;
  Win32Windows(const Win32Windows&) = delete;
  Win32Windows& operator=(const Win32Windows&) = delete;

  // Creates the five windows, all hidden. False when the system refuses one.
  bool Create();
  void Attach(Hooks hooks) { hooks_ = std::move(hooks); }
  // Ends an open prompt or message box as cancelled once it holds.
  void SetQuitSignal(std::function<bool()> quitting) { quitting_ = std::move(quitting); }
  // Shows the main window at start-up.
  void ShowMainWindow();
  // Puts a note for the person at the desk (a file the bot could not read
  // or save) at the top of the main window's list, above the help rows.
  void ShowNote(const std::string& text);

  HWND Handle(FormId form) const { return forms_[Index(form)].hwnd; }
  int dpi() const { return dpi_; }
  const WindowFonts& fonts() const { return *fonts_; }

  // ---- BotWindows ----
  void MakeTopMost(FormId form) override;
  void SetFormState(FormId form, FormState state) override;
  std::string PromptText(const std::string& message, const std::string& title) override;
  void ShowMessageBox(const std::string& text) override;
  void ListChanged(ListId list) override;
  void Exit() override;

 private:
  struct Form {
    Win32Windows* owner = nullptr;
    const FormDef* def = nullptr;
    HWND hwnd = nullptr;
    // The state to take when shown again, for a state set while hidden.
    bool minimised = false;
  };
  struct ListView {
    ListId list;
    HWND hwnd = nullptr;
    HMENU menu = nullptr;  // a bar with the list's pop-up menu; null: none
  };

  static std::size_t Index(FormId form) { return static_cast<std::size_t>(form); }
  static LRESULT CALLBACK FormProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);
  LRESULT OnFormMessage(Form& form, UINT msg, WPARAM wp, LPARAM lp);

  bool RegisterFormClasses();
  bool CreateForm(Form& form, POINT at);
  bool CreateControls(Form& form);
  void CreateMenus();
  ListView* ViewOf(HWND list);
  void PopUpMenu(Form& form, HWND list, POINT at);
  void OnControlClick(ControlRole role) override;
  // Runs `fn` as an event of the loop, as soon as the loop is pumped.
  void PostToBot(std::function<void()> fn);

  HINSTANCE instance_;
  EventLoop& loop_;
  std::span<const std::string_view> help_list_;
  Hooks hooks_;
  std::function<bool()> quitting_;
  int dpi_ = 96;
  std::unique_ptr<WindowFonts> fonts_;
  HICON icon_ = nullptr;
  HICON small_icon_ = nullptr;
  std::array<Form, 5> forms_{};
  std::vector<std::unique_ptr<DrawnControl>> drawn_;
  std::vector<ListView> views_;
  HWND help_hwnd_ = nullptr;  // the main window's help list, where notes go
  int owner_disabled_ = 0;  // modal windows open over the main window
};

}  // namespace vantors::win32
