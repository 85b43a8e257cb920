#pragma once
// The phrase scanners (Form2.Timer1, Form3.Timer1, every 10 ms): they eject
// or ignore the writer of a line that holds a stored phrase, and the phrase
// windows' remove menus.
#include <string_view>

#include "core/bot_state.h"

namespace vantors {

class Bot;

enum class PhraseScanner { AutoEject, AutoIgnore };  // Form2, Form3

void PhraseScannerTick(Bot& bot, PhraseScanner scanner);

// Refills the window's match list (List1) with the distinct phrases of its
// phrase list (List4) whose lowercase form contains `text` (already
// lowercased; an empty text is contained in every phrase). Phrases equal but
// for case count once, the first of them in list order; empty phrases are
// never taken for one another. When exactly one phrase was found it becomes
// the window's current match (Label1); otherwise Label1 keeps its value.
void CollectPhraseMatches(std::string_view text, const List& phrases, PhraseFormState& form);

// The loose form of the collection (PHRASE_MATCH=loose): refills List1 with
// the distinct phrases found in `text` by the loose search
// (core/loose_search.h), in list order; the first of them becomes the current
// match. Every phrase found triggers, so the current match of an earlier
// tick is never taken for one.
void CollectLoosePhraseMatches(std::string_view text, const List& phrases, PhraseFormState& form);

// The "&remove" item of a phrase window's menu with phrase `index` selected.
void RemovePhraseByMenu(Bot& bot, PhraseScanner scanner, int index);

}  // namespace vantors
