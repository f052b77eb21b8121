// Time for the station: pauses between camera commands and the current time.
//
// Everything that waits or asks the time goes through platform::Sleep and
// platform::NowMs, which use the installed Clock. The real clock sleeps the
// calling thread; a VirtualClock (for tests) advances its time at once and
// records every sleep, so a command sequence with its pauses can be asserted
// in milliseconds of real time.
#ifndef TORVANE_PLATFORM_CLOCK_H
#define TORVANE_PLATFORM_CLOCK_H

#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

namespace platform {

class Clock {
 public:
  virtual ~Clock() = default;
  // Blocks (or pretends to) for ms milliseconds; values below 0 count as 0.
  virtual void Sleep(int ms) = 0;
  // Milliseconds on a monotonic scale with an arbitrary origin.
  virtual int64_t NowMs() = 0;
};

// Time that passes only when told to. Safe to use from several threads.
class VirtualClock : public Clock {
 public:
  explicit VirtualClock(int64_t startMs = 0) : now_(startMs) {}
  // Advances the time by ms at once and records the sleep.
  void Sleep(int ms) override;
  int64_t NowMs() override;
  // Lets time pass without a sleep being recorded (a test stepping the world).
  void Advance(int64_t ms);
  // Every sleep since construction or the last ClearSleeps, in order.
  std::vector<int> Sleeps() const;
  void ClearSleeps();
  // Sum of the recorded sleeps.
  int64_t SleptMs() const;

 private:
  mutable std::mutex mutex_;
  int64_t now_;
  std::vector<int> sleeps_;
};

// Installs the process-wide clock; nullptr restores the real one. Returns the
// clock that was installed before (nullptr for the real one).
std::shared_ptr<Clock> SetClock(std::shared_ptr<Clock> clock);

// Installs a clock for the lifetime of the object and restores the previous one.
class ScopedClock {
 public:
  explicit ScopedClock(std::shared_ptr<Clock> clock) : previous_(SetClock(std::move(clock))) {}
  ~ScopedClock() { SetClock(std::move(previous_)); }
  ScopedClock(const ScopedClock&) = delete;
  ScopedClock& operator=(const ScopedClock&) = delete;

 private:
  std::shared_ptr<Clock> previous_;
};

void Sleep(int ms);
int64_t NowMs();

}  // namespace platform

#endif  // TORVANE_PLATFORM_CLOCK_H
