#include "client/transcript_follower.h"

#include <algorithm>

namespace vantors {

namespace {

// Whether `line` is `old` or `old` grown in place.
bool SameOrGrown(std::string_view line, std::string_view old) { return line.starts_with(old); }

// How many lines at the start of `after` are old: the largest q for which the
// last q lines of `before` are the first q lines of `after`, except that the
// last of them may have grown in place (its old text starts the new one).
// The other q - 1 lines are equal runs: the borders of `after` (its prefix
// function) matched against `before` without its last line give every
// candidate, longest first, so the search is linear in the number of lines
// whatever repeats among them.
std::size_t OldLines(const std::vector<std::string_view>& before, const std::vector<std::string_view>& after) {
  if (before.empty() || after.empty()) return 0;
  const std::size_t n = after.size();
  std::vector<std::size_t> pi(n, 0);
  for (std::size_t i = 1, k = 0; i < n; ++i) {
    while (k > 0 && after[i] != after[k]) k = pi[k - 1];
    if (after[i] == after[k]) ++k;
    pi[i] = k;
  }
  // k: the longest prefix of `after` that ends the lines of `before` before
  // its last; only the last n of those lines can take part.
  const std::size_t body = before.size() - 1;
  std::size_t k = 0;
  for (std::size_t i = body > n ? body - n : 0; i < body; ++i) {
    while (k > 0 && (k == n || before[i] != after[k])) k = pi[k - 1];
    if (before[i] == after[k]) ++k;
  }
  // The last old line needs a place after the run: a run of all n lines is
  // cut back to its longest border.
  if (k == n) k = pi[n - 1];
  const std::string_view last = before.back();
  for (;;) {
    if (SameOrGrown(after[k], last)) return k + 1;
    if (k == 0) return 0;
    k = pi[k - 1];
  }
}

}  // namespace

std::vector<std::string_view> TranscriptLines(std::string_view text) {
  std::vector<std::string_view> lines;
  std::size_t pos = 0;
  while (pos <= text.size()) {
    std::size_t end = text.find('\r', pos);
    if (end == std::string_view::npos) end = text.size();
    if (end > pos) lines.push_back(text.substr(pos, end - pos));
    pos = end + 1;
  }
  return lines;
}

void TranscriptFollower::Reset(std::string_view text) {
  text_.assign(text);
  lines_ = TranscriptLines(text_);
}

std::vector<std::string> TranscriptFollower::Update(std::string_view text) {
  std::string next(text);
  std::vector<std::string_view> lines = TranscriptLines(next);
  // The common case needs no search: the old text starts the new one, so
  // the old lines are the first ones (the last of them may have grown).
  const bool grew = std::string_view(next).starts_with(text_);
  const std::size_t first_new = grew ? std::min(lines_.size(), lines.size()) : OldLines(lines_, lines);
  std::vector<std::string> fresh;
  fresh.reserve(lines.size() - first_new);
  for (std::size_t i = first_new; i < lines.size(); ++i) fresh.emplace_back(lines[i]);
  text_ = std::move(next);
  lines_ = TranscriptLines(text_);
  return fresh;
}

TranscriptWatch::Entry& TranscriptWatch::Slot(WindowId window) {
  Entry& entry = windows_[window];
  entry.last_used = ++clock_;
  if (windows_.size() > kMaxWindows) {
    auto oldest = std::min_element(windows_.begin(), windows_.end(), [](const auto& a, const auto& b) {
      return a.second.last_used < b.second.last_used;
    });
    windows_.erase(oldest);
  }
  return windows_[window];
}

void TranscriptWatch::Baseline(WindowId window, std::string_view text) {
  if (window == 0) return;
  Slot(window).follower.Reset(text);
}

std::vector<std::string> TranscriptWatch::Update(WindowId window, std::string_view text) {
  if (window == 0) return {};
  // A window never seen starts from an empty transcript, so all it holds is new.
  return Slot(window).follower.Update(text);
}

}  // namespace vantors
