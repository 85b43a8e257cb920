#include "core/bot_lists.h"

#include <utility>

#include "storage/app_files.h"
#include "storage/list_file.h"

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

std::size_t BotLists::Load(ListId list) {
  std::size_t removed = 0;
  {
    const Change change = Edit(list);
    removed = LoadList(FileOf(list), *change);
  }
  windows_.ListChanged(list);
  return removed;
}

bool BotLists::Save(ListId list) {
  const bool saved = SaveList(FileOf(list), Get(list));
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
