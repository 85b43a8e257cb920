#include "core/loose_search.h"

#include <algorithm>

#include "base/text.h"

namespace vantors {

namespace {

using Run = LooseSearch::Run;

const List kNothingAllowed;

std::vector<Run> RunsOf(const std::vector<std::string>& words) {
  std::vector<Run> runs;
  for (const std::string& word : words) {
    const std::size_t first = runs.size();
    for (char c : word) {
      if (runs.size() > first && runs.back().letter == c) {
        if (runs.back().count < 255) ++runs.back().count;
      } else {
        runs.push_back(Run{c, 1, runs.size() == first, false});
      }
    }
    if (runs.size() > first) runs.back().last = true;
  }
  return runs;
}

// How a character is taken in at a boundary of the line's words.
enum class Mode : std::uint8_t {
  Free,     // inside a word of the line
  Start,    // the first character of the find: the phrase's first letter
  Advance,  // a word of the line and of the phrase begin here together
  Join,     // words of the line joined: the phrase's word goes on
};

using Node = LooseSearch::Node;

struct Found {
  std::uint32_t phrase;
  std::uint32_t end;
  bool weak;
};

// The phrases found from one word of the line: a search over the ways the
// line's characters can be read, walking the tree of the phrases' runs; a
// state (where in the line, where in the tree, how weak) is gone through
// once.
class Matcher {
 public:
  Matcher(const FoldedLine& line, const std::vector<Node>& nodes, std::unordered_set<std::uint64_t>& seen,
          std::vector<Found>& found)
      : line_(line), nodes_(nodes), seen_(seen), found_(found) {}

  void From(std::uint32_t word) {
    steps_ = 0;
    if (!seen_.empty()) seen_.clear();
    if (line_.words[word].masked) {
      Masked(word, 0, false);
    } else {
      AtUnit(word, line_.words[word].begin, 0, 0, false, Mode::Start);
    }
  }

 private:
  const Run& RunOf(std::uint32_t n) const { return nodes_[n].run; }
  // Counts above the phrase's that tell nothing more are one.
  std::uint8_t Cap(std::uint32_t n) const { return RunOf(n).count == 1 ? 3 : RunOf(n).count; }
  // A letter said twice read as once, in a word of the line `w` whose
  // letters are not stretched anyway.
  bool Doubled(std::uint32_t w, std::uint32_t n, std::uint8_t c) const {
    return n != 0 && c == 2 && RunOf(n).count == 1 && !line_.words[w].stretched;
  }
  bool Done(std::uint32_t n, std::uint8_t c) const { return n == 0 || c >= RunOf(n).count; }

  void AtUnit(std::uint32_t w, std::uint32_t u, std::uint32_t n, std::uint8_t c, bool weak, Mode mode) {
    const FoldWord& word = line_.words[w];
    if (u == word.end) return EndOfWord(w, n, c, weak);
    // States are remembered only once a search takes more than a few steps.
    if (++steps_ > 64) {
      const std::uint64_t key = (static_cast<std::uint64_t>(u) << 36) | (static_cast<std::uint64_t>(n) << 11) |
                                (static_cast<std::uint64_t>(c) << 3) | (weak ? 4u : 0u) |
                                static_cast<std::uint64_t>(mode);
      if (!seen_.insert(key).second) return;
    }
    const FoldUnit& unit = line_.units[u];
    if (unit.mask) return;  // masks stand only in masked words
    if (unit.literal_size > 0) Feed(w, u, unit.Literal(), 0, n, c, weak, mode);
    for (std::size_t i = 0; i < unit.alikes.size(); ++i) {
      Feed(w, u, unit.alikes.substr(i, 1), 0, n, c, weak || word.code, mode);
    }
  }

  void Feed(std::uint32_t w, std::uint32_t u, std::string_view reading, std::size_t i, std::uint32_t n,
            std::uint8_t c, bool weak, Mode mode) {
    if (i == reading.size()) return AtUnit(w, u + 1, n, c, weak, Mode::Free);
    const char ch = reading[i];
    const bool fresh = mode == Mode::Start || mode == Mode::Advance;
    if (!fresh && n != 0 && ch == RunOf(n).letter) {
      Feed(w, u, reading, i + 1, n, c < Cap(n) ? static_cast<std::uint8_t>(c + 1) : c, weak, Mode::Free);
    }
    if (!Done(n, c)) return;
    for (std::uint32_t child : nodes_[n].children) {
      const Run& next = RunOf(child);
      if (next.letter != ch) continue;
      // A word of the phrase begins exactly where one of the line does, or
      // (glued to the one before) inside one.
      if (!(fresh ? next.first : (mode != Mode::Join || !next.first))) continue;
      const bool glued = next.first && mode == Mode::Free;
      Feed(w, u, reading, i + 1, child, 1, weak || glued || Doubled(w, n, c), Mode::Free);
    }
  }

