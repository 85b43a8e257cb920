#pragma once
// The bot's six lists with their files. Each list is filled from its file at
// start-up and saved whole; the window that shows a list is told when it
// changes. Every list carries a version that changes whenever the list may
// have changed, so that what a feature prepares from a list (a search over
// its entries) is made again only when the version moved, never by
// comparing the list with a copy.
#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "storage/list_file.h"
#include "ui/bot_windows.h"

namespace vantors {

using List = std::vector<std::string>;

class BotLists {
 public:
  BotLists(std::string app_folder, BotWindows& windows);
  BotLists(const BotLists&) = delete;
  BotLists& operator=(const BotLists&) = delete;

  const List& Get(ListId list) const { return Slot(list).items; }
  // Changes whenever the list may have changed; no two versions of any of
  // the six lists are equal, so a version also tells which list it is of.
  std::uint64_t Version(ListId list) const { return Slot(list).version; }

  // A change of one list. The version moves when the change begins and
  // again when it ends, so a search prepared while it is under way (its
  // holder may pause, letting timers run) is made again afterwards.
  class Change {
   public:
    Change(Change&& other) noexcept;
    Change(const Change&) = delete;
    Change& operator=(const Change&) = delete;
    Change& operator=(Change&&) = delete;
    ~Change();
    List& operator*() const { return *items_; }
    List* operator->() const { return items_; }

   private:
    friend class BotLists;
    Change(BotLists& lists, ListId list);
    BotLists* lists_;
    ListId list_;
    List* items_;
  };
  Change Edit(ListId list) { return Change(*this, list); }

  // Replaces the list whole (the view is not told; Save or Changed does).
  void Assign(ListId list, List items);

  // Appends the items of the list's file (LoadList); the view follows.
  // Answers how the read went and how many mail-domain suffixes were
  // removed. A file that could not be read whole is never saved over: its
  // list lives in memory only from then on.
  ListRead Load(ListId list);
  // Writes the list to its file; the view follows. Whether it was saved; a
  // save that was not done is told to the save-failure listener.
  bool Save(ListId list);

  // Hears every save that was not done: the list, its file's name, why, and
  // whether the file was the one that could not be read at the start.
  using SaveFailure =
      std::function<void(ListId list, const std::string& file, const std::string& why, bool unread_at_start)>;
  void SetSaveFailureListener(SaveFailure listener) { save_failure_ = std::move(listener); }
  // The view follows a change that is not saved.
  void Changed(ListId list) { windows_.ListChanged(list); }

  std::filesystem::path FileOf(ListId list) const;

 private:
  struct Entry {
    List items;
    std::uint64_t version = 0;
    std::string unread;  // why its file could not be read whole at the start
  };
  Entry& Slot(ListId list) { return lists_[static_cast<std::size_t>(list)]; }
  const Entry& Slot(ListId list) const { return lists_[static_cast<std::size_t>(list)]; }
  void Touch(ListId list) { Slot(list).version = ++last_version_; }

  std::string app_folder_;
  BotWindows& windows_;
  std::array<Entry, 6> lists_;
  std::uint64_t last_version_ = 0;
  SaveFailure save_failure_;
};

}  // namespace vantors
