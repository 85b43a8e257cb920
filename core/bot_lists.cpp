#include "core/bot_lists.h"

#include <utility>

#include "storage/app_files.h"

namespace vantors {

BotLists::BotLists(std::string app_folder, BotWindows& windows)
    : app_folder_(std::move(app_folder)), windows_(windows) {
  for (std::size_t i = 0; i < lists_.size(); ++i) Touch(static_cast<ListId>(i));
}

BotLists::Change::Change(BotLists& lists, ListId list) : lists_(&lists), list_(list), items_(&lists.Slot(list).items) {
  lists_->Touch(list_);
}

BotLists::Change::Change(Change&& other) noexcept
    : lists_(std::exchange(other.lists_, nullptr)), list_(other.list_), items_(other.items_) {}

BotLists::Change::~Change() {
  if (lists_) lists_->Touch(list_);
}

void BotLists::Assign(ListId list, List items) {
  Slot(list).items = std::move(items);
  Touch(list);
}

ListRead BotLists::Load(ListId list) {
  ListRead read;
  {
    const Change change = Edit(list);
    read = LoadList(FileOf(list), *change);
  }
  if (read.outcome == ReadOutcome::kFailed) Slot(list).unread = read.failure.empty() ? "failed" : read.failure;
  windows_.ListChanged(list);
  return read;
}

bool BotLists::Save(ListId list) {
  const std::string file = FileOf(list).filename().string();
  bool saved = false;
  if (!Slot(list).unread.empty()) {
    if (save_failure_) {
      save_failure_(list, file,
                    "the file could not be read at the start (" + Slot(list).unread + ") and is left as it is", true);
    }
  } else if (const FileResult result = SaveList(FileOf(list), Get(list)); !result) {
    if (save_failure_) save_failure_(list, file, result.failure, false);
  } else {
    saved = true;
  }
  windows_.ListChanged(list);
  return saved;
}

std::filesystem::path BotLists::FileOf(ListId list) const {
  switch (list) {
    case ListId::Operators: return AppFile(app_folder_, kOperatorsFile);
    case ListId::Immune: return AppFile(app_folder_, kImmuneFile);
    case ListId::AutoEject: return AppFile(app_folder_, kAutoEjectFile);
    case ListId::AutoIgnore: return AppFile(app_folder_, kAutoIgnoreFile);
    case ListId::PermEject: return AppFile(app_folder_, kPermEjectFile);
    case ListId::PermIgnore: return AppFile(app_folder_, kPermIgnoreFile);
  }
  return {};
}

}  // namespace vantors
