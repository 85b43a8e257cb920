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

// One try of one phrase from one word of the line: a search over the ways
// the line's characters can be read, each state (where in the line, where in
// the phrase, how weak) tried once.
class Matcher {
 public:
  Matcher(const FoldedLine& line, const std::vector<Run>& runs, std::unordered_set<std::uint64_t>& failed)
      : line_(line), runs_(runs), failed_(failed) {}

  // Whether the phrase stands at `word`; `end` and `weak` say how.
  bool From(std::uint32_t word, bool allow_weak, std::uint32_t& end, bool& weak) {
    allow_weak_ = allow_weak;
    steps_ = 0;
    if (!failed_.empty()) failed_.clear();
    const bool found = line_.words[word].masked ? Masked(word, -1, 1, false) : AtUnit(word, line_.words[word].begin, -1, 0, false, Mode::Start);
    end = end_;
    weak = weak_;
    return found;
  }

 private:
  int Last() const { return static_cast<int>(runs_.size()) - 1; }
  // Counts above the phrase's that tell nothing more are one.
  std::uint8_t Cap(int r) const { return runs_[r].count == 1 ? 3 : runs_[r].count; }
  // A letter said twice read as once, in a word of the line `w` whose
  // letters are not stretched anyway.
  bool Doubled(std::uint32_t w, int r, std::uint8_t c) const {
    return r >= 0 && c == 2 && runs_[r].count == 1 && !line_.words[w].stretched;
  }
  bool Done(int r, std::uint8_t c) const { return r < 0 || c >= runs_[r].count; }

  bool AtUnit(std::uint32_t w, std::uint32_t u, int r, std::uint8_t c, bool weak, Mode mode) {
    const FoldWord& word = line_.words[w];
    if (u == word.end) return EndOfWord(w, r, c, weak);
    // States are remembered only once a try takes more than a few steps.
    const std::uint64_t key = (static_cast<std::uint64_t>(u) << 28) | (static_cast<std::uint64_t>(r + 1) << 12) |
                              (static_cast<std::uint64_t>(c) << 3) | (weak ? 4u : 0u) | static_cast<std::uint64_t>(mode);
    if (++steps_ > 64) {
      if (failed_.count(key) != 0) return false;
    }
    const FoldUnit& unit = line_.units[u];
    if (unit.mask) return false;  // masks stand only in masked words
    if (unit.literal_size > 0 && Feed(w, u, unit.Literal(), 0, r, c, weak, mode)) return true;
    for (std::size_t i = 0; i < unit.alikes.size(); ++i) {
      if (Feed(w, u, unit.alikes.substr(i, 1), 0, r, c, weak || word.code, mode)) return true;
    }
    if (steps_ > 64) failed_.insert(key);
    return false;
  }

  bool Feed(std::uint32_t w, std::uint32_t u, std::string_view reading, std::size_t i, int r, std::uint8_t c,
            bool weak, Mode mode) {
    if (!allow_weak_ && weak) return false;
    if (i == reading.size()) return AtUnit(w, u + 1, r, c, weak, Mode::Free);
    const char ch = reading[i];
    const bool fresh = mode == Mode::Start || mode == Mode::Advance;
    if (!fresh && r >= 0 && ch == runs_[r].letter) {
      const std::uint8_t next = c < Cap(r) ? static_cast<std::uint8_t>(c + 1) : c;
      if (Feed(w, u, reading, i + 1, r, next, weak, Mode::Free)) return true;
    }
    if (r < Last() && Done(r, c) && ch == runs_[r + 1].letter) {
      // A word of the phrase begins exactly where one of the line does, or
      // (glued to the one before) inside one.
      const bool new_word = runs_[r + 1].first;
      const bool fits = fresh ? new_word : (mode != Mode::Join || !new_word);
      const bool glued = new_word && mode == Mode::Free;
      if (fits && Feed(w, u, reading, i + 1, r + 1, 1, weak || glued || Doubled(w, r, c), Mode::Free)) return true;
    }
    return false;
  }

