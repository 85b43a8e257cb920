#include "client/transcript_follower.h"

#include <algorithm>
#include <cstring>

namespace vantors {

namespace {

// The length of the longest run of lines that ends `before` and starts
// `after` (the prefix function of `after`, run over `before`): linear in the
// number of lines, whatever repeats among them.
std::size_t Overlap(const std::vector<std::string_view>& before, const std::vector<std::string_view>& after) {
  if (before.empty() || after.empty()) return 0;
  std::vector<std::size_t> pi(after.size(), 0);
  for (std::size_t i = 1, k = 0; i < after.size(); ++i) {
    while (k > 0 && after[i] != after[k]) k = pi[k - 1];
    if (after[i] == after[k]) ++k;
    pi[i] = k;
  }
  // Only the last after.size() lines of `before` can take part.
  const std::size_t from = before.size() > after.size() ? before.size() - after.size() : 0;
  std::size_t q = 0;
  for (std::size_t i = from; i < before.size(); ++i) {
    while (q > 0 && (q == after.size() || before[i] != after[q])) q = pi[q - 1];
    if (before[i] == after[q]) ++q;
  }
  return q;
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
  std::size_t first_new = 0;
  // Lines only appended, the common case: the old text is a prefix that ends
  // at a line boundary.
  const bool appended = next.size() >= text_.size() &&
                        std::memcmp(next.data(), text_.data(), text_.size()) == 0 &&
                        (text_.empty() || next.size() == text_.size() || next[text_.size()] == '\r' ||
                         text_.back() == '\r');
  if (appended) {
    first_new = lines_.size();
    // An old text that ended inside a line it shares with the new one cannot
    // happen here: the boundary test above rules it out.
    first_new = std::min(first_new, lines.size());
  } else {
    first_new = Overlap(lines_, lines);
  }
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
