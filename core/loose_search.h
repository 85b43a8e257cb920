#pragma once
// The loose phrase search of the phrase scanners. A line and the phrases are
// read alike (base/text_folding.h), and a phrase is found where its words
// stand as a run of whole words of one sentence of the line. What was found
// is evidence of one of two strengths:
//  - strong: it takes no guess. The line's words are the phrase's words,
//    written in capitals, accents, markup or with punctuation around them;
//    single characters ("s p a m", "s.p.a.m", "b_u_y c_h_e_a_p") make up a
//    word of the phrase; a letter said three times or more is one ("spaaam");
//    digits and symbols stand for letters in a word that also holds letters
//    ("sp4m", "$pam", "fo11owers"); masks stand for letters in a word whose
//    other letters are the phrase's word letter for letter ("f**k").
//  - weak: it rests on a guess that ordinary text fits as well. Words of
//    several letters joined ("as s", "Mo Ron", "who're"), the phrase's words
//    glued together ("spambot"), a doubled letter read as one ("looser"), or
//    digits read as letters in a word that is mostly digits or a code ("A55",
//    "#a55", "A$5").
// A phrase that folds to no word at all ("$$$", ":)") is found only in a line
// whose whole text is the phrase, ignoring case, as strong evidence.
//
// An allowed entry found in the line as strong evidence spares every phrase
// found at a word it covers: with "cassino" allowed, "Monte Cassino" holds no
// "casino", while "cassino casino" and "Monte Cassinno" still do.
//
// The phrases are read once per change of the lists into a tree of their
// letters, so a line is read once from each of its words for all phrases,
// however many begin alike. Telling that the lists changed costs one pass
// over them, as for the exact search.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "base/text_folding.h"
#include "core/containing_search.h"

namespace vantors {

enum class Evidence : std::uint8_t { Strong, Weak };

struct LooseFind {
  std::string phrase;  // as stored
  Evidence evidence = Evidence::Strong;
  // The words of the line it was found in, folded ("S p 4 m" is "spam",
  // "Mo Ron" is "mo ron"); the line's whole text for a phrase without words.
  std::string words;
};

class LooseSearch {
 public:
  // Makes the search ready for `phrases` and `allowed`; returns true when it
  // had to be made again because a list is not the one it was made for.
  bool Prepare(const List& phrases, const List& allowed);
  bool Prepare(const List& phrases);

  // The phrases of the prepared list found in `line`, in list order, each
  // with its strongest evidence; phrases equal but for case count once. The
  // same line over the same lists is not searched again.
  const std::vector<LooseFind>& Find(std::string_view line);

  // Clears `out` and appends the phrases (as stored) that Find finds as
  // strong evidence.
  void Collect(std::string_view line, List& out);

  // What the line last searched folds to (FoldedText).
  const std::string& folded() const { return folded_; }

  // One phrase as read for the search: its words' letters as runs.
  struct Run {
    char letter;
    std::uint8_t count;  // how often it stands in a row (at most 255)
    bool first;          // it begins a word of the phrase
    bool last;           // it ends one
  };

  // The phrases' runs as a tree: phrases that begin alike share the nodes
  // of their beginning, so a line is read once for all of them.
  struct Node {
    Run run{};                            // the root's is none
    std::vector<std::uint32_t> children;  // nodes
    std::vector<std::uint32_t> ends;      // phrases whose last run this is
  };

 private:
  struct Phrase {
    std::string stored;
    std::vector<Run> runs;  // empty: the phrase has no words
    std::string whole;      // without words: the phrase lowercased
    bool first_of_kind;     // no earlier phrase equals it ignoring case
  };
  struct Index {
    ContainingSearch snapshot;  // tells whether the list changed
    bool built = false;
    std::vector<Phrase> phrases;
    std::vector<Node> nodes;    // nodes[0] is the root
    std::unordered_map<std::string, std::vector<std::uint32_t>> by_whole;
    bool Prepare(const List& list);
  };
  struct Hit {
    std::uint32_t phrase;
    std::uint32_t begin;  // words [begin, end) of the line
    std::uint32_t end;
    bool weak;
  };

  void Scan(const Index& index, const FoldedLine& line, std::string_view lowered, std::vector<Hit>& hits);

  Index phrases_;
  Index allowed_;
  bool last_valid_ = false;
  std::string last_line_;
  std::vector<LooseFind> last_found_;
  std::string folded_;
  std::vector<Hit> hits_;
  std::vector<Hit> allowed_hits_;
};

}  // namespace vantors
