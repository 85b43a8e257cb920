// The identity of a transcript's last line when the client shows only text:
// the same line read again keeps it, anything else is a new line.
#include "client/last_line_numbering.h"

#include <gtest/gtest.h>

namespace vantors {
namespace {

struct Read {
  std::uint32_t window;
  std::string transcript;
  bool same_as_before;  // whether the read keeps the identity of the read before it
};

TEST(LastLineNumbering, KeepsTheIdentityOnlyWhileTheSameLineStaysLast) {
  const Read reads[] = {
      {0x20, "Owner:  .deop b", false},
      {0x20, "Owner:  .deop b", true},                      // read again: the same line
      {0x20, "Owner:  .deop b\rBobby:  hi", false},         // a new line
      {0x20, "Owner:  .deop b\rBobby:  hi", true},
      {0x20, "Bobby:  hi", true},                           // the top line trimmed
      {0x20, "Bobby:  hi\rBobby:  hi", false},              // equal text said again
      {0x20, "x\rBobby:  hi", true},                        // one line trimmed, an equal one added: not told apart
      {0x20, "Bobby:  hi\rBobby:  hi there", false},        // grew in place
      {0x30, "Bobby:  hi\rBobby:  hi there", false},        // another room
      {0x30, "", false},                                    // cleared
      {0x30, "Bobby:  hi\rBobby:  hi there", false},        // refilled as before
  };
  LastLineNumbering numbering;
  LineId previous = 0;
  for (const Read& r : reads) {
    const std::string_view line = std::string_view(r.transcript).substr(r.transcript.rfind('\r') + 1);
    const LineId id = numbering.Identify(r.window, TranscriptLineCount(r.transcript), line);
    EXPECT_EQ(id == previous, r.same_as_before) << r.transcript;
    EXPECT_EQ(id == 0, r.transcript.empty()) << r.transcript;
    previous = id;
  }
}

}  // namespace
}  // namespace vantors
