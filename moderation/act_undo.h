#pragma once
// ".undo": the bot's last act of the last ten minutes, from any rule or
// command, reversed, and said in the room; each further ".undo" takes the
// act before. The acts come from the bot's history (core/act_history.h);
// the feature that carries out a kind of act reverses it (Feature::UndoAct):
// this one the ejects, the ignores and the entries of the six lists, the
// timed bans their bans and mutes, the strikes theirs, the allow list its
// entries. An undo's own acts (a member let back in,
// an ignore toggled off, an entry removed) are not in the history, so the
// next ".undo" never undoes an undo.
#include <optional>
#include <string>
#include <string_view>

#include "core/feature.h"

namespace vantors {

class Bot;

class ActUndo : public Feature {
 public:
  explicit ActUndo(Bot& bot) : bot_(bot) {}

  void UndoLast();

  // A member let back in or unignored by hand: an undo of his eject or
  // ignore then finds it undone already.
  void ActedByHand(std::string_view act, const std::string& name) override;
  std::optional<UndoResult> UndoAct(const PastAct& act) override;

 private:
  UndoResult UndoEject(const PastAct& act);
  UndoResult UndoIgnore(const PastAct& act);
  std::optional<UndoResult> UndoListAdd(const PastAct& act);

  Bot& bot_;
};

}  // namespace vantors
