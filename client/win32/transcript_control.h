#pragma once
// The room's transcript control as the tail reader asks it: the row messages
// and the whole-text read go to the control through the one bounded send; a
// range of its text is asked into a block of the client's own memory (the
// system carries no pointer of a rich-edit message across processes) and
// read back from there, as the people list's records are.
#include <windows.h>

#include <cstddef>
#include <cstdint>

#include <memory>
#include <string>

#include "client/shared_transcript.h"
#include "client/transcript_tail.h"

namespace vantors::win32 {

// The range request as the client, a 32-bit program, lays it out.
struct ClientTextRange {
  std::int32_t from;
  std::int32_t to;
  std::uint32_t text;  // address, in the client, of the text buffer
};
static_assert(sizeof(ClientTextRange) == 12);

class ClientTranscriptControl : public TranscriptControl {
 public:
  explicit ClientTranscriptControl(HWND transcript) : window_(transcript) {}
  ~ClientTranscriptControl() override;
  ClientTranscriptControl(const ClientTranscriptControl&) = delete;
  ClientTranscriptControl& operator=(const ClientTranscriptControl&) = delete;

  HWND window() const { return window_; }

  std::optional<std::int64_t> RowCount() override;
  std::optional<std::int64_t> RowStart(std::int64_t row) override;
  std::optional<std::int64_t> RowLength(std::int64_t index) override;
  std::optional<std::string> RowText(std::int64_t row, std::size_t max) override;
  std::optional<std::string> Range(std::int64_t from, std::int64_t to) override;
  std::size_t RangeCapacity() override;
  std::optional<std::string> WholeText() override;
  std::optional<std::int64_t> Length() override;
  std::optional<std::string> Head(std::size_t count) override;
  std::optional<bool> Modified() override;
  bool SetModified(bool modified) override;

  // The block in the client: two requests (one for the text's first
  // characters, one for the rest, so that neither is written again on
  // every look), then the text.
  static constexpr std::size_t kRequestBytes = 16;
  static constexpr std::size_t kTextOffset = 2 * kRequestBytes;
  static constexpr std::size_t kBlockBytes = 64u << 10;

 private:
  bool EnsureBlock();

  HWND window_;
  HANDLE process_ = nullptr;
  std::uint64_t block_ = 0;  // its address in the client
  bool block_failed_ = false;
  // The requests last written into the block; a look that asks the same
  // range again writes nothing.
  struct Written {
    std::int64_t from = -1;
    std::int64_t to = -1;
  };
  Written written_[2];
};

// The shared look's way to the client's windows: the loose room scan, the
// room's first "richcntlreadonly", the Welcome window's caption.
class ClientTranscriptWindows : public TranscriptWindows {
 public:
  Found FindTranscript() override;
  std::string ReadScreenName() override;

 private:
  std::unique_ptr<ClientTranscriptControl> control_;
};

// The whole text of a transcript control, in the reader's terms.
std::optional<std::string> ReadWholeTranscript(HWND transcript);

}  // namespace vantors::win32
