#pragma once
// The phrase scanners (every 10 ms while on): the auto-ejector and the
// auto-ignorer eject or ignore the writer of a line that holds one of their
// stored phrases (or strike him, with PHRASE_ACTION=strike); and the
// "&remove" item of their windows' menus.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "base/event_loop.h"
#include "core/bot_lists.h"
#include "core/containing_search.h"
#include "core/feature.h"
#include "core/loose_search.h"

namespace vantors {

class Bot;

// The whole-line search of a phrase scanner and what it keeps between
// ticks: the phrases the last collection found and the current match.
class PhraseCollection {
 public:
  // Refills found() with the distinct phrases of `phrases` whose lowercase
  // form contains `text` (already lowercased; an empty text is contained in
  // every phrase). Phrases equal but for case count once, the first of them
  // in list order; empty phrases are never taken for one another. When
  // exactly one phrase was found it becomes the current match; otherwise
  // the current match stays. `version` is the list's (BotLists): the search
  // is made again from the list only when it moved.
  void Collect(std::string_view text, const List& phrases, std::uint64_t version);

  const List& found() const { return found_; }
  // None until a collection found exactly one phrase.
  const std::optional<std::string>& current() const { return current_; }

 private:
  ContainingSearch search_;
  std::uint64_t prepared_version_ = 0;  // no list has version 0
  List found_;
  std::optional<std::string> current_;
};

struct ScannerRules;
class AllowedPhrases;

class PhraseScanner : public Feature {
 public:
  void SetRunning(bool on) { timer_.SetEnabled(on); }
  bool Running() const { return timer_.Enabled(); }

  // One look at the transcript's last line, as the timer takes it.
  void Tick();
  // The "&remove" item of the window's menu with phrase `index` selected.
  void RemovePhraseAt(int index);

  void Started(const LastLine& last) override { acted_line_ = last.id; }
  void ReportState(StateRows& rows) const override;

 protected:
  PhraseScanner(Bot& bot, const ScannerRules& rules);

 private:
  // What a tick looked at: the line (which one and what it said), whether
  // the gate was open, and the phrase list's version. A tick that finds all
  // of them as the last one left them would find and do what it did (or
  // nothing, once the line was acted on), so it stops there.
  struct Look {
    LineId line = 0;
    std::string text;
    bool gate_open = false;
    std::uint64_t version = 0;
    std::uint64_t allowed_version = 0;  // the loose match's allow list
    bool operator==(const Look&) const = default;
  };

  void LooseTick(const LastLine& last, std::string_view sender, std::string_view text, bool gate_open);
  // Acts on the writer of a line that holds `match`; `cause` is the
  // journal's. `weak`: the match rests on a guess, so the scanner only
  // journals what it would do, as when it is observed.
  // Acts on the writer of the line, `shown` as the transcript shows him.
  void TriggerOn(std::string_view shown, const std::string& match, const std::string& cause, bool weak);
  // The strike that PHRASE_ACTION=strike gives the writer in place of the act.
  void StrikeWriter(std::string_view shown, const std::string& match, bool observing);
  // The loose match's allow list, once the bot is composed (none: null).
  const AllowedPhrases* Allowed();

  Bot& bot_;
  const ScannerRules& rules_;
  std::optional<Look> last_look_;
  PhraseCollection exact_;          // PHRASE_MATCH=exact
  LooseSearch loose_;               // PHRASE_MATCH=loose, loose-all
  std::uint64_t loose_version_ = 0;  // the list version loose_ was prepared from
  std::uint64_t loose_allowed_version_ = 0;  // and the allow list's
  const AllowedPhrases* allowed_ = nullptr;
  bool allowed_looked_up_ = false;
  LineId acted_line_ = 0;           // the transcript line the scanner last acted on
  Timer timer_;
};

class AutoEjector : public PhraseScanner {
 public:
  explicit AutoEjector(Bot& bot);
};

class AutoIgnorer : public PhraseScanner {
 public:
  explicit AutoIgnorer(Bot& bot);
};

}  // namespace vantors
