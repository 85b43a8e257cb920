#include "enforcement/join_wave.h"

#include <gtest/gtest.h>

namespace vantors {
namespace {

// RAID=8/30 with a ten-minute lock.
JoinWave Guard() { return JoinWave(8, 30, 600); }

TEST(JoinWave, ASteadyTrickleNeverLocks) {
  JoinWave wave = Guard();
  // One join every 4 s drains faster (8 per 30 s is one per 3.75 s) than it fills.
  for (int i = 0; i < 200; ++i) EXPECT_FALSE(wave.Join(i * 4.0).lock_started) << i;
  EXPECT_FALSE(wave.Locked(800));
}

TEST(JoinWave, AWaveLocksOnceAndTheLockLastsFromItsLastFullJoin) {
  JoinWave wave = Guard();
  int started = 0;
  double started_at = -1;
  // 30 joins in 20 s.
  for (int i = 0; i < 30; ++i) {
    const double t = i * 20.0 / 30;
    if (wave.Join(t).lock_started) {
      ++started;
      started_at = t;
    }
  }
  EXPECT_EQ(started, 1);
  EXPECT_GT(started_at, 5.0);   // not before the level passed 8
  EXPECT_LT(started_at, 12.0);
  EXPECT_EQ(wave.wave_joins(), 30);
  EXPECT_DOUBLE_EQ(wave.wave_start(), 0);
  const double last = 29 * 20.0 / 30;
  EXPECT_DOUBLE_EQ(wave.until(), last + 600);
  EXPECT_TRUE(wave.Locked(last + 599));
  EXPECT_FALSE(wave.TakeEnded(last + 599));
  // A lone join long after the wave finds the bucket drained: it is locked
  // out but keeps the lock no longer.
  wave.Join(last + 300);
  EXPECT_DOUBLE_EQ(wave.until(), last + 600);
  EXPECT_FALSE(wave.Locked(last + 600));
  EXPECT_TRUE(wave.TakeEnded(last + 600));
  EXPECT_FALSE(wave.TakeEnded(last + 601));  // said once
}

TEST(JoinWave, ByHand) {
  JoinWave wave = Guard();
  wave.Lock(10, 60);
  EXPECT_TRUE(wave.Locked(69));
  wave.Unlock();
  EXPECT_FALSE(wave.Locked(11));
  EXPECT_TRUE(wave.TakeEnded(11));
  EXPECT_FALSE(wave.TakeEnded(12));
}

}  // namespace
}  // namespace vantors
