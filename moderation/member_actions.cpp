// Eject, uneject, ignore and unignore one member chosen by fragment.
#include "moderation/member_actions.h"

#include <array>
#include <cmath>
#include <string_view>

#include "core/announce.h"
#include "core/bot.h"
#include "core/journal_acts.h"
#include "moderation/matching.h"

namespace vantors {

namespace {

// Two or more operator entries hold the name: the one who asked gets a jab.
constexpr std::string_view kOperatorInsult =
    "<font color=#666666><u>error: </u><font color=#000001> nice try genius, you can't eject an operator.";

// What follows the name in a taunt, by the number drawn.
constexpr std::array<std::string_view, 7> kTaunts = {
    "</u><font color=#000001> shut the fuck up man<i>!</i>",
    "</u><font color=#000001> you just got xed<i>!</i>",
    "</u><font color=#000001> have you ever been called a newb<i>!?</i>",
    "</u><font color=#000001> look dont type, ok<i>!</i>",
    "</u><font color=#000001> your ignored moron<i>!</i>",
    "</u><font color=#000001> ==\\\\>  X<i>!</i>",
    "</u><font color=#000001> and another one<i>!</i>",
};

}  // namespace

void MemberActions::EjectByFragment(const std::string& fragment) {
  Bot& bot = bot_;
  const auto name = ResolveMember(bot, fragment, MemberSource::Room, kNoStringsFound, journal::kEject);
  if (!name) return;
  // The target label shows whom the eject works on; the checks use this
  // routine's own copy, since an eject started meanwhile rewrites the label.
  eject_target_ = *name;
  EjectUnlessImmune(*name);
}

void MemberActions::EjectUnlessImmune(const std::string& target) {
  if (RefuseImmune(target, journal::kEject)) return;
  EjectUnlessOperator(target);
}

void MemberActions::EjectUnlessOperator(const std::string& target) {
  Bot& bot = bot_;
  if (RefuseOperator(target, journal::kEject)) return;
  const std::string counter = bot.EjectAndCount(target);
  bot.Announce(PersonLine(target, "</u><font color=#000001> has been ejected (<b><font color=#666666>" + counter +
                                      "<font color=#000001></b>)."));
}

bool MemberActions::RefuseImmune(const std::string& target, std::string_view act) {
  Bot& bot = bot_;
  List matches;
  CollectMatches(target, bot.lists().Get(ListId::Immune), matches);
  if (matches.size() >= 2) {
    bot.journal().RecordAct(act, target, "refused: in more than one immune entry");
    bot.Announce(kTooManyStringsFound);
    return true;
  }
  if (matches.size() == 1) {
    bot.journal().RecordAct(act, target, "refused: immune (" + matches.front() + ")");
    bot.Announce(PersonLine(target, "</u><font color=#000001> is immuned."));
    return true;
  }
  return false;
}

bool MemberActions::RefuseOperator(const std::string& target, std::string_view act) {
  Bot& bot = bot_;
  List matches;
  CollectMatches(target, bot.lists().Get(ListId::Operators), matches);
  if (matches.size() >= 2) {
    bot.journal().RecordAct(act, target, "refused: in more than one operator entry");
    bot.Announce(kOperatorInsult);
    return true;
  }
  if (matches.size() == 1) {
    bot.journal().RecordAct(act, target, "refused: operator (" + matches.front() + ")");
    bot.Announce(PersonLine(target, "</u><font color=#000001> is a operator."));
    return true;
  }
  return false;
}

void MemberActions::UnejectByFragment(const std::string& fragment) {
  Bot& bot = bot_;
  const auto name = ResolveMember(bot, fragment, MemberSource::Ejected, kNoStringsFound, journal::kUneject);
  if (!name) return;
  bot.TellActByHand(journal::kUneject, *name);
  const std::string acted = bot.client().UnejectMember(*name);
  bot.journal().RecordAct(journal::kUneject, acted.empty() ? *name : acted,
                          acted.empty() ? "not in the ejected list" : "allowed back in");
  bot.Announce(PersonLine(*name, "</u><font color=#000001> is allowed back in."));
}

void MemberActions::IgnoreByFragment(const std::string& fragment) {
  Bot& bot = bot_;
  // Immune members and operators are not protected from being ignored.
  const auto name = ResolveMember(bot, fragment, MemberSource::Room, kNoStringsFound, journal::kIgnoreOn);
  if (!name) return;
  // The toggle takes off an ignore the bot's record holds: the features and
  // the journal are told what it does.
  bot.TellActByHand(bot.IgnoredByBot(*name) ? journal::kIgnoreOff : journal::kIgnoreOn, *name);
  SendTaunt(bot, *name);
  if (bot.ToggleIgnore(*name)) {
    bot.journal().RecordAct(journal::kIgnoreOn, *name, "ignore toggled");
  } else {
    bot.journal().RecordAct(journal::kIgnoreOff, *name, "ignore toggled: the bot had him on ignore");
  }
}

void MemberActions::UnignoreByFragment(const std::string& fragment) {
  Bot& bot = bot_;
  const auto name = ResolveMember(bot, fragment, MemberSource::Room, kNoStringsFound, journal::kIgnoreOff);
  if (!name) return;
  bot.TellActByHand(journal::kIgnoreOff, *name);
  bot.Announce(PersonLine(*name, "</u><font color=#000001> welcome back to my world moron<i>!</i>"));
  bot.ToggleIgnore(*name, Undoable::No);
  bot.journal().RecordAct(journal::kIgnoreOff, *name, "ignore toggled");
}

void SendTaunt(Bot& bot, const std::string& name) {
  // k = the whole part of a number in [0, 1) times 7; a source that strays
  // outside [0, 1) still picks a row of the table.
  const double drawn = std::floor(bot.dice().Next() * 7.0);
  const std::size_t k = drawn >= 0.0 && drawn < 7.0 ? static_cast<std::size_t>(drawn) : (drawn >= 7.0 ? 6 : 0);
  bot.Announce(PersonLine(name, kTaunts[k]));
}

}  // namespace vantors