  void EndOfWord(std::uint32_t w, std::uint32_t n, std::uint8_t c, bool weak) {
    const std::uint32_t next = w + 1;
    const bool same_sentence = next < line_.words.size() && line_.words[next].sentence == line_.words[w].sentence;
    const bool same_segment = same_sentence && line_.words[next].segment == line_.words[w].segment;
    if (n == 0) return;
    if (Done(n, c) && !same_segment) {
      for (std::uint32_t phrase : nodes_[n].ends) found_.push_back(Found{phrase, next, weak || Doubled(w, n, c)});
    }
    if (!same_sentence) return;
    const FoldWord& word = line_.words[next];
    if (RunOf(n).last && Done(n, c) && !nodes_[n].children.empty()) {
      const bool aligned_weak = weak || Doubled(w, n, c);
      if (word.masked) {
        Masked(next, n, aligned_weak);
      } else {
        AtUnit(next, word.begin, n, c, aligned_weak, Mode::Advance);
      }
    }
    if (word.masked || line_.words[w].masked) return;
    // Words of the line read as one word of the phrase: single characters of
    // one run make a word; anything else is a guess.
    AtUnit(next, word.begin, n, c, weak || !same_segment, Mode::Join);
  }

  // A masked word: the whole of a next word of the phrase, letter for
  // letter, each mask one letter.
  void Masked(std::uint32_t w, std::uint32_t n, bool weak) {
    const FoldWord& word = line_.words[w];
    letters_.clear();
    for (std::uint32_t u = word.begin; u < word.end; ++u) {
      const FoldUnit& unit = line_.units[u];
      // A digit reads as the letter it shows, as in the phrase.
      if (unit.mask) {
        letters_.push_back('\0');
      } else {
        letters_.append(unit.Shown());
      }
    }
    const std::string letters = letters_;
    Spell(w, letters, 0, n, 0, weak);
  }

  // `at` letters of the masked word spelt, the last `c` of them in node `n`.
  void Spell(std::uint32_t w, const std::string& letters, std::size_t at, std::uint32_t n, std::uint8_t c,
             bool weak) {
    if (at == letters.size()) {
      if (n != 0 && c == RunOf(n).count && RunOf(n).last) EndOfWord(w, n, c, weak);
      return;
    }
    const char ch = letters[at];
    if (at > 0 && c < RunOf(n).count && (ch == '\0' || ch == RunOf(n).letter)) {
      Spell(w, letters, at + 1, n, static_cast<std::uint8_t>(c + 1), weak);
    }
    if (at > 0 && c != RunOf(n).count) return;
    for (std::uint32_t child : nodes_[n].children) {
      const Run& next = RunOf(child);
      if (next.first != (at == 0) || (ch != '\0' && ch != next.letter)) continue;
      Spell(w, letters, at + 1, child, 1, weak);
    }
  }

