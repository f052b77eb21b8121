/*
 * Checks a clock whose time moves when told to, first alone and then installed behind the free
 * functions. The first two tests drive a VirtualClock directly. The last two go through
 * platform::Sleep and platform::NowMs, whose answers depend on the clock installed at that moment.
 */
#include "platform/clock.h"

#include <gtest/gtest.h>

namespace {

TEST(VirtualClockTest, SleepsAdvanceTimeAtOnceAndAreRecordedInOrder) {
  platform::VirtualClock clock(1000);
  EXPECT_EQ(clock.NowMs(), 1000);
  clock.Sleep(30);
  clock.Sleep(0);
  clock.Sleep(250);
  EXPECT_EQ(clock.NowMs(), 1280);
  EXPECT_EQ(clock.Sleeps(), (std::vector<int>{30, 0, 250}));
  EXPECT_EQ(clock.SleptMs(), 280);

  clock.Advance(20);  // time passing without a sleep
  EXPECT_EQ(clock.NowMs(), 1300);
  EXPECT_EQ(clock.Sleeps().size(), 3u);

  clock.ClearSleeps();
  EXPECT_TRUE(clock.Sleeps().empty());
  EXPECT_EQ(clock.NowMs(), 1300) << "clearing the record must not move time";
}

TEST(VirtualClockTest, NegativeDurationsCountAsZero) {
  platform::VirtualClock clock;
  clock.Sleep(-5);
  clock.Advance(-7);
  EXPECT_EQ(clock.NowMs(), 0);
  EXPECT_EQ(clock.Sleeps(), (std::vector<int>{0}));
}

TEST(ClockTest, FreeFunctionsUseTheInstalledClockAndScopeRestoresIt) {
  auto outer = std::make_shared<platform::VirtualClock>(5);
  {
    platform::ScopedClock useOuter(outer);
    platform::Sleep(40);
    EXPECT_EQ(platform::NowMs(), 45);
    {
      auto inner = std::make_shared<platform::VirtualClock>(100);
      // Scopes nest: the 7 lands in inner alone, and when this scope ends outer is current again,
      // so the later Sleep(1) joins its 40.
      platform::ScopedClock useInner(inner);
      platform::Sleep(7);
      EXPECT_EQ(platform::NowMs(), 107);
      EXPECT_EQ(inner->Sleeps(), (std::vector<int>{7}));
    }
    platform::Sleep(1);
    EXPECT_EQ(outer->Sleeps(), (std::vector<int>{40, 1}));
  }
  // Back on the real clock: the virtual one no longer sees anything.
  platform::Sleep(0);
  EXPECT_EQ(outer->Sleeps().size(), 2u);
}

TEST(ClockTest, RealClockIsMonotonic) {
  // Null brings back the real clock; equal readings pass, since many calls fall within one
  // millisecond.
  platform::SetClock(nullptr);
  int64_t previous = platform::NowMs();
  for (int i = 0; i < 1000; ++i) {
    int64_t now = platform::NowMs();
    ASSERT_GE(now, previous);
    previous = now;
  }
}

}  // namespace