  bool EndOfWord(std::uint32_t w, int r, std::uint8_t c, bool weak) {
    const std::uint32_t next = w + 1;
    const bool same_sentence = next < line_.words.size() && line_.words[next].sentence == line_.words[w].sentence;
    const bool same_segment = same_sentence && line_.words[next].segment == line_.words[w].segment;
    if (r == Last() && Done(r, c) && !same_segment) {
      const bool ends_weak = weak || Doubled(w, r, c);
      if (allow_weak_ || !ends_weak) {
        end_ = next;
        weak_ = ends_weak;
        return true;
      }
    }
    if (!same_sentence || r < 0) return false;
    const FoldWord& word = line_.words[next];
    if (runs_[r].last && Done(r, c) && r < Last()) {
      const bool aligned_weak = weak || Doubled(w, r, c);
      if (word.masked ? Masked(next, r, c, aligned_weak)
                      : AtUnit(next, word.begin, r, c, aligned_weak, Mode::Advance)) {
        return true;
      }
    }
    if (word.masked || line_.words[w].masked) return false;
    // Words of the line read as one word of the phrase: single characters of
    // one run make a word; anything else is a guess.
    return AtUnit(next, word.begin, r, c, weak || !same_segment, Mode::Join);
  }

  // A masked word: the whole of the phrase's next word, letter for letter,
  // each mask one letter.
  bool Masked(std::uint32_t w, int r, std::uint8_t c, bool weak) {
    (void)c;
    const FoldWord& word = line_.words[w];
    int last = r + 1;
    std::string letters;
    for (; last <= Last(); ++last) {
      letters.append(runs_[last].count, runs_[last].letter);
      if (runs_[last].last) break;
    }
    if (last > Last()) return false;
    std::size_t at = 0;
    for (std::uint32_t u = word.begin; u < word.end; ++u) {
      const FoldUnit& unit = line_.units[u];
      if (unit.mask) {
        if (at >= letters.size()) return false;
        ++at;
        continue;
      }
      // A digit reads as the letter it shows, as in the phrase.
      const std::string_view shown = unit.Shown();
      if (letters.compare(at, shown.size(), shown) != 0) return false;
      at += shown.size();
    }
    if (at != letters.size()) return false;
    return EndOfWord(w, last, runs_[last].count, weak);
  }

  const FoldedLine& line_;
  const std::vector<Run>& runs_;
  std::unordered_set<std::uint64_t>& failed_;
  bool allow_weak_ = false;
  std::size_t steps_ = 0;
  std::uint32_t end_ = 0;
  bool weak_ = false;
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
  for (auto& bucket : by_first) bucket.clear();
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
        by_first[static_cast<unsigned char>(phrase.runs.front().letter)].push_back(at);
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
  std::unordered_set<std::uint64_t> failed;
  char tried[8];
  for (std::uint32_t w = 0; w < line.words.size(); ++w) {
    const FoldWord& word = line.words[w];
    // A find begins where a word of the line begins.
    if (w > 0 && line.words[w - 1].segment == word.segment) continue;
    const FoldUnit& unit = line.units[word.begin];
    std::size_t count = 0;
    if (unit.literal_size > 0) tried[count++] = unit.literal[0];
    for (char c : unit.alikes) {
      if (count < sizeof tried) tried[count++] = c;
    }
    for (std::size_t i = 0; i < count; ++i) {
      for (std::uint32_t at : index.by_first[static_cast<unsigned char>(tried[i])]) {
        Matcher matcher(line, index.phrases[at].runs, failed);
        std::uint32_t end = 0;
        bool weak = false;
        if (matcher.From(w, false, end, weak) || matcher.From(w, true, end, weak)) hits.push_back(Hit{at, w, end, weak});
      }
    }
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