  const FoldedLine& line_;
  const std::vector<Node>& nodes_;
  std::unordered_set<std::uint64_t>& seen_;
  std::vector<Found>& found_;
  std::size_t steps_ = 0;
  std::string letters_;
};

std::string WordsOf(const FoldedLine& line, std::uint32_t begin, std::uint32_t end) {
  std::string out;
  for (std::uint32_t w = begin; w < end; ++w) {
    const FoldWord& word = line.words[w];
    if (w > begin && line.words[w - 1].segment != word.segment) out.push_back(' ');
    for (std::uint32_t u = word.begin; u < word.end; ++u) out.append(line.units[u].Shown());
  }
  return out;
}

}  // namespace

bool LooseSearch::Index::Prepare(const List& list) {
  if (!snapshot.Prepare(list) && built) return false;
  built = true;
  phrases.clear();
  nodes.assign(1, Node{});
  by_whole.clear();
  phrases.reserve(list.size());
  std::unordered_set<std::string> kinds;
  for (const std::string& stored : list) {
    Phrase phrase{stored, RunsOf(FoldedWords(FoldLine(stored))), std::string(), kinds.insert(Lowercase(stored)).second};
    const auto at = static_cast<std::uint32_t>(phrases.size());
    // A phrase equal to an earlier one but for case is found as that one;
    // an empty one is never found.
    if (phrase.first_of_kind && !stored.empty()) {
      if (phrase.runs.empty()) {
        phrase.whole = Lowercase(stored);
        by_whole[phrase.whole].push_back(at);
      } else {
        std::uint32_t n = 0;
        for (const Run& run : phrase.runs) {
          std::uint32_t next = 0;
          for (std::uint32_t child : nodes[n].children) {
            const Run& r = nodes[child].run;
            if (r.letter == run.letter && r.count == run.count && r.first == run.first && r.last == run.last) next = child;
          }
          if (next == 0) {
            next = static_cast<std::uint32_t>(nodes.size());
            nodes.push_back(Node{run, {}, {}});
            nodes[n].children.push_back(next);
          }
          n = next;
        }
        nodes[n].ends.push_back(at);
      }
    }
    phrases.push_back(std::move(phrase));
  }
  return true;
}

bool LooseSearch::Prepare(const List& phrases, const List& allowed) {
  const bool phrases_changed = phrases_.Prepare(phrases);
  const bool allowed_changed = allowed_.Prepare(allowed);
  if (!phrases_changed && !allowed_changed) return false;
  last_valid_ = false;
  return true;
}

bool LooseSearch::Prepare(const List& phrases) { return Prepare(phrases, kNothingAllowed); }

void LooseSearch::Scan(const Index& index, const FoldedLine& line, std::string_view lowered, std::vector<Hit>& hits) {
  hits.clear();
  if (const auto whole = index.by_whole.find(std::string(lowered)); whole != index.by_whole.end()) {
    for (std::uint32_t at : whole->second) hits.push_back(Hit{at, 0, static_cast<std::uint32_t>(line.words.size()), false});
  }
  if (index.nodes.size() <= 1) return;
  std::unordered_set<std::uint64_t> seen;
  std::vector<Found> found;
  Matcher matcher(line, index.nodes, seen, found);
  for (std::uint32_t w = 0; w < line.words.size(); ++w) {
    // A find begins where a word of the line begins.
    if (w > 0 && line.words[w - 1].segment == line.words[w].segment) continue;
    found.clear();
    matcher.From(w);
    for (const Found& f : found) hits.push_back(Hit{f.phrase, w, f.end, f.weak});
  }
}

const std::vector<LooseFind>& LooseSearch::Find(std::string_view line) {
  if (last_valid_ && line == last_line_) return last_found_;
  last_found_.clear();
  const FoldedLine folded = FoldLine(line);
  folded_.clear();
  for (const std::string& word : FoldedWords(folded)) {
    if (!folded_.empty()) folded_.push_back(' ');
    folded_.append(word);
  }
  const std::string lowered = Lowercase(line);
  Scan(phrases_, folded, lowered, hits_);
  if (!hits_.empty() && !allowed_.phrases.empty()) {
    Scan(allowed_, folded, lowered, allowed_hits_);
    // An allowed entry spares only where it plainly stands.
    std::erase_if(allowed_hits_, [](const Hit& allowed) { return allowed.weak; });
    std::erase_if(hits_, [&](const Hit& hit) {
      return std::any_of(allowed_hits_.begin(), allowed_hits_.end(),
                         [&](const Hit& allowed) { return allowed.begin < hit.end && hit.begin < allowed.end; });
    });
  }
  // Each phrase once, in list order, at its strongest.
  std::sort(hits_.begin(), hits_.end(), [](const Hit& a, const Hit& b) {
    if (a.phrase != b.phrase) return a.phrase < b.phrase;
    if (a.weak != b.weak) return !a.weak;
    return a.begin < b.begin;
  });
  for (std::size_t i = 0; i < hits_.size(); ++i) {
    if (i > 0 && hits_[i - 1].phrase == hits_[i].phrase) continue;
    const Hit& hit = hits_[i];
    const Phrase& phrase = phrases_.phrases[hit.phrase];
    last_found_.push_back(LooseFind{phrase.stored, hit.weak ? Evidence::Weak : Evidence::Strong,
                                    phrase.runs.empty() ? std::string(line) : WordsOf(folded, hit.begin, hit.end)});
  }
  last_line_.assign(line);
  last_valid_ = true;
  return last_found_;
}

void LooseSearch::Collect(std::string_view line, List& out) {
  out.clear();
  for (const LooseFind& find : Find(line)) {
    if (find.evidence == Evidence::Strong) out.push_back(find.phrase);
  }
}

}  // namespace vantors
