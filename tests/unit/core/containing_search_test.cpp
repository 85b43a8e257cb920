// The enforcers' containing search: a change of any byte of any entry makes
// it start over.
#include <gtest/gtest.h>

#include <string>

#include "core/containing_search.h"

namespace vantors {
namespace {

TEST(ContainingSearchPrepare, NoticesAChangeOfAnyByteOfAnEntryOfAnySize) {
  // The list is compared on every tick; a change anywhere in an entry, of
  // whatever length, must make the search start over.
  for (std::size_t size = 0; size <= 40; ++size) {
    std::string entry;
    for (std::size_t i = 0; i < size; ++i) entry.push_back(static_cast<char>('a' + i % 26));
    const List list{"first", entry, "last"};
    for (std::size_t at = 0; at < size; ++at) {
      ContainingSearch search;
      ASSERT_TRUE(search.Prepare(list));
      ASSERT_FALSE(search.Prepare(list));
      List changed = list;
      changed[1][at] = 'Z';
      EXPECT_TRUE(search.Prepare(changed)) << "size " << size << ", byte " << at;
    }
    ContainingSearch search;
    search.Prepare(list);
    List longer = list;
    longer[1].push_back('x');
    EXPECT_TRUE(search.Prepare(longer)) << "size " << size;
  }
}

}  // namespace
}  // namespace vantors
